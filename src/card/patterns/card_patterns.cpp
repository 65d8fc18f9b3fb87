// The card's side of the test patterns: where a frame is drawn, how it reaches the card and how it goes on air.

#include <algorithm>
#include <cstring>

#include "card/card.h"
#include "card/patterns/computed_patterns.h"
#include "card/patterns/stored_patterns.h"
#include "device/remote/transactions.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/control_fields.h"
#include "regdb/register_numbers.h"

namespace {

// In index order, after the stored patterns.
constexpr const char* kComputedPatternNames[] = {"Black", "Border", "Slant Ramp", "Vertical Sweep", "Zone Plate"};

// Channel 2's DRT display bit halves the border on whichever channel it is drawn.
constexpr RegisterField kHalfSizeBorder = kChannelDrtDisplay.In(kRegCh2Control);

constexpr ZYL4ChannelCode kQuadrantChannels[] = {ZYL4_CHANNEL1, ZYL4_CHANNEL2, ZYL4_CHANNEL3, ZYL4_CHANNEL4};

// Invalid when the channel cannot be read.
ZYL4RasterLayout ReadLayout(const CZYL4Card& card, ZYL4ChannelCode channel) {
    ZYL4VideoFormatCode videoFormat = ZYL4_FORMAT_UNKNOWN;
    ZYL4FbfCode pixelFormat = ZYL4_FBF_INVALID;
    ZYL4VancModeCode vancMode = ZYL4_VANCMODE_INVALID;
    if (!card.GetVideoFormat(videoFormat, channel) || !card.ReadFrameBufferFormat(channel, pixelFormat) ||
        !card.GetVANCMode(vancMode, channel)) {
        return {};
    }
    return {videoFormat, pixelFormat, vancMode};
}

// The matrix follows channel 1, whichever channel is drawn on.
LinePacking ReadPacking(const CZYL4Card& card) {
    LinePacking packing{.pixelFormat = card.GetPatternPixelFormat()};
    card.IsSDStandard(packing.sdMatrix, ZYL4_CHANNEL1);
    return packing;
}

}  // namespace

void CZYL4Card::InitTestPatternSettings() {
    pattern = {};
    for (const ZYL4StoredPattern& stored : ZYL4PatternSegmentTable) pattern.names.push_back(stored.name);
    for (const char* name : kComputedPatternNames) pattern.names.push_back(name);
}

bool CZYL4Card::DrawTestPattern(uint16_t index) {
    if (IsRemoteConnection()) {
        return ZYL4RemoteTestPatternDownload(nubSocket, remoteHandle, nubProtocolVersion, pattern.channel,
                                             pattern.pixelFormat, pattern.componentMask, pattern.optionFlag,
                                             index) == kNubSuccess;
    }
    switch (index) {
        case kTestPatternBlack: DrawBlack(); break;
        case kTestPatternBorder: DrawBorder(); break;
        case kTestPatternSlantRamp: DrawSlantRamp(); break;
        case kTestPatternVerticalSweep: DrawVerticalSweep(); break;
        case kTestPatternZonePlate: DrawZonePlate(); break;
        default:
            if (index < kStoredPatternCount) DrawSegmentPattern(&ZYL4PatternSegmentTable[index]);
    }
    return true;
}

void CZYL4Card::DrawTestPatternByName(std::string_view name) {
    const auto found = std::ranges::find(pattern.names, name);
    if (found != pattern.names.end()) DrawTestPattern(static_cast<uint16_t>(found - pattern.names.begin()));
}

bool CZYL4Card::DrawTestPatternWithBuffer(uint16_t index, void* buffer) {
    SetPatternClientBuffer(buffer);
    const bool drawn = DrawTestPattern(index);
    SetPatternClientBuffer(nullptr);
    return drawn;
}

void CZYL4Card::DrawSegmentPattern(const ZYL4StoredPattern* stored) {
    const auto paint = [stored](const PatternCanvas& canvas) { return PaintStoredPattern(canvas, *stored); };
    if (!stored || !PaintPatternFrame(paint, PatternFrame::kAccess)) return;
    if (!pattern.clientBuffer) SetUpChannelForPattern();
    if (pattern.flagB) SwapOutputAndAccessFrames(pattern.channel);
}

bool CZYL4Card::DrawBlack() {
    if (!PaintPatternFrame(PaintBlack, pattern.flagB ? PatternFrame::kAccess : PatternFrame::kOutput)) return false;
    const bool setUp = SetUpChannelForPattern();
    return pattern.flagB ? SwapOutputAndAccessFrames(pattern.channel) : setUp;
}

void CZYL4Card::DrawBorder() {
    PaintAndShowPattern([this](const PatternCanvas& canvas) {
        const bool halfSize = canvas.layout.pixelFormat == ZYL4_FBF_10BIT_YCBCR && IsFieldSet(kHalfSizeBorder);
        return halfSize ? PaintHalfSizeBorder(canvas) : PaintBorder(canvas);
    });
}

void CZYL4Card::DrawSlantRamp() {
    if (pattern.pixelFormat == ZYL4_FBF_48BIT_RGB) {
        DrawSlantRamp48BitRgb();
    } else {
        DrawSlantRampYCbCr();
    }
}

void CZYL4Card::DrawSlantRampYCbCr() { PaintAndShowPattern(PaintSlantRampYCbCr); }
void CZYL4Card::DrawSlantRamp48BitRgb() { PaintAndShowPattern(PaintSlantRamp48BitRgb); }
void CZYL4Card::DrawVerticalSweep() { PaintAndShowPattern(PaintVerticalSweep); }
void CZYL4Card::DrawZonePlate() { PaintAndShowPattern(PaintZonePlate); }

