// The sole owner of a Win32 kernel handle.
#pragma once

#include <cstdint>
#include <utility>

// A time-out in milliseconds that never runs out.
inline constexpr uint32_t kWaitForever = 0xFFFFFFFF;

// Closes its handle when destroyed. Both of the platform's failure values, null and INVALID_HANDLE_VALUE, make an empty
// owner, whose Get() is null.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(void* adopted) { Reset(adopted); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle(other.Detach()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        Reset(other.Detach());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    explicit operator bool() const { return handle != nullptr; }
    void* Get() const { return handle; }

    // Closes the present handle, if any, and adopts the given one.
    void Reset(void* adopted = nullptr) noexcept;

    // Hands the handle to the caller, unclosed.
    [[nodiscard]] void* Detach() noexcept { return std::exchange(handle, nullptr); }

private:
    void* handle = nullptr;
};
