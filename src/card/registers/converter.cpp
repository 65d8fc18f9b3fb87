// The up/down/cross converters and the 4K down-converter.

#include <iterator>

#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"
#include "regdb/register_numbers.h"

namespace {

constexpr RegisterField kInputStandard = RegisterBits(kRegConversionControl, 12, 14);
constexpr RegisterField kOutputStandard = RegisterBits(kRegConversionControl, 0, 2);
constexpr RegisterField kInputFrameRate = RegisterBits(kRegConversionControl, 27, 30);
constexpr RegisterField kOutputFrameRate = RegisterBits(kRegConversionControl, 23, 26);
constexpr RegisterField kBits4To5 = RegisterBits(kRegConversionControl, 4, 5);
constexpr RegisterField kBit6 = RegisterBit(kRegConversionControl, 6);
constexpr RegisterField kBits8To10 = RegisterBits(kRegConversionControl, 8, 10);
constexpr RegisterField kBit15 = RegisterBit(kRegConversionControl, 15);
constexpr RegisterField kBits16To17 = RegisterBits(kRegConversionControl, 16, 17);
constexpr RegisterField kBit17{kRegConversionControl, BitMask(16, 17), 17};  // a write clears bit 16
constexpr RegisterField kBits20To22 = RegisterBits(kRegConversionControl, 20, 22);
constexpr RegisterField kBit31 = RegisterBit(kRegConversionControl, 31);

constexpr RegisterField kSecondInputStandard = RegisterBits(kRegSync1DownConverter2Control, 12, 14);
constexpr RegisterField kSecondOutputStandard = RegisterBits(kRegSync1DownConverter2Control, 0, 2);
constexpr RegisterField kSecondBits4To5 = RegisterBits(kRegSync1DownConverter2Control, 4, 5);
constexpr RegisterField kSecondBit6 = RegisterBit(kRegSync1DownConverter2Control, 6);
constexpr RegisterField kSecondBits20To22 = RegisterBits(kRegSync1DownConverter2Control, 20, 22);

constexpr RegisterField kDownConverterOn = RegisterBit(kRegDC1, 0);
constexpr RegisterField kDownConverterBit1 = RegisterBit(kRegDC1, 1);
constexpr RegisterField kDownConverterBit2 = RegisterBit(kRegDC1, 2);
constexpr RegisterField kDownConverterBit3 = RegisterBit(kRegDC1, 3);

enum class ModeBit { kNeither, kWithBit6, kWithBit15 };
using enum ModeBit;

struct ModeFields {
    ZYL4ConverterModeCode mode;
    ZYL4StandardCode input;
    ZYL4StandardCode output;
    ModeBit bit = kNeither;
};

// Indexed by mode.
constexpr ModeFields kModes[] = {
    {ZYL4_CONVERT_525i_5994_TO_1080i_5994, ZYL4_STANDARD_525, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_625i_5000_TO_1080i_5000, ZYL4_STANDARD_625, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_525i_5994_TO_720p_5994, ZYL4_STANDARD_525, ZYL4_STANDARD_720},
    {ZYL4_CONVERT_625i_5000_TO_720p_5000, ZYL4_STANDARD_625, ZYL4_STANDARD_720},
    {ZYL4_CONVERT_1080i_5994_TO_525i_5994, ZYL4_STANDARD_1080, ZYL4_STANDARD_525},
    {ZYL4_CONVERT_720p_5994_TO_525i_5994, ZYL4_STANDARD_720, ZYL4_STANDARD_525},
    {ZYL4_CONVERT_1080i_5000_TO_625i_5000, ZYL4_STANDARD_1080, ZYL4_STANDARD_625},
    {ZYL4_CONVERT_720p_5000_TO_625i_5000, ZYL4_STANDARD_720, ZYL4_STANDARD_625},
    {ZYL4_CONVERT_1080i_5000_TO_720p_5000, ZYL4_STANDARD_1080, ZYL4_STANDARD_720},
    {ZYL4_CONVERT_1080i_5994_TO_720p_5994, ZYL4_STANDARD_1080, ZYL4_STANDARD_720},
    {ZYL4_CONVERT_1080i_6000_TO_720p_6000, ZYL4_STANDARD_1080, ZYL4_STANDARD_720},
    {ZYL4_CONVERT_525i_2398_TO_1080psf_2398, ZYL4_STANDARD_525, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_525i_5994_TO_1080psf_2398, ZYL4_STANDARD_525, ZYL4_STANDARD_1080, kWithBit6},
    {ZYL4_CONVERT_525_TO_1080_VARIANT1, ZYL4_STANDARD_525, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_525_TO_1080_VARIANT2, ZYL4_STANDARD_525, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_525_TO_1080_VARIANT3, ZYL4_STANDARD_525, ZYL4_STANDARD_1080, kWithBit6},
    {ZYL4_CONVERT_525_TO_1080_VARIANT4, ZYL4_STANDARD_525, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_720p_5000_TO_1080i_5000, ZYL4_STANDARD_720, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_720p_5994_TO_1080i_5994, ZYL4_STANDARD_720, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_720p_6000_TO_1080i_6000, ZYL4_STANDARD_720, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_720p_2398_TO_1080psf_2398, ZYL4_STANDARD_720, ZYL4_STANDARD_1080},
    {ZYL4_CONVERT_1080psf_2398_TO_720p_2398, ZYL4_STANDARD_1080, ZYL4_STANDARD_720},
    {ZYL4_CONVERT_1080psf_2398_TO_525i_2398, ZYL4_STANDARD_1080, ZYL4_STANDARD_525},
    {ZYL4_CONVERT_525i_5994_TO_525i_5994, ZYL4_STANDARD_525, ZYL4_STANDARD_525},
    {ZYL4_CONVERT_625i_5000_TO_625i_5000, ZYL4_STANDARD_625, ZYL4_STANDARD_625},
    {ZYL4_CONVERT_525psf_2997_TO_525i_5994, ZYL4_STANDARD_525, ZYL4_STANDARD_525, kWithBit15},
    {ZYL4_CONVERT_625psf_2500_TO_625i_5000, ZYL4_STANDARD_625, ZYL4_STANDARD_625, kWithBit15},
    {ZYL4_CONVERT_1080psf_2500_TO_1080i_5000, ZYL4_STANDARD_1080, ZYL4_STANDARD_1080, kWithBit15},
    {ZYL4_CONVERT_1080psf_2997_TO_1080i_5994, ZYL4_STANDARD_1080, ZYL4_STANDARD_1080, kWithBit15},
    {ZYL4_CONVERT_1080psf_3000_TO_1080i_6000, ZYL4_STANDARD_1080, ZYL4_STANDARD_1080, kWithBit15},
    {ZYL4_CONVERT_720p_6000_TO_1080p_3000, ZYL4_STANDARD_720, ZYL4_STANDARD_1080p},
};

constexpr bool ModesAreInOrder() {
    for (uint32_t i = 0; i < std::size(kModes); ++i) {
        if (kModes[i].mode != i) return false;
    }
    return true;
}
static_assert(ModesAreInOrder());

// Many modes share a pair of standards. These are the ones by which a pair is reported.
constexpr ZYL4ConverterModeCode kReportedModes[] = {
    ZYL4_CONVERT_525i_5994_TO_1080i_5994, ZYL4_CONVERT_625i_5000_TO_1080i_5000, ZYL4_CONVERT_525i_5994_TO_720p_5994,
    ZYL4_CONVERT_625i_5000_TO_720p_5000,  ZYL4_CONVERT_1080i_5994_TO_525i_5994, ZYL4_CONVERT_720p_5994_TO_525i_5994,
    ZYL4_CONVERT_1080i_5000_TO_625i_5000, ZYL4_CONVERT_720p_5000_TO_625i_5000,  ZYL4_CONVERT_525i_5994_TO_525i_5994,
    ZYL4_CONVERT_625i_5000_TO_625i_5000,  ZYL4_CONVERT_720p_6000_TO_1080p_3000,
};

bool ConverterTakesFrameRates(ZYL4DeviceID device) { return ZYL4DeviceTraitCount11(device) == 2; }

}  // namespace

