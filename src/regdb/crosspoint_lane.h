// The byte lanes of a crosspoint-select register. A lane holds the output crosspoint that feeds one input.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCrosspointLaneCount = 4;

constexpr uint32_t CrosspointLaneShift(uint32_t lane) { return 8 * lane; }
constexpr uint32_t CrosspointLaneMask(uint32_t lane) { return 0xFFu << CrosspointLaneShift(lane); }
constexpr uint32_t CrosspointLaneValue(uint32_t registerValue, uint32_t lane) {
    return (registerValue & CrosspointLaneMask(lane)) >> CrosspointLaneShift(lane);
}
