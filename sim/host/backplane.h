// What holds the boards and the processes of one Machine together: its name, its lock, its pace, and word of changes.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "foundation/system/handle.h"
#include "sim/host/shared_memory.h"
#include "sim/simulator.h"

namespace sim {

// Held with std::scoped_lock, it guards all state of all boards, shared or not, unless a class says otherwise. The
// lock is recursive and makes no kernel call when uncontended; it outlives an owner that is killed.
class Backplane {
public:
    static constexpr size_t kMaxBoards = 16;

    explicit Backplane(std::string machineName);

    const std::string& Name() const { return name; }

    void SetModels(std::span<const uint32_t> models);
    std::span<const uint32_t> Models() const { return std::span(state->models).first(state->boardCount); }

    Pace CurrentPace() const { return state->pace; }
    void SetPace(Pace pace) { state->pace = pace; }

    void lock();
    void unlock();

    // The condition is tested at every NotifyChange() and, for what the simulator cannot see, every millisecond.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience);
    void NotifyChange();

private:
    struct State {
        std::atomic<uint32_t> lockOwner;  // A thread ID, or 0.
        uint32_t lockDepth;
        std::atomic<uint32_t> watchers;
        std::atomic<Pace> pace;
        uint32_t boardCount;
        std::array<uint32_t, kMaxBoards> models;
    };

    std::string name;
    Shared<State> state;
    UniqueHandle changed;
};

}  // namespace sim
