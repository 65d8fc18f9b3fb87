// The events that clients in any process have subscribed to a board's interrupts.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace sim {

// Lives in shared memory. `file` is the device handle through which a subscription came.
class EventTable {
public:
    static constexpr uint32_t kTypeCount = 41;

    bool Subscribe(HANDLE file, uint32_t type, HANDLE event);
    bool Unsubscribe(HANDLE file, uint32_t type, HANDLE event);
    void UnsubscribeAll(HANDLE file);
    // Drops what a dead process with this one's ID has left behind, whose handle values now mean something else.
    void ForgetPredecessor();
    size_t CountInThisProcess() const;

    void Raise(uint32_t type);
    uint32_t TimesRaised(uint32_t type) const { return raised.at(type); }

    // Whether a client is waiting for the type and has yet to be signalled.
    bool IsAwaited(uint32_t type) const { return awaited.at(type); }
    void SetAwaited(uint32_t type, bool waiting) { awaited.at(type) = waiting; }

private:
    struct Subscription {
        DWORD process;  // 0 in a free entry.
        HANDLE file;
        uint32_t type;
        HANDLE event;
        HANDLE reference;  // The driver's own handle to the event, in the subscriber's process.

        bool Signal() const;
        void End();
    };

    std::array<Subscription, 128> subscriptions;
    std::array<uint32_t, kTypeCount> raised;
    std::array<bool, kTypeCount> awaited;
};

}  // namespace sim
