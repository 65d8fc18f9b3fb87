// The up/down/cross converters and the 4K down-converter.

#include <iterator>

#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"
#include "regdb/fields/converter_fields.h"
#include "regdb/register_numbers.h"

namespace {

// The second down-converter's register is of the first converter's design.
constexpr RegisterField kSecondInputStandard = kConverterInputStandard.In(kRegSync1DownConverter2Control);
// These copies keep the field's place within the register and change only the register number.
constexpr RegisterField kSecondOutputStandard = kConverterOutputStandard.In(kRegSync1DownConverter2Control);
constexpr RegisterField kSecondBits4To5 = kConverterBits4To5.In(kRegSync1DownConverter2Control);
constexpr RegisterField kSecondBit6 = kConverterBit6.In(kRegSync1DownConverter2Control);
constexpr RegisterField kSecondBits20To22 = kConverterBits20To22.In(kRegSync1DownConverter2Control);

// A mode sets at most one of the two bits, so one choice per table row is enough.
enum class ModeBit { kNeither, kWithBit6, kWithBit15 };
using enum ModeBit;

// Holds what SetConverterMode needs for one mode. Frame rates are not kept here, as they are
// derived from the mode's video formats. Rows that need neither bit leave the last member out.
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

// Compares each row's mode with its position: the row for ZYL4_CONVERT_525i_5994_TO_1080psf_2398
// is at index 12, so that code must be 12.
constexpr bool ModesAreInOrder() {
    for (uint32_t i = 0; i < std::size(kModes); ++i) {
        if (kModes[i].mode != i) return false;
    }
    return true;
}
// A row inserted, removed or moved out of step with the mode codes stops the build. Without this,
// kModes[mode] could silently give another mode's standards. A new code beyond the last row isn't
// caught here, but SetConverterMode refuses it.
static_assert(ModesAreInOrder());

// Many modes share a pair of standards. These are the ones by which a pair is reported.
constexpr ZYL4ConverterModeCode kReportedModes[] = {
    ZYL4_CONVERT_525i_5994_TO_1080i_5994, ZYL4_CONVERT_625i_5000_TO_1080i_5000, ZYL4_CONVERT_525i_5994_TO_720p_5994,
    ZYL4_CONVERT_625i_5000_TO_720p_5000,  ZYL4_CONVERT_1080i_5994_TO_525i_5994, ZYL4_CONVERT_720p_5994_TO_525i_5994,
    ZYL4_CONVERT_1080i_5000_TO_625i_5000, ZYL4_CONVERT_720p_5000_TO_625i_5000,  ZYL4_CONVERT_525i_5994_TO_525i_5994,
    ZYL4_CONVERT_625i_5000_TO_625i_5000,  ZYL4_CONVERT_720p_6000_TO_1080p_3000,
};

// The rate fields are used only when the count is exactly two.
bool ConverterTakesFrameRates(ZYL4DeviceID device) { return ZYL4DeviceTraitCount11(device) == 2; }

}  // namespace

// Turns a mode into separate field writes. ZYL4_CONVERT_525i_5994_TO_1080psf_2398, for example,
// gives output standard 1080, input standard 525, bit 6 set and bit 15 clear.
bool CZYL4Card::SetConverterMode(ZYL4ConverterModeCode mode) {
    // The code is used as an index next, so anything past the table is refused before the first
    // write.
    if (mode >= std::size(kModes)) return false;
    const ModeFields& fields = kModes[mode];

    // The &= chain does not short-circuit: after a failed write the remaining ones are still
    // tried. A false result therefore means that at least one field was not written, while others
    // may have changed.
    bool written = SetConverterOutputStandard(fields.output);
    written &= SetConverterInputStandard(fields.input);
    // On other devices the rate fields are left as they were, and the mode is expressed by its
    // standards and bits alone.
    if (ConverterTakesFrameRates(_boardID)) {
        written &= SetConverterOutputFrameRate(FrameRateOfVideoFormat(UpDownModeOutputFormat(mode)));
        written &= SetConverterInputFrameRate(FrameRateOfVideoFormat(UpDownModeInputFormat(mode)));
    }
    // Both bits are written for every mode, also when they are zero, so that a bit set by the
    // previous mode does not linger. The comparison gives 0 or 1 as the field value.
    written &= SetConverterBit6(fields.bit == kWithBit6);
    written &= SetConverterBit15(fields.bit == kWithBit15);
    return written;
}

