// A module that makes a driver request through its own import table.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL ProbeControl(HANDLE device, DWORD code, void* bytes, DWORD size) {
    DWORD returned = 0;
    return DeviceIoControl(device, code, bytes, size, bytes, size, &returned, nullptr);
}
