/*
 * Packs a list's packets into the lines of a 4:2:2 frame. GetVANCTransmitData checks its
 * arguments, sorts the list and hands over to FrameWriter, which goes through the lines before the
 * active picture for the digital packets and then through the list for the raw ones. A LineWriter
 * keeps the write position within one line: eight-bit samples go straight into the row, while a
 * ten-bit line is unpacked, changed and packed again. Raw packets are kept off lines that are
 * already written to, so the digital pass has to come first.
 */
#include "anc/list/vanc_lines.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "anc/list/packet_list.h"
#include "foundation/system/log.h"
#include "foundation/video/packing.h"

namespace {

constexpr uint32_t kPixelsPerGroup = 6;
constexpr size_t kSamplesPerGroup = PackedSampleCount(kPixelsPerGroup);
constexpr size_t kWordsPerGroup = PackedWordCount(kPixelsPerGroup);

constexpr uint16_t kSampleMask = 0x3FF;
constexpr uint16_t kPadSample = 0x040;

// Empty unless the buffer holds the whole line.
std::span<uint8_t> RowOf(ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout, uint32_t line) {
    if (!layout.IsValid() || frame.byteCount < (uint64_t{line} + 1) * layout.RowBytes(0)) return {};
    uint8_t* start = layout.LineStart(frame.Data(), line);
    return {start, start ? layout.RowBytes(0) : 0};
}

// Puts words on one line of a frame, each packet behind the one before it.
class LineWriter {
public:
    LineWriter(ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout, uint32_t line)
        : frame(frame), layout(layout), line(line), interleaved(!QORAncIsSDLayout(layout)) {}

    // Writes all the words or none.
    bool Append(std::span<const uint16_t> words, QORAncillaryDataChannel channel) {
        // When interleaved, the channel indexes a two-element array, so it must be C or Y.
        // Otherwise both channels share the first position.
        size_t& next = nextSample[interleaved ? channel : QORAncillaryDataChannel_C];
        const bool written =
            layout.pixelFormat == ZYL4_FBF_8BIT_YCBCR ? Write8Bit(words, next) : Write10Bit(words, next);
        // A packet that did not fit leaves the position alone, so a shorter one behind it can
        // still go in. Ten words from sample 1 move an interleaved position to 21.
        if (written) next += words.size() * Stride();
        return written;
    }

private:
    size_t Stride() const { return interleaved ? 2 : 1; }

    template <class Sample>
    bool Place(std::span<const uint16_t> words, std::span<Sample> samples, size_t first) const {
        // A row can be longer than its pixels.
        const size_t lineSamples = std::min(samples.size(), 2 * layout.pixels);
        // The first test also keeps the subtraction from wrapping. With 3840 samples and a stride
        // of 2, 1920 words fit from sample 0 and as many from sample 1, since 3839 / 2 is rounded
        // up.
        if (first >= lineSamples || words.size() > DivideRoundingUp(lineSamples - first, Stride())) return false;
        // For eight-bit samples the cast drops the two high bits as well: 0x161 becomes 0x61.
        for (size_t i = 0; i < words.size(); ++i)
            samples[first + i * Stride()] = static_cast<Sample>(words[i] & kSampleMask);
        return true;
    }

    // An empty row leaves Place no samples, so it refuses.
    bool Write8Bit(std::span<const uint16_t> words, size_t first) {
        return Place(words, RowOf(frame, layout, line), first);
    }

    // The line is read back first, so that earlier packets and the other channel's samples survive
    // the repacking.
    bool Write10Bit(std::span<const uint16_t> words, size_t first) {
        std::vector<uint16_t> samples;
        if (!ReadFrameLine16Bit(samples, frame, layout, line) || !Place(words, std::span(samples), first)) return false;
        // Cutting the line off behind the packet leaves later groups as they are. Ten words from
        // sample 0 then make twelve samples, two of them padding, which the next packet overwrites
        // from sample 10. Without padding, WriteFrameLine16Bit would drop the part group.
        if (!interleaved) samples.resize(first + words.size());
        samples.resize(RoundUp(samples.size(), kSamplesPerGroup), kPadSample);
        return WriteFrameLine16Bit(samples, frame, layout, line);
    }

    ZYL4HostBuffer& frame;
    const ZYL4RasterLayout& layout;
    uint32_t line;
    bool interleaved;
    std::array<size_t, 2> nextSample = {0, 1};  // by channel: the samples alternate C, Y
};

// Writes one list into one frame, and remembers how each packet fared.
class FrameWriter {
public:
    FrameWriter(const QORAncillaryList& list, ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout)
        : list(list), frame(frame), layout(layout) {}

    QORStatus Write() {
        for (uint32_t line = 0; line < layout.firstActiveLine; ++line) WriteDigitalPackets(line);
        for (uint32_t i = 0; i < list.GetPacketCount(); ++i) {
            if (list.PacketAt(i)->IsRawCoded()) WriteRawPacket(*list.PacketAt(i));
        }

        if (!failures.empty()) QOR_LOG(kLogUnitAncList, kLogWarning, "FAILURES: " << Listing(failures));
        if (!successes.empty()) QOR_LOG(kLogUnitAncList, kLogInfo, "SUCCESSES: " << Listing(successes));
        // Digital packets that matched no line, or were skipped for their channel, are in neither
        // collection and do not affect the status.
        return successes.empty() && !failures.empty() ? QOR_STATUS_FAIL : QOR_STATUS_SUCCESS;
    }

private:
    using Packets = std::vector<const QORAncillaryData*>;

    static std::string Listing(const Packets& packets) {
        QORAncillaryList copies;
        for (const QORAncillaryData* packet : packets) copies.AddAncillaryData(packet);
        return Concat(copies);
    }

