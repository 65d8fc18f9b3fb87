// Watches tarvex.dll from outside, through its imports: how long it works, what it allocates and what it asks of the
// driver.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>

using Microseconds = std::chrono::duration<double, std::micro>;

struct Costs {
    Microseconds work{};
    int64_t allocations = 0;
    int64_t requests = 0;

    Costs operator-(const Costs& earlier) const {
        return {work - earlier.work, allocations - earlier.allocations, requests - earlier.requests};
    }
};

// After sim::Attach, whose redirections it wraps. One of the DLL's own threads then counts as working from the end of
// one wait to the start of the next, except while the simulator serves it. A wait with no time-out to wait for is work.
void AttachProbe(HMODULE module);

// The sums over all threads so far.
Costs CostsSoFar();

// Counts this thread as working too: put it round calls into the DLL.
class WorkScope {
public:
    WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;
    ~WorkScope();
};
