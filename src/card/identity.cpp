// Which card this is: its model, serial number, driver and installed bitfile.

#include <algorithm>
#include <string_view>

#include "card/card.h"
#include "device/records/device_info.h"
#include "device/records/framing.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/text.h"
#include "regdb/fields/audio_fields.h"
#include "regdb/fields/device_fields.h"
#include "regdb/register_numbers.h"

namespace {

// Early drivers leave kVRegDriverVersion at 0 and report, in another packing, in a register since put to other use.
constexpr uint32_t kVRegEarlyDriverVersion = kVRegRelativeVideoPlaybackDelay;

constexpr RegisterField kBreakoutBoxPresent = kAudioQCratePresent;
constexpr uint32_t kCpldVersionWithoutReload = 3;

DriverVersion EarlyDriverVersion(uint32_t word) {
    return {.major = kEarlyDriverMajor.ValueIn(word),
            .minor = kEarlyDriverMinor.ValueIn(word),
            .point = kEarlyDriverPoint.ValueIn(word),
            .build = kEarlyDriverBuild.ValueIn(word)};
}

bool IsSerialCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-';
}

// The number's bytes, lowest first, up to a NUL; empty unless all of them may stand in a serial number.
std::string SpellSerialNumber(uint64_t number) {
    std::string text;
    for (; (number & 0xFF) != 0; number >>= 8) text += static_cast<char>(number & 0xFF);
    return std::ranges::all_of(text, IsSerialCharacter) ? text : std::string();
}

// What these models' serial numbers have before the characters in the registers.
std::string_view SerialNumberPrefix(ZYL4DeviceID device) {
    switch (device) {
        case DEVICE_ID_10710800: return "5";
        case DEVICE_ID_10710850:
        case DEVICE_ID_10710851: return "6";
        default: return "";
    }
}

// A text that fills its field has no NUL.
std::string TextOfField(std::span<const char> field) { return {field.begin(), std::ranges::find(field, '\0')}; }

}  // namespace

std::string CZYL4Card::GetDeviceLabel() const { return Concat(GetModelText(), " - ", deviceIndex); }

std::string CZYL4Card::GetModelText() const { return DeviceModelText(GetDeviceID(), /*displayForm=*/false); }

bool CZYL4Card::ReadDriverVersion(uint16_t& major, uint16_t& minor, uint16_t& point, uint16_t& build) const {
    major = minor = point = build = 0;
    uint32_t word = 0;
    if (!ReadRegister(kVRegDriverVersion, word)) return false;

    const DriverVersion version =
        word != 0 ? DriverVersion::FromWord(word) : EarlyDriverVersion(ReadRegisterOrZero(kVRegEarlyDriverVersion));
    major = static_cast<uint16_t>(version.major);
    minor = static_cast<uint16_t>(version.minor);
    point = static_cast<uint16_t>(version.point);
    build = static_cast<uint16_t>(version.build);
    return true;
}

std::string CZYL4Card::GetDriverVersionText() const {
    // Release, beta, alpha and development builds.
    constexpr std::string_view kBuildSeparators = ".bad";

    uint16_t major = 0, minor = 0, point = 0, build = 0;
    if (!ReadDriverVersion(major, minor, point, build)) return {};
    const char separator = kBuildSeparators[ReadFieldOr(kDriverBuildType, 0u)];
    return Concat(major, '.', minor, '.', point, separator, build);
}

uint32_t CZYL4Card::ReadSerialLow() const { return ReadRegisterOrZero(kRegReserved54); }

uint32_t CZYL4Card::ReadSerialHigh() const { return ReadRegisterOrZero(kRegReserved55); }

uint64_t CZYL4Card::GetSerialNumber64() const {
    const uint64_t low = ReadSerialLow();
    const uint64_t high = ReadSerialHigh();
    return high << 32 | low;
}

bool CZYL4Card::GetSerialNumberText(std::string& text) const {
    text = SpellSerialNumber(GetSerialNumber64());
    if (text.empty()) {
        text = "INVALID?";
        return false;
    }
    text.insert(0, SerialNumberPrefix(GetDeviceID()));
    return true;
}

uint32_t CZYL4Card::GetBreakoutBoxCode() const {
    bool present = false;
    if (!isOpen || !ReadField(kBreakoutBoxPresent, present)) return 0;
    switch (_boardID) {
        case DEVICE_ID_10266400: return present ? 6 : 1;
        case DEVICE_ID_10352300: return present ? 4 : 1;
        case DEVICE_ID_10294700:
        case DEVICE_ID_10322950:
        case DEVICE_ID_10478300:
        case DEVICE_ID_10518400:
        case DEVICE_ID_10518450:
        case DEVICE_ID_10798400:
        case DEVICE_ID_10798401:
        case DEVICE_ID_10798402: return present ? 8 : 2;
        default: return 0;
    }
}

bool CZYL4Card::GetBitfileDateTime(uint32_t& bitstreamBytes, std::string& date, std::string& time) {
    bitstreamBytes = 0;
    date.clear();
    time.clear();
    ZYL4BitfileInfo info;
    if (!isOpen || !DriverGetBitFileInformation(info)) return false;

    bitstreamBytes = info.bitstreamBytes;
    date = TextOfField(info.dateText);
    time = TextOfField(info.timeText);
    return true;
}

std::string CZYL4Card::GetBitfileDateTimeText(uint32_t selector) {
    uint32_t bitstreamBytes = 0;
    std::string date;
    std::string time;
    if (selector != 0 || !GetBitfileDateTime(bitstreamBytes, date, time)) return "Unavailable";
    return date + " at " + time;
}

bool CZYL4Card::IsFailSafeBitfileLoaded(bool& loaded) const {
    loaded = false;
    return ZYL4DeviceOffersCPLDStatusB(_boardID) && ReadField(kCpldFailSafeBitfileLoaded, loaded);
}

bool CZYL4Card::CanForceReload(bool& canReload) const {
    canReload = false;
    uint32_t version = 0;
    if (!ZYL4DeviceOffersCPLDStatusA(_boardID) || !ReadField(kCpldVersion, version)) return false;
    canReload = version != kCpldVersionWithoutReload;
    return true;
}

bool CZYL4Card::RequestFirmwareReload(bool reload) {
    bool canReload = false;
    return CanForceReload(canReload) && canReload && WriteField(kCpldForceReload, reload);
}
