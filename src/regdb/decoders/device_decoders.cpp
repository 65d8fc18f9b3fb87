// The decoders of the registers about the card itself: its health, its firmware and its DMA engines.
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/device_fields.h"
#include "regdb/register_numbers.h"

namespace {

// Date and time are binary-coded decimal, so their hexadecimal digits are the decimal ones. A value that does not look
// like one is shown whole.
std::string BitfileDateText(uint32_t value) {
    // The year is four hexadecimal digits, month and day two each, all still in BCD; nothing is
    // converted before the comparisons or the printing.
    const uint32_t year = kBitfileYear.ValueIn(value);
    const uint32_t month = kBitfileMonth.ValueIn(value);
    const uint32_t day = kBitfileDay.ValueIn(value);
    // The bounds are hexadecimal because the fields are BCD: 0x12 is month 12, and a decimal 12
    // would turn away months 0x10 to 0x12. The year has to be after 2015, so an all-zero register
    // fails and is shown whole.
    const bool isDate = year > 0x2015 && month >= 1 && month <= 0x12 && day >= 1 && day <= 0x31;
    return isDate ? Concat(Hex(month, 2), "/", Hex(day, 2), "/", Hex(year, 4)) : Hex0x(value, 8);
}

std::string BitfileTimeText(uint32_t value) {
    const uint32_t hours = kBitfileHours.ValueIn(value);
    const uint32_t minutes = kBitfileMinutes.ValueIn(value);
    const uint32_t seconds = kBitfileSeconds.ValueIn(value);
    // Zero is a valid hour, minute and second, so an all-zero register reads 00:00:00 here, while
    // the date decoder shows it raw. Fields 0x14, 0x05 and 0x09 read 14:05:09.
    const bool isTime = hours <= 0x23 && minutes < 0x60 && seconds < 0x60;
    return isTime ? Concat(Hex(hours, 2), ":", Hex(minutes, 2), ":", Hex(seconds, 2)) : Hex0x(value, 8);
}

// Limits for the marks in DecodeDMAControl. A number beyond them is still printed, with the mark
// behind it.
constexpr uint32_t kHighestPcieGeneration = 3;
constexpr uint32_t kMostPcieLanes = 8;

// The width of the field sets the number of engines, and its lowest bit belongs to DMA 1. The
// label has to begin with a blank, since it follows the engine number directly.
void AddFlagOfEachEngine(DecodedLines& lines, std::string_view label, const RegisterField& engines) {
    for (unsigned engine = 0; engine < engines.Width(); ++engine) {
        lines.AddFlag(Concat("DMA ", engine + 1, label), engines.BitAt(engine), kYOrN);
    }
}

std::string_view MarkUnless(bool isValid) { return isValid ? "" : " <invalid>"; }

}  // namespace

std::string RegisterExpert::DecodeSysmonVccIntDieTemp::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    // The reading is a fraction of the full scale in kelvin, so the offset to Celsius comes off
    // after the scaling.
    const double celsius =
        kSysmonDieTemperature.ValueIn(value) * kSysmonFullScaleKelvin / kSysmonReadingSteps - kKelvinAtZeroCelsius;
    // Runs from left to right in floating point: 40 gives 360, 72, then 104. Writing (9 / 5) would
    // be an integer 1.
    const double fahrenheit = celsius * 9 / 5 + 32;
    // The division comes first here, so kSysmonReadingSteps has to be a floating-point constant;
    // with an integer the quotient would lose its fraction.
    const double volts = kSysmonCoreVoltage.ValueIn(value) / kSysmonReadingSteps * kSysmonFullScaleVolts;

    DecodedLines lines(value);
    lines.Add("Die Temperature: ", Fixed(celsius, 2, 5), " Celcius  (", Fixed(fahrenheit, 2, 5), " Fahrenheit");
    lines.Add("Core Voltage: ", Fixed(volts, 2, 5), " Volts DC");
    return lines.Text();
}

std::string RegisterExpert::DecodeBitfileDateTime::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    // Both registers share this decoder and only the number tells them apart; for another number
    // the text is empty.
    if (number == kRegBitfileDate) return "Bitfile Date: " + BitfileDateText(value);
    if (number == kRegBitfileTime) return "Bitfile Time: " + BitfileTimeText(value);
    return {};
}

std::string RegisterExpert::DecodeCPLDVersion::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kCpldVersion, kCpldFailSafeBitfileLoaded, kCpldForceReload});
    return lines.Text();
}

std::string RegisterExpert::DecodeDMAControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    const uint32_t generation = kDmaPcieGeneration.ValueIn(value);
    const uint32_t laneCount = kDmaPcieLanes.ValueIn(value);

    DecodedLines lines(value);
    AddFlagOfEachEngine(lines, " Int Active?: ", kDmaEnginesActive);
    lines.AddField(kDmaBusErrorActive);
    AddFlagOfEachEngine(lines, " Busy?: ", kDmaEnginesActive);  // no other bits are known to tell
    lines.AddField(kDmaStrapInstalled);
    // The fields from here on are added by hand, because the revision needs two notations and the
    // other two need a validity mark.
    lines.Add(kDmaFirmwareRevision.label, HexThenDecimal(kDmaFirmwareRevision.ValueIn(value), 2));
    // Generation 0 is marked as well as those above 3, so it reads "0 <invalid>".
    lines.Add(kDmaPcieGeneration.label, generation,
              MarkUnless(generation >= 1 && generation <= kHighestPcieGeneration));
    lines.Add(kDmaPcieLanes.label, laneCount, MarkUnless(laneCount <= kMostPcieLanes));
    return lines.Text();
}

std::string RegisterExpert::DecodeDMAIntControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddFlagOfEachEngine(lines, " Enabled?: ", kDmaEnginesEnabled);
    lines.AddField(kDmaBusErrorEnabled);
    AddFlagOfEachEngine(lines, " Active?: ", kDmaEnginesActive);
    lines.AddField(kDmaBusError);
    return lines.Text();
}
