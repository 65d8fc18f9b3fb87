/*
 * Holds the widgets of an output route and carries the finished route to the card. Builders reach
 * the widgets through the accessors here, which swap in a shared null widget where the device
 * lacks the real one. ApplyToCard calls Disconnect, sets up the used widgets and gathers their
 * connections in one router, which it writes at the end. Disconnect works from the widgets in use
 * at that moment, so it must run before a rebuild if the old route is to be cleared.
 */
#include "filter/route/render_route.h"

#include <algorithm>
#include <bitset>

#include "card/routing/signal_router.h"
#include "filter/format/supported_devices.h"
#include "filter/route/null_widgets.h"
#include "filter/route/route_card.h"
#include "foundation/models/capabilities.h"
#include "regdb/crosspoint_lane.h"
#include "regdb/register_numbers.h"

namespace {

using OutputXptSet = std::bitset<256>;

// Not the register database's routing class: this list has group 31 too. Group 21 is visited twice, to no harm.
constexpr uint32_t kSelectRegisters[] = {
    kRegXptSelectGroup1,  kRegXptSelectGroup2,  kRegXptSelectGroup3,  kRegXptSelectGroup4,  kRegXptSelectGroup5,
    kRegXptSelectGroup6,  kRegXptSelectGroup7,  kRegXptSelectGroup8,  kRegXptSelectGroup11, kRegXptSelectGroup12,
    kRegXptSelectGroup9,  kRegXptSelectGroup10, kRegXptSelectGroup13, kRegXptSelectGroup14, kRegXptSelectGroup17,
    kRegXptSelectGroup15, kRegXptSelectGroup16, kRegXptSelectGroup18, kRegXptSelectGroup19, kRegXptSelectGroup20,
    kRegXptSelectGroup21, kRegXptSelectGroup21, kRegXptSelectGroup22, kRegXptSelectGroup23, kRegXptSelectGroup24,
    kRegXptSelectGroup25, kRegXptSelectGroup26, kRegXptSelectGroup27, kRegXptSelectGroup28, kRegXptSelectGroup29,
    kRegXptSelectGroup30, kRegXptSelectGroup31, kRegXptSelectGroup32, kRegXptSelectGroup33, kRegXptSelectGroup34,
    kRegXptSelectGroup35,
};

// Whether the model's monitor output is its SDI output of that index.
bool HasMonitorAt(ZYL4DeviceID device, uint32_t index) {
    switch (device) {
        case DEVICE_ID_10478350: return index == 2;
        case DEVICE_ID_10478300:
        case DEVICE_ID_10710800:
        case DEVICE_ID_10710850:
        case DEVICE_ID_10710851: return index == 4;
        default: return false;
    }
}

// Each select register packs several inputs, one to a lane. A lane that selects one of `outputs`
// is set to black, and the mask keeps its neighbours as they are.
void DisconnectEverythingFedBy(CZYL4Card& card, ZYL4DeviceID device, const OutputXptSet& outputs) {
    for (uint32_t number : kSelectRegisters) {
        uint32_t selections = 0;
        // Registers beyond the device's last one, or that cannot be read, are passed over without
        // failing the whole sweep.
        if (number > ZYL4DeviceTopRegisterNumber(device) || !card.ReadRegister(number, selections)) continue;
        for (uint32_t lane = 0; lane < kCrosspointLaneCount; ++lane) {
            if (outputs[CrosspointLaneValue(selections, lane)]) {
                card.WriteRegister(number, ZYL4_XptBlack, CrosspointLaneMask(lane), CrosspointLaneShift(lane));
            }
        }
    }
}

}  // namespace

CRenderRoute::CRenderRoute(CRouteCard* card, std::string_view tagPrefix, bool is2Kx1556)
    : CRouting(card), name(std::string(tagPrefix) + " Route]"), is2Kx1556(is2Kx1556) {
    // The list holds pointers to widgets that the members keep. Its order matters, as it is the
    // order of setup.
    widgets.insert(widgets.end(), frameStores.begin(), frameStores.end());
    widgets.insert(widgets.end(), cscs.begin(), cscs.end());
    widgets.insert(widgets.end(), tsiMuxes.begin(), tsiMuxes.end());
    widgets.insert(widgets.end(), sdiOuts.begin(), sdiOuts.end());
    widgets.insert(widgets.end(), hdmiOuts.begin(), hdmiOuts.end());
    widgets.insert(widgets.end(), {&analogVideoOut, &analogAudioOut, &aesOut, &dvConverter, &downConverter});
}

