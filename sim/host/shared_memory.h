// Named memory that the processes of one Machine share. It costs nothing until it is touched, and starts as zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/system/handle.h"

namespace sim {

// Both operations throw std::runtime_error when the platform refuses.
class SharedMemory {
public:
    // Creates the memory, or opens it if the name is taken.
    SharedMemory(const std::string& name, uint64_t bytes);

    // `offset` is a multiple of 64 KB. The view stays valid for as long as it is held.
    std::shared_ptr<uint8_t> View(uint64_t offset, size_t bytes) const;

private:
    UniqueHandle section;
};

// One shared T. No constructor runs: all zeros must be its initial state.
template <typename T>
class Shared {
public:
    explicit Shared(const std::string& name) : memory(name, sizeof(T)), view(memory.View(0, sizeof(T))) {}

    T& operator*() const { return *operator->(); }
    T* operator->() const { return reinterpret_cast<T*>(view.get()); }

private:
    SharedMemory memory;
    std::shared_ptr<uint8_t> view;
};

}  // namespace sim
