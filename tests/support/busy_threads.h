// Threads that spin for as long as they live, as a loaded host's other work would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <thread>

class BusyThreads {
public:
    explicit BusyThreads(uint32_t count) {
        for (uint32_t index = 0; index < count; ++index) {
            threads.emplace_back([](const std::stop_token& stop) {
                for (volatile uint32_t spins = 0; !stop.stop_requested();) spins = spins + 1;
            });
        }
    }

    // One for each core of the host.
    static uint32_t OnEveryCore() { return std::max(std::thread::hardware_concurrency(), 1u); }

    size_t Count() const { return threads.size(); }

private:
    std::list<std::jthread> threads;
};
