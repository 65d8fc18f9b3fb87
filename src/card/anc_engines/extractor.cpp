// The ancillary extractors, which copy the packets in an SDI input's blanking to the end of a frame buffer.
#include "card/anc_engines/anc_engine.h"
#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/field_lines.h"
#include "regdb/register_blocks.h"

namespace {

// Programs the ancillary extractors through register writes, one engine per SDI input. The public
// calls first ask HasExtractor whether the opened device and input have an engine, then reach its
// registers through AncEngine. InitAncExtractor turns a video standard into line numbers, loads
// the list of ignored packet IDs and sets the field buffer addresses to 0. The two field buffer
// calls therefore belong after it, once for each frame to be captured. EnableAncExtractor works
// the engine's disable flag. The place of each field's packets comes from offsets that the driver
// publishes, counted back from the end of the frame.
constexpr uint32_t kBlock = kAncExtractorBlock;
constexpr uint32_t kControl = kAncExtractorControl;

constexpr RegisterField kField1Start{kBlock + kExtractorField1Start};
constexpr RegisterField kField1End{kBlock + kExtractorField1End};
constexpr RegisterField kField2Start{kBlock + kExtractorField2Start};
constexpr RegisterField kField2End{kBlock + kExtractorField2End};
constexpr uint32_t kFirstIgnoredDids = kBlock + kExtractorIgnoredDids1To4;
constexpr RegisterField kField1AnalogLuma{kBlock + kExtractorField1AnalogLuma};
constexpr RegisterField kField2AnalogLuma{kBlock + kExtractorField2AnalogLuma};
constexpr RegisterField kField1AnalogChroma{kBlock + kExtractorField1AnalogChroma};
constexpr RegisterField kField2AnalogChroma{kBlock + kExtractorField2AnalogChroma};
constexpr RegisterField kLineLength{kBlock + kExtractorLineLength};  // written whole

constexpr uint32_t kSynchroniseToFrame = 1;

// Four IDs to a register, the first in the low byte; 0 is an empty place.
constexpr uint32_t kIgnoredDidRegisterCount = 5;
constexpr uint32_t kDidsPerRegister = 4;

// The geometry that one standard gives the engine. What a standard does not use stays 0: the
// progressive rasters have no second-field lines and no field ID changes, and the HD ones have no
// analog lines.
struct ExtractorRaster {
    uint32_t activePixels = 0;
    uint32_t lines = 0;
    FieldLinePair blankingStart{};
    FieldLinePair cutoff{};
    uint32_t fieldIdFalls = 0;
    uint32_t fieldIdRises = 0;
    FieldLinePair analogStart{};
    FieldLinePair analogLuma{};  // one bit per line from `analogStart`, set for a line that is captured as analog
};

constexpr ExtractorRaster k1080i{1920, 1125, {561, 1124}, {26, 588}, 1125, 563};
constexpr ExtractorRaster k720p{1280, 750, {746, 0}, {745, 0}};
constexpr ExtractorRaster k525{720, 525, {264, 1}, {30, 293}, 3, 265, {4, 266}, {0x20000, 0x40000}};
constexpr ExtractorRaster k625{720, 625, {311, 1}, {33, 346}, 625, 312, {5, 318}, {0x10000, 0x10000}};
constexpr ExtractorRaster k1080p{1920, 1125, {1122, 0}, {1125, 0}};

// The 2K, 3840 and 4096 progressive standards share the 1125-line raster of 1080p. A standard that
// is not listed gives a raster of zeros, which the caller writes like any other.
constexpr ExtractorRaster RasterOf(ZYL4StandardCode standard) {
    switch (standard) {
        case ZYL4_STANDARD_1080:
        case ZYL4_STANDARD_2Kx1080i: return k1080i;
        case ZYL4_STANDARD_720: return k720p;
        case ZYL4_STANDARD_525: return k525;
        case ZYL4_STANDARD_625: return k625;
        case ZYL4_STANDARD_1080p:
        case ZYL4_STANDARD_2K:
        case ZYL4_STANDARD_2Kx1080p:
        case ZYL4_STANDARD_3840x2160p:
        case ZYL4_STANDARD_4096x2160p:
        case ZYL4_STANDARD_3840HFR:
        case ZYL4_STANDARD_4096HFR: return k1080p;
        default: return {};
    }
}

// The audio data and control packets of SMPTE ST 299.
std::set<uint8_t> HdAudioDids() {
    // Sixteen IDs fill four of the five ignore registers and leave the last one empty.
    return {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7};
}

bool HasExtractor(const CZYL4Card& card, uint32_t engine) {
    const ZYL4DeviceID device = card.OpenedDeviceID();
    return ZYL4DeviceOffersCapture(device) && ZYL4DeviceOffersAncEngines(device) && !card.IsBadSdiInput(engine);
}

// Writes the unused fields too, since their zeros replace the lines and masks that an earlier
// standard left in the registers. The chroma masks are 0 for every raster, so no line is marked
// for analog capture in chroma.
bool WriteLines(AncEngine& extractor, const ExtractorRaster& raster) {
    return extractor.Write({
        {kAncExtractorField1Blanking, raster.blankingStart.field1},
        {kAncExtractorField1Cutoff, raster.cutoff.field1},
        {kAncExtractorField2Blanking, raster.blankingStart.field2},
        {kAncExtractorField2Cutoff, raster.cutoff.field2},
        {kAncExtractorLinesPerFrame, raster.lines},
        {kAncExtractorFieldIdFalls, raster.fieldIdFalls},
        {kAncExtractorFieldIdRises, raster.fieldIdRises},
        {kAncExtractorField1AnalogStart, raster.analogStart.field1},
        {kAncExtractorField2AnalogStart, raster.analogStart.field2},
        {kField1AnalogLuma, raster.analogLuma.field1},
        {kField2AnalogLuma, raster.analogLuma.field2},
        {kField1AnalogChroma, 0},
        {kField2AnalogChroma, 0},
    });
}

// Gives the address just past the frame, or nothing if the frame end or the channel's 4K mode
// can't be had. With frames of equal size laid out from address 0, a frame four times as large
// ends at four times the address, hence the factor in 4K mode.
std::optional<uint32_t> CaptureFrameEnd(const CZYL4Card& card, const AncEngine& extractor, uint32_t frame,
                                        ZYL4ChannelCode channel, ZYL4FrameSizeCode frameSize) {
    const auto frameEnd = extractor.FrameEnd(frame, channel, frameSize);
    bool is4K = false;
    if (!frameEnd || !card.GetChannel4kMode(is4K, extractor.ResolveChannel(channel))) return std::nullopt;
    return is4K ? 4 * *frameEnd : *frameEnd;
}

}  // namespace

