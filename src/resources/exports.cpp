// The five functions that the DLL exports.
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

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** out) {
    return ExceptionBarrier([&] { return GetClassObject(ServerObjectMap(), classId, id, out); });
}

STDAPI DllCanUnloadNow() { return CQORTarvexModule::Instance().GetLockCount() == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() { return UpdateRegistration(true); }

STDAPI DllUnregisterServer() { return UpdateRegistration(false); }

// "regsvr32 /n /i:user tarvex.dll" registers for the current user only.
STDAPI DllInstall(BOOL install, LPCWSTR command) {
    if (command && _wcsicmp(command, L"user") == 0) CQORTarvexModule::Instance().SetPerUserRegistration();
    const HRESULT result = UpdateRegistration(install != FALSE);
    if (install && FAILED(result)) UpdateRegistration(false);
    return result;
}
