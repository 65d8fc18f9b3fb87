#include "filter/com/registry_script.h"

#include <optional>
#include <vector>

#include "filter/com/registry_key.h"

namespace {

struct Entry {
    enum class Kind { Key, NoRemoveKey, ForceRemoveKey, Value };

    Kind kind = Kind::Key;
    std::wstring name;
    std::optional<std::wstring> text;
    std::vector<Entry> children;
};

struct Hive {
    HKEY root;
    std::vector<Entry> entries;
};

struct SyntaxError {};

class ScriptParser {
public:
    ScriptParser(std::wstring_view script, const ScriptReplacements& values) : rest(script), replacements(values) {}

    std::vector<Hive> ParseScript() {
        std::vector<Hive> hives;
        while (SkipSpace()) {
            const HKEY root = Accept(L"HKCR") ? HKEY_CLASSES_ROOT : Accept(L"HKCU") ? HKEY_CURRENT_USER : nullptr;
            if (!root || !Accept(L"{")) throw SyntaxError();
            hives.push_back({root, ParseBlock()});
        }
        return hives;
    }

private:
    static constexpr std::wstring_view kSpace = L" \t\r\n";

    std::vector<Entry> ParseBlock() {
        std::vector<Entry> entries;
        while (!Accept(L"}")) entries.push_back(ParseEntry());
        return entries;
    }

    Entry ParseEntry() {
        Entry entry;
        entry.kind = Accept(L"val")           ? Entry::Kind::Value
                     : Accept(L"NoRemove")    ? Entry::Kind::NoRemoveKey
                     : Accept(L"ForceRemove") ? Entry::Kind::ForceRemoveKey
                                              : Entry::Kind::Key;
        entry.name = Expand(TakeText());
        if (Accept(L"=")) {
            if (!Accept(L"s")) throw SyntaxError();
            entry.text = Expand(TakeText());
        }
        if (entry.kind == Entry::Kind::Value) {
            if (!entry.text) throw SyntaxError();
        } else {
            // An empty name would stand for the parent, and removing it would take every sibling along.
            if (entry.name.empty()) throw SyntaxError();
            if (Accept(L"{")) entry.children = ParseBlock();
        }
        return entry;
    }

    // False at the end of the script.
    bool SkipSpace() {
        rest.remove_prefix(std::min(rest.find_first_not_of(kSpace), rest.size()));
        return !rest.empty();
    }

    std::wstring_view PeekWord() {
        SkipSpace();
        return rest.substr(0, rest.find_first_of(kSpace));
    }

    bool Accept(std::wstring_view word) {
        if (PeekWord() != word) return false;
        rest.remove_prefix(word.size());
        return true;
    }

    std::wstring TakeText() {
        const std::wstring_view word = PeekWord();
        if (word.empty()) throw SyntaxError();
        if (word.front() != L'\'') {
            rest.remove_prefix(word.size());
            return std::wstring(word);
        }
        std::wstring text;
        while (true) {
            const size_t close = rest.find(L'\'', 1);
            if (close == rest.npos) throw SyntaxError();
            text += rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
            if (!rest.starts_with(L'\'')) return text;
            text += L'\'';
        }
    }

    std::wstring Expand(std::wstring_view text) const {
        std::wstring expanded;
        for (size_t open = text.find(L'%'); open != text.npos; open = text.find(L'%')) {
            const size_t close = text.find(L'%', open + 1);
            if (close == text.npos) throw SyntaxError();
            const auto replacement = replacements.find(text.substr(open + 1, close - open - 1));
            if (replacement == replacements.end()) throw SyntaxError();
            expanded.append(text.substr(0, open)).append(replacement->second);
            text.remove_prefix(close + 1);
        }
        return expanded.append(text);
    }

    std::wstring_view rest;
    const ScriptReplacements& replacements;
};

LSTATUS UnlessMissing(LSTATUS status) { return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status; }

LSTATUS WriteText(HKEY key, const wchar_t* name, const std::wstring& text) {
    const DWORD size = (text.size() + 1) * sizeof(wchar_t);
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size);
}

LSTATUS Install(HKEY parent, const Entry& entry) {
    if (entry.kind == Entry::Kind::Value) return WriteText(parent, entry.name.c_str(), *entry.text);

    LSTATUS status = ERROR_SUCCESS;
    if (entry.kind == Entry::Kind::ForceRemoveKey) status = UnlessMissing(RegDeleteTreeW(parent, entry.name.c_str()));
    RegistryKey key;
    if (status == ERROR_SUCCESS) status = key.Create(parent, entry.name);
    if (status == ERROR_SUCCESS && entry.text) status = WriteText(key.Get(), nullptr, *entry.text);
    for (const Entry& child : entry.children) {
        if (status == ERROR_SUCCESS) status = Install(key.Get(), child);
    }
    return status;
}

bool HasSubkeys(HKEY key) {
    DWORD count = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    return count != 0;
}

LSTATUS Remove(HKEY parent, const Entry& entry) {
    const wchar_t* name = entry.name.c_str();
    if (entry.kind == Entry::Kind::Value) return UnlessMissing(RegDeleteValueW(parent, name));
    if (entry.kind == Entry::Kind::ForceRemoveKey) return UnlessMissing(RegDeleteTreeW(parent, name));

    RegistryKey key;
    LSTATUS status = key.Open(parent, entry.name, MAXIMUM_ALLOWED);
    if (status != ERROR_SUCCESS) return UnlessMissing(status);
    for (const Entry& child : entry.children) {
        const LSTATUS childStatus = Remove(key.Get(), child);
        if (status == ERROR_SUCCESS) status = childStatus;
    }
    if (status != ERROR_SUCCESS || entry.kind == Entry::Kind::NoRemoveKey || HasSubkeys(key.Get())) return status;
    return RegDeleteKeyW(parent, name);
}

}  // namespace

HRESULT RunRegistryScript(std::wstring_view script, bool install, const ScriptReplacements& replacements) {
    std::vector<Hive> hives;
    try {
        hives = ScriptParser(script, replacements).ParseScript();
    } catch (const SyntaxError&) {
        return DISP_E_EXCEPTION;
    }

    LSTATUS firstFailure = ERROR_SUCCESS;
    for (const Hive& hive : hives) {
        for (const Entry& entry : hive.entries) {
            const LSTATUS status = install ? Install(hive.root, entry) : Remove(hive.root, entry);
            if (firstFailure == ERROR_SUCCESS) firstFailure = status;
            // Removal goes on past a failure, to leave as little behind as it can.
            if (install && status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
        }
    }
    return HRESULT_FROM_WIN32(firstFailure);
}
