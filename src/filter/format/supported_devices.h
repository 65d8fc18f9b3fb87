// The card models that the filter works with.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/models/device_id.h"

std::span<const ZYL4DeviceID> SupportedDevices();
bool IsSupportedDevice(ZYL4DeviceID device);

// The colour-space converters that an output route may use.
uint32_t CountOfUsableCscs(ZYL4DeviceID device);