bool CRenderRoute::ApplyToCard(const QORRouteContext& context, bool firstUser) {
    // Clearing comes first, so no input keeps a source from before; it also ends the call here
    // when the card is closed.
    if (!Disconnect()) return false;

    CZYL4SignalRouter router;
    for (const CWidget* widget : UsedWidgets()) {
        if (!widget->ApplyToDevice(card, context, firstUser)) return false;
        for (uint32_t index = 0; index < widget->GetInputSlotCount(); ++index) {
            const InputSlot slot = widget->GetInputSlot(index);
            // Inputs without a source need no entry, since Disconnect has already cleared them.
            if (slot.source != ZYL4_XptBlack) router.AddConnection(slot.input, slot.source);
        }
    }
    return card->WriteRouterToCard(router, /*replace=*/false);
}

bool CRenderRoute::Disconnect() {
    if (!IsCardOpen()) return false;

    OutputXptSet outputs;
    for (const CWidget* widget : UsedWidgets()) {
        // Older models lack the select registers of some inputs, so a refusal here is no failure.
        for (uint32_t index = 0; index < widget->GetInputSlotCount(); ++index) {
            card->Disconnect(widget->GetInputSlot(index).input);
        }
        for (uint32_t index = 0; index < widget->GetOutputCount(); ++index) {
            // The set has 256 places, and std::bitset::set throws for a crosspoint of 256 or more.
            outputs.set(widget->GetOutputCrosspoint(index));
        }
    }
    DisconnectEverythingFedBy(*card, DeviceID(), outputs);
    return true;
}

CFrameStore& CRenderRoute::FrameStore(uint32_t channel) {
    // The bank is indexed only after the check. A negative channel turns into a huge unsigned
    // number and so gets the null widget as well.
    return channel < ZYL4DeviceCountOfFrameStores(DeviceID()) ? *frameStores[channel] : CInvalidFrameStore::Shared();
}

CColSpaceConv& CRenderRoute::Csc(uint32_t index) {
    return index < CountOfUsableCscs(DeviceID()) ? *cscs[index] : CInvalidColSpaceConv::Shared();
}

CTsiMux& CRenderRoute::TsiMux(uint32_t index) {
    return index < CountOfTsiMuxes(DeviceID()) ? *tsiMuxes[index] : CInvalidTsiMux::Shared();
}

CSdiOut& CRenderRoute::SdiOut(uint32_t index) {
    const ZYL4DeviceID device = DeviceID();
    // Index alone does not settle the choice: the device must also have the widget, and an output
    // of the monitor kind counts only on models whose monitor sits at that index. The first match
    // wins.
    const auto found = std::ranges::find_if(sdiOuts, [&](const CSdiOut* output) {
        return output->Index() == index &&
               ZYL4DeviceHasWidget(device, static_cast<ZYL4WidgetCode>(output->WidgetID())) &&
               (output->Kind() != kKindSdiMonitor || HasMonitorAt(device, index));
    });
    return found != sdiOuts.end() ? **found : CInvalidSdiOut::Shared();
}

CHdmiOut& CRenderRoute::HdmiOut() {
    const uint32_t generation = ZYL4DeviceHDMIGeneration(DeviceID());
    // Generations count from 1 and the bank from 0, so generation 2 takes hdmiOuts[1]. Generation
    // 0, or one past the bank, gives the null widget.
    return generation >= 1 && generation <= hdmiOuts.size() ? *hdmiOuts[generation - 1] : CInvalidHdmiOut::Shared();
}

ZYL4DeviceID CRenderRoute::DeviceID() const { return IsCardOpen() ? card->OpenedDeviceID() : DEVICE_ID_NONE; }
