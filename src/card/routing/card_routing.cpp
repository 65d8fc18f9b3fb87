// The card's routing operations: programming the crosspoint matrix and reading it back.
#include <optional>
#include <queue>

#include "card/card.h"
#include "card/card_log.h"
#include "card/routing/routing_expert.h"
#include "card/routing/select_lane.h"
#include "card/routing/signal_router.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/text.h"
#include "regdb/register_expert.h"

namespace {

constexpr ZYL4InputXptCode kSdiOutputInputs[kChannelCount] = {
    ZYL4_XptSDIOut1Input, ZYL4_XptSDIOut2Input, ZYL4_XptSDIOut3Input, ZYL4_XptSDIOut4Input,
    ZYL4_XptSDIOut5Input, ZYL4_XptSDIOut6Input, ZYL4_XptSDIOut7Input, ZYL4_XptSDIOut8Input,
};

// Nothing when the input has no select register or this model lacks it.
std::optional<ZYL4RegisterAccess> FindSelectLaneOn(ZYL4DeviceID deviceID, ZYL4InputXptCode input) {
    const auto lane = FindSelectLane(input);
    return lane && lane->registerNumber <= ZYL4DeviceTopRegisterNumber(deviceID) ? lane : std::nullopt;
}

std::string ConnectionText(ZYL4InputXptCode input, ZYL4OutputXptCode output) {
    return InputXptCodeText(input, false) + " <== " + OutputXptCodeText(output, false);
}

std::string WriteText(const ZYL4RegisterAccess& lane, ZYL4OutputXptCode output) {
    return Concat("reg=", lane.registerNumber, " val=", Dec(output), " mask=", Hex0x(lane.mask, 8),
                  " shift=", lane.shift);
}

// Only the log wants to know what a write replaces, so the card is not asked while routing is not logged.
ZYL4OutputXptCode PreviousOutputForLog(const CZYL4Card& card, const ZYL4RegisterAccess& lane) {
    uint32_t previous = ZYL4_XptBlack;
    if (QORLogRing::IsUnitEnabled(kLogUnitRouting)) {
        card.ReadRegister(lane.registerNumber, previous, lane.mask, lane.shift);
    }
    return static_cast<ZYL4OutputXptCode>(previous);
}

// Adds the input's connection and gives its source; nothing for an input that is disconnected or cannot be read.
std::optional<ZYL4OutputXptCode> RecordConnection(const CZYL4Card& card, ZYL4InputXptCode input,
                                                  CZYL4SignalRouter& router) {
    ZYL4OutputXptCode output = ZYL4_XptBlack;
    if (!card.GetConnectedOutput(input, output) || output == ZYL4_XptBlack) return std::nullopt;
    router.AddConnection(input, output);
    return output;
}

}  // namespace

bool CZYL4Card::Connect(ZYL4InputXptCode input, ZYL4OutputXptCode output, bool validate) {
    if (output == ZYL4_XptBlack) return Disconnect(input);
    const auto lane = FindSelectLaneOn(_boardID, input);
    if (!lane) return false;

    bool allowed = true;
    if (validate && CanConnect(input, output, allowed) && !allowed) {
        CARD_LOG(kLogUnitRouting, kLogError,
                 "Cannot connect " << ConnectionText(input, output) << ": " << WriteText(*lane, output));
        return false;
    }

    const ZYL4OutputXptCode previous = PreviousOutputForLog(*this, *lane);
    if (!WriteRegister(lane->registerNumber, output, lane->mask, lane->shift)) {
        CARD_LOG(kLogUnitRouting, kLogError,
                 "Failed to connect " << ConnectionText(input, output) << ": " << WriteText(*lane, output));
        return false;
    }
    if (previous != output) {
        CARD_LOG(kLogUnitRouting, kLogNotice,
                 "Connected " << ConnectionText(input, output)
                              << (previous == ZYL4_XptBlack ? " -- was disconnected"
                                                            : " -- was from " + OutputXptCodeText(previous, false)));
    }
    return true;
}

bool CZYL4Card::Disconnect(ZYL4InputXptCode input) {
    const auto lane = FindSelectLaneOn(_boardID, input);
    if (!lane) return false;

    const ZYL4OutputXptCode previous = PreviousOutputForLog(*this, *lane);
    if (!WriteRegister(lane->registerNumber, ZYL4_XptBlack, lane->mask, lane->shift)) {
        CARD_LOG(kLogUnitRouting, kLogError,
                 "Failed to disconnect " << InputXptCodeText(input, false) << ": " << WriteText(*lane, ZYL4_XptBlack));
        return false;
    }
    if (previous != ZYL4_XptBlack) {
        CARD_LOG(kLogUnitRouting, kLogNotice, "Disconnected " << ConnectionText(input, previous));
    }
    return true;
}

bool CZYL4Card::GetConnectedOutput(ZYL4InputXptCode input, ZYL4OutputXptCode& output) const {
    output = ZYL4_XptRuntimeCalc;
    const auto lane = FindSelectLaneOn(_boardID, input);
    uint32_t value = 0;
    if (!lane || !ReadRegister(lane->registerNumber, value, lane->mask, lane->shift)) return false;
    output = static_cast<ZYL4OutputXptCode>(value);
    return true;
}

