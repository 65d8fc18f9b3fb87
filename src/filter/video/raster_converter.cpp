#include "filter/video/raster_converter.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t kRepeatMarkColour = 0xF00000;

// A 480-line picture starts below the rows of a 486-line frame that carry line 21 of each field.
constexpr uint32_t kSDWidth = 720;
constexpr uint32_t kSD525Lines = 486;
constexpr uint32_t kSD525PictureLines = 480;

uint32_t SourcePitch(const QORMediaFormat& in) { return std::max(in.rowStride, in.RowBytes()); }

uint32_t LinesOf(const OutputRaster& out) { return static_cast<uint32_t>(std::abs(int64_t{out.height})); }

bool WidthsAgree(const QORMediaFormat& in, uint32_t outWidth) {
    const bool paddedRaster = in.fourcc == DS_FCC_V210 && (in.width == 1280 || in.width == 2048 || in.width == 4096);
    return in.width == outWidth || (paddedRaster && in.AlignedWidth() == outWidth);
}

// Half of the spare rows, kept even so that the fields do not change places.
uint32_t CentringRows(uint32_t spareRows) { return spareRows / 4 * 2; }

// A memcpy whose stores bypass the caches: the frame is read next by the card, not by the processor, and such a store
// need not fetch the line that it overwrites. The caller fences.
void StreamBytes(uint8_t* to, const uint8_t* from, size_t bytes) {
    constexpr size_t kVector = sizeof(__m128i);
    constexpr size_t kStep = 4 * kVector;
    const size_t head = std::min(bytes, (kVector - reinterpret_cast<uintptr_t>(to) % kVector) % kVector);
    std::memcpy(to, from, head);
    size_t done = head;
    for (; bytes - done >= kStep; done += kStep) {
        const auto* in = reinterpret_cast<const __m128i*>(from + done);
        auto* out = reinterpret_cast<__m128i*>(to + done);
        const __m128i first = _mm_loadu_si128(in);
        const __m128i second = _mm_loadu_si128(in + 1);
        const __m128i third = _mm_loadu_si128(in + 2);
        const __m128i fourth = _mm_loadu_si128(in + 3);
        _mm_stream_si128(out, first);
        _mm_stream_si128(out + 1, second);
        _mm_stream_si128(out + 2, third);
        _mm_stream_si128(out + 3, fourth);
    }
    std::memcpy(to + done, from + done, bytes - done);
}

}  // namespace

bool RasterConverter::Accepts(const QORMediaFormat& in, const OutputRaster& out) {
    if (!FindPixelFormat(in.fourcc) || in.width == 0 || in.height == 0 || out.width <= 0 || out.height == 0) {
        return false;
    }
    if (uint64_t{SourcePitch(in)} * in.Lines() > INT32_MAX ||
        uint64_t{RowBytesOfFourcc(in.fourcc, out.width)} * LinesOf(out) > INT32_MAX) {
        return false;
    }
    return !out.bottomAlign || (WidthsAgree(in, out.width) && in.height > 0 && out.height > 0);
}

HRESULT RasterConverter::Configure(const QORMediaFormat& in, const OutputRaster& out, bool needBlackFrame) {
    Reset();
    pixels = FindPixelFormat(in.fourcc);
    source = {in.AlignedWidth(), in.Lines(), SourcePitch(in)};
    target = {static_cast<uint32_t>(out.width), LinesOf(out), RowBytesOfFourcc(in.fourcc, out.width)};
    bottomUp = in.fourcc == DS_FCC_ARGB && in.height > 0;
    bottomAlign = out.bottomAlign;
    return needBlackFrame || NeedsConversion() ? AllocateFrameBuffer() : S_OK;
}

void RasterConverter::Reset() {
    RasterConverter fresh;
    fresh.lineShift = lineShift;
    *this = std::move(fresh);
}

void RasterConverter::SetLineShift(bool on) {
    lineShift = on;
    // Without memory the pictures go out unshifted.
    if (on && pixels && !convBuffer) AllocateFrameBuffer();
}

