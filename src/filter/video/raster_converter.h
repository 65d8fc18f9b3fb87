// Turns a source picture into a frame of the card's raster: centred or cropped, or at the bottom under VANC lines.
#pragma once

#include <cstdint>
#include <span>

#include "filter/format/media_format.h"
#include "filter/video/colour_fill.h"
#include "foundation/system/memory.h"

struct OutputRaster {
    int32_t width = 0;
    int32_t height = 0;
    bool bottomAlign = false;  // the rows above the picture are VANC lines
};

// The pixel format never changes. A picture that already has the frame's layout is not copied.
class RasterConverter {
public:
    // Whether Configure may be called with these. Pictures and frames must be smaller than 2 GiB.
    static bool Accepts(const QORMediaFormat& in, const OutputRaster& out);

    // `needBlackFrame` provides the frame buffer even if the pictures need no conversion.
    HRESULT Configure(const QORMediaFormat& in, const OutputRaster& out, bool needBlackFrame);

    // Forgets everything but the line shift.
    void Reset();

    // Moves the picture down one line, which swaps the fields. Never frees or moves the frame buffer.
    void SetLineShift(bool on);

    uint32_t ImageBytes() const { return source.pitch * source.lines; }

    // The frame buffer, which is black until a picture is converted; empty when there is none.
    std::span<uint8_t> BlackFrame() const { return convBuffer.Bytes(); }

    // The frame for a picture of ImageBytes(): a part of the picture itself, or the frame buffer.
    std::span<uint8_t> Convert(uint8_t* picture);

    // Paints the mark of a repeated picture into the frame that Convert has just returned.
    void MarkAsRepeated(std::span<uint8_t> frame);

private:
    struct Layout {
        uint32_t width = 0;
        uint32_t lines = 0;
        uint32_t pitch = 0;
    };

    // Where the copied part begins along one axis; at most one of the two is not 0.
    struct Offsets {
        uint32_t source = 0;
        uint32_t target = 0;
    };

    bool NeedsConversion() const;
    HRESULT AllocateFrameBuffer();
    Offsets ColumnOffsets() const;
    Offsets RowOffsets() const;
    void RestoreBlackRows(uint32_t pictureTop);
    void CopyPicture(const uint8_t* picture);

    const PixelFormat* pixels = nullptr;
    Layout source;
    Layout target;
    bool bottomUp = false;
    bool bottomAlign = false;
    bool lineShift = false;
    VirtualMemory convBuffer;
    bool convBufferMarked = false;
    CColourRowCache blackRow;
    CColourRowCache markRow;
};
