#include "filter/com/names.h"

#include <objbase.h>

std::wstring WidenText(std::string_view text) {
    // No code page yields more characters than it was given bytes.
    std::wstring wide(text.size(), L'\0');
    const int size = static_cast<int>(text.size());
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), size, wide.data(), size)));
    return wide;
}

std::string NarrowText(std::wstring_view text) {
    const auto convert = [&](char* out, int room) {
        return WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), static_cast<int>(text.size()), out, room, nullptr,
                                   nullptr);
    };
    std::string narrow(static_cast<size_t>(convert(nullptr, 0)), '\0');
    convert(narrow.data(), static_cast<int>(narrow.size()));
    return narrow;
}

void CopyName(std::wstring_view name, std::span<wchar_t> field) {
    field[name.copy(field.data(), field.size() - 1)] = L'\0';
}

HRESULT CopyToTaskMemory(std::wstring_view text, LPWSTR* out) {
    if (!out) return E_POINTER;
    *out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (!*out) return E_OUTOFMEMORY;
    CopyName(text, {*out, text.size() + 1});
    return S_OK;
}
