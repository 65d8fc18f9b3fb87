// The decoders of the interrupt status registers and of the registers that tell what the inputs receive.
#include <algorithm>

#include "foundation/codes/video_codes.h"
#include "foundation/models/capabilities.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_numbers.h"

namespace {

constexpr FlagTexts kActiveOrInactive{"Active", "Inactive"};

// The vertical timing of an input or an output.
struct Port {
    std::string_view name;
    unsigned blankBit;
    unsigned fieldBit;
    unsigned interruptBit;
};

constexpr Port kStatusPorts[] = {
    {"Input 1", 20, 21, 30},
    {"Input 2", 18, 19, 29},
    {"Output 1", 22, 23, 31},
    {"Output 2", 4, 5, 8},
};
constexpr Port kStatusPortsOfLargerCards[] = {
    {"Output 3", 2, 3, 7},
    {"Output 4", 0, 1, 6},
};
constexpr Port kStatus2Ports[] = {
    {"Input 3", 20, 21, 30}, {"Input 4", 18, 19, 29}, {"Input 5", 16, 17, 28}, {"Input 6", 14, 15, 27},
    {"Input 7", 12, 13, 26}, {"Input 8", 10, 11, 25}, {"Output 5", 8, 9, 31},  {"Output 6", 6, 7, 24},
    {"Output 7", 4, 5, 23},  {"Output 8", 2, 3, 22},
};

void AddPorts(DecodedLines& lines, std::span<const Port> ports) {
    for (const Port& port : ports) {
        lines.AddFlag(Concat(port.name, " Vertical Blank: "), port.blankBit, kActiveOrInactive);
        lines.AddFlag(Concat(port.name, " Field ID: "), port.fieldBit, {"1", "0"});
        lines.AddFlag(Concat(port.name, " Vertical Interrupt: "), port.interruptBit, kActiveOrInactive);
    }
}

constexpr unsigned kInputsPerRasterRegister = 2;

constexpr std::string_view kLowGeometries[] = {"Unknown", "525", "625", "750", "1125", "1250", "Reserved", "Reserved"};
constexpr std::string_view kHighGeometries[] = {"2K x 1080", "2K x 1556"};
constexpr std::string_view kReferenceGeometries[] = {"Unknown", "525", "625", "750", "1125", "N/A", "N/A", "N/A"};

// One of the two inputs of a register. Each has a byte, and the top bits of its rate and geometry at the register's
// end.
class InputRaster {
public:
    InputRaster(uint32_t value, unsigned place) : value(value), place(place) {}

    std::string FrameRate() const {
        return DisplayTextOf(FrameRateCodeText, WithBit(Bits(OwnByte(), 0, 2), 3, Bit(value, 28 + place)));
    }

    std::string_view Geometry() const {
        const uint32_t geometry = Bits(OwnByte(), 4, 6);
        if (!Bit(value, 30 + place)) return kLowGeometries[geometry];
        return geometry < std::size(kHighGeometries) ? kHighGeometries[geometry] : "Invalid HI";
    }

    std::string_view ScanMode() const { return Bit(OwnByte(), 7) ? "Progressive" : "Interlaced"; }

private:
    uint32_t OwnByte() const { return ByteOf(value, place); }

    uint32_t value;
    unsigned place;
};

// The SDI inputs whose links a register describes, a byte each.
struct LinkRegister {
    uint32_t number;
    unsigned firstInput;  // from 1
    unsigned inputCount;
};

constexpr LinkRegister kLinkRegisters[] = {
    {kRegSDIInput3GStatus, 1, 2},
    {kRegSDIInput3GStatus2, 3, 2},
    {kRegSDI5678Input3GStatus, 5, 4},
};

std::string LinkSpeedsText(uint32_t link, ZYL4DeviceID deviceID) {
    const bool is3G = Bit(link, 0);
    const bool is6G = Bit(link, 6);
    const bool is12G = Bit(link, 7);
    if (!is3G && !is6G && !is12G) return " 1.5G";

    std::string text = is3G ? " 3G" : "";
    if (ZYL4DeviceOffers12GSDI(deviceID)) {
        if (is6G) text += " 6G";
        if (is12G) text += " 12G";
    }
    return text;
}

}  // namespace

