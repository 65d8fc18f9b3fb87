// The five functions that the DLL exports, and its entry point.
#include <windows.h>
#include <olectl.h>

#include <cwchar>

#include "filter/com/errors.h"
#include "filter/com/module.h"
#include "resources/object_map.h"

namespace {

// Names are converted with the thread's code page, and what is registered must not depend on who registers it.
HRESULT UpdateRegistration(bool install) {
    const LCID callerLocale = GetThreadLocale();
    SetThreadLocale(LOCALE_SYSTEM_DEFAULT);
    const HRESULT result = ExceptionBarrier([&] { return UpdateServerRegistration(ServerObjectMap(), install); });
    SetThreadLocale(callerLocale);
    return result;
}

}  // namespace

// The threads runtime that is linked in takes a thread-local storage index for each copy of the DLL and never gives it
// back, and the process has only some 1,088 of them: a process that COM let load and free the DLL for each graph would
// run out and end. So the first load keeps the DLL to the end of the process, and a later load takes nothing.
// DllCanUnloadNow still tells whether objects are alive; freeing the DLL then only lowers its count.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        HMODULE self = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCWSTR>(&DllMain), &self);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** out) {
    return ExceptionBarrier([&] { return GetClassObject(ServerObjectMap(), classId, id, out); });
}

STDAPI DllCanUnloadNow() { return CQORTarvexModule::Instance().GetLockCount() == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() { return UpdateRegistration(true); }

STDAPI DllUnregisterServer() { return UpdateRegistration(false); }

// "regsvr32 /n /i:user tarvex.dll" registers for the current user only. The choice holds for this call alone: the DLL
// stays loaded, and a later registration in the same process, by whatever program, is for the machine again.
STDAPI DllInstall(BOOL install, LPCWSTR command) {
    CQORTarvexModule& module = CQORTarvexModule::Instance();
    module.SetPerUserRegistration(command && _wcsicmp(command, L"user") == 0);
    const HRESULT result = UpdateRegistration(install != FALSE);
    if (install && FAILED(result)) UpdateRegistration(false);
    module.SetPerUserRegistration(false);
    return result;
}
