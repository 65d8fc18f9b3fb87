#include "foundation/system/event.h"

#include <windows.h>

Event::Event(Mode mode, bool signalled)
    : handle(CreateEventA(nullptr, mode == Mode::ManualReset, signalled, nullptr)) {}

void Event::Set() const {
    if (handle) SetEvent(handle.Get());
}

void Event::Reset() const {
    if (handle) ResetEvent(handle.Get());
}

bool Event::Wait(uint32_t timeoutMs) const {
    return handle && WaitForSingleObject(handle.Get(), timeoutMs) == WAIT_OBJECT_0;
}
