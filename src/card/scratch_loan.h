// ScratchLoan: lends a caller's buffer descriptor other memory for one scope.
#pragma once

#include <cstdint>

#include "foundation/system/host_buffer.h"

// What an ST 2110 conversion gets for a field whose caller gave no buffer and whose region is not asked.
inline constexpr uint32_t kSpareAncFieldBytes = 2048;

// While it lasts, the descriptor refers to `scratch`, which holds a copy of the caller's bytes followed by zeros.
// Afterwards the descriptor is exactly as it was, ownership included. `scratch` grows when it must and never shrinks.
class ScratchLoan {
public:
    ScratchLoan(ZYL4HostBuffer& descriptor, ZYL4HostBuffer& scratch, uint32_t size) : borrower(descriptor) {
        granted = scratch.byteCount >= size || scratch.AllocateOwned(size);
        if (granted) {
            setAside.Attach(scratch.Data(), size);
            setAside.FillBytes(0);
            setAside.CopyContentFrom(descriptor);
        }
        borrower.Swap(setAside);
    }
    ScratchLoan(const ScratchLoan&) = delete;
    ScratchLoan& operator=(const ScratchLoan&) = delete;
    ~ScratchLoan() { borrower.Swap(setAside); }

    // False, and the descriptor is empty meanwhile, when there was no memory.
    bool IsGranted() const { return granted; }

private:
    ZYL4HostBuffer& borrower;
    ZYL4HostBuffer setAside;
    bool granted = false;
};
