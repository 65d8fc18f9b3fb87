// Where the card keeps the source of an input crosspoint.
#pragma once

#include <optional>

#include "device/records/register_access.h"
#include "foundation/codes/crosspoint_codes.h"
#include "regdb/register_expert.h"

// The masked access to the input's byte of its select register, with the value 0; nothing when it has no register.
inline std::optional<ZYL4RegisterAccess> FindSelectLane(ZYL4InputXptCode input) {
    uint32_t number = 0;
    uint32_t lane = 0;
    if (!RegisterExpert::FindCrosspointSelectRegister(input, number, lane)) return std::nullopt;
    return ZYL4RegisterAccess{number, 0, CrosspointLaneMask(lane), CrosspointLaneShift(lane)};
}