std::string RegisterExpert::DecodeStatusReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    DecodedLines lines(value);
    AddPorts(lines, kStatusPorts);
    if (ZYL4DeviceCountOfSDIOut(deviceID) > 2) AddPorts(lines, kStatusPortsOfLargerCards);
    lines.AddFlag("Aux Vertical Interrupt: ", 12, kActiveOrInactive);
    lines.AddFlag("I2C 1 Interrupt: ", 14, kActiveOrInactive);
    lines.AddFlag("I2C 2 Interrupt: ", 13, kActiveOrInactive);
    lines.AddFlag("Chunk Rate Interrupt: ", 16, kActiveOrInactive);
    if (ZYL4DeviceCountOfSerialPorts(deviceID) >= 1) {
        lines.AddFlag("Generic UART Interrupt: ", 9, kActiveOrInactive);
        lines.AddFlag("Uart 1 Rx Interrupt: ", 15, kActiveOrInactive);
        lines.AddFlag("Uart 1 Tx Interrupt: ", 24, kActiveOrInactive);
    }
    if (ZYL4DeviceCountOfSerialPorts(deviceID) >= 2) lines.AddFlag("Uart 2 Tx Interrupt: ", 26, kActiveOrInactive);
    if (ZYL4DeviceCountOfLTCIn(deviceID) >= 1) lines.AddFlag("LTC In 1 Present: ", 17, kYOrN);
    lines.AddFlag("Wrap Rate Interrupt: ", 25, kActiveOrInactive);
    lines.AddFlag("Audio Out Wrap Interrupt: ", 27, kActiveOrInactive);
    lines.AddFlag("Audio 50Hz Interrupt: ", 28, kActiveOrInactive);
    return lines.Text();
}

std::string RegisterExpert::DecodeStatus2Reg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddPorts(lines, kStatus2Ports);
    lines.AddFlag("HDMI In Hot-Plug Detect Interrupt: ", 0, kActiveOrInactive);
    lines.AddFlag("HDMI In Chip Interrupt: ", 1, kActiveOrInactive);
    return lines.Text();
}

std::string RegisterExpert::DecodeInputStatusReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    for (unsigned place = 0; place < kInputsPerRasterRegister; ++place) {
        const InputRaster raster(value, place);
        lines.Add("Input ", place + 1, " Frame Rate: ", raster.FrameRate());
        lines.Add("Input ", place + 1, " Geometry: ", raster.Geometry());
        lines.Add("Input ", place + 1, " Scan Mode: ", raster.ScanMode());
    }
    lines.Add("Reference Frame Rate: ", DisplayTextOf(FrameRateCodeText, Bits(value, 16, 19)));
    lines.AddChoice("Reference Geometry: ", 20, 22, kReferenceGeometries);
    lines.AddFlag("Reference Scan Mode: ", 23, kProgressiveOrInterlaced);
    for (unsigned pair = 0; pair < 4; ++pair) {
        lines.AddFlag(Concat("AES Channel ", 2 * pair + 1, "-", 2 * pair + 2, ": "), 24 + pair, {"Invalid", "Valid"});
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeSDIInputStatus2Reg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    unsigned firstInput = 7;
    if (number == kRegInputStatus2) firstInput = 3;
    if (number == kRegInput56Status) firstInput = 5;

    DecodedLines lines(value);
    for (unsigned place = 0; place < kInputsPerRasterRegister; ++place) {
        const InputRaster raster(value, place);
        lines.Add("Input ", firstInput + place, " Scan Mode: ", raster.ScanMode());
        lines.Add("Input ", firstInput + place, " Frame Rate: ", raster.FrameRate());
        lines.Add("Input ", firstInput + place, " Geometry: ", raster.Geometry());
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeSDIInputStatusReg::DecodeValue(uint32_t number, uint32_t value,
                                                                 ZYL4DeviceID deviceID) const {
    const auto* links = std::ranges::find(kLinkRegisters, number, &LinkRegister::number);
    if (links == std::end(kLinkRegisters) || links->firstInput > ZYL4DeviceCountOfSDIIn(deviceID)) return {};

    const FlagTexts conversion = ZYL4DeviceOffersAncEngines(deviceID) ? kEnabledOrDisabled : FlagTexts{"n/a", "n/a"};
    DecodedLines lines(value);
    for (unsigned place = 0; place < links->inputCount; ++place) {
        const std::string input = Concat("SDI In ", links->firstInput + place, " ");
        const unsigned firstBit = 8 * place;
        lines.Add(input, "Link Speed:", LinkSpeedsText(ByteOf(value, place), deviceID));
        lines.AddFlag(input + "SMPTE Level B: ", firstBit + 1, kYOrN);
        lines.AddFlag(input + "Link A VPID Valid: ", firstBit + 4, kYOrN);
        lines.AddFlag(input + "Link B VPID Valid: ", firstBit + 5, kYOrN);
        lines.AddFlag(input + "3Gb-to-3Ga Conversion: ", firstBit + 2, conversion);
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeSync1RefSelectReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("BNC Select(Qend): ", 4, {"LTCIn1", "Ref"});
    lines.AddFlag("Ref BNC (Murra): ", 5, kEnabledOrDisabled);
    lines.AddFlag("LTC Present (also Reg 21): ", 6, kYOrN);
    lines.AddFlag("LTC Emb Out Enable: ", 7, kYOrN);
    lines.AddFlag("LTC Emb In Enable: ", 8, kYOrN);
    lines.AddFlag("LTC Emb In Received: ", 9, kYOrN);
    lines.AddFlag("LTC BNC Out Source: ", 10, {"E-E", "Reg112/113"});
    return lines.Text();
}