    void WriteDigitalPackets(uint32_t line) {
        uint32_t smpteLine = 0;
        bool isField2 = false;
        if (!layout.SmpteLineOfLineOffset(line, smpteLine, isField2)) return;

        // One writer serves all the packets of the line, so each starts where the one before it
        // ended.
        LineWriter writer(frame, layout, line);
        for (uint32_t i = 0; i < list.GetPacketCount(); ++i) {
            QORAncillaryData& packet = *list.PacketAt(i);
            if (!packet.IsDigitalCoded() || !packet.IsVerticalAnc() || packet.QueryLocationLineNumber() != smpteLine)
                continue;
            const QORAncillaryDataChannel channel = packet.QueryLocationDataChannel();
            // Has to come before Append, which uses the channel as an index.
            if (!IsValidAncChannel(channel)) {
                QOR_LOG(kLogUnitAncList, kLogWarning,
                        "Skipped packet with invalid data channel " << packet.ToCompactString());
                continue;
            }
            std::vector<uint16_t> words;
            // If encoding fails, Append is not called and the line stays as it was.
            Record(packet, line, QORSucceeded(packet.GenerateTransmitData(words)) && writer.Append(words, channel));
        }
    }

    void WriteRawPacket(QORAncillaryData& packet) {
        uint32_t line = 0;
        // The used lines include those of earlier raw packets, so a line takes at most one.
        if (!QORAncIsSDLayout(layout) || !layout.LineOffsetOfSmpteLine(packet.QueryLocationLineNumber(), line) ||
            usedLines.contains(line)) {
            return Record(packet, line, false);
        }

        // An eight-bit line takes the payload as it stands, without encoding it afresh.
        std::vector<uint16_t> words;
        const QORStatus status = layout.pixelFormat == ZYL4_FBF_8BIT_YCBCR ? packet.GetPayloadData(words, false)
                                                                           : packet.GenerateTransmitData(words);
        // A new writer starts at sample 0, which is right only because the line is unused. The
        // channel needs no check here, as standard definition ignores it.
        LineWriter writer(frame, layout, line);
        Record(packet, line, QORSucceeded(status) && writer.Append(words, packet.QueryLocationDataChannel()));
    }

    void Record(const QORAncillaryData& packet, uint32_t line, bool written) {
        (written ? successes : failures).push_back(&packet);
        // A failed packet does not claim its line, so a raw packet may still take it.
        if (written) usedLines.insert(line);
    }

    // The collections below point at this list's packets, so it must not lose any while the writer
    // lives.
    const QORAncillaryList& list;
    ZYL4HostBuffer& frame;
    const ZYL4RasterLayout& layout;
    std::set<uint32_t> usedLines;
    Packets successes;
    Packets failures;
};

QORStatus Refuse(QORStatus status, std::string_view reason) {
    QOR_LOG(kLogUnitAncList, kLogError, QORStatusName(status) << ": " << reason);
    return status;
}

}  // namespace

bool QORAncIsSDLayout(const ZYL4RasterLayout& layout) {
    // Either one is enough to make the layout standard definition.
    return IsSDFormat(layout.videoFormat) || IsSDStandard(layout.standard);
}

bool WriteFrameLine16Bit(std::span<const uint16_t> samples, ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout,
                         uint32_t line) {
    const std::span<uint8_t> row = RowOf(frame, layout, line);
    if (samples.size() < kSamplesPerGroup || row.empty() || layout.pixelFormat != ZYL4_FBF_10BIT_YCBCR) return false;

    // The frame may lie at any address, so each group is packed aside and copied.
    std::array<uint16_t, kSamplesPerGroup> group{};
    std::array<uint32_t, kWordsPerGroup> words{};
    // The smallest of the samples given, the room in the row and the line's own width. A width of
    // 1280 pixels needs 214 groups, the last one only partly used.
    const size_t groups = std::min({samples.size() / kSamplesPerGroup, row.size() / sizeof words,
                                    DivideRoundingUp(layout.pixels, kPixelsPerGroup)});
    for (size_t i = 0; i < groups; ++i) {
        std::ranges::transform(samples.subspan(i * kSamplesPerGroup, kSamplesPerGroup), group.begin(),
                               [](uint16_t sample) { return sample & kSampleMask; });
        PackSamplesIntoWords10(group, words, kPixelsPerGroup);
        std::memcpy(&row[i * sizeof words], words.data(), sizeof words);
    }
    return true;
}

QORStatus QORAncillaryList::GetVANCTransmitData(ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout) {
    if (frame.IsEmpty()) return Refuse(QOR_STATUS_NULL, "null frame buffer");
    if (!layout.IsValid()) return Refuse(QOR_STATUS_BAD_PARAM, "Invalid format descriptor");
    if (layout.firstActiveLine == 0) return Refuse(QOR_STATUS_BAD_PARAM, "Not a VANC geometry");
    if (layout.pixelFormat != ZYL4_FBF_10BIT_YCBCR && layout.pixelFormat != ZYL4_FBF_8BIT_YCBCR) {
        QOR_LOG(kLogUnitAncList, kLogError, "QOR_STATUS_UNSUPPORTED: unsupported pixel format: " << layout);
        return QOR_STATUS_UNSUPPORTED;
    }
    if (packets.empty()) {
        QOR_LOG(kLogUnitAncList, kLogWarning, "List is empty");
        return QOR_STATUS_SUCCESS;
    }

    // Must precede the writing, because packets on a line are placed in list order and their
    // horizontal offsets are not consulted.
    SortByLocation();
    return FrameWriter(*this, frame, layout).Write();
}
