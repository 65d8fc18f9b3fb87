#include "filter/captions/cc_handler.h"

#include <array>

#include "filter/captions/inserter_writer.h"
#include "filter/format/line_map.h"
#include "filter/format/rate_codes.h"
#include "foundation/system/bits.h"
#include "foundation/video/video_formats.h"

namespace {

constexpr uint8_t kNeutralChroma = 128;
// Sixteen bytes are four v210 words, or twelve samples, after which the Cb Y Cr Y pattern starts
// afresh. A packet that began one word, three samples, further on would find chroma where it
// expects luma.
constexpr size_t kVancPacketAlignment = 16;

// SMPTE line numbers. The CEA-708 packet goes on field 1's packet line.
struct CaptionLines {
    std::array<uint32_t, 2> packet;
    // Stays zero in the 720 and 1080 cases, for which BuildWaveform gives no waveform.
    std::array<uint32_t, 2> waveform{};
};

CaptionLines CaptionLinesOf(ZYL4VideoFormatCode format) {
    switch (StandardOfVideoFormat(format, /*psfAsInterlaced*/ false)) {
        case ZYL4_STANDARD_525: return {{12, 275}, {21, 284}};
        case ZYL4_STANDARD_625: return {{13, 326}, {21, 334}};
        case ZYL4_STANDARD_720: return {{11, 11}};
        default: break;
    }
    // Segmented frames have a second field, but the 2048 x 1080 ones are sent as progressive.
    const bool twoFields = !IsProgressiveStorageFormat(format) ||
                           (IsPsfFormat(format) && GeometryOfVideoFormat(format) != ZYL4_FG_2048x1080);
    return {{11, twoFields ? 574u : 12u}};
}

// The line that a CEA-608 packet says its bytes came from, as an offset from a base line (SMPTE ST 334-1).
uint8_t SourceLineOffset(ZYL4FrameRateCode rate) {
    // The rate decides, not the raster: a 1080-line format at 25 frames a second gets 16 as well.
    return rate == ZYL4_FRAMERATE_2500 || rate == ZYL4_FRAMERATE_5000 ? 16 : 12;
}

// False when there is no caption. Field 1 is never left out beside field 2: its zero pair becomes two null characters.
bool AddParity(CaptionPairs& pairs) {
    // This test has to come before parity is added, since afterwards field 1's zero pair is no
    // longer zero.
    if (pairs == CaptionPairs{}) return false;
    pairs = {PairWithParity(pairs[0]), pairs[1] != 0 ? PairWithParity(pairs[1]) : uint16_t{0}};
    return true;
}

}  // namespace

HRESULT CCHandler::SetFormat(const QOROutputFormat& newFormat) {
    if (!newFormat.IsComplete()) return E_INVALIDARG;

    const ZYL4FrameRateCode rate = FrameRateOfVideoFormat(newFormat.videoFormat);
    // These bounds compare enumerator values, not frequencies: the code for 60 is the lower end
    // and the one for 47.95 the upper.
    const bool usable = rate >= ZYL4_FRAMERATE_6000 && rate <= ZYL4_FRAMERATE_4795;
    // With the format cleared, both Encode methods answer E_FAIL instead of going on with the
    // previous format.
    format = usable ? newFormat : QOROutputFormat{};
    cdpCounter = 0;
    return usable ? S_OK : E_INVALIDARG;
}

// Leaves cdpCounter to the caller, so a CDP that is disabled, refused or finds no room in the
// frame uses up no sequence number.
bool CCHandler::BuildCdp(const CaptionPairs& pairs, bool captionFrame, CaptionPacket& packet) const {
    return Sends(kCaptionType708) &&
           Cea708Cdp(pairs, FrameRateOfVideoFormat(format.videoFormat), captionFrame, cdpCounter, packet) == S_OK;
}

bool CCHandler::Build608(const CaptionPairs& pairs, bool captionFrame, bool firstField, CaptionPacket& packet) const {
    const ZYL4FrameRateCode rate = FrameRateOfVideoFormat(format.videoFormat);
    // At 59.94 frames a second, a caption frame passes only for field 1 and the frame after it
    // only for field 2. At 29.97 both fields are due in the same frame.
    const bool due = !IsHighFrameRateFormat(format.videoFormat) || captionFrame == firstField;
    return Sends(kCaptionType608) && due && Cea608Packet(pairs, firstField, SourceLineOffset(rate), packet) == S_OK;
}

bool CCHandler::BuildWaveform(const CaptionPairs& pairs, bool firstField, CaptionPacket& packet) const {
    return Sends(kCaptionTypeLine21) && IsSDFormat(format.videoFormat) &&
           Line21Waveform(pairs, firstField, packet) == S_OK;
}

