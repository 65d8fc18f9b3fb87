/*
 * Knows, for one frame rate and standard, on which lines payload ID and timecode packets lie and
 * how timecodes are counted. AncSignal::Of looks the rate up once and refuses what it does not
 * know, so the other methods can rely on a valid time base and format. Line numbers are looked up
 * by standard at each use. The adding methods turn register values into packets for a list, while
 * TimecodeOf and VpidOf go the other way for received packets.
 */
#include "card/st2110/anc_signal.h"

#include <algorithm>
#include <array>

#include "anc/smpte291.h"
#include "foundation/system/bits.h"
#include "regdb/fields/timecode_fields.h"

namespace {

// Two views of one rate: the time base serves the packet library's timecodes, and the format
// serves the RP-188 words.
struct RateRow {
    ZYL4FrameRateCode rate;
    QORTimeBaseRate timeBase;
    CRP188Format rp188Format;
};

// The frame digits of RP-188 words and of ATC packets run no faster than 30 a second, so the two highest rates are
// counted like half of themselves: only then do the digits pass unchanged.
constexpr RateRow kRates[] = {
    {ZYL4_FRAMERATE_12000, QOR_RATE_6000, RP188_FORMAT_60},  {ZYL4_FRAMERATE_11988, QOR_RATE_5994, RP188_FORMAT_60},
    {ZYL4_FRAMERATE_6000, QOR_RATE_6000, RP188_FORMAT_60},   {ZYL4_FRAMERATE_5994, QOR_RATE_5994, RP188_FORMAT_30},
    {ZYL4_FRAMERATE_5000, QOR_RATE_5000, RP188_FORMAT_50},   {ZYL4_FRAMERATE_4800, QOR_RATE_4800, RP188_FORMAT_48},
    {ZYL4_FRAMERATE_4795, QOR_RATE_4795, RP188_FORMAT_48},   {ZYL4_FRAMERATE_3000, QOR_RATE_3000, RP188_FORMAT_30},
    {ZYL4_FRAMERATE_2997, QOR_RATE_2997, RP188_FORMAT_30},   {ZYL4_FRAMERATE_2500, QOR_RATE_2500, RP188_FORMAT_25},
    {ZYL4_FRAMERATE_2400, QOR_RATE_2400, RP188_FORMAT_24},   {ZYL4_FRAMERATE_2398, QOR_RATE_2398, RP188_FORMAT_24},
    {ZYL4_FRAMERATE_1900, QOR_RATE_1900, RP188_FORMAT_NONE}, {ZYL4_FRAMERATE_1898, QOR_RATE_1898, RP188_FORMAT_NONE},
    {ZYL4_FRAMERATE_1800, QOR_RATE_1800, RP188_FORMAT_NONE}, {ZYL4_FRAMERATE_1798, QOR_RATE_1798, RP188_FORMAT_NONE},
    {ZYL4_FRAMERATE_1500, QOR_RATE_1500, RP188_FORMAT_30},   {ZYL4_FRAMERATE_1498, QOR_RATE_1498, RP188_FORMAT_30},
};

struct AncLines {
    ZYL4StandardCode standard;
    uint16_t vpidField1 = 10;
    uint16_t vpidField2 = 0;  // 0 where the second field, if there is one, carries no VPID and no timecode
    uint16_t field2Start = 0;
};

// The interlaced standards. The progressive ones all have the defaults.
constexpr AncLines ZYL4VpidLineTable[] = {
    {ZYL4_STANDARD_525, 13, 276, 263},      {ZYL4_STANDARD_625, 9, 322, 310},    {ZYL4_STANDARD_1080, 10, 572, 560},
    {ZYL4_STANDARD_2Kx1080i, 10, 572, 560}, {ZYL4_STANDARD_3840i, 10, 572, 560}, {ZYL4_STANDARD_4096i, 10, 572, 560},
    {ZYL4_STANDARD_2K, 10, 0, 1201},
};

AncLines LinesOf(ZYL4StandardCode standard) {
    const auto* row = std::ranges::find(ZYL4VpidLineTable, standard, &AncLines::standard);
    // The row of defaults still carries the standard asked for. Nothing here fails, so an invalid
    // standard must be kept out earlier, as Of does.
    return row != std::end(ZYL4VpidLineTable) ? *row : AncLines{standard};
}

void AddVpid(QORAncillaryList& list, uint32_t vpid, QORAncillaryDataLink link, QORAncillaryDataStream stream,
             const AncLines& lines) {
    if (vpid == 0) return;

    std::array<uint8_t, sizeof vpid> payload{};
    // The most significant byte goes first whatever the host's byte order: 0x01020304 becomes 01
    // 02 03 04. VpidOf reads it back the same way.
    StoreBigEndian<uint32_t>(payload.data(), vpid);
    QORAncillaryData packet;
    packet.SetDataID(kVpidDid);
    packet.SetSecondaryDataID(kVpidSdid);
    packet.ReplacePayload(payload);
    for (const uint16_t line : {lines.vpidField1, lines.vpidField2}) {
        packet.SetLocationParts(link, QORAncillaryDataChannel_Y, QORAncillaryRegion_Hanc, line, stream);
        if (line != 0) list.AddAncillaryData(packet);
    }
}

}  // namespace