bool CZYL4Card::ShowClientFrame(ZYL4ChannelCode channel, const void* buffer, uint32_t /*ignored*/,
                                ZYL4FbfCode pixelFormat, uint32_t /*ignored*/, uint32_t /*ignored*/,
                                uint32_t /*ignored*/) {
    if (!buffer) return false;
    SetChannelMode(channel, kChannelModeDisplay);
    SetFrameBufferFormat(channel, pixelFormat);
    SetPatternPixelFormat(pixelFormat);
    SetPatternOptionFlag(true);
    SetPatternChannel(channel);
    SetChannelDrtDisplay(channel, 0);
    return DownloadClientPattern(buffer, 0);
}

bool CZYL4Card::DownloadClientPattern(const void* buffer, uint32_t byteCount) {
    // The mapping is tried first, so that the picture on air keeps its format if there is none.
    void* mapped = nullptr;
    if (!buffer || (!pattern.optionFlag && !GetFrameBufferBaseAddress(mapped))) return false;
    if (byteCount == 0) byteCount = PatternBufferBytes();

    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    GetFrameBufferGeometry(geometry, pattern.channel);
    SetUpChannelForPattern(/*allQuadrants=*/Is4KGeometry(geometry) || Is8KGeometry(geometry));

    if (pattern.optionFlag) {
        if (PatternBufferBytes() == 0 || !SendPatternFrame(buffer, byteCount, PatternFrame::kAccess)) return false;
    } else {
        mapped = MapPatternFrame(byteCount);
        if (!mapped) return false;
        std::memcpy(mapped, buffer, byteCount);
    }
    return SwapOutputAndAccessFrames(pattern.channel);
}

uint32_t CZYL4Card::PatternBufferBytes(uint32_t* pixels, uint32_t* lines, uint32_t* bytesPerLine,
                                       uint32_t* firstActiveLine) const {
    const ZYL4RasterLayout layout = ReadLayout(*this, pattern.channel);
    if (pixels) *pixels = layout.pixels;
    if (lines) *lines = layout.lines;
    if (bytesPerLine) *bytesPerLine = layout.RowBytes(0);
    if (firstActiveLine) *firstActiveLine = layout.firstActiveLine;
    return layout.PlaneBytes(0);
}

uint16_t CZYL4Card::PatternSineLevel(double phase, bool chroma) { return ::PatternSineLevel(phase, chroma); }

void CZYL4Card::PackPatternLine(const ZYL4PatternLine16& line, std::vector<uint8_t>& packed, uint32_t pixels) const {
    if (auto bytes = PackLine(line.WithPixels(pixels), ReadPacking(*this))) packed = std::move(*bytes);
}

void CZYL4Card::WorkLineWords(uint32_t& pixels, uint32_t& words) const {
    if (pattern.pixelFormat > ZYL4_FBF_INVALID) return;
    words = NominalLineWords(pattern.pixelFormat);
    pixels = words != 0 ? kNominalLinePixels : 0;
}

bool CZYL4Card::PaintPatternFrame(const PatternPainter& paint, PatternFrame target) {
    PatternCanvas canvas;
    canvas.layout = ReadLayout(*this, pattern.channel);
    if (!canvas.layout.IsValid() || !GetChannelStandard(canvas.standard, pattern.channel)) return false;
    canvas.packing = ReadPacking(*this);
    canvas.componentMask = pattern.componentMask;

    const uint32_t byteCount = canvas.layout.PlaneBytes(0);
    ZYL4HostBuffer frame;
    if (pattern.clientBuffer) {
        frame.Attach(pattern.clientBuffer, byteCount);
    } else if (pattern.optionFlag) {
        frame.AllocateOwned(byteCount);
    } else if (void* mapped = MapPatternFrame(byteCount)) {
        frame.Attach(mapped, byteCount);
    }
    canvas.frame = frame.Elements();
    if (frame.IsEmpty() || !paint(canvas)) return false;
    return !frame.OwnsMemory() || SendPatternFrame(frame.Data(), byteCount, target);
}

void CZYL4Card::PaintAndShowPattern(const PatternPainter& paint) {
    if (!PaintPatternFrame(paint, PatternFrame::kAccess)) return;
    SetUpChannelForPattern();
    SwapOutputAndAccessFrames(pattern.channel);
}

void* CZYL4Card::MapPatternFrame(uint32_t byteCount) {
    // Of a model that is not known, neither is the size of the frames.
    if (ZYL4DeviceIsKnownModel(_boardID) && byteCount > GetFrameBufferByteSize()) return nullptr;
    void* mapped = nullptr;
    return GetPciAccessFrameAddress(pattern.channel, mapped) ? mapped : nullptr;
}

bool CZYL4Card::SendPatternFrame(const void* bytes, uint32_t byteCount, PatternFrame target) {
    uint32_t frame = 0;
    const bool known = target == PatternFrame::kOutput ? GetChannelOutputFrame(pattern.channel, frame)
                                                       : GetPciAccessFrame(pattern.channel, frame);
    return known && DmaStoreFrame(frame < GetFrameBufferCount() ? frame : 0, bytes, byteCount);
}

bool CZYL4Card::SetUpChannelForPattern(bool allQuadrants) {
    SetGlobalBit27(pattern.globalBit27);
    if (allQuadrants) {
        for (const ZYL4ChannelCode channel : kQuadrantChannels) SetFrameBufferFormat(channel, pattern.pixelFormat);
    } else {
        SetFrameBufferFormat(pattern.channel, pattern.pixelFormat);
    }
    return SetChannelVerticalFlip(pattern.channel, 0);
}