HRESULT CCHandler::EncodeToAnc(CaptionPairs pairs, bool captionFrame, std::span<uint8_t> field1,
                               std::span<uint8_t> field2) {
    if (field1.empty() || field2.empty()) return E_INVALIDARG;
    if (!format.IsComplete()) return E_FAIL;

    // Writing an empty list puts the end mark in the buffer's first byte. Without it, a frame that
    // has no captions, or none for field 2, would leave the packets of an earlier frame in place.
    WriteDapPackets({}, field1);
    WriteDapPackets({}, field2);
    if (!AddParity(pairs)) return S_FALSE;

    // The packets of both fields travel in field 1; only field 2's waveform has to be on a line of its own field.
    std::array<CaptionPacket, 5> packets;
    // The slots are for one CDP, two CEA-608 packets and two waveforms. WriteDapPackets reorders
    // these pointers, not the packets.
    std::array<const CaptionPacket*, packets.size()> list{};
    size_t count = 0;
    // A Build method fills the slot at count and only keep moves on, so the slot of a refused
    // build is used again by the next one.
    const auto keep = [&](uint32_t line) {
        PlaceForInserter(packets[count], line);
        list[count] = &packets[count];
        ++count;
    };

    const CaptionLines lines = CaptionLinesOf(format.videoFormat);
    if (BuildCdp(pairs, captionFrame, packets[count])) {
        keep(lines.packet[0]);
        ++cdpCounter;
    }
    for (const bool firstField : {true, false}) {
        if (Build608(pairs, captionFrame, firstField, packets[count])) keep(lines.packet[0]);
    }
    if (BuildWaveform(pairs, /*firstField*/ true, packets[count])) keep(lines.waveform[0]);
    const size_t field1Count = count;
    if (BuildWaveform(pairs, /*firstField*/ false, packets[count])) keep(lines.waveform[1]);

    const HRESULT result = WriteDapPackets(std::span(list).first(field1Count), field1);
    // An empty first list gives S_FALSE, which is no failure, so a lone field 2 waveform is still
    // written.
    if (FAILED(result) || count == field1Count) return result;
    return WriteDapPackets(std::span(list).subspan(field1Count, 1), field2);
}

HRESULT CCHandler::EncodeToVanc(CaptionPairs pairs, bool captionFrame, std::span<uint8_t> frame) {
    if (frame.empty()) return E_INVALIDARG;
    if (!format.IsComplete()) return E_FAIL;

    // Line 21 is the top of the 486-line picture, so that raster can carry the waveform without VANC lines.
    const bool hasVanc = HasVancLines(format.geometry);
    if (!CanCarryCaptions(format.frameBufferFormat) || (!hasVanc && format.geometry != ZYL4_FG_720x486)) return S_FALSE;
    if (!AddParity(pairs)) return S_FALSE;

    // Both writers run before their results are joined. Called inside the ||, the second would be
    // skipped whenever a waveform was written.
    const bool wroteWaveform = WriteLine21InFrame(pairs, frame);
    const bool wrotePackets = hasVanc && WritePacketsInFrame(pairs, captionFrame, frame);
    return wroteWaveform || wrotePackets ? S_OK : S_FALSE;
}

// Names the same lines as the two writers below, whichever types are enabled, and must be kept in
// step with them.
CaptionLineBackup::Lines CCHandler::LinesInFrame(std::span<uint8_t> frame) const {
    if (!format.IsComplete()) return {};
    const CaptionLines lines = CaptionLinesOf(format.videoFormat);
    return {FrameFrom(frame, lines.packet[0]), FrameFrom(frame, lines.packet[1]), FrameFrom(frame, lines.waveform[0]),
            FrameFrom(frame, lines.waveform[1])};
}

bool CCHandler::WriteLine21InFrame(const CaptionPairs& pairs, std::span<uint8_t> frame) const {
    const CaptionLines lines = CaptionLinesOf(format.videoFormat);
    CaptionPacket waveform;
    bool wrote = false;
    for (const size_t field : {0, 1}) {
        if (!BuildWaveform(pairs, field == 0, waveform)) continue;
        // For a line that the frame lacks the span is empty, nothing is written, and the other
        // field still gets its turn.
        wrote |= WriteWaveformLine(waveform, format.frameBufferFormat, FrameFrom(frame, lines.waveform[field]),
                                   kNeutralChroma);
    }
    return wrote;
}

bool CCHandler::WritePacketsInFrame(const CaptionPairs& pairs, bool captionFrame, std::span<uint8_t> frame) {
    const CaptionLines lines = CaptionLinesOf(format.videoFormat);
    const bool allSamples = IsSDFormat(format.videoFormat);
    CaptionPacket packet;
    size_t used = 0;  // Of field 1's line.
    bool wrote = false;

    if (BuildCdp(pairs, captionFrame, packet)) {
        const size_t bytes =
            PackVancPacket(packet, format.frameBufferFormat, allSamples, FrameFrom(frame, lines.packet[0]));
        // The next packet on this line starts at a multiple of 16: after 216 bytes it starts at
        // 224. A CDP that was not written leaves this at 0.
        used = RoundUp(bytes, kVancPacketAlignment);
        wrote = bytes != 0;
        if (wrote) ++cdpCounter;
    }
    for (const size_t field : {0, 1}) {
        if (!Build608(pairs, captionFrame, field == 0, packet)) continue;
        const auto line = FrameFrom(frame, lines.packet[field], lines.packet[field] == lines.packet[0] ? used : 0);
        const size_t bytes = PackVanc608(packet, format.frameBufferFormat, allSamples, line);
        used += RoundUp(bytes, kVancPacketAlignment);
        wrote |= bytes != 0;
    }
    return wrote;
}

// The rest of the frame from a place on a line; empty when the frame does not have that place.
std::span<uint8_t> CCHandler::FrameFrom(std::span<uint8_t> frame, uint32_t line, size_t skippedBytes) const {
    const int offset = ByteOffsetOfSmpteLine(line, format.videoFormat, VancModeOfGeometry(format.geometry),
                                             format.frameBufferFormat, /*vancOnly*/ true);
    // The sentinel is ruled out first because the signed offset becomes unsigned in the sum.
    if (offset == kNoSuchLine || offset + skippedBytes > frame.size()) return {};
    return frame.subspan(offset + skippedBytes);
}
