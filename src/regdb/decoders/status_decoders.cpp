// The decoders of the interrupt status registers and of the registers that tell what the inputs receive.
#include <algorithm>

#include "foundation/codes/video_codes.h"
#include "foundation/models/capabilities.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/audio_fields.h"
#include "regdb/fields/status_fields.h"
#include "regdb/register_numbers.h"

namespace {

constexpr FlagTexts kActiveOrInactive = kStatusActiveOrInactive;

// The vertical timing of an input or an output.
struct Port {
    // Begins every line of the port; AddPorts appends the rest of the label.
    std::string_view name;
    // A reference into the tables of status bits, not a copy. The constexpr arrays below can hold
    // it only because those tables have static storage.
    const VerticalStatusBits& bits;
};

// The index of the bits is one less than the number in the name. The order of the rows is the
// order of the lines.
constexpr Port kStatusPorts[] = {
    {"Input 1", kInputVerticalStatus[0]},
    {"Input 2", kInputVerticalStatus[1]},
    {"Output 1", kOutputVerticalStatus[0]},
    {"Output 2", kOutputVerticalStatus[1]},
};
// Kept apart from the ports above so that DecodeStatusReg can leave them out on cards with no more
// than two SDI outputs.
constexpr Port kStatusPortsOfLargerCards[] = {
    {"Output 3", kOutputVerticalStatus[2]},
    {"Output 4", kOutputVerticalStatus[3]},
};
// Continues the numbering in the second status register: inputs from 3 and outputs from 5, the
// first ones being in the other register.
constexpr Port kStatus2Ports[] = {
    {"Input 3", kInputVerticalStatus[2]},   {"Input 4", kInputVerticalStatus[3]},
    {"Input 5", kInputVerticalStatus[4]},   {"Input 6", kInputVerticalStatus[5]},
    {"Input 7", kInputVerticalStatus[6]},   {"Input 8", kInputVerticalStatus[7]},
    {"Output 5", kOutputVerticalStatus[4]}, {"Output 6", kOutputVerticalStatus[5]},
    {"Output 7", kOutputVerticalStatus[6]}, {"Output 8", kOutputVerticalStatus[7]},
};

void AddPorts(DecodedLines& lines, std::span<const Port> ports) {
    for (const Port& port : ports) {
        lines.AddFlag(Concat(port.name, " Vertical Blank: "), port.bits.blank, kActiveOrInactive);
        // The field ID is a number and not a state, so it reads 1 or 0 where the two lines around
        // it read active or inactive.
        lines.AddFlag(Concat(port.name, " Field ID: "), port.bits.fieldId, {"1", "0"});
        lines.AddFlag(Concat(port.name, " Vertical Interrupt: "), port.bits.interrupt, kActiveOrInactive);
    }
}

constexpr unsigned kInputsPerRasterRegister = 2;

// Geometry() indexes this table without a check, so it needs an entry for every value of the
// geometry field; the "Reserved" rows must stay. The second table is checked and may be shorter
// than the field's range.
constexpr std::string_view kLowGeometries[] = {"Unknown", "525", "625", "750", "1125", "1250", "Reserved", "Reserved"};
constexpr std::string_view kHighGeometries[] = {"2K x 1080", "2K x 1556"};

// One of the two inputs of a register. Each has a byte, and the top bits of its rate and geometry at the register's
// end.
class InputRaster {
public:
    // Place 0 makes both steps 0, so the fields are used as defined; place 1 moves them up to the
    // second input's bits. The place must be below kInputsPerRasterRegister.
    InputRaster(uint32_t value, unsigned place)
        : value(value), byteStep(kInputRasterByteStep * place), highBitStep(kInputRasterHighBitStep * place) {}

    std::string FrameRate() const {
        // The rate code is in two pieces: the lower bits in the input's byte and bit 3 at the
        // register's end. Lower bits of 2 with the top bit set give code 10.
        return DisplayTextOf(FrameRateCodeText, WithBit(Own(kInputRasterRate), 3, High(kInputRasterRateHigh)));
    }