std::span<uint8_t> RasterConverter::Convert(uint8_t* picture) {
    if (NeedsConversion() && convBuffer) {
        CopyPicture(picture);
        return convBuffer.Bytes();
    }
    return {picture + (source.lines - target.lines) * source.pitch, target.lines * target.pitch};
}

void RasterConverter::MarkAsRepeated(std::span<uint8_t> frame) {
    const auto width = static_cast<int32_t>(target.width);
    const auto height = static_cast<int32_t>(target.lines);
    const RECT area{width / 8, height / 8, 3 * width / 8, 3 * height / 8};
    FillColourRect(frame.data(), pixels->fourcc, width, height, kRepeatMarkColour, target.pitch, area, markRow);
    if (frame.data() == convBuffer.Data()) convBufferMarked = true;
}

// A picture that is only too tall for a frame with VANC lines needs none: its top rows are left out.
bool RasterConverter::NeedsConversion() const {
    const bool linesDiffer = bottomAlign ? source.lines < target.lines : source.lines != target.lines;
    return lineShift || bottomUp || linesDiffer || source.width != target.width || source.pitch != target.pitch;
}

HRESULT RasterConverter::AllocateFrameBuffer() {
    VirtualMemory frame(target.lines * target.pitch);
    if (!frame) return E_OUTOFMEMORY;
    const HRESULT result =
        FillColourRows(frame.Data(), pixels->fourcc, target.width, target.lines, kColourBlack, target.pitch, blackRow);
    if (SUCCEEDED(result)) convBuffer = std::move(frame);
    return result;
}

RasterConverter::Offsets RasterConverter::ColumnOffsets() const {
    const auto centringBytes = [this](uint32_t sparePixels) {
        return sparePixels / (2 * pixels->groupPixels) * pixels->groupBytes;
    };
    if (bottomAlign) return {};
    if (source.width > target.width) return {.source = centringBytes(source.width - target.width)};
    return {.target = centringBytes(target.width - source.width)};
}

RasterConverter::Offsets RasterConverter::RowOffsets() const {
    if (source.lines > target.lines) {
        const uint32_t spare = source.lines - target.lines;
        return {.source = bottomAlign ? spare : CentringRows(spare)};
    }
    if (bottomAlign) return {.target = target.lines - source.lines};
    if (target.width == kSDWidth && target.lines == kSD525Lines && source.lines <= kSD525PictureLines) {
        return {.target = kSD525Lines - kSD525PictureLines + CentringRows(kSD525PictureLines - source.lines)};
    }
    return {.target = CentringRows(target.lines - source.lines)};
}

// The repeat mark is painted into the frame after its conversion, also where no picture covers it.
void RasterConverter::RestoreBlackRows(uint32_t pictureTop) {
    const uint32_t vancRows = bottomAlign ? pictureTop : 0;
    const uint32_t rows = std::exchange(convBufferMarked, false) ? target.lines : vancRows;
    CopyPatternRows(blackRow.Row(), convBuffer.Data(), target.pitch, rows);
}

void RasterConverter::CopyPicture(const uint8_t* picture) {
    const Offsets column = ColumnOffsets();
    const Offsets row = RowOffsets();
    const uint32_t rows = std::min(source.lines, target.lines);
    const uint32_t rowBytes =
        std::min(RowBytesOfFourcc(pixels->fourcc, source.width) - column.source, target.pitch - column.target);
    RestoreBlackRows(row.target);

    uint8_t* corner = convBuffer.Data() + row.target * target.pitch + column.target;
    // In the order of the picture's rows, since memory is read fastest forwards.
    for (uint32_t step = 0; step < rows; ++step) {
        const uint32_t to = bottomUp ? rows - 1 - step : step;
        uint32_t from = row.source + to;
        // The row that the shift uncovers repeats the nearest row of its own field.
        if (lineShift) from = to == 0 ? std::min(from + 1, source.lines - 1) : from - 1;
        if (bottomUp) from = source.lines - 1 - from;
        StreamBytes(corner + to * target.pitch, picture + from * source.pitch + column.source, rowBytes);
    }
    _mm_sfence();
}