// Works back from the two standards only and looks at neither rates nor bits, so it need not
// return the mode that was set. After ZYL4_CONVERT_525psf_2997_TO_525i_5994 it reports
// ZYL4_CONVERT_525i_5994_TO_525i_5994, the listed mode for 525 to 525.
bool CZYL4Card::GetConverterMode(ZYL4ConverterModeCode& mode) const {
    mode = ZYL4_CONVERT_NONE;
    ZYL4StandardCode output = ZYL4_STANDARD_INVALID;
    ZYL4StandardCode input = ZYL4_STANDARD_INVALID;
    // If either standard can't be read, the call fails with mode at ZYL4_CONVERT_NONE.
    if (!GetConverterOutputStandard(output) || !GetConverterInputStandard(input)) return false;

    // The loop runs on after a match, so a later entry would win. No pair of standards occurs
    // twice in kReportedModes, and a new entry should keep it that way.
    for (const ZYL4ConverterModeCode candidate : kReportedModes) {
        if (kModes[candidate].input == input && kModes[candidate].output == output) mode = candidate;
    }
    // Success depends on the output code alone. A pair without a listed mode, such as 1080 to 720,
    // returns true with ZYL4_CONVERT_NONE.
    return output <= ZYL4_STANDARD_1080p;
}

// Changes the input side only. Nothing here checks that the pair of standards belongs to a mode in
// the table.
bool CZYL4Card::SetConverterInputStandard(ZYL4StandardCode standard) {
    return WriteField(kConverterInputStandard, standard);
}
bool CZYL4Card::GetConverterInputStandard(ZYL4StandardCode& standard) const {
    return ReadField(kConverterInputStandard, standard);
}

// GetConverterMode derives its answer from this field and the input standard, so a direct change
// here can change the mode it reports.
bool CZYL4Card::SetConverterOutputStandard(ZYL4StandardCode standard) {
    return WriteField(kConverterOutputStandard, standard);
}
bool CZYL4Card::GetConverterOutputStandard(ZYL4StandardCode& standard) const {
    return ReadField(kConverterOutputStandard, standard);
}

// No device check is made here. SetConverterMode makes its own with ConverterTakesFrameRates
// before it calls this.
bool CZYL4Card::SetConverterInputFrameRate(ZYL4FrameRateCode rate) {
    return WriteField(kConverterInputFrameRate, rate);
}
bool CZYL4Card::GetConverterInputFrameRate(ZYL4FrameRateCode& rate) const {
    return ReadField(kConverterInputFrameRate, rate);
}

// SetConverterMode replaces this rate, on devices that take one, with that of the mode's output
// format.
bool CZYL4Card::SetConverterOutputFrameRate(ZYL4FrameRateCode rate) {
    return WriteField(kConverterOutputFrameRate, rate);
}
bool CZYL4Card::GetConverterOutputFrameRate(ZYL4FrameRateCode& rate) const {
    return ReadField(kConverterOutputFrameRate, rate);
}

// SetConverterMode makes no call to this setter, so callers who need a particular value must write
// it themselves.
bool CZYL4Card::SetConverterBits4To5(uint32_t value) { return WriteField(kConverterBits4To5, value); }
bool CZYL4Card::GetConverterBits4To5(uint32_t& value) const { return ReadField(kConverterBits4To5, value); }

// SetConverterMode writes this field on every call, so a value of one's own must be set after the
// mode.
bool CZYL4Card::SetConverterBit6(uint32_t value) { return WriteField(kConverterBit6, value); }
bool CZYL4Card::GetConverterBit6(uint32_t& value) const { return ReadField(kConverterBit6, value); }

bool CZYL4Card::SetConverterBits8To10(uint32_t value) { return WriteField(kConverterBits8To10, value); }
bool CZYL4Card::GetConverterBits8To10(uint32_t& value) const { return ReadField(kConverterBits8To10, value); }