bool CZYL4Card::InitAncExtractor(uint32_t engine, ZYL4ChannelCode channel, ZYL4StandardCode standard) {
    if (!HasExtractor(*this, engine)) return false;
    AncEngine extractor(*this, engine);
    const auto resolved = extractor.ResolveStandard(channel, standard);
    if (!resolved) return false;

    const ExtractorRaster raster = RasterOf(*resolved);
    // The chain stops at the first write that fails and leaves the earlier ones in place, so a
    // false result can mean a half-configured engine. The line length register is written whole,
    // with the pixel count shifted to its place and the other bits 0. The buffer addresses are
    // zeroed last, so addresses set before this call are lost.
    return extractor.Write({{kAncExtractorProgressive, ::IsProgressiveStandard(*resolved)}}) &&
           WriteLines(extractor, raster) && SetAncExtractorIgnoredDIDs(engine, HdAudioDids()) &&
           extractor.Write({{kLineLength, kAncExtractorActivePixels.Placed(raster.activePixels)},
                            {kAncExtractorSdDemultiplex, ::IsSDStandard(*resolved)}}) &&
           extractor.SwitchAncSpaces(kControl, true) &&
           extractor.Write({{kAncExtractorSynchronise, kSynchroniseToFrame}}) &&
           extractor.Write({{kField1Start, 0}, {kField1End, 0}, {kField2Start, 0}, {kField2End, 0}});
}

bool CZYL4Card::EnableAncExtractor(uint32_t engine, bool enable) {
    if (!HasExtractor(*this, engine)) return false;
    AncEngine extractor(*this, engine);
    // Switching off turns off the ancillary spaces before the engine itself, and a failure there
    // leaves the disable flag as it was. Switching on does not bring the spaces back;
    // InitAncExtractor does that.
    if (!enable && !extractor.SwitchAncSpaces(kControl, false)) return false;
    // The register flag means disabled, so enabling writes 0.
    return extractor.Write({{kAncExtractorDisabled, !enable}});
}

