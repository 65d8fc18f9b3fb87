/*
 * Counts arrivals down atomically and releases the waiters through one event.
 */
#include "tests/support/start_gate.h"

#include <stdexcept>

#include "tests/support/hang.h"

StartGate::StartGate(uint32_t threads)
    : missing(static_cast<LONG>(threads)), open(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    if (!open) throw std::runtime_error("cannot make a start gate");
}

StartGate::~StartGate() { CloseHandle(open); }

bool StartGate::ArriveAndWait() {
    // Just one arrival brings the count to zero; later ones take it negative.
    if (InterlockedDecrement(&missing) == 0) SetEvent(open);
    return WaitForSingleObject(open, kHangMs) == WAIT_OBJECT_0;
}