    std::string_view Geometry() const {
        // The top bit is not joined to the number, as it is for the rate, but picks the table.
        // With it set, 0 and 1 are the two 2K rasters and anything higher reads "Invalid HI".
        const uint32_t geometry = Own(kInputRasterGeometry);
        if (High(kInputRasterGeometryHigh) == 0) return kLowGeometries[geometry];
        return geometry < std::size(kHighGeometries) ? kHighGeometries[geometry] : "Invalid HI";
    }

    std::string_view ScanMode() const {
        return Own(kInputRasterProgressive) != 0 ? kProgressiveOrInterlaced.whenSet
                                                 : kProgressiveOrInterlaced.whenClear;
    }

private:
    // A field of the input's own byte, and one of its top bits, given the first input's.
    uint32_t Own(const RegisterField& field) const { return field.Above(byteStep).ValueIn(value); }
    // The top bits have a step of their own, so a field must go through the accessor that fits its
    // place: a byte field read here would give bits of something else.
    uint32_t High(const RegisterField& field) const { return field.Above(highBitStep).ValueIn(value); }

    uint32_t value;
    unsigned byteStep;
    unsigned highBitStep;
};

// Every speed starts with a blank, because the caller's label ends in a bare colon. The flags are
// independent, so several speeds can be listed, as in " 3G 12G".
std::string LinkSpeedsText(uint32_t link, ZYL4DeviceID deviceID) {
    const bool is3G = kSdiInIs3G.ValueIn(link) != 0;
    const bool is6G = kSdiInIs6G.ValueIn(link) != 0;
    const bool is12G = kSdiInIs12G.ValueIn(link) != 0;
    // 1.5G has no bit of its own and is told by the absence of the other three.
    if (!is3G && !is6G && !is12G) return " 1.5G";

    std::string text = is3G ? " 3G" : "";
    // The 6G and 12G bits are reported only on cards that offer 12G SDI.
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
    // Must follow the first table for the outputs to be listed in order. Which of the later lines
    // appear also depends on what the card has: serial ports and timecode inputs.
    if (ZYL4DeviceCountOfSDIOut(deviceID) > 2) AddPorts(lines, kStatusPortsOfLargerCards);
    lines.AddFields({kStatusAuxVertical, kStatusI2c1Interrupt, kStatusI2c2Interrupt, kStatusChunkRateInterrupt});
    if (ZYL4DeviceCountOfSerialPorts(deviceID) >= 1) {
        lines.AddFields({kStatusUartInterrupt, kStatusUart1RxInterrupt, kStatusUart1TxInterrupt});
    }
    // A second serial port adds its line to those of the first, so a card with two ports passes
    // both tests.
    if (ZYL4DeviceCountOfSerialPorts(deviceID) >= 2) lines.AddField(kStatusUart2TxInterrupt);
    if (ZYL4DeviceCountOfLTCIn(deviceID) >= 1) lines.AddField(kStatusLtcIn1Present);
    lines.AddFields({kStatusWrapRateInterrupt, kStatusAudioOutWrapInterrupt, kStatusAudio50HzInterrupt});
    return lines.Text();
}

// Takes no account of the card: the lines of inputs 3 to 8 and outputs 5 to 8 appear on every one.
std::string RegisterExpert::DecodeStatus2Reg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddPorts(lines, kStatus2Ports);
    lines.AddFields({kStatus2HdmiHotPlug, kStatus2HdmiChip});
    return lines.Text();
}

