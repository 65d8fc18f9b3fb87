// Between the ten-bit words of a VANC line and the device's own packet form.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "anc/packet/location.h"
#include "foundation/system/status.h"

// Appends a digital DAP packet made of the words, which must begin with the ancillary data flag.
QORStatus QORAncWordsToDap(std::vector<uint8_t>& bytes, std::span<const uint16_t> words,
                           const QORAncPacketLocation& location);
