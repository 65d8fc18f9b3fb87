// The platform's own entry points. The simulator lives in a module whose imports it redirects, so wherever it needs
// the real thing it calls through these.
#pragma once

#include <windows.h>

#include "sim/stream.h"

namespace sim {

template <typename Function>
Function* FindExport(const char* library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(LoadLibraryA(library), name)));
}

struct SystemCalls {
#define SIM_KERNEL_CALL(name) decltype(::name)* name = FindExport<decltype(::name)>("kernel32.dll", #name)
    SIM_KERNEL_CALL(CloseHandle);
    SIM_KERNEL_CALL(CreateFileA);
    SIM_KERNEL_CALL(CreateFileMappingA);
    SIM_KERNEL_CALL(CreateFileMappingW);
    SIM_KERNEL_CALL(CreateMutexA);
    SIM_KERNEL_CALL(CreateMutexW);
    SIM_KERNEL_CALL(DeviceIoControl);
    SIM_KERNEL_CALL(GetTickCount);
    SIM_KERNEL_CALL(GetTickCount64);
    SIM_KERNEL_CALL(OpenFileMappingA);
    SIM_KERNEL_CALL(OpenFileMappingW);
    SIM_KERNEL_CALL(OpenMutexA);
    SIM_KERNEL_CALL(OpenMutexW);
    SIM_KERNEL_CALL(QueryPerformanceCounter);
    SIM_KERNEL_CALL(Sleep);
    SIM_KERNEL_CALL(WaitForSingleObject);
#undef SIM_KERNEL_CALL
};

const SystemCalls& Real();
// The platform's timeGetTime, from a library that not every program loads.
DWORD RealMultimediaTime();

// The host's clock, the same in every process and untouched by shortened sleeps.
Duration RealNow();

}  // namespace sim