bool CZYL4Card::IsAncExtractorEnabled(uint32_t engine, bool& enabled) const {
    // Set first, so that a missing engine is reported as not enabled.
    enabled = false;
    return HasExtractor(*this, engine) && ReadInvertedFlag(AncEngine::FieldOf(engine, kAncExtractorDisabled), enabled);
}

bool CZYL4Card::SetAncExtractorField1Buffer(uint32_t engine, uint32_t frame, ZYL4ChannelCode channel,
                                            ZYL4FrameSizeCode frameSize) {
    if (!HasExtractor(*this, engine)) return false;
    AncEngine extractor(*this, engine);
    const auto frameEnd = CaptureFrameEnd(*this, extractor, frame, channel, frameSize);
    uint32_t field1Offset = 0;
    uint32_t field2Offset = 0;
    // Field 1 runs from its own offset up to the byte before field 2, and the end address is
    // inclusive. With a frame end of 0x800000 and offsets of 0x4000 and 0x2000, it gets 0x7FC000
    // to 0x7FDFFF. This relies on field 1 having the larger offset.
    return frameEnd && ReadRegister(kVRegAncField1Offset, field1Offset) &&
           ReadRegister(kVRegAncField2Offset, field2Offset) &&
           extractor.Write({{kField1Start, *frameEnd - field1Offset}, {kField1End, *frameEnd - field2Offset - 1}});
}

bool CZYL4Card::SetAncExtractorField2Buffer(uint32_t engine, uint32_t frame, ZYL4ChannelCode channel,
                                            ZYL4FrameSizeCode frameSize) {
    if (!HasExtractor(*this, engine)) return false;
    AncEngine extractor(*this, engine);
    const auto frameEnd = CaptureFrameEnd(*this, extractor, frame, channel, frameSize);
    uint32_t field2Offset = 0;
    // Field 2 has the rest of the frame: with the same kind of numbers, a frame end of 0x800000
    // and an offset of 0x2000 give 0x7FE000 to 0x7FFFFF.
    return frameEnd && ReadRegister(kVRegAncField2Offset, field2Offset) &&
           extractor.Write({{kField2Start, *frameEnd - field2Offset}, {kField2End, *frameEnd - 1}});
}

bool CZYL4Card::SetAncExtractorIgnoredDIDs(uint32_t engine, const std::set<uint8_t>& dids) {
    if (!HasExtractor(*this, engine)) return false;
    std::vector<uint8_t> places(dids.begin(), dids.end());
    // Brings the list to exactly twenty places. Missing IDs become 0, the mark of an empty place,
    // which also clears old entries from the registers. The set is in ascending order, so of more
    // than twenty IDs the highest are dropped.
    places.resize(kIgnoredDidRegisterCount * kDidsPerRegister);

    bool succeeded = true;
    for (uint32_t i = 0; i < kIgnoredDidRegisterCount; ++i) {
        // The IDs 0xA0, 0xA1, 0xA2, 0xA3 become 0xA3A2A1A0.
        const auto packed = LoadLittleEndian<uint32_t>(&places[i * kDidsPerRegister]);
        // A failed write does not end the loop; the remaining registers are still written and the
        // result is false.
        succeeded &= WriteField(AncEngine::FieldOf(engine, {kFirstIgnoredDids + i}), packed);
    }
    return succeeded;
}

bool CZYL4Card::GetAncExtractorIgnoredDIDs(uint32_t engine, std::set<uint8_t>& dids) const {
    dids.clear();
    if (!HasExtractor(*this, engine)) return false;

    bool succeeded = true;
    for (uint32_t i = 0; i < kIgnoredDidRegisterCount; ++i) {
        uint32_t packed = 0;
        succeeded &= ReadField(AncEngine::FieldOf(engine, {kFirstIgnoredDids + i}), packed);
        // Takes the IDs from the low byte upwards until nothing but zeros is left. An empty place
        // below a used one, as in 0x0000A100, puts a 0 into the set, which is why 0 is erased at
        // the end.
        for (; packed != 0; packed >>= 8) dids.insert(static_cast<uint8_t>(packed));
    }
    dids.erase(0);
    return succeeded;
}

bool CZYL4Card::GetAncExtractorOverrun(uint32_t engine, bool& overrun) const {
    overrun = false;
    return HasExtractor(*this, engine) && ReadField(AncEngine::FieldOf(engine, kAncExtractorOverrun), overrun);
}