bool CZYL4Card::GetConnectedInput(ZYL4OutputXptCode output, ZYL4InputXptCode& input) const {
    for (int32_t code = kFirstInputXpt; code <= kLastInputXpt; ++code) {
        input = static_cast<ZYL4InputXptCode>(code);
        bool connected = false;
        if (IsConnectedTo(input, output, connected) && connected) return true;
    }
    input = ZYL4_INPUT_CROSSPOINT_INVALID;
    return true;
}

bool CZYL4Card::GetConnectedInputs(ZYL4OutputXptCode output, std::set<ZYL4InputXptCode>& inputs) const {
    inputs.clear();
    if (output == ZYL4_XptBlack || output >= ZYL4_XptRuntimeCalc) return false;
    for (int32_t code = kFirstInputXpt; code <= kLastInputXpt; ++code) {
        const auto input = static_cast<ZYL4InputXptCode>(code);
        bool connected = false;
        if (IsConnectedTo(input, output, connected) && connected) inputs.insert(input);
    }
    return !inputs.empty();
}

bool CZYL4Card::IsConnectedTo(ZYL4InputXptCode input, ZYL4OutputXptCode output, bool& connected) const {
    connected = false;
    ZYL4OutputXptCode current = ZYL4_XptBlack;
    if (!GetConnectedOutput(input, current)) return false;
    connected = current == output;
    return true;
}

bool CZYL4Card::IsConnected(ZYL4InputXptCode input, bool& connected) const {
    bool isBlack = false;
    if (!IsConnectedTo(input, ZYL4_XptBlack, isBlack)) return false;
    connected = !isBlack;
    return true;
}

bool CZYL4Card::CanConnect(ZYL4InputXptCode, ZYL4OutputXptCode, bool& allowed) const {
    allowed = ZYL4DeviceAnswersNever(_boardID);
    return true;
}

bool CZYL4Card::WriteRouterToCard(const CZYL4SignalRouter& router, bool replace) {
    if (replace && !ClearRouting()) return false;
    std::vector<ZYL4RegisterAccess> writes;
    return router.GetRegisterWrites(writes) && WriteRegisters(writes);
}

bool CZYL4Card::ClearRouting() {
    if (!IsDeviceOpen()) return false;

    bool wasClear = true;
    uint32_t failures = 0;
    for (uint32_t number : RegisterExpert::ListRegistersInClass(kRegClass_Routing)) {
        if (number > ZYL4DeviceTopRegisterNumber(_boardID)) break;
        uint32_t value = 0;
        if (ReadRegister(number, value) && value != 0) wasClear = false;
        if (!WriteRegister(number, 0)) ++failures;
    }

    if (failures != 0) {
        CARD_LOG(kLogUnitRouting, kLogError, failures << " register write(s) failed");
    } else if (wasClear) {
        CARD_LOG(kLogUnitRouting, kLogDebug, "Routing already clear, nothing changed");
    } else {
        CARD_LOG(kLogUnitRouting, kLogInfo, "Routing cleared");
    }
    return failures == 0;
}

bool CZYL4Card::GetRouting(CZYL4SignalRouter& router) const {
    router.ClearAll();
    ZYL4WidgetSet widgets;
    if (!IsDeviceOpen() || !RoutingExpert::GetWidgetsForDevice(_boardID, widgets)) return false;
    CARD_LOG(kLogUnitRouting, kLogDebug, "widgets " << widgets);

    for (ZYL4WidgetCode widget : widgets) {
        ZYL4InputXptSet inputs;
        RoutingExpert::GetWidgetInputs(widget, inputs);
        CARD_LOG(kLogUnitRouting, kLogDebug, WidgetCodeText(widget, true) << " has inputs " << inputs);
        for (ZYL4InputXptCode input : inputs) {
            if (const auto output = RecordConnection(*this, input, router)) {
                CARD_LOG(kLogUnitRouting, kLogDebug, "found " << ConnectionText(input, *output));
            }
        }
    }
    CARD_LOG(kLogUnitRouting, kLogDebug, router);
    return true;
}

bool CZYL4Card::GetRoutingForChannel(ZYL4ChannelCode channel, CZYL4SignalRouter& router) const {
    router.ClearAll();
    if (IsBadChannel(channel)) return false;

    // Breadth first, upstream. A routing may loop back, so no input is queued twice.
    ZYL4InputXptSet seen = {kSdiOutputInputs[channel]};
    std::queue<ZYL4InputXptCode> pending;
    for (pending.push(kSdiOutputInputs[channel]); !pending.empty(); pending.pop()) {
        const auto output = RecordConnection(*this, pending.front(), router);
        ZYL4WidgetCode producer = ZYL4_WIDGET_INVALID;
        if (!output || !RoutingExpert::GetWidgetForOutput(*output, producer, DEVICE_ID_NONE)) continue;
        if (!ZYL4DeviceHasWidget(_boardID, producer)) continue;

        ZYL4InputXptSet inputs;
        RoutingExpert::GetWidgetInputs(producer, inputs);
        for (ZYL4InputXptCode input : inputs) {
            if (seen.insert(input).second) pending.push(input);
        }
    }
    CARD_LOG(kLogUnitRouting, kLogDebug, "channel " << channel + 1 << ": " << router);
    return true;
}
