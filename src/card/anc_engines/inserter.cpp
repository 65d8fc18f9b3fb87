// The ancillary inserters, which put the packets at the end of a frame buffer into an SDI output's blanking.
#include "card/anc_engines/anc_engine.h"
#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/field_lines.h"
#include "regdb/register_blocks.h"

namespace {

// Programs the ancillary inserters through register writes, one engine per SDI output.
// InitAncInserter writes the geometry of the video standard, switches the ancillary spaces on and
// gives both fields the full size of their areas. The field buffer calls then point the engine at
// a frame and replace that size with the frame's own byte count, so they belong after it.
// EnableAncInserter works the engine's disable flag. The RTP parameters are a separate matter, for
// devices with IP video.
constexpr uint32_t kBlock = kAncInserterBlock;
constexpr uint32_t kControl = kAncInserterControl;

// Where one field's packets lie.
struct FieldArea {
    uint32_t offsetRegister;  // the driver's, counted back from the end of the frame
    RegisterField start;
    RegisterField byteCount;
};
// Ties together the offset, start and size registers of one field, so that SetFieldBuffer can
// serve both fields with the same code.
constexpr FieldArea kField1Area{kVRegAncField1Offset, {kBlock + kInserterField1Start}, kAncInserterField1Bytes};
constexpr FieldArea kField2Area{kVRegAncField2Offset, {kBlock + kInserterField2Start}, kAncInserterField2Bytes};

constexpr RegisterField kChromaBlankLines{kBlock + kInserterChromaBlankLines};
constexpr RegisterField kField1ChromaBlanking{kBlock + kInserterField1ChromaBlanking};
constexpr RegisterField kField2ChromaBlanking{kBlock + kInserterField2ChromaBlanking};
constexpr RegisterField kRtpPayloadId{kBlock + kInserterRtpPayloadId};
constexpr RegisterField kRtpSsrc{kBlock + kInserterRtpSsrc};
constexpr RegisterField kIpChannel{kBlock + kInserterIpChannel};

// The total line lengths are what the firmware is given, not always what the line has.
struct InserterRaster {
    uint32_t activePixels = 0;
    uint32_t totalPixels = 0;
    uint32_t lines = 0;
    // The second entry is 0 for a progressive standard, as are both field ID lines below.
    FieldLinePair firstActive{};
    uint32_t fieldIdFalls = 0;
    uint32_t fieldIdRises = 0;
};

// The 3840 standards take 1920 active pixels and the 4096 ones 2048, half the width of the
// picture, on 1125 lines. A standard that is not listed gives zeros, which are written without an
// error.
constexpr InserterRaster RasterOf(ZYL4StandardCode standard) {
    switch (standard) {
        case ZYL4_STANDARD_525: return {720, 720, 525, {21, 283}, 3, 265};
        case ZYL4_STANDARD_625: return {720, 864, 625, {23, 336}, 625, 312};
        case ZYL4_STANDARD_720: return {1280, 1280, 750, {26, 0}};
        case ZYL4_STANDARD_1080: return {1920, 2200, 1125, {21, 564}, 1125, 563};
        case ZYL4_STANDARD_2Kx1080i: return {2048, 2200, 1125, {21, 564}, 1125, 563};
        case ZYL4_STANDARD_1080p:
        case ZYL4_STANDARD_3840x2160p:
        case ZYL4_STANDARD_3840HFR: return {1920, 2640, 1125, {42, 0}};
        case ZYL4_STANDARD_2K:
        case ZYL4_STANDARD_2Kx1080p:
        case ZYL4_STANDARD_4096x2160p:
        case ZYL4_STANDARD_4096HFR: return {2048, 2640, 1125, {42, 0}};
        default: return {};
    }
}

bool HasInserter(const CZYL4Card& card, uint32_t engine) {
    const ZYL4DeviceID device = card.OpenedDeviceID();
    return ZYL4DeviceOffersPlayout(device) && ZYL4DeviceOffersAncEngines(device) && !card.IsBadSdiOutput(engine);
}

// The raster and the progressive and SD flags come from the same standard, so they can't disagree.
// Zeros are written as well, which removes the second-field lines of an earlier interlaced
// standard.
bool WriteStandard(AncEngine& inserter, ZYL4StandardCode standard) {
    const InserterRaster raster = RasterOf(standard);
    return inserter.Write({
        {kAncInserterField1FirstActive, raster.firstActive.field1},
        {kAncInserterField2FirstActive, raster.firstActive.field2},
        {kAncInserterActivePixels, raster.activePixels},
        {kAncInserterTotalPixels, raster.totalPixels},
        {kAncInserterLinesPerFrame, raster.lines},
        {kAncInserterFieldIdFalls, raster.fieldIdFalls},
        {kAncInserterFieldIdRises, raster.fieldIdRises},
        {kAncInserterProgressive, IsProgressiveStandard(standard)},
        {kAncInserterSdPacketSplit, IsSDStandard(standard)},
    });
}

bool ClearChromaBlanking(AncEngine& inserter) {
    return inserter.Write({{kChromaBlankLines, 0}, {kField1ChromaBlanking, 0}, {kField2ChromaBlanking, 0}});
}

// Until a frame's own counts are set, each field may fill its whole area.
bool WriteAreaSizes(const CZYL4Card& card, AncEngine& inserter) {
    uint32_t field1Offset = 0;
    uint32_t field2Offset = 0;
    // Field 1's area ends where field 2's begins, and field 2's reaches to the end of the frame.
    // Offsets of 0x4000 and 0x2000 give each field 0x2000 bytes. The subtraction is unsigned and
    // counts on field 1 having the larger offset.
    return card.ReadRegister(kField1Area.offsetRegister, field1Offset) &&
           card.ReadRegister(kField2Area.offsetRegister, field2Offset) &&
           inserter.Write(
               {{kField1Area.byteCount, field1Offset - field2Offset}, {kField2Area.byteCount, field2Offset}});
}

bool SetFieldBuffer(CZYL4Card& card, const FieldArea& area, uint32_t engine, uint32_t frame, uint32_t byteCount,
                    ZYL4ChannelCode channel, ZYL4FrameSizeCode frameSize) {
    if (!HasInserter(card, engine)) return false;
    AncEngine inserter(card, engine);
    const auto frameEnd = inserter.FrameEnd(frame, channel, frameSize);
    uint32_t offset = 0;
    // The start is the frame end less the field's offset: 0x800000 and 0x4000 give 0x7FC000. The
    // byte count goes to the register as given, so the caller has to keep it within the field's
    // area. If the frame end or the offset can't be read, neither register is written.
    return frameEnd && card.ReadRegister(area.offsetRegister, offset) &&
           inserter.Write({{area.start, *frameEnd - offset}, {area.byteCount, byteCount}});
}

}  // namespace

