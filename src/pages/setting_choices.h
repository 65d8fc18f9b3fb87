// What the settings page's drop-down lists offer for a card model and channel.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/models/device_id.h"
#include "pages/dialog.h"

// Whether a 4K picture can start at that channel.
bool ChannelOffers4K(ZYL4DeviceID device, uint32_t channel);

// The first channel may drive any output; the others only the SDI output of their own number.
std::vector<ListEntry> VideoOutputChoices(ZYL4DeviceID device, uint32_t channel);

std::vector<ListEntry> AnalogFormatChoices(ZYL4DeviceID device);
std::vector<ListEntry> ReferenceChoices(ZYL4DeviceID device);

// "Auto" comes first.
std::vector<ListEntry> VideoFormatChoices(ZYL4DeviceID device, uint32_t channel);

std::vector<ListEntry> Mode4KChoices(ZYL4DeviceID device, uint32_t channel);
