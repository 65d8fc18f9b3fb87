// The built tarvex.dll, loaded and attached to the simulator.
#pragma once

#include <cstdint>
#include <vector>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"

// Make it after the sim::Machine. When it goes it checks that no object of the DLL is left, and frees it. The DLL stays
// loaded to the end of the process all the same, so a test meets what earlier tests left in it, as an application's
// next graph would.
class Server {
public:
    Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server();

    HMODULE Module() const { return module; }

    HRESULT Register() const { return Call("DllRegisterServer"); }
    HRESULT Unregister() const { return Call("DllUnregisterServer"); }
    HRESULT Install(BOOL install, const wchar_t* command) const { return Call("DllInstall", install, command); }
    HRESULT CanUnloadNow() const { return Call("DllCanUnloadNow"); }

    // Through DllGetClassObject. The index is board << 4 | channel.
    HRESULT Create(uint32_t index, ComPtr<IBaseFilter>& filter) const;
    HRESULT Create(const CLSID& classId, const IID& id, void** out) const;

    // The same for a class that has not been registered yet. Throws when it fails.
    ComPtr<IBaseFilter> CreateFilter(uint32_t index);

    // Much faster than registering: writes only the name that the filter checks, until the Server goes.
    void RegisterName(uint32_t index);

private:
    template <class... Arguments>
    HRESULT Call(const char* name, Arguments... arguments) const {
        const auto address = reinterpret_cast<uintptr_t>(GetProcAddress(module, name));
        return reinterpret_cast<HRESULT(WINAPI*)(Arguments...)>(address)(arguments...);
    }

    HMODULE module;
    std::vector<uint32_t> named;
};
