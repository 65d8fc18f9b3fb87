// Status and version registers, the sensors, and the mailbox lock.

#include <algorithm>

#include "card/card.h"
#include "device/ip_registers.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/text.h"
#include "regdb/fields/analog_output_fields.h"
#include "regdb/fields/control_fields.h"
#include "regdb/fields/device_fields.h"
#include "regdb/fields/hdmi_fields.h"
#include "regdb/fields/status_fields.h"
#include "regdb/register_numbers.h"

namespace {

constexpr RegisterField kInputStatusBit3 = kInputRasterBit3;
constexpr RegisterField kInputStatusBit11 = kInputRasterBit3.Above(kInputRasterByteStep);

// The FPGA's system monitor gives 10-bit readings.
constexpr double kKelvinPerStep = kSysmonFullScaleKelvin / kSysmonReadingSteps;
constexpr double kVoltsPerStep = kSysmonFullScaleVolts / kSysmonReadingSteps;
constexpr double kZeroCelsiusInKelvin = kKelvinAtZeroCelsius;

constexpr std::array<uint32_t, 5> kPciGroupA{0xDB07, 0xDB08, 0xEB0C, 0xEB0D, 0xEB0E};
constexpr uint32_t kPciOnlyInGroupB = 0xEB0B;

constexpr uint16_t kFirstBitfileYear = 2011;

bool IsInPciGroupA(uint32_t id) { return std::ranges::find(kPciGroupA, id) != kPciGroupA.end(); }

// The field of the word, as decimal digits of four bits each.
uint16_t DecodeBcd(uint32_t word, const RegisterField& field) {
    const uint32_t digits = field.ValueIn(word);
    uint32_t number = 0;
    for (unsigned end = field.Width(); end > 0; end -= 4) number = number * 10 + Bits(digits, end - 4, end - 1);
    return static_cast<uint16_t>(number);
}

}  // namespace

bool CZYL4Card::ReadPciDeviceId(uint32_t& id) const { return ReadRegister(kVRegPCIDeviceID, id); }

bool CZYL4Card::IsPciDeviceInGroupA() const {
    uint32_t id = 0;
    return ReadPciDeviceId(id) && IsInPciGroupA(id);
}

bool CZYL4Card::IsPciDeviceInGroupB() const {
    uint32_t id = 0;
    return ReadPciDeviceId(id) && (IsInPciGroupA(id) || id == kPciOnlyInGroupB);
}

bool CZYL4Card::ReadPciFirmwareRevision(uint16_t& revision) const {
    revision = 0;
    return isOpen && ReadField(kDmaFirmwareRevision, revision);
}

bool CZYL4Card::ReadIpWord4000B(uint32_t& value) const {
    value = 0;
    return isOpen && IsIpVideoDevice() && ReadRegister(kRegIpWord4000B, value);
}

bool CZYL4Card::GetBitfileDate(uint16_t& year, uint16_t& month, uint16_t& day) const {
    year = month = day = 0;
    uint32_t word = 0;
    if (!ZYL4DeviceOffersBitfileDateTime(GetDeviceID()) || !ReadRegister(kRegBitfileDate, word)) return false;
    year = DecodeBcd(word, kBitfileYear);
    month = DecodeBcd(word, kBitfileMonth);
    day = DecodeBcd(word, kBitfileDay);
    return year >= kFirstBitfileYear && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool CZYL4Card::GetBitfileTime(uint16_t& hours, uint16_t& minutes, uint16_t& seconds) const {
    hours = minutes = seconds = 0;
    uint32_t word = 0;
    if (!ZYL4DeviceOffersBitfileDateTime(GetDeviceID()) || !ReadRegister(kRegBitfileTime, word)) return false;
    hours = DecodeBcd(word, kBitfileHours);
    minutes = DecodeBcd(word, kBitfileMinutes);
    seconds = DecodeBcd(word, kBitfileSeconds);
    return hours < 24 && minutes < 60 && seconds < 60;
}

bool CZYL4Card::GetBitfileDateTimeText(std::string& date, std::string& time) const {
    date.clear();
    time.clear();
    uint16_t year = 0, month = 0, day = 0;
    uint16_t hours = 0, minutes = 0, seconds = 0;
    if (!GetBitfileDate(year, month, day) || !GetBitfileTime(hours, minutes, seconds)) return false;
    date = Concat(Dec(year, 4), '/', Dec(month, 2), '/', Dec(day, 2));
    time = Concat(Dec(hours, 2), ':', Dec(minutes, 2), ':', Dec(seconds, 2));
    return true;
}

bool CZYL4Card::GetDieTemperature(double& temperature, ZYL4DieTempScaleCode scale) const {
    temperature = 0.0;
    uint32_t reading = 0;
    if (!ReadField(kSysmonDieTemperature, reading)) return false;

    const double kelvin = reading * kKelvinPerStep;
    const double celsius = kelvin - kZeroCelsiusInKelvin;
    switch (scale) {
        case kDieTempCelsius: temperature = celsius; return true;
        case kDieTempFahrenheit: temperature = celsius * 9 / 5 + 32; return true;
        case kDieTempKelvin: temperature = kelvin; return true;
        case kDieTempRankine: temperature = kelvin * 9 / 5; return true;
    }
    return false;
}

bool CZYL4Card::GetCoreVoltage(double& volts) const {
    uint32_t reading = 0;
    const bool read = ReadField(kSysmonCoreVoltage, reading);
    volts = reading * kVoltsPerStep;
    return read;
}

bool CZYL4Card::WriteGlobalControl(uint32_t value) { return WriteRegister(kRegGlobalControl, value); }

bool CZYL4Card::ReadGlobalControl(uint32_t* value) const { return ReadRegisterViaPointer(kRegGlobalControl, value); }

bool CZYL4Card::ReadStatusRegister(uint32_t* value) const { return ReadRegisterViaPointer(kRegStatus, value); }

bool CZYL4Card::ReadStatus2Register(uint32_t* value) const { return ReadRegisterViaPointer(kRegStatus2, value); }

bool CZYL4Card::ReadInputStatusRegister(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegInputStatus, value);
}

