// A look at the named objects that the filter instances on a board share, from outside any instance.
#pragma once

#include <windows.h>

#include <cstdint>
#include <future>
#include <vector>

#include "foundation/system/handle.h"

// The shared block of a board as four words: instances, saved task mode, and the mask's two halves. Empty when no
// process has it open.
inline std::vector<uint32_t> SharedBlock(const char* name = "WulnMemory0") {
    const UniqueHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, name));
    const auto* view = mapping ? static_cast<uint32_t*>(MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0)) : nullptr;
    if (!view) return {};
    std::vector<uint32_t> words(view, view + 4);
    UnmapViewOfFile(view);
    return words;
}

// A board's block as a creator that died before writing it leaves it: a page of zeros, there while the handle is.
inline UniqueHandle UnwrittenBlock(const char* name = "WulnMemory0") {
    return UniqueHandle(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name));
}

// Whether another thread could take the mutex now. It asks from a thread of its own, since the mutex is recursive.
inline bool IsMutexFree(const char* name = "WulnMutex0") {
    return std::async(std::launch::async,
                      [name] {
                          const UniqueHandle mutex(OpenMutexA(SYNCHRONIZE, FALSE, name));
                          return WaitForSingleObject(mutex.Get(), 0) == WAIT_OBJECT_0 && ReleaseMutex(mutex.Get());
                      })
        .get();
}