bool CZYL4Card::SetConverterMode(ZYL4ConverterModeCode mode) {
    if (mode >= std::size(kModes)) return false;
    const ModeFields& fields = kModes[mode];

    bool written = SetConverterOutputStandard(fields.output);
    written &= SetConverterInputStandard(fields.input);
    if (ConverterTakesFrameRates(_boardID)) {
        written &= SetConverterOutputFrameRate(FrameRateOfVideoFormat(UpDownModeOutputFormat(mode)));
        written &= SetConverterInputFrameRate(FrameRateOfVideoFormat(UpDownModeInputFormat(mode)));
    }
    written &= SetConverterBit6(fields.bit == kWithBit6);
    written &= SetConverterBit15(fields.bit == kWithBit15);
    return written;
}

bool CZYL4Card::GetConverterMode(ZYL4ConverterModeCode& mode) const {
    mode = ZYL4_CONVERT_NONE;
    ZYL4StandardCode output = ZYL4_STANDARD_INVALID;
    ZYL4StandardCode input = ZYL4_STANDARD_INVALID;
    if (!GetConverterOutputStandard(output) || !GetConverterInputStandard(input)) return false;

    for (const ZYL4ConverterModeCode candidate : kReportedModes) {
        if (kModes[candidate].input == input && kModes[candidate].output == output) mode = candidate;
    }
    return output <= ZYL4_STANDARD_1080p;
}

bool CZYL4Card::SetConverterInputStandard(ZYL4StandardCode standard) { return WriteField(kInputStandard, standard); }
bool CZYL4Card::GetConverterInputStandard(ZYL4StandardCode& standard) const {
    return ReadField(kInputStandard, standard);
}

