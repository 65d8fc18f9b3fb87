/*
 * Puts wrappers in place of a module's imports, which add up its working time, allocations and
 * driver requests and pass the calls on. Time is kept per thread: StartWork notes a start, and
 * StopWork adds the stretch since then to a total shared by all threads. Waits and driver requests
 * interrupt a stretch, and WorkScope opens one on a caller's thread. The totals only grow, so a
 * cost is the difference of two readings.
 */
#include "bench/probe.h"

#include <malloc.h>
#include <objbase.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <utility>

#include "sim/host/redirects.h"
#include "sim/host/system_calls.h"

namespace {

std::atomic<sim::Duration::rep> workTicks;
std::atomic<int64_t> allocations;
std::atomic<int64_t> requests;
thread_local std::optional<sim::Duration> workingSince;

// A second start replaces the first, so scopes must not be nested: the outer one's time up to then
// would be lost.
void StartWork() { workingSince = sim::RealNow(); }

// False when the thread was not working.
bool StopWork() {
    const auto since = std::exchange(workingSince, std::nullopt);
    if (since) workTicks += (sim::RealNow() - *since).count();
    return since.has_value();
}

template <class Function>
Function* Simulated(const std::vector<sim::Redirect>& redirects, std::string_view import) {
    // The import must be in the list, since the result of find is used as it is.
    return reinterpret_cast<Function*>(std::ranges::find(redirects, import, &sim::Redirect::name)->function);
}

DWORD WINAPI Wait(HANDLE handle, DWORD timeoutMs) {
    static auto* const wait = Simulated<decltype(WaitForSingleObject)>(sim::TimeRedirects(), "WaitForSingleObject");
    if (timeoutMs == 0) return wait(handle, timeoutMs);
    StopWork();
    const DWORD result = wait(handle, timeoutMs);
    // Starts even if the thread was not working before, which is how a thread of the module comes
    // to be counted without a WorkScope.
    StartWork();
    return result;
}

BOOL WINAPI Control(HANDLE file, DWORD code, void* input, DWORD inputBytes, void* output, DWORD outputBytes,
                    DWORD* returnedBytes, OVERLAPPED* overlapped) {
    static auto* const control = Simulated<decltype(DeviceIoControl)>(sim::DeviceRedirects(), "DeviceIoControl");
    ++requests;
    const bool wasWorking = StopWork();
    const BOOL result = control(file, code, input, inputBytes, output, outputBytes, returnedBytes, overlapped);
    // Resumes only what it stopped. A worker that wakes at 100 us, is in a request from 130 to 150
    // and waits again at 170 adds 30 + 20 = 50 us.
    if (wasWorking) StartWork();
    return result;
}

void* Counted(void* memory) {
    // Counts calls, so a failed one adds one too.
    ++allocations;
    return memory;
}

// The DLL's operator new comes down to malloc.
void* Malloc(size_t bytes) { return Counted(malloc(bytes)); }
void* Calloc(size_t count, size_t bytes) { return Counted(calloc(count, bytes)); }
void* Realloc(void* memory, size_t bytes) { return Counted(realloc(memory, bytes)); }
void* AlignedMalloc(size_t bytes, size_t alignment) { return Counted(_aligned_malloc(bytes, alignment)); }
void* WINAPI TaskAlloc(SIZE_T bytes) { return Counted(CoTaskMemAlloc(bytes)); }
void* WINAPI PageAlloc(void* address, SIZE_T bytes, DWORD type, DWORD protection) {
    return Counted(VirtualAlloc(address, bytes, type, protection));
}

}  // namespace

void AttachProbe(HMODULE module) {
    sim::RedirectImports(module, std::array{
                                     SIM_REDIRECT(CoTaskMemAlloc, TaskAlloc),
                                     SIM_REDIRECT(DeviceIoControl, Control),
                                     SIM_REDIRECT(VirtualAlloc, PageAlloc),
                                     SIM_REDIRECT(WaitForSingleObject, Wait),
                                     SIM_REDIRECT(_aligned_malloc, AlignedMalloc),
                                     SIM_REDIRECT(calloc, Calloc),
                                     SIM_REDIRECT(malloc, Malloc),
                                     SIM_REDIRECT(realloc, Realloc),
                                 });
}

// Read one after another, not as one snapshot; a stretch still running is missing until it ends.
Costs CostsSoFar() { return {sim::Duration(workTicks), allocations, requests}; }

WorkScope::WorkScope() { StartWork(); }

WorkScope::~WorkScope() { StopWork(); }