// As with bit 6, a mode change overwrites this value: it becomes 1 for the modes marked kWithBit15
// and 0 for the others.
bool CZYL4Card::SetConverterBit15(uint32_t value) { return WriteField(kConverterBit15, value); }
bool CZYL4Card::GetConverterBit15(uint32_t& value) const { return ReadField(kConverterBit15, value); }

bool CZYL4Card::SetConverterBits16To17(uint32_t value) { return WriteField(kConverterBits16To17, value); }
bool CZYL4Card::GetConverterBits16To17(uint32_t& value) const { return ReadField(kConverterBits16To17, value); }

bool CZYL4Card::SetConverterBit17(uint32_t value) { return WriteField(kConverterBit17, value); }
bool CZYL4Card::GetConverterBit17(uint32_t& value) const { return ReadField(kConverterBit17, value); }

// Selecting a mode does not go through this setter either, and GetConverterMode does not take the
// field into account.
bool CZYL4Card::SetConverterBits20To22(uint32_t value) { return WriteField(kConverterBits20To22, value); }
bool CZYL4Card::GetConverterBits20To22(uint32_t& value) const { return ReadField(kConverterBits20To22, value); }

bool CZYL4Card::SetConverterBit31(uint32_t value) { return WriteField(kConverterBit31, value); }
bool CZYL4Card::GetConverterBit31(uint32_t& value) const { return ReadField(kConverterBit31, value); }

// The second converter has no counterpart to SetConverterMode here, so its two standards are set
// one by one.
bool CZYL4Card::SetConverter2InputStandard(ZYL4StandardCode standard) {
    return WriteField(kSecondInputStandard, standard);
}
bool CZYL4Card::GetConverter2InputStandard(ZYL4StandardCode& standard) const {
    return ReadField(kSecondInputStandard, standard);
}

// The mode table is not consulted, so the caller has to choose an output that goes with the input
// standard.
bool CZYL4Card::SetConverter2OutputStandard(ZYL4StandardCode standard) {
    return WriteField(kSecondOutputStandard, standard);
}
bool CZYL4Card::GetConverter2OutputStandard(ZYL4StandardCode& standard) const {
    return ReadField(kSecondOutputStandard, standard);
}

bool CZYL4Card::SetConverter2Bits4To5(uint32_t value) { return WriteField(kSecondBits4To5, value); }
bool CZYL4Card::GetConverter2Bits4To5(uint32_t& value) const { return ReadField(kSecondBits4To5, value); }

// SetConverterMode writes bit 6 of the first converter only. This one changes only through its own
// setter.
bool CZYL4Card::SetConverter2Bit6(uint32_t value) { return WriteField(kSecondBit6, value); }
bool CZYL4Card::GetConverter2Bit6(uint32_t& value) const { return ReadField(kSecondBit6, value); }

bool CZYL4Card::SetConverter2Bits20To22(uint32_t value) { return WriteField(kSecondBits20To22, value); }
bool CZYL4Card::GetConverter2Bits20To22(uint32_t& value) const { return ReadField(kSecondBits20To22, value); }

// Switches the converter and nothing else. Its other three bits have setters of their own and are
// not given defaults here.
bool CZYL4Card::Set4KDownConverterOn(bool on) { return WriteField(kDownConverterOn, on); }
bool CZYL4Card::Get4KDownConverterOn(bool& on) const { return ReadFlag(kDownConverterOn, on); }

bool CZYL4Card::Set4KDownConverterBit1(bool set) { return WriteField(kDownConverterBit1, set); }
bool CZYL4Card::Get4KDownConverterBit1(bool& set) const { return ReadFlag(kDownConverterBit1, set); }

bool CZYL4Card::Set4KDownConverterBit2(bool set) { return WriteField(kDownConverterBit2, set); }
bool CZYL4Card::Get4KDownConverterBit2(bool& set) const { return ReadFlag(kDownConverterBit2, set); }

bool CZYL4Card::Set4KDownConverterBit3(bool set) { return WriteField(kDownConverterBit3, set); }
bool CZYL4Card::Get4KDownConverterBit3(bool& set) const { return ReadFlag(kDownConverterBit3, set); }
