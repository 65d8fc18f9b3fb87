// The decoders of the RP-188 and LTC status and control registers.
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"

namespace {

std::string_view ReceptionText(uint32_t dbbRegister) {
    if (!Bit(dbbRegister, 16)) return "No";
    return Bit(dbbRegister, 17) ? "Selected" : "Unselected";
}

std::string_view BypassText(uint32_t dbbRegister) {
    if (!Bit(dbbRegister, 23)) return "Disabled";
    return Bit(dbbRegister, 22) ? "SDI In 2" : "SDI In 1";
}

}  // namespace

std::string RegisterExpert::DecodeRP188InOutDBB::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add("RP188: ", ReceptionText(value), " RP-188 received");
    lines.Add("Bypass: ", BypassText(value));
    lines.Add("Filter: ", Hex(Bits(value, 24, 31), 2));
    lines.Add("DBB: ", Hex(Bits(value, 8, 15), 2), " ", Hex(Bits(value, 0, 7), 2));
    return lines.Text();
}

std::string RegisterExpert::DecodeLTCStatusControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("LTC 1 Input Present: ", 0, kYOrN);
    lines.Add("LTC 1 Input FB Timing Select): ", HexThenDecimal(Bits(value, 1, 3), 2));
    lines.AddFlag("LTC 1 Bypass: ", 4, kEnabledOrDisabled);
    lines.AddNumber("LTC 1 Bypass Select: ", 5, 5);
    lines.AddFlag("LTC 2 Input Present: ", 8, kYOrN);
    lines.Add("LTC 2 Input FB Timing Select): ", HexThenDecimal(Bits(value, 9, 11), 2));
    lines.AddFlag("LTC 2 Bypass: ", 12, kEnabledOrDisabled);
    lines.AddNumber("LTC 2 Bypass Select: ", 13, 13);
    lines.Add("LTC 1 Output FB Timing Select): ", HexThenDecimal(Bits(value, 16, 18), 2));
    lines.Add("LTC 2 Output FB Timing Select): ", HexThenDecimal(Bits(value, 20, 22), 2));
    return lines.Text();
}
