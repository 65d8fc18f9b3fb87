// The decoders of the SDI connectors: output control, direction, payload identifiers, receiver errors and bypass
// relays.
#include <algorithm>

#include "foundation/models/capabilities.h"
#include "foundation/video/vpid.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/decoders/label_value_pairs.h"
#include "regdb/register_families.h"
#include "regdb/watchdog_kick.h"

namespace {

constexpr std::string_view kOutputStandards[] = {"1080i", "720p", "480i", "576i", "1080p", "1556i", "6", "7"};

constexpr PerChannel<unsigned> kTransmitBits{28, 29, 30, 31, 24, 25, 26, 27};

constexpr char kNoRelaysText[] = "(SDI bypass relays not supported)";
constexpr FlagTexts kThruOrBypassed{"Thru Device", "Device Bypassed"};
constexpr double kNanosecondsPerWatchdogTick = 8;

// The audio system, from 1, that feeds data stream 0 or 1 of an output. Its three bits lie apart.
unsigned AudioSystemOfStream(uint32_t outputControl, unsigned stream) {
    return 1 + 4 * Bit(outputControl, 18 + stream) + 2 * Bit(outputControl, 28 + stream) +
           Bit(outputControl, 30 + stream);
}

std::string PayloadIdentifierText(uint32_t word) {
    LabelValuePairs pairs;
    TextStream text;
    PrintLabelValuePairs(text, CZYL4VPID(word).Describe(pairs));
    return text.str();
}

}  // namespace

std::string RegisterExpert::DecodeSDIOutputControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddChoice("Video Standard : ", 0, 2, kOutputStandards);
    lines.AddFlag("2Kx1080 mode: ", 3, {"2048x1080", "1920x1080"});
    lines.AddFlag("HBlank RGB Range: Black=", 7, {"0x40", "0x04"});
    lines.AddFlag("12G enable: ", 17, kYOrN);
    lines.AddFlag("6G enalbe: ", 16, kYOrN);
    lines.AddFlag("3G enable: ", 24, kYOrN);
    lines.AddFlag("3G mode: ", 25, {"b", "a"});
    lines.AddFlag("VPID insert enable: ", 26, kYOrN);
    lines.AddFlag("VPID overwrite enable: ", 27, kYOrN);
    lines.Add("DS 1 audio source: Subsystem ", AudioSystemOfStream(value, 0));
    lines.Add("DS 2 audio source: Subsystem ", AudioSystemOfStream(value, 1));
    return lines.Text();
}

std::string RegisterExpert::DecodeSDITransmitCtrl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersBidirectionalSDI(deviceID)) return "(Bi-directional SDI not supported)";
    const unsigned connectorCount = std::max(ZYL4DeviceCountOfSDIIn(deviceID), ZYL4DeviceCountOfSDIOut(deviceID));
    if (connectorCount == 0) return "(No SDI inputs or outputs)";

    DecodedLines lines(value);
    for (unsigned connector = 0; connector < connectorCount; ++connector) {
        lines.AddFlag(Concat("SDI ", connector + 1, ": "), kTransmitBits[connector],
                      {"Output/Transmit", "Input/Receive"});
    }
    return lines.Text();
}

// A receiver stores the identifier's first byte lowest, a transmitter highest.
std::string RegisterExpert::DecodeInputVPID::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    return PayloadIdentifierText(ByteSwap32(value));
}

std::string RegisterExpert::DecodeOutputVPID::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    return PayloadIdentifierText(value);
}

std::string RegisterExpert::DecodeSDIErrorStatus::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersSDIErrorCounters(deviceID)) return {};
    DecodedLines lines(value);
    lines.AddNumber("Lock Count: ", 0, 14);
    lines.AddFlag("Locked: ", 16, kYOrN);
    lines.AddFlag("Link A VID Valid: ", 20, kYOrN);
    lines.AddFlag("Link B VID Valid: ", 21, kYOrN);
    lines.AddFlag("TRS Error Detected: ", 24, kYOrN);
    return lines.Text();
}

std::string RegisterExpert::DecodeSDIErrorCount::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersSDIErrorCounters(deviceID)) return {};
    DecodedLines lines(value);
    lines.AddNumber("Link A: ", 0, 15);
    lines.AddNumber("Link B: ", 16, 31);
    return lines.Text();
}

std::string RegisterExpert::DecodeRelayCtrlStat::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersBypassRelays(deviceID)) return kNoRelaysText;
    DecodedLines lines(value);
    lines.AddFlag("SDI1-SDI2 Relay Control: ", 0, kThruOrBypassed);
    lines.AddFlag("SDI3-SDI4 Relay Control: ", 1, kThruOrBypassed);
    lines.AddFlag("SDI1-SDI2 Relay Watchdog: ", 4, kEnabledOrDisabled);
    lines.AddFlag("SDI3-SDI4 Relay Watchdog: ", 5, kEnabledOrDisabled);
    lines.AddFlag("SDI1-SDI2 Relay Position: ", 8, kThruOrBypassed);
    lines.AddFlag("SDI3-SDI4 Relay Position: ", 9, kThruOrBypassed);
    lines.AddFlag("Watchdog Timer Status: ", 12, kThruOrBypassed);
    return lines.Text();
}

std::string RegisterExpert::DecodeWatchdogTimeout::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersBypassRelays(deviceID)) return kNoRelaysText;
    const double microseconds = value * kNanosecondsPerWatchdogTick / 1000;
    DecodedLines lines(value);
    lines.Add("Watchdog Timeout [8-ns ticks]: ", HexThenDecimal(value, 8));
    lines.Add("Watchdog Timeout [usec]: ", microseconds);
    lines.Add("Watchdog Timeout [msec]: ", microseconds / 1000);
    return lines.Text();
}

std::string RegisterExpert::DecodeWatchdogKick::DecodeValue(uint32_t number, uint32_t value,
                                                            ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersBypassRelays(deviceID)) return kNoRelaysText;
    const uint32_t expected = number == kRegSDIWatchdogKick1 ? kWatchdogKick1Word : kWatchdogKick2Word;
    if (value == expected) return Hex0x(value, 8) + " (Normal)";
    return Concat(Hex0x(value, 8), " (Not expected, should be ", Hex0x(expected, 8), ")");
}
