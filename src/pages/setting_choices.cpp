/*
 * Builds the lists that the settings page offers for a given device and channel. Most start from a
 * fixed table, and EntriesWhere keeps the entries that the filter's own validation accepts, so the
 * page and the filter judge by the same rules. ChannelOffers4K decides for both the video formats
 * and the 4K modes, which keeps these two lists consistent.
 */
#include "pages/setting_choices.h"

#include <span>

#include "filter/format/format_table.h"
#include "filter/format/validation.h"
#include "foundation/models/capabilities.h"
#include "pages/format_names.h"

namespace {

constexpr ListEntry kVideoOutputs[] = {
    {kVideoOutputSdi1, "SDI 1"},     {kVideoOutputSdi1 + 1, "SDI 2"}, {kVideoOutputSdi1 + 2, "SDI 3"},
    {kVideoOutputSdi1 + 3, "SDI 4"}, {kVideoOutputSdi1 + 4, "SDI 5"}, {kVideoOutputSdi1 + 5, "SDI 6"},
    {kVideoOutputSdi1 + 6, "SDI 7"}, {kVideoOutputSdi1 + 7, "SDI 8"}, {kVideoOutputHdmi, "HDMI"},
    {kVideoOutputAnalog, "ANALOG"},
};

constexpr ListEntry kAnalogFormats[] = {
    {kAnalog525Rgb, "525 Component RGB"},
    {kAnalog525Smpte, "525 Component SMPTE"},
    {kAnalog525BetaUs, "525 Component Beta US"},
    {kAnalog525BetaJapan, "525 Component Beta Japan"},
    {kAnalog525CompositeUs, "525 Composite US"},
    {kAnalog525CompositeJapan, "525 Composite Japan"},
    {kAnalog625Rgb, "625 Component RGB"},
    {kAnalog625Smpte, "625 Component SMPTE"},
    {kAnalog625Composite, "625 Composite"},
    {kAnalog720pRgb, "720p RGB"},
    {kAnalog720pSmpte, "720p SMPTE"},
    {kAnalog1080iRgb, "1080i RGB"},
    {kAnalog1080iSmpte, "1080i SMPTE"},
};

constexpr ListEntry kReferences[] = {
    {ZYL4_REFERENCE_EXTERNAL, "External"}, {ZYL4_REFERENCE_INPUT1, "SDI 1"},
    {ZYL4_REFERENCE_INPUT2, "SDI 2"},      {ZYL4_REFERENCE_INPUT3, "SDI 3"},
    {ZYL4_REFERENCE_INPUT4, "SDI 4"},      {ZYL4_REFERENCE_INPUT5, "SDI 5"},
    {ZYL4_REFERENCE_INPUT6, "SDI 6"},      {ZYL4_REFERENCE_INPUT7, "SDI 7"},
    {ZYL4_REFERENCE_INPUT8, "SDI 8"},      {ZYL4_REFERENCE_ANALOG_INPUT, "Analog"},
    {ZYL4_REFERENCE_HDMI_INPUT, "HDMI"},   {ZYL4_REFERENCE_SFP1_PTP, "SFP1 PTP"},
    {ZYL4_REFERENCE_SFP1_PCR, "SFP1 PCR"}, {ZYL4_REFERENCE_SFP2_PTP, "SFP2 PTP"},
    {ZYL4_REFERENCE_SFP2_PCR, "SFP2 PCR"}, {ZYL4_REFERENCE_FREERUN, "Free Run"},
};

constexpr ListEntry k4KModes[] = {
    {DS_4K_Auto, "Auto"},
    {DS_4K_Tsi1Wire, "12G/6G 1-Wire"},
    {DS_4K_Tsi2Wire, "2SI 2-Wire"},
    {DS_4K_Tsi4Wire, "2SI 4-Wire"},
    {DS_4K_Square2Wire, "Square 2-Wire"},
    {DS_4K_Square4Wire, "Square 4-Wire"},
    {DS_4K_Quart1Wire, "4K Quarter 1-Wire"},
};

// Keeps the table's order, so the order of a table above is the order on the page. The copied
// entries still point at the string literals, which live as long as the module, so a returned list
// needs no table behind it.
template <class Predicate>
std::vector<ListEntry> EntriesWhere(std::span<const ListEntry> table, Predicate isOffered) {
    std::vector<ListEntry> entries;
    for (const ListEntry& entry : table) {
        if (isOffered(entry.value)) entries.push_back(entry);
    }
    return entries;
}

}  // namespace

// Without the 425 multiplexer only channel 0 qualifies. With it, channels 0, 2, 4 and 6 do, and an
// odd channel never does.
bool ChannelOffers4K(ZYL4DeviceID device, uint32_t channel) {
    return ZYL4DeviceOffersQuadFrames(device) && (channel == 0 || (channel % 2 == 0 && ZYL4DeviceOffers425Mux(device)));
}

std::vector<ListEntry> VideoOutputChoices(ZYL4DeviceID device, uint32_t channel) {
    return EntriesWhere(kVideoOutputs, [&](int output) {
        // Channel 0 may take any output in the table, HDMI and analog included. A later channel is
        // tied to the SDI output whose index equals its own number, so it has one choice at most.
        const bool reachable = channel == 0 || (IsSdiVideoOutput(output) && SdiIndexOfVideoOutput(output) == channel);
        // Compared with S_OK and not by SUCCEEDED, so an output that is accepted only with some
        // other success code is left out.
        return reachable && ValidateVideoOutput(device, static_cast<int32_t>(channel), output) == S_OK;
    });
}

std::vector<ListEntry> AnalogFormatChoices(ZYL4DeviceID device) {
    // All or nothing: the formats are not checked one by one, and an empty list means that the
    // device has no analog video output.
    if (!ZYL4DeviceOffersAnalogVideoOut(device)) return {};
    return {std::begin(kAnalogFormats), std::end(kAnalogFormats)};
}

std::vector<ListEntry> ReferenceChoices(ZYL4DeviceID device) {
    return EntriesWhere(kReferences, [&](int reference) {
        return ValidateReferenceSource(device, static_cast<ZYL4ReferenceCode>(reference)) == S_OK;
    });
}

std::vector<ListEntry> VideoFormatChoices(ZYL4DeviceID device, uint32_t channel) {
    // "Auto" is added without any check, so this list is never empty and its first entry stands
    // for the unknown format.
    std::vector<ListEntry> entries{{ZYL4_FORMAT_UNKNOWN, "Auto"}};
    for (const auto& [format, name] : SelectableFormats()) {
        // The channel is checked apart from the device: on a device that runs 4K, channel 1 still
        // gets no 4K format.
        if (Is4KFormat(format) && !ChannelOffers4K(device, channel)) continue;
        if (DeviceRunsListedFormat(device, format)) entries.push_back({static_cast<int>(format), name});
    }
    return entries;
}

std::vector<ListEntry> Mode4KChoices(ZYL4DeviceID device, uint32_t channel) {
    // An empty list tells the caller that there is no 4K mode to choose, and spares the validation
    // of each mode.
    if (!ChannelOffers4K(device, channel)) return {};
    return EntriesWhere(k4KModes, [&](int mode) {
        return ValidateOutputConfig(device, static_cast<int32_t>(channel), kVideoOutputAll, static_cast<uint32_t>(mode),
                                    /*fourWire*/ false) == S_OK;
    });
}
