// A DLL that imports the same system libraries as tarvex.dll and does nothing else. Loading and freeing it costs what
// the platform's own part of loading tarvex.dll costs, for the tests to measure the DLL's part against.
#include <winsock2.h>
#include <windows.h>
#include <cfgmgr32.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <oleauto.h>
#include <setupapi.h>
#include <strmif.h>

#include <cstdlib>

// AMGetErrorTextA is quartz's; MinGW declares it in a header that pulls in much more.
extern "C" DWORD WINAPI AMGetErrorTextA(HRESULT result, char* buffer, DWORD length);

// Nothing calls these: taking their addresses is what makes the linker import their libraries.
extern "C" __declspec(dllexport) const void* const kPlatformImports[] = {
    reinterpret_cast<const void*>(RegCloseKey),                   // advapi32
    reinterpret_cast<const void*>(CM_Get_Device_ID_Size),         // cfgmgr32
    reinterpret_cast<const void*>(InitCommonControlsEx),          // comctl32
    reinterpret_cast<const void*>(SetBkMode),                     // gdi32
    reinterpret_cast<const void*>(CloseHandle),                   // kernel32
    reinterpret_cast<const void*>(std::abort),                    // msvcrt
    reinterpret_cast<const void*>(CoTaskMemFree),                 // ole32
    reinterpret_cast<const void*>(SysFreeString),                 // oleaut32
    reinterpret_cast<const void*>(AMGetErrorTextA),               // quartz
    reinterpret_cast<const void*>(SetupDiDestroyDeviceInfoList),  // setupapi
    reinterpret_cast<const void*>(GetDesktopWindow),              // user32
    reinterpret_cast<const void*>(timeGetTime),                   // winmm
    reinterpret_cast<const void*>(WSAGetLastError),               // ws2_32
};
