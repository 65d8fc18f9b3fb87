// Writes caption packets into a buffer of the card's ancillary inserter, in the device's own packet form (DAP).
#pragma once

#include <cstdint>
#include <span>

#include "filter/captions/caption_packets.h"

// Replaces the ancillary data flag by the packet's location: the luma channel of a line's vertical blanking.
void PlaceForInserter(CaptionPacket& packet, uint32_t line);

// Sorts the list by line and writes it, up to the first empty packet, with a zero behind it if there is room. S_FALSE
// for an empty list, E_INVALIDARG for an empty buffer and E_FAIL when a packet does not fit.
HRESULT WriteDapPackets(std::span<const CaptionPacket*> packets, std::span<uint8_t> buffer);
