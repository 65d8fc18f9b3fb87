// Lets threads start a piece of work together: each arrives, and none goes on until the last has arrived.
//
//     StartGate gate(threads.size());
//     ... in each thread:  if (gate.ArriveAndWait()) Work();
//
// The gate is a manual-reset event, which stays open once the last thread has opened it, so a thread that comes to its
// wait after the opening passes all the same. The standard library's latch, barrier and semaphores are not used in the
// tests: on this toolchain their wait can miss the wake-up that comes between its check and its sleep.
#pragma once

#include <windows.h>

#include <cstdint>

class StartGate {
public:
    explicit StartGate(uint32_t threads);
    ~StartGate();
    StartGate(const StartGate&) = delete;
    StartGate& operator=(const StartGate&) = delete;

    // False when the gate has not opened after a time that only a hang explains: a thread that never came.
    [[nodiscard]] bool ArriveAndWait();

private:
    volatile LONG missing;
    HANDLE open;
};
