// The decoders of the RP-188 and LTC status and control registers.
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/timecode_fields.h"

namespace {

std::string_view ReceptionText(uint32_t dbbRegister) {
    if (kRp188Received.ValueIn(dbbRegister) == 0) return "No";
    return kRp188Selected.ValueIn(dbbRegister) != 0 ? "Selected" : "Unselected";
}

std::string_view BypassText(uint32_t dbbRegister) {
    if (kRp188Bypass.ValueIn(dbbRegister) == 0) return "Disabled";
    return kRp188BypassFromInput2.ValueIn(dbbRegister) != 0 ? "SDI In 2" : "SDI In 1";
}

}  // namespace

std::string RegisterExpert::DecodeRP188InOutDBB::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add("RP188: ", ReceptionText(value), " RP-188 received");
    lines.Add("Bypass: ", BypassText(value));
    lines.Add("Filter: ", Hex(kRp188Filter.ValueIn(value), 2));
    lines.Add("DBB: ", Hex(kRp188ReceivedDbb.ValueIn(value), 2), " ", Hex(kRp188Dbb.ValueIn(value), 2));
    return lines.Text();
}

std::string RegisterExpert::DecodeLTCStatusControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    const auto addClock = [&lines, value](const ShownField& clock) {
        lines.Add(clock.label, HexThenDecimal(clock.ValueIn(value), 2));
    };
    lines.AddField(kLtcIn1Present);
    addClock(kLtcIn1Clock);
    lines.AddFields({kLtcIn1Bypass, kLtcIn1BypassSelect, kLtcIn2Present});
    addClock(kLtcIn2Clock);
    lines.AddFields({kLtcIn2Bypass, kLtcIn2BypassSelect});
    addClock(kLtcOut1Clock);
    addClock(kLtcOut2Clock);
    return lines.Text();
}
