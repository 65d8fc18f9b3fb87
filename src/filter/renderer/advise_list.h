// The requests to be told when the clock reaches a time.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "foundation/system/handle.h"

// Sorted by due time; advises that are due together fire in the order they were made. Has no lock of its own.
class AdviseList {
public:
    // Drops every advise unsignalled. Cookies start again at 1.
    void Clear();
    // So that the first few advises allocate nothing.
    void Preallocate() { pending.reserve(kPreallocated); }

    // With a period of 0 the handle is an event, set once; otherwise a semaphore, released once a period. It is
    // duplicated, so the caller may close its own.
    HRESULT Add(int64_t due, int64_t period, HANDLE handle, uint32_t& cookie);
    bool Remove(DWORD_PTR cookie);

    // Signals all that is due by the limit. A periodic advise ends when its semaphore is full.
    void Fire(int64_t limit);
    // kEndOfTime when there is none.
    int64_t NextDue() const;

private:
    static constexpr size_t kPreallocated = 5;

    struct Advise {
        uint32_t cookie;
        int64_t due;
        int64_t period;
        UniqueHandle handle;
    };

    void Insert(Advise advise);

    std::vector<Advise> pending;
    uint32_t nextCookie = 1;
};
