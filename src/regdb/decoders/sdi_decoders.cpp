// The decoders of the SDI connectors: output control, direction, payload identifiers, receiver errors and bypass
// relays.
#include <algorithm>

#include "foundation/models/capabilities.h"
#include "foundation/video/vpid.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/decoders/label_value_pairs.h"
#include "regdb/fields/sdi_fields.h"
#include "regdb/register_families.h"
#include "regdb/watchdog_kick.h"

namespace {

// Shown by the three relay and watchdog decoders in place of a value on cards without bypass
// relays.
constexpr char kNoRelaysText[] = "(SDI bypass relays not supported)";
// A double on purpose or not, its type matters: the product with a 32-bit tick count is then
// formed in floating point and cannot wrap.
constexpr double kNanosecondsPerWatchdogTick = 8;

// The audio system, from 1, that feeds data stream 0 or 1 of an output. Its three bits lie apart.
unsigned AudioSystemOfStream(uint32_t outputControl, const SdiStreamSystemBits& bits) {
    // The bits are taken from the highest to the lowest, so their order in the array counts. Bits
    // 1, 0, 1 build up 1, 2, 5 and give system 6; the results run from 1 to 8.
    unsigned system = 0;
    for (const RegisterField& bit : bits) system = 2 * system + bit.ValueIn(outputControl);
    return 1 + system;
}

// Expects the identifier's first byte in the highest byte of the word; DecodeInputVPID swaps its
// value to meet this. The list is local and starts empty, so calls share nothing.
std::string PayloadIdentifierText(uint32_t word) {
    LabelValuePairs pairs;
    TextStream text;
    PrintLabelValuePairs(text, CZYL4VPID(word).Describe(pairs));
    return text.str();
}

}  // namespace

std::string RegisterExpert::DecodeSDIOutputControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kSdiOutStandard, kSdiOut2Kx1080, kSdiOutHBlankRgbSmpte, kSdiOut12G, kSdiOut6G, kSdiOut3G,
                     kSdiOutLevelB, kSdiOutVpidInsert, kSdiOutVpidOverwrite});
    // The two audio sources are added by hand, since their bits are not adjacent and no single
    // field can hold them.
    lines.Add("DS 1 audio source: Subsystem ", AudioSystemOfStream(value, kSdiOutStream1System));
    lines.Add("DS 2 audio source: Subsystem ", AudioSystemOfStream(value, kSdiOutStream2System));
    return lines.Text();
}

std::string RegisterExpert::DecodeSDITransmitCtrl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    // The two refusals have different texts: this one for connectors of fixed direction, the next
    // for a card with no SDI connector at all.
    if (!ZYL4DeviceOffersBidirectionalSDI(deviceID)) return "(Bi-directional SDI not supported)";
    // A connector that can work both ways may be counted as input and as output, so the larger
    // count is taken, not the sum: 4 inputs and 4 outputs make 4 lines.
    const unsigned connectorCount = std::max(ZYL4DeviceCountOfSDIIn(deviceID), ZYL4DeviceCountOfSDIOut(deviceID));
    if (connectorCount == 0) return "(No SDI inputs or outputs)";

    DecodedLines lines(value);
    for (unsigned connector = 0; connector < connectorCount; ++connector) {
        // A set bit means the connector transmits. kSdiTransmit is indexed without a check, so it
        // needs an entry for every connector a card can report.
        lines.AddFlag(Concat("SDI ", connector + 1, ": "), kSdiTransmit[connector],
                      {"Output/Transmit", "Input/Receive"});
    }
    return lines.Text();
}

// A receiver stores the identifier's first byte lowest, a transmitter highest.
std::string RegisterExpert::DecodeInputVPID::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    // An identifier with the bytes 89 CA 00 01 is read here as 0x0100CA89; the swap makes it
    // 0x89CA0001, the order PayloadIdentifierText expects.
    return PayloadIdentifierText(ByteSwap32(value));
}

std::string RegisterExpert::DecodeOutputVPID::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    return PayloadIdentifierText(value);
}

std::string RegisterExpert::DecodeSDIErrorStatus::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    // Without the counters the text is empty, not a message as with the bypass relays.
    // DecodeSDIErrorCount does the same.
    if (!ZYL4DeviceOffersSDIErrorCounters(deviceID)) return {};
    DecodedLines lines(value);
    lines.AddFields({kSdiReceiverLockCount, kSdiReceiverLocked, kSdiReceiverLinkAVpidValid, kSdiReceiverLinkBVpidValid,
                     kSdiReceiverTrsError});
    return lines.Text();
}

std::string RegisterExpert::DecodeSDIErrorCount::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersSDIErrorCounters(deviceID)) return {};
    DecodedLines lines(value);
    lines.AddFields({kSdiReceiverLinkACrcErrors, kSdiReceiverLinkBCrcErrors});
    return lines.Text();
}

// For both relay pairs, 1-2 and 3-4, the lines give the control, then the watchdog, then the
// position, with the watchdog's own status last.
std::string RegisterExpert::DecodeRelayCtrlStat::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersBypassRelays(deviceID)) return kNoRelaysText;
    DecodedLines lines(value);
    lines.AddFields({kSdiRelay12Control, kSdiRelay34Control, kSdiRelay12Watchdog, kSdiRelay34Watchdog,
                     kSdiRelay12Position, kSdiRelay34Position, kSdiWatchdogStatus});
    return lines.Text();
}

std::string RegisterExpert::DecodeWatchdogTimeout::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersBypassRelays(deviceID)) return kNoRelaysText;
    // 125000 ticks of 8 ns are 1000000 ns, so 1000 microseconds and, two lines further down, 1
    // millisecond.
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
    // Each kick register has its own word. Any number other than that of the first is taken for
    // the second, so this decoder must be given no other register.
    const uint32_t expected = number == kRegSDIWatchdogKick1 ? kWatchdogKick1Word : kWatchdogKick2Word;
    if (value == expected) return Hex0x(value, 8) + " (Normal)";
    // Any other value is shown beside the expected word, so the two can be compared digit by
    // digit.
    return Concat(Hex0x(value, 8), " (Not expected, should be ", Hex0x(expected, 8), ")");
}
