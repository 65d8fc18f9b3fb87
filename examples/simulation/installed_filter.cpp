#include "simulation/installed_filter.h"

#include "application/com.h"
#include "sim/simulator.h"

InstalledFilter::InstalledFilter() : module(LoadLibraryW(L"tarvex.dll")) {
    if (!module) Check(HRESULT_FROM_WIN32(GetLastError()), "tarvex.dll does not load");
    sim::Attach(module);
    Check(Call("DllRegisterServer"), "tarvex.dll does not register");
}

// The card ends with the program, so its filters must not stay listed.
InstalledFilter::~InstalledFilter() { Call("DllUnregisterServer"); }

HRESULT InstalledFilter::Call(const char* name) const {
    const auto address = reinterpret_cast<uintptr_t>(GetProcAddress(module, name));
    return reinterpret_cast<HRESULT(WINAPI*)()>(address)();
}
