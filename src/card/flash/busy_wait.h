// Waiting for a flash chip to finish a command.
#pragma once

#include <chrono>

// A sector erase, the slowest command in use, takes seconds. Giving up leaves a card half programmed, so this is meant
// to catch only a chip that will never finish.
constexpr std::chrono::minutes kFlashBusyLimit{10};

// Polls with `bool readBusy(bool& busy)` until the chip is ready. False when a poll fails or the limit has passed.
template <typename ReadBusy>
bool WaitUntilFlashIsReady(ReadBusy readBusy) {
    const auto deadline = std::chrono::steady_clock::now() + kFlashBusyLimit;
    for (bool busy = true; readBusy(busy);) {
        if (!busy) return true;
        if (std::chrono::steady_clock::now() > deadline) break;
    }
    return false;
}