std::string RegisterExpert::DecodeInputStatusReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    for (unsigned place = 0; place < kInputsPerRasterRegister; ++place) {
        // Both inputs are read from the same value; only the place differs.
        const InputRaster raster(value, place);
        lines.Add("Input ", place + 1, " Frame Rate: ", raster.FrameRate());
        lines.Add("Input ", place + 1, " Geometry: ", raster.Geometry());
        lines.Add("Input ", place + 1, " Scan Mode: ", raster.ScanMode());
    }
    // The reference rate is a single field, so it needs no top bit joined on as the inputs' rates
    // do.
    lines.Add("Reference Frame Rate: ", DisplayTextOf(FrameRateCodeText, kReferenceRate.ValueIn(value)));
    lines.AddFields({kReferenceGeometry, kReferenceProgressive});
    // The width of the field is the number of channel pairs. Pair 0 is labelled "1-2" and pair 3
    // "7-8". A set bit means the pair is absent, hence "Invalid" comes first.
    constexpr unsigned kAesPairs = kAudioAbsentAesPairs1To4.Width();
    for (unsigned pair = 0; pair < kAesPairs; ++pair) {
        lines.AddFlag(Concat("AES Channel ", 2 * pair + 1, "-", 2 * pair + 2, ": "),
                      kAudioAbsentAesPairs1To4.BitAt(pair), {"Invalid", "Valid"});
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeSDIInputStatus2Reg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    // The layout is the same in each of these registers, so the number serves only to find the
    // first input: 3, 5, or 7 for any other number. With 5, the two places are labelled 5 and 6.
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
    // The register's inputs, a byte each, are those of the table's rows that lie in it.
    const auto first = std::ranges::find(kSdiInputStatusBytes, number, &RegisterField::registerNumber);
    // The row's index is the input's index from 0, as the table has one row for each input in
    // order.
    const auto firstInput = static_cast<uint32_t>(first - kSdiInputStatusBytes.begin());
    // A number not in the table and a register whose first input the card lacks both give an empty
    // text.
    if (first == kSdiInputStatusBytes.end() || firstInput >= ZYL4DeviceCountOfSDIIn(deviceID)) return {};

    // Cards without ancillary data engines show "n/a" whether the bit is set or clear.
    const FlagTexts conversion = ZYL4DeviceOffersAncEngines(deviceID) ? kEnabledOrDisabled : FlagTexts{"n/a", "n/a"};
    DecodedLines lines(value);
    // Stops at the first row of another register, so the rows of one register must stay adjacent
    // in the table.
    for (auto row = first; row != kSdiInputStatusBytes.end() && row->registerNumber == number; ++row) {
        // Counts from the start of the table, not of the register, so the fifth row is "SDI In 5"
        // whichever register holds it.
        const std::string input = Concat("SDI In ", row - kSdiInputStatusBytes.begin() + 1, " ");
        const RegisterField& link = *row;
        // ValueIn brings the input's byte down to bit 0, which is where the speed fields are
        // defined.
        lines.Add(input, "Link Speed:", LinkSpeedsText(link.ValueIn(value), deviceID));
        // The shift of the flag is its place within a byte, and BitAt applies it to this row's
        // byte. Adding the flag's field directly would show the first byte's bit for every input.
        lines.AddFlag(input + "SMPTE Level B: ", link.BitAt(kSdiInLevelB.shift), kYOrN);
        lines.AddFlag(input + "Link A VPID Valid: ", link.BitAt(kSdiInVpidAValid.shift), kYOrN);
        lines.AddFlag(input + "Link B VPID Valid: ", link.BitAt(kSdiInVpidBValid.shift), kYOrN);
        lines.AddFlag(input + "3Gb-to-3Ga Conversion: ", link.BitAt(kSdiInLevelBToA.shift), conversion);
    }
    return lines.Text();
}

// The same lines on every card, in the order of this list: first what the connector carries, then
// the state of the timecode.
std::string RegisterExpert::DecodeSync1RefSelectReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kSyncConnectorCarriesLtc, kSyncConnectorCarriesReference, kSyncLtcPresent, kSyncLtcEmbeddedOut,
                     kSyncLtcEmbeddedIn, kSyncLtcEmbeddedInReceived, kSyncLtcOutFromRegisters});
    return lines.Text();
}
