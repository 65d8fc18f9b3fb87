// This process's handles to a board, and what the driver holds for each until it is closed.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/system/critical_section.h"

namespace sim {

// Every CloseHandle and wait in the process consults it, so it has a lock of its own, which comes last.
class OpenFiles {
public:
    enum class Kind { kLockedBuffer, kMapping, kEvent };

    struct Holding {
        HANDLE file;
        Kind kind;
        uint32_t key;       // The buffer's address, the region or the event handle.
        uint32_t type = 0;  // Of an event.

        bool operator==(const Holding&) const = default;
    };

    void Add(HANDLE file);
    void Remove(HANDLE file);
    bool Contains(HANDLE file) const;
    std::vector<HANDLE> All() const;

    void Hold(const Holding& holding);
    bool Release(const Holding& holding);
    void ReleaseAll(HANDLE file, Kind kind);
    size_t Count(Kind kind) const;

    std::optional<uint32_t> TypeOfEvent(HANDLE event) const;
    // For an event that is closed while subscribed: its handle value will soon mean something else.
    void ForgetEvent(HANDLE event);

private:
    mutable CriticalSection listLock;
    std::vector<HANDLE> files;
    std::vector<Holding> holdings;
};

}  // namespace sim
