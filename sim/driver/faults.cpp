#include "sim/driver/faults.h"

#include <algorithm>

namespace sim {

bool Faults::Strikes(const Request& request) {
    const bool strikes = requestNumbers.erase(++requestsSeen) > 0 || codes.contains(request.code) ||
                         std::ranges::any_of(messageTypes, [&](const auto& type) { return request.IsMessage(type); });
    if (strikes) ++struck;
    return strikes;
}

bool Faults::StrikesAccess(Countdowns& countdowns, uint32_t reg) {
    const auto found = countdowns.find(reg);
    if (found == countdowns.end()) return false;
    if (found->second > 0) {
        --found->second;
        return false;
    }
    ++struck;
    return true;
}

}  // namespace sim