bool CZYL4Card::SetConverterOutputStandard(ZYL4StandardCode standard) { return WriteField(kOutputStandard, standard); }
bool CZYL4Card::GetConverterOutputStandard(ZYL4StandardCode& standard) const {
    return ReadField(kOutputStandard, standard);
}

bool CZYL4Card::SetConverterInputFrameRate(ZYL4FrameRateCode rate) { return WriteField(kInputFrameRate, rate); }
bool CZYL4Card::GetConverterInputFrameRate(ZYL4FrameRateCode& rate) const { return ReadField(kInputFrameRate, rate); }

bool CZYL4Card::SetConverterOutputFrameRate(ZYL4FrameRateCode rate) { return WriteField(kOutputFrameRate, rate); }
bool CZYL4Card::GetConverterOutputFrameRate(ZYL4FrameRateCode& rate) const { return ReadField(kOutputFrameRate, rate); }

bool CZYL4Card::SetConverterBits4To5(uint32_t value) { return WriteField(kBits4To5, value); }
bool CZYL4Card::GetConverterBits4To5(uint32_t& value) const { return ReadField(kBits4To5, value); }

bool CZYL4Card::SetConverterBit6(uint32_t value) { return WriteField(kBit6, value); }
bool CZYL4Card::GetConverterBit6(uint32_t& value) const { return ReadField(kBit6, value); }

bool CZYL4Card::SetConverterBits8To10(uint32_t value) { return WriteField(kBits8To10, value); }
bool CZYL4Card::GetConverterBits8To10(uint32_t& value) const { return ReadField(kBits8To10, value); }

bool CZYL4Card::SetConverterBit15(uint32_t value) { return WriteField(kBit15, value); }
bool CZYL4Card::GetConverterBit15(uint32_t& value) const { return ReadField(kBit15, value); }

bool CZYL4Card::SetConverterBits16To17(uint32_t value) { return WriteField(kBits16To17, value); }
bool CZYL4Card::GetConverterBits16To17(uint32_t& value) const { return ReadField(kBits16To17, value); }

bool CZYL4Card::SetConverterBit17(uint32_t value) { return WriteField(kBit17, value); }
bool CZYL4Card::GetConverterBit17(uint32_t& value) const { return ReadField(kBit17, value); }

bool CZYL4Card::SetConverterBits20To22(uint32_t value) { return WriteField(kBits20To22, value); }
bool CZYL4Card::GetConverterBits20To22(uint32_t& value) const { return ReadField(kBits20To22, value); }

bool CZYL4Card::SetConverterBit31(uint32_t value) { return WriteField(kBit31, value); }
bool CZYL4Card::GetConverterBit31(uint32_t& value) const { return ReadField(kBit31, value); }

bool CZYL4Card::SetConverter2InputStandard(ZYL4StandardCode standard) {
    return WriteField(kSecondInputStandard, standard);
}
bool CZYL4Card::GetConverter2InputStandard(ZYL4StandardCode& standard) const {
    return ReadField(kSecondInputStandard, standard);
}

bool CZYL4Card::SetConverter2OutputStandard(ZYL4StandardCode standard) {
    return WriteField(kSecondOutputStandard, standard);
}
bool CZYL4Card::GetConverter2OutputStandard(ZYL4StandardCode& standard) const {
    return ReadField(kSecondOutputStandard, standard);
}

bool CZYL4Card::SetConverter2Bits4To5(uint32_t value) { return WriteField(kSecondBits4To5, value); }
bool CZYL4Card::GetConverter2Bits4To5(uint32_t& value) const { return ReadField(kSecondBits4To5, value); }

bool CZYL4Card::SetConverter2Bit6(uint32_t value) { return WriteField(kSecondBit6, value); }
bool CZYL4Card::GetConverter2Bit6(uint32_t& value) const { return ReadField(kSecondBit6, value); }

bool CZYL4Card::SetConverter2Bits20To22(uint32_t value) { return WriteField(kSecondBits20To22, value); }
bool CZYL4Card::GetConverter2Bits20To22(uint32_t& value) const { return ReadField(kSecondBits20To22, value); }

bool CZYL4Card::Set4KDownConverterOn(bool on) { return WriteField(kDownConverterOn, on); }
bool CZYL4Card::Get4KDownConverterOn(bool& on) const { return ReadFlag(kDownConverterOn, on); }

bool CZYL4Card::Set4KDownConverterBit1(bool set) { return WriteField(kDownConverterBit1, set); }
bool CZYL4Card::Get4KDownConverterBit1(bool& set) const { return ReadFlag(kDownConverterBit1, set); }

bool CZYL4Card::Set4KDownConverterBit2(bool set) { return WriteField(kDownConverterBit2, set); }
bool CZYL4Card::Get4KDownConverterBit2(bool& set) const { return ReadFlag(kDownConverterBit2, set); }

bool CZYL4Card::Set4KDownConverterBit3(bool set) { return WriteField(kDownConverterBit3, set); }
bool CZYL4Card::Get4KDownConverterBit3(bool& set) const { return ReadFlag(kDownConverterBit3, set); }