bool CZYL4Card::InitAncInserter(uint32_t engine, ZYL4ChannelCode channel, ZYL4StandardCode standard) {
    if (!HasInserter(*this, engine)) return false;
    AncEngine inserter(*this, engine);
    const auto resolved = inserter.ResolveStandard(channel, standard);
    // Each step runs only if the one before it succeeded, and nothing is undone after a failure.
    // The area sizes come last and overwrite the byte counts of an earlier field buffer call; the
    // start addresses are not touched here.
    return resolved && WriteStandard(inserter, *resolved) && inserter.SwitchAncSpaces(kControl, true) &&
           inserter.Write({{kAncInserterHancPixelDelay, 0}, {kAncInserterVancPixelDelay, 0}}) &&
           ClearChromaBlanking(inserter) && WriteAreaSizes(*this, inserter);
}

bool CZYL4Card::EnableAncInserter(uint32_t engine, bool enable) {
    if (engine >= AncEngine::kCount) return false;
    AncEngine inserter(*this, engine);
    // The spaces go off before the engine does, and a failure leaves the disable flag alone.
    // Enabling does not switch them on again, so after a disable InitAncInserter has to run for
    // that.
    if (!enable && !inserter.SwitchAncSpaces(kControl, false)) return false;
    // Chroma blanking is cleared whether the engine goes on or off, and before the flag changes.
    // The flag means disabled, so enabling writes 0.
    return ClearChromaBlanking(inserter) && inserter.Write({{kAncInserterDisabled, !enable}});
}

bool CZYL4Card::IsAncInserterEnabled(uint32_t engine, bool& enabled) const {
    enabled = false;
    // Unlike the other operations, this one leaves out a monitor output.
    return engine < ZYL4DeviceCountOfSDIOut(_boardID) && HasInserter(*this, engine) &&
           ReadInvertedFlag(AncEngine::FieldOf(engine, kAncInserterDisabled), enabled);
}

bool CZYL4Card::SetAncInserterField1Buffer(uint32_t engine, uint32_t frame, uint32_t byteCount, ZYL4ChannelCode channel,
                                           ZYL4FrameSizeCode frameSize) {
    // The two field calls differ only in the area they pass, which decides the offset read and the
    // registers written.
    return SetFieldBuffer(*this, kField1Area, engine, frame, byteCount, channel, frameSize);
}

bool CZYL4Card::SetAncInserterField2Buffer(uint32_t engine, uint32_t frame, uint32_t byteCount, ZYL4ChannelCode channel,
                                           ZYL4FrameSizeCode frameSize) {
    return SetFieldBuffer(*this, kField2Area, engine, frame, byteCount, channel, frameSize);
}

bool CZYL4Card::SetAncInserterRtpParams(uint32_t engine, uint16_t ipChannel, uint32_t payloadId, uint32_t ssrc) {
    // The engine number is tested before an AncEngine is built with it. The test here is for IP
    // video and not for an SDI output, so HasInserter plays no part.
    return ZYL4DeviceOffersIPVideo(_boardID) && engine < AncEngine::kCount &&
           AncEngine(*this, engine).Write({{kIpChannel, ipChannel}, {kRtpPayloadId, payloadId}, {kRtpSsrc, ssrc}});
}
