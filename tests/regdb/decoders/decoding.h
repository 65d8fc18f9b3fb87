// Helpers for the tests of the value decoders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "regdb/register_expert.h"

using Lines = std::vector<std::string>;

Lines Decode(uint32_t number, uint32_t value, ZYL4DeviceID deviceID = DEVICE_ID_NONE);

// Each line of the value's text behind the bits whose flip changes it, as "[0-2,22] Frame Rate: 50.00". One comparison
// then pins the labels, their order, the sense of each flag and the place of each field.
Lines Layout(uint32_t number, uint32_t value, ZYL4DeviceID deviceID = DEVICE_ID_NONE);
