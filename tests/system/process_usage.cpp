/*
 * Measures the process by probing: it walks the address space, tries handle values, lists threads
 * and uses up the thread-local storage indexes to count them.
 */
#include "tests/system/process_usage.h"

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "foundation/system/handle.h"

namespace {

// Handles are multiples of 4 and the lowest free one is used first, so a leak starts well below this.
constexpr uintptr_t kHighestHandle = 4 * 8192;

// Takes indexes until none is left, then gives them all back. Other threads cannot get one in
// between.
int CountFreeTlsIndexes() {
    std::vector<DWORD> taken;
    for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(index);
    for (const DWORD index : taken) TlsFree(index);
    return static_cast<int>(taken.size());
}

}  // namespace

ProcessUsage ProcessUsage::Now() {
    ProcessUsage usage;
    MEMORY_BASIC_INFORMATION region;
    for (uintptr_t address = 0; VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region) != 0;) {
        // A 1 MB reservation with 64 KB committed adds 64 KB here and 1 MB to the address space.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) usage.privateBytes += region.RegionSize;
        if (region.State != MEM_FREE) usage.addressSpace += region.RegionSize;
        address += region.RegionSize;
    }
    for (uintptr_t value = 4; value <= kHighestHandle; value += 4) {
        DWORD flags = 0;
        // The call fails for a value that is not an open handle.
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++usage.handles;
    }
    usage.threads = Threads();
    usage.freeTlsIndexes = CountFreeTlsIndexes();
    return usage;
}

int ProcessUsage::Threads() {
    // The snapshot spans the whole system whatever process id is given, hence the owner check
    // below.
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    int threads = 0;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++threads;
    }
    return threads;
}
