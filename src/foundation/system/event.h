// An unnamed Win32 event.
#pragma once

#include <cstdint>

#include "foundation/system/handle.h"

// Any thread may set, reset or wait. An event that is default-constructed, or that the platform refused, tests false;
// it ignores Set and Reset, and waiting on it fails at once.
class Event {
public:
    enum class Mode { AutoReset, ManualReset };

    Event() = default;
    explicit Event(Mode mode, bool signalled = false);

    explicit operator bool() const { return static_cast<bool>(handle); }
    void* Handle() const { return handle.Get(); }

    void Set() const;
    void Reset() const;

    // True when the event was signalled in time.
    bool Wait(uint32_t timeoutMs = kWaitForever) const;

private:
    UniqueHandle handle;
};
