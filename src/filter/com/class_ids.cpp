#include "filter/com/class_ids.h"

#include <array>

#include "filter/com/names.h"
#include "filter/com/registry_key.h"
#include "foundation/system/text.h"

std::wstring MakeFilterFriendlyName(const std::string& label, uint32_t channel) {
    return WidenText("QOR Tarvex " + label + ":" + Hex(channel)).substr(0, kMaxNameLength);
}

std::wstring FormatGuidText(const GUID& guid) {
    std::array<wchar_t, 39> text{};
    StringFromGUID2(guid, text.data(), static_cast<int>(text.size()));
    return text.data();
}

HRESULT ReadClassName(const CLSID& classId, std::wstring& name) {
    // The 32-bit view is ours by default. Asking for it by name would, under Wine, bypass a per-user redirection.
    RegistryKey key;
    LSTATUS status = key.Open(HKEY_CLASSES_ROOT, L"CLSID\\" + FormatGuidText(classId), KEY_READ);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);

    // One more than is offered to the registry, which does not promise a terminator.
    std::array<wchar_t, kMaxNameLength + 2> text{};
    DWORD size = sizeof text - sizeof(wchar_t);
    DWORD type = REG_NONE;
    status = RegQueryValueExW(key.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    if (type != REG_SZ) return E_FAIL;
    name = text.data();
    return S_OK;
}