std::optional<AncSignal> AncSignal::Of(ZYL4FrameRateCode rate, ZYL4StandardCode standard) {
    const auto* row = std::ranges::find(kRates, rate, &RateRow::rate);
    // A rate may be known and still have no RP-188 format; such a signal is accepted.
    if (row == std::end(kRates) || !IsValidStandard(standard)) return std::nullopt;
    return AncSignal(row->timeBase, row->rp188Format, standard);
}

uint32_t AncSignal::Field2StartLine() const { return LinesOf(standard).field2Start; }

void AncSignal::AddVpidPackets(QORAncillaryList& list, uint32_t vpidA, uint32_t vpidB) const {
    // Link B goes out as data stream 2, and each value is tested for 0 on its own, so a
    // single-link signal gets packets for link A alone.
    AddVpid(list, vpidA, QORAncillaryDataLink_A, QORAncillaryDataStream_1, LinesOf(standard));
    AddVpid(list, vpidB, QORAncillaryDataLink_B, QORAncillaryDataStream_2, LinesOf(standard));
}

void AncSignal::AddAtcPackets(QORAncillaryList& list, const SignalTimecodes& timecodes) const {
    // Decides two things below: whether a VITC2 packet is made at all, and on which line it lies.
    const uint16_t field2VpidLine = LinesOf(standard).vpidField2;
    const auto add = [&](const ZYL4TimecodeWords& words, uint8_t type) {
        if (!words.IsValid()) return;

        QORTimeCode timecode;
        timecode.LoadRP188Words(words, timeBase);
        QORAncillaryData_Timecode_ATC packet;
        // The drop-frame mark is taken from the words and handed over separately from the time.
        packet.LoadFromTimeCode(timecode, timeBase, RP188DropFrameBit(words));
        packet.StoreDBB2(kRp188Dbb.ValueIn(words.dbb));
        packet.SetAtcPayloadType(type);
        // One line before the second field's payload ID: 571 for 1080 interlaced, where the ID is
        // on 572. The other types keep the packet's own default location.
        if (type == kAtcTypeVitc2) packet.SetLocationLineNumber(field2VpidLine - 1);
        // Comes after the time, DBB and type have been set, because the payload is built from
        // them.
        packet.EncodePayload();
        list.AddAncillaryData(packet);
    };

    add(timecodes.vitc, kAtcTypeVitc);
    // The test also guards the subtraction above, which would give line -1 for a field without a
    // line.
    if (field2VpidLine != 0) add(timecodes.vitc2, kAtcTypeVitc2);
    add(timecodes.ltc, kAtcTypeLtc);
}

ZYL4TimecodeWords AncSignal::TimecodeOf(const QORAncillaryData_Timecode_ATC& packet) const {
    bool dropFrame = false;
    QORTimeCode timecode;
    TimecodeLabel label;
    // Needed before the split, since drop-frame counting skips labels and so changes which one
    // belongs to a frame count.
    packet.FetchDropFrameMark(dropFrame);
    packet.SaveToTimeCode(timecode, timeBase);
    timecode.SplitHmsf(label.hours, label.minutes, label.seconds, label.frames, timeBase, dropFrame);

    // The label names a pair of frames, but a high-rate format takes single frames and halves them itself.
    CRP188 rp188({}, rp188Format);
    // The parity of the total count tells which frame of the pair is meant: label 14 becomes 28
    // for an even count and 29 for an odd one.
    if (rp188.IsHighRateFormat()) label.frames = 2 * label.frames + timecode.FrameCount() % 2;
    rp188.SetTimecodeParts(label.frames, label.seconds, label.minutes, label.hours);
    rp188.MarkDropFrame(dropFrame);

    ZYL4TimecodeWords words;
    rp188.CopyRP188Words(words);
    return words;
}

std::optional<uint32_t> VpidOf(const QORAncillaryData& packet) {
    // The length is checked before the payload is loaded as four bytes. A packet with the right
    // identifiers outside the horizontal blanking is not taken for a payload ID either.
    const bool wellFormed = packet.GetDataID() == kVpidDid && packet.GetSecondaryDataID() == kVpidSdid &&
                            packet.GetDataCount() == sizeof(uint32_t) && packet.GetLocation().IsInHanc();
    return wellFormed ? std::optional(LoadBigEndian<uint32_t>(packet.PayloadBytes())) : std::nullopt;
}
