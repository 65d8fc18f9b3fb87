// The analog video output.

#include <algorithm>

#include "card/card.h"
#include "regdb/fields/analog_output_fields.h"
#include "regdb/register_numbers.h"

namespace {

// Ties a format to the two register fields that express it. SetAnalogOutFormat looks a row up by
// format, GetAnalogOutFormat by the pair of standard and coding.
struct FormatFields {
    AnalogFormat format;
    ZYL4StandardCode standard;
    uint32_t coding;
};

// Where two formats have the same fields, the earlier is read back.
constexpr FormatFields kFormats[] = {
    {kAnalog525Rgb, ZYL4_STANDARD_525, kAnalogCodingRgb},
    {kAnalog525Smpte, ZYL4_STANDARD_525, kAnalogCodingSmpte},
    {kAnalog525BetaUs, ZYL4_STANDARD_525, kAnalogCodingBetaUs},
    {kAnalog525BetaJapan, ZYL4_STANDARD_525, kAnalogCodingBetaJapan},
    {kAnalog525CompositeUs, ZYL4_STANDARD_525, kAnalogCodingCompositeUs},
    {kAnalog525CompositeJapan, ZYL4_STANDARD_525, kAnalogCodingCompositeJapan},
    {kAnalog625Rgb, ZYL4_STANDARD_625, kAnalogCodingRgb},
    {kAnalog625Smpte, ZYL4_STANDARD_625, kAnalogCodingSmpte},
    {kAnalog625Composite, ZYL4_STANDARD_625, kAnalogCodingComposite625},
    {kAnalog1080iRgb, ZYL4_STANDARD_1080, kAnalogCodingRgb},
    {kAnalog1080iRgbAlternative, ZYL4_STANDARD_1080, kAnalogCodingRgb},
    {kAnalog720pRgb, ZYL4_STANDARD_720, kAnalogCodingRgb},
    {kAnalog1080iSmpte, ZYL4_STANDARD_1080, kAnalogCodingSmpte},
    {kAnalog1080iSmpteAlternative, ZYL4_STANDARD_1080, kAnalogCodingSmpte},
    {kAnalog720pSmpte, ZYL4_STANDARD_720, kAnalogCodingSmpte},
};
// The number of rows must equal the invalid code that ends the enumeration, 15 here, so a format
// added before it without a row stops the build. Duplicate rows are not noticed.
static_assert(std::size(kFormats) == kAnalogFormatInvalid);

}  // namespace

bool CZYL4Card::SetAnalogOutFormat(AnalogFormat format) {
    const auto* fields = std::ranges::find(kFormats, format, &FormatFields::format);
    // A format without a row, such as the invalid code, is refused before any register is written.
    if (fields == std::end(kFormats)) return false;
    // Two separate writes, coding first. If the second fails, the new coding stays beside the old
    // standard.
    return WriteAnalogOutSignalCoding(fields->coding) && WriteAnalogOutLineStandard(fields->standard);
}

bool CZYL4Card::GetAnalogOutFormat(AnalogFormat& format) const {
    uint32_t coding = 0;
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    if (!ReadAnalogOutSignalCoding(coding) || !ReadAnalogOutLineStandard(standard)) return false;

    for (const FormatFields& fields : kFormats) {
        // The first matching row wins, so after setting kAnalog1080iRgbAlternative the caller
        // reads back kAnalog1080iRgb. Reordering these rows would change the answer.
        if (fields.standard == standard && fields.coding == coding) {
            format = fields.format;
            return true;
        }
    }
    // The registers can hold a pair that no row has, for instance with ZYL4_STANDARD_1080p. The
    // caller's format is then left unchanged.
    return false;
}

bool CZYL4Card::WriteAnalogOutLineStandard(ZYL4StandardCode standard) {
    return WriteField(kAnalogOutLineStandard, standard);
}
bool CZYL4Card::ReadAnalogOutLineStandard(ZYL4StandardCode& standard) const {
    return ReadField(kAnalogOutLineStandard, standard);
}

bool CZYL4Card::WriteAnalogOutSignalCoding(uint32_t coding) { return WriteField(kAnalogOutSignalCoding, coding); }
bool CZYL4Card::ReadAnalogOutSignalCoding(uint32_t& coding) const { return ReadField(kAnalogOutSignalCoding, coding); }

// Separate from the format: SetAnalogOutFormat does not call this.
bool CZYL4Card::SetAnalogOutControlHighByte(uint32_t value) { return WriteField(kAnalogOutHighByte, value); }
bool CZYL4Card::GetAnalogOutControlHighByte(uint32_t& value) const { return ReadField(kAnalogOutHighByte, value); }