bool CZYL4Card::ReadInputStatus2Register(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegInputStatus2, value);
}

bool CZYL4Card::ReadInput56StatusRegister(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegInput56Status, value);
}

bool CZYL4Card::ReadInput78StatusRegister(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegInput78Status, value);
}

bool CZYL4Card::ReadSdiInput3GStatusRegister(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegSDIInput3GStatus, value);
}

bool CZYL4Card::ReadSdiInput3GStatus2Register(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegSDIInput3GStatus2, value);
}

bool CZYL4Card::ReadSdi5678Input3GStatusRegister(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegSDI5678Input3GStatus, value);
}

uint32_t CZYL4Card::ReadStatusLowNibble() const { return ReadFieldOr<uint32_t>(kStatusLowNibble, 0xFFFFFFFF); }

uint16_t CZYL4Card::ReadDMAControlByte1() const { return ReadFieldOr<uint16_t>(kDmaFirmwareRevision, 0xFFFF); }

std::string CZYL4Card::GetDMAControlByte1Text() const { return HexLower(ReadDMAControlByte1()); }

bool CZYL4Card::InputStatusBit3Clear() const { return !IsFieldSet(kInputStatusBit3); }

bool CZYL4Card::InputStatusBit11Clear() const { return !IsFieldSet(kInputStatusBit11); }

bool CZYL4Card::InputStatusBitClear(uint32_t input) const {
    return (input == 0 && InputStatusBit3Clear()) || (input == 1 && InputStatusBit11Clear());
}

bool CZYL4Card::AnalogInputStatusBit0Set() const { return IsFieldSet(kAnalogInSignalPresent); }

bool CZYL4Card::HdmiInputStatusBit0Set() const { return IsFieldSet(kHdmiInLocked); }

bool CZYL4Card::SetLedBits(uint32_t bits) { return WriteField(kGlobalLeds, bits); }

bool CZYL4Card::ReadLedBits(uint32_t& bits) const { return ReadField(kGlobalLeds, bits); }

bool CZYL4Card::SetDmaControlBit4(uint32_t value) { return WriteField(kDmaControlBit4, value); }

bool CZYL4Card::GetDmaControlBit4(uint32_t* value) const { return value && ReadField(kDmaControlBit4, *value); }

bool CZYL4Card::GetDmaControlBit5(uint32_t* value) const { return value && ReadField(kDmaControlBit5, *value); }

bool CZYL4Card::SetAnalogOutLowField(uint32_t value) { return WriteField(kAnalogOutLowField, value); }

bool CZYL4Card::GetAnalogOutLowField(uint32_t& value) const { return ReadField(kAnalogOutLowField, value); }

// The driver acts when one of these three registers is read, and the value says whether it succeeded.
bool CZYL4Card::ClaimMailbox() { return ReadRegisterOrZero(kVRegMailBoxAcquire) != 0; }

bool CZYL4Card::FreeMailbox() { return ReadRegisterOrZero(kVRegMailBoxRelease) != 0; }

bool CZYL4Card::AbortMailbox() { return ReadRegisterOrZero(kVRegMailBoxAbort) != 0; }

bool CZYL4Card::ReadFlashProgramRegister(uint32_t& value) const { return ReadRegister(kRegFlashProgramReg, value); }

bool CZYL4Card::IsFlashControlBit9Set() const { return IsFieldSet(kFlashControlBit9); }

bool CZYL4Card::GetFlashProgress(ZYL4FlashProgress& progress) const {
    progress = {};
    return AllSucceeded({ReadRegister(kVRegFlashSize, progress.flashSize),
                         ReadRegister(kVRegFlashStatus, progress.flashStatus),
                         ReadRegister(kVRegFlashState, progress.flashState)});
}
