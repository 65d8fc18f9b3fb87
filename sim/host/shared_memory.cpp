#include "sim/host/shared_memory.h"

#include <stdexcept>

#include "foundation/system/text.h"
#include "sim/host/system_calls.h"

namespace sim {
namespace {

DWORD HighWord(uint64_t value) { return static_cast<DWORD>(value >> 32); }
DWORD LowWord(uint64_t value) { return static_cast<DWORD>(value); }

}  // namespace

SharedMemory::SharedMemory(const std::string& name, uint64_t bytes)
    : section(Real().CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_RESERVE, HighWord(bytes),
                                        LowWord(bytes), name.c_str())) {
    if (!section) throw std::runtime_error(Concat("cannot create ", name, ": error ", GetLastError()));
}

std::shared_ptr<uint8_t> SharedMemory::View(uint64_t offset, size_t bytes) const {
    void* address = MapViewOfFile(section.Get(), FILE_MAP_WRITE, HighWord(offset), LowWord(offset), bytes);
    std::shared_ptr<uint8_t> view(static_cast<uint8_t*>(address), UnmapViewOfFile);
    if (!address || !VirtualAlloc(address, bytes, MEM_COMMIT, PAGE_READWRITE)) {
        throw std::runtime_error(Concat("cannot map ", bytes, " bytes of shared memory: error ", GetLastError()));
    }
    return view;
}

}  // namespace sim
