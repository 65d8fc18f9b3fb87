// The seam for hardware that sits behind registers: a flash chip, a register bank, a mailbox.
#pragma once

#include <cstdint>
#include <optional>

namespace sim {

// Sees every register access that reaches the board from this process, before the plain register storage does.
// It is called under the simulator's lock, so it needs none of its own; it may call its Board, but must not block.
class RegisterModel {
public:
    virtual ~RegisterModel() = default;

    // The whole register, or nothing to pass the read on.
    virtual std::optional<uint32_t> Read(uint32_t /*reg*/) { return std::nullopt; }

    // `bits` are already shifted into place and cut to `mask`. False passes the write on.
    virtual bool Write(uint32_t /*reg*/, uint32_t /*bits*/, uint32_t /*mask*/) { return false; }
};

// What a register that held `old` holds after a write.
constexpr uint32_t Merged(uint32_t old, uint32_t bits, uint32_t mask) { return (old & ~mask) | (bits & mask); }

}  // namespace sim
