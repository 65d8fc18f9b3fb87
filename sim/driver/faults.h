// The failures that a test has ordered for this process's requests to a board.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/request.h"

namespace sim {

// The Strikes... calls count the access that they are asked about.
struct Faults {
    using Countdowns = std::map<uint32_t, uint32_t>;  // Register to the accesses that will still succeed.

    bool Strikes(const Request& request);
    bool StrikesRead(uint32_t reg) { return StrikesAccess(reads, reg); }
    bool StrikesWrite(uint32_t reg) { return StrikesAccess(writes, reg); }

    std::set<uint64_t> requestNumbers;
    std::set<uint32_t> codes;
    std::vector<std::string> messageTypes;
    Countdowns reads;
    Countdowns writes;
    uint64_t requestsSeen = 0;
    uint32_t struck = 0;

private:
    bool StrikesAccess(Countdowns& countdowns, uint32_t reg);
};

}  // namespace sim
