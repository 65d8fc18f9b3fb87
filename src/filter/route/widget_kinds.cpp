/*
 * Ties each widget ID to its kind and its unit within that kind, in one constant table.
 * FindWidgetUnit looks up a single ID in it, WidgetUnitTable exposes it whole, and CountOfTsiMuxes
 * counts those of its multiplexer rows that a device has, so a multiplexer must be listed here to
 * be counted.
 */
#include "filter/route/widget_kinds.h"

#include <algorithm>

#include "foundation/models/capabilities.h"

namespace {

// Units count from 0 within a kind, and generations share them: ZYL4_WgtSDIOut2, ZYL4_Wgt3GSDIOut2
// and ZYL4_Wgt12GSDIOut2 are all unit 1 of kKindSdiOutput. A unit is not always the index of a
// WidgetLayout: the SDI monitor is unit 0 here, while its layouts have index 2 and 4.
constexpr WidgetUnit kWidgetUnits[] = {
    {kKindFrameStore, ZYL4_WgtFrameBuffer1, 0},
    {kKindFrameStore, ZYL4_WgtFrameBuffer2, 1},
    {kKindFrameStore, ZYL4_WgtFrameBuffer3, 2},
    {kKindFrameStore, ZYL4_WgtFrameBuffer4, 3},
    {kKindFrameStore, ZYL4_WgtFrameBuffer5, 4},
    {kKindFrameStore, ZYL4_WgtFrameBuffer6, 5},
    {kKindFrameStore, ZYL4_WgtFrameBuffer7, 6},
    {kKindFrameStore, ZYL4_WgtFrameBuffer8, 7},
    {kKindCsc, ZYL4_WgtCSC1, 0},
    {kKindCsc, ZYL4_WgtCSC2, 1},
    {kKindCsc, ZYL4_WgtCSC3, 2},
    {kKindCsc, ZYL4_WgtCSC4, 3},
    {kKindCsc, ZYL4_WgtCSC5, 4},
    {kKindCsc, ZYL4_WgtCSC6, 5},
    {kKindCsc, ZYL4_WgtCSC7, 6},
    {kKindCsc, ZYL4_WgtCSC8, 7},
    {kKindTsiMux, ZYL4_Wgt425Mux1, 0},
    {kKindTsiMux, ZYL4_Wgt425Mux2, 1},
    {kKindTsiMux, ZYL4_Wgt425Mux3, 2},
    {kKindTsiMux, ZYL4_Wgt425Mux4, 3},
    {kKindSdiInput, ZYL4_WgtSDIIn1, 0},
    {kKindSdiInput, ZYL4_WgtSDIIn2, 1},
    {kKindSdiInput, ZYL4_Wgt3GSDIIn1, 0},
    {kKindSdiInput, ZYL4_Wgt3GSDIIn2, 1},
    {kKindSdiInput, ZYL4_Wgt3GSDIIn3, 2},
    {kKindSdiInput, ZYL4_Wgt3GSDIIn4, 3},
    {kKindSdiInput, ZYL4_Wgt3GSDIIn5, 4},
    {kKindSdiInput, ZYL4_Wgt3GSDIIn6, 5},
    {kKindSdiInput, ZYL4_Wgt3GSDIIn7, 6},
    {kKindSdiInput, ZYL4_Wgt3GSDIIn8, 7},
    {kKindSdiInput, ZYL4_Wgt12GSDIIn1, 0},
    {kKindSdiInput, ZYL4_Wgt12GSDIIn2, 1},
    {kKindSdiInput, ZYL4_Wgt12GSDIIn3, 2},
    {kKindSdiInput, ZYL4_Wgt12GSDIIn4, 3},
    {kKindSdiOutput, ZYL4_WgtSDIOut1, 0},
    {kKindSdiOutput, ZYL4_WgtSDIOut2, 1},
    {kKindSdiOutput, ZYL4_Wgt3GSDIOut1, 0},
    {kKindSdiOutput, ZYL4_Wgt3GSDIOut2, 1},
    {kKindSdiOutput, ZYL4_Wgt3GSDIOut3, 2},
    {kKindSdiOutput, ZYL4_Wgt3GSDIOut4, 3},
    {kKindSdiOutput, ZYL4_Wgt3GSDIOut5, 4},
    {kKindSdiOutput, ZYL4_Wgt3GSDIOut6, 5},
    {kKindSdiOutput, ZYL4_Wgt3GSDIOut7, 6},
    {kKindSdiOutput, ZYL4_Wgt3GSDIOut8, 7},
    {kKindSdiOutput, ZYL4_Wgt12GSDIOut1, 0},
    {kKindSdiOutput, ZYL4_Wgt12GSDIOut2, 1},
    {kKindSdiOutput, ZYL4_Wgt12GSDIOut3, 2},
    {kKindSdiOutput, ZYL4_Wgt12GSDIOut4, 3},
    {kKindSdiMonitor, ZYL4_WgtSDIMonOut1, 0},
    {kKindHdmiInput, ZYL4_WgtHDMIIn1, 0},
    {kKindHdmiInput, ZYL4_WgtHDMIIn1v2, 0},
    {kKindHdmiInput, ZYL4_WgtHDMIIn1v3, 0},
    {kKindHdmiInput, ZYL4_WgtHDMIIn1v4, 0},
    {kKindHdmiInput, ZYL4_WgtHDMIIn2v4, 1},
    {kKindHdmiInput, ZYL4_WgtHDMIIn3v4, 2},
    {kKindHdmiInput, ZYL4_WgtHDMIIn4v4, 3},
    {kKindHdmiOutput, ZYL4_WgtHDMIOut1, 0},
    {kKindHdmiOutput, ZYL4_WgtHDMIOut1v2, 0},
    {kKindHdmiOutput, ZYL4_WgtHDMIOut1v3, 0},
    {kKindHdmiOutput, ZYL4_WgtHDMIOut1v4, 0},
    {kKindAnalogVideoInput, ZYL4_WgtAnalogIn1, 0},
    {kKindAnalogVideoOutput, ZYL4_WgtAnalogOut1, 0},
    {kKindAnalogAudioInput, kWidgetAnalogAudioIn, 0},
    {kKindAnalogAudioOutput, kWidgetAnalogAudioOut, 0},
    {kKindAesInput, kWidgetAesIn, 0},
    {kKindAesOutput, kWidgetAesOut, 0},
    {kKindDvConverter, ZYL4_WgtCompression1, 0},
    {kKind4KDownConverter, ZYL4_Wgt4KDownConverter, 0},
};
// Stops the build when a row is dropped or added without changing the number. It does not notice a
// wrong kind or unit.
static_assert(std::size(kWidgetUnits) == 68);

}  // namespace

// The span views a table of static lifetime, so callers may keep it.
std::span<const WidgetUnit> WidgetUnitTable() { return kWidgetUnits; }

const WidgetUnit* FindWidgetUnit(uint32_t widgetID) {
    // The search takes the first match, so an ID needs a single row. The result points into the
    // table and is not to be freed.
    const auto found = std::ranges::find(kWidgetUnits, widgetID, &WidgetUnit::widgetID);
    return found != std::end(kWidgetUnits) ? found : nullptr;
}

uint32_t CountOfTsiMuxes(ZYL4DeviceID device) {
    return std::ranges::count_if(kWidgetUnits, [&](const WidgetUnit& row) {
        // The kind is tested first, so the cast never meets the audio rows, whose IDs are not
        // ZYL4WidgetCode values.
        return row.kind == kKindTsiMux && ZYL4DeviceHasWidget(device, static_cast<ZYL4WidgetCode>(row.widgetID));
    });
}
