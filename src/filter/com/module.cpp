#include "filter/com/module.h"

#include <cguid.h>
#include <oleauto.h>

#include <string_view>

#include "filter/com/com_ptr.h"
#include "filter/com/errors.h"
#include "filter/com/names.h"
#include "filter/com/registry_key.h"

// The linker's symbol for the start of this image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

// Exported by oleaut32, but missing from MinGW's headers.
extern "C" {
HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path, OLECHAR* helpFolder);
HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID id, WORD majorVersion, WORD minorVersion, LCID locale, SYSKIND system);
}

namespace {

HRESULT GetModulePath(std::wstring& path) {
    constexpr DWORD kLongestPath = 32768;
    path.resize(kLongestPath);
    path.resize(GetModuleFileNameW(CQORTarvexModule::Handle(), path.data(), kLongestPath));
    return path.empty() ? LastErrorResult() : S_OK;
}

HRESULT LoadScript(int resourceId, std::wstring& script) {
    const HMODULE module = CQORTarvexModule::Handle();
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"REGISTRY");
    const HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
    if (!data) return LastErrorResult();
    script = WidenText({static_cast<const char*>(LockResource(data)), SizeofResource(module, resource)});
    return S_OK;
}

HRESULT UnregisterTypeLibrary(ITypeLib& library, bool perUser) {
    TLIBATTR* attributes = nullptr;
    if (const HRESULT result = library.GetLibAttr(&attributes); FAILED(result)) return result;
    const TLIBATTR id = *attributes;
    library.ReleaseTLibAttr(attributes);

    // The system reports a library that is not registered with the same code as a refusal, so ask first.
    BSTR path = nullptr;
    if (FAILED(QueryPathOfRegTypeLib(id.guid, id.wMajorVerNum, id.wMinorVerNum, id.lcid, &path))) return S_OK;
    SysFreeString(path);

    const auto unregister = perUser ? UnRegisterTypeLibForUser : UnRegisterTypeLib;
    return unregister(id.guid, id.wMajorVerNum, id.wMinorVerNum, id.lcid, id.syskind);
}

}  // namespace

CQORTarvexModule& CQORTarvexModule::Instance() {
    static CQORTarvexModule module;
    return module;
}

CQORTarvexModule::~CQORTarvexModule() {
    if (IGlobalInterfaceTable* table = interfaceTable) table->Release();
}

HRESULT CQORTarvexModule::GetGITPtr(IGlobalInterfaceTable** table) {
    if (!table) return E_POINTER;
    *table = nullptr;
    if (!interfaceTable) {
        IGlobalInterfaceTable* created = nullptr;
        const HRESULT result =
            CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&created));
        if (FAILED(result)) return result;
        IGlobalInterfaceTable* none = nullptr;
        if (!interfaceTable.compare_exchange_strong(none, created)) created->Release();
    }
    return ComPtr(interfaceTable.load()).CopyTo(table);
}

HMODULE CQORTarvexModule::Handle() { return reinterpret_cast<HMODULE>(&__ImageBase); }

HRESULT CQORTarvexModule::AddCommonRGSReplacements(ScriptReplacements& replacements) {
    replacements[L"APPID"] = L"";
    return GetModulePath(replacements[L"MODULE"]);
}

HRESULT CQORTarvexModule::UpdateRegistryFromResource(int resourceId, bool install,
                                                     ScriptReplacements replacements) const {
    std::wstring script;
    if (const HRESULT result = LoadScript(resourceId, script); FAILED(result)) return result;
    if (const HRESULT result = AddCommonRGSReplacements(replacements); FAILED(result)) return result;

    const UserClassesRedirection redirection(perUser);
    if (FAILED(redirection.Result())) return redirection.Result();
    return RunRegistryScript(script, install, replacements);
}

HRESULT CQORTarvexModule::UpdateTypeLibraryRegistration(bool install) const {
    std::wstring path;
    if (const HRESULT result = GetModulePath(path); FAILED(result)) return result;
    ComPtr<ITypeLib> library;
    if (const HRESULT result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put()); FAILED(result)) return result;

    const UserClassesRedirection redirection(perUser);
    if (FAILED(redirection.Result())) return redirection.Result();
    if (!install) return UnregisterTypeLibrary(*library, perUser);
    return perUser ? RegisterTypeLibForUser(library.Get(), path.data(), nullptr)
                   : RegisterTypeLib(library.Get(), path.data(), nullptr);
}
