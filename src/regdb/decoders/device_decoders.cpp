// The decoders of the registers about the card itself: its health, its firmware and its DMA engines.
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_numbers.h"

namespace {

// The system monitor's 10-bit readings, and what each would mean at full scale.
constexpr double kReadingSteps = 1024;
constexpr double kFullScaleKelvin = 503.975;
constexpr double kFullScaleVolts = 3;
constexpr double kKelvinAtZeroCelsius = 273.15;

// Date and time are binary-coded decimal, so their hexadecimal digits are the decimal ones. A value that does not look
// like one is shown whole.
std::string BitfileDateText(uint32_t value) {
    const uint32_t year = Bits(value, 16, 31);
    const uint32_t month = Bits(value, 8, 15);
    const uint32_t day = Bits(value, 0, 7);
    const bool isDate = year > 0x2015 && month >= 1 && month <= 0x12 && day >= 1 && day <= 0x31;
    return isDate ? Concat(Hex(month, 2), "/", Hex(day, 2), "/", Hex(year, 4)) : Hex0x(value, 8);
}

std::string BitfileTimeText(uint32_t value) {
    const uint32_t hours = Bits(value, 16, 23);
    const uint32_t minutes = Bits(value, 8, 15);
    const uint32_t seconds = Bits(value, 0, 7);
    const bool isTime = hours <= 0x23 && minutes < 0x60 && seconds < 0x60;
    return isTime ? Concat(Hex(hours, 2), ":", Hex(minutes, 2), ":", Hex(seconds, 2)) : Hex0x(value, 8);
}

constexpr unsigned kDmaEngineCount = 4;
constexpr unsigned kFirstDmaActiveBit = 27;
constexpr uint32_t kHighestPcieGeneration = 3;
constexpr uint32_t kMostPcieLanes = 8;

void AddFlagOfEachEngine(DecodedLines& lines, std::string_view label, unsigned firstBit) {
    for (unsigned engine = 0; engine < kDmaEngineCount; ++engine) {
        lines.AddFlag(Concat("DMA ", engine + 1, label), firstBit + engine, kYOrN);
    }
}

std::string_view MarkUnless(bool isValid) { return isValid ? "" : " <invalid>"; }

}  // namespace

std::string RegisterExpert::DecodeSysmonVccIntDieTemp::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    const double celsius = Bits(value, 6, 15) * kFullScaleKelvin / kReadingSteps - kKelvinAtZeroCelsius;
    const double fahrenheit = celsius * 9 / 5 + 32;
    const double volts = Bits(value, 22, 31) / kReadingSteps * kFullScaleVolts;

    DecodedLines lines(value);
    lines.Add("Die Temperature: ", Fixed(celsius, 2, 5), " Celcius  (", Fixed(fahrenheit, 2, 5), " Fahrenheit");
    lines.Add("Core Voltage: ", Fixed(volts, 2, 5), " Volts DC");
    return lines.Text();
}

std::string RegisterExpert::DecodeBitfileDateTime::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    if (number == kRegBitfileDate) return "Bitfile Date: " + BitfileDateText(value);
    if (number == kRegBitfileTime) return "Bitfile Time: " + BitfileTimeText(value);
    return {};
}

std::string RegisterExpert::DecodeCPLDVersion::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddNumber("CPLD Version: ", 0, 1);
    lines.AddFlag("Failsafe Bitfile Loaded: ", 4, {"Yes", "No"});
    lines.AddFlag("Force Reload: ", 8, kYOrN);
    return lines.Text();
}

std::string RegisterExpert::DecodeDMAControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    const uint32_t generation = Bits(value, 20, 23);
    const uint32_t laneCount = Bits(value, 16, 19);

    DecodedLines lines(value);
    AddFlagOfEachEngine(lines, " Int Active?: ", kFirstDmaActiveBit);
    lines.AddFlag("Bus Error Int Active?: ", 31, kYOrN);
    AddFlagOfEachEngine(lines, " Busy?: ", kFirstDmaActiveBit);  // no other bits are known to tell
    lines.AddFlag("Strap: ", 7, {"Installed", "Not Installed"});
    lines.Add("Firmware Rev: ", HexThenDecimal(Bits(value, 8, 15), 2));
    lines.Add("Gen: ", generation, MarkUnless(generation >= 1 && generation <= kHighestPcieGeneration));
    lines.Add("Lanes: ", laneCount, MarkUnless(laneCount <= kMostPcieLanes));
    return lines.Text();
}

std::string RegisterExpert::DecodeDMAIntControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddFlagOfEachEngine(lines, " Enabled?: ", 0);
    lines.AddFlag("Bus Error Enabled?: ", 4, kYOrN);
    AddFlagOfEachEngine(lines, " Active?: ", kFirstDmaActiveBit);
    lines.AddFlag("Bus Error: ", 31, kYOrN);
    return lines.Text();
}
