// What the test-pattern tests share: a card with a format, and a look at the frames that it draws.
#pragma once

#include <array>
#include <cstring>

#include "tests/card/card_fixture.h"
#include "tests/support/guarded_buffer.h"

// Video formats.
inline constexpr uint32_t k1080i = 2, k720p = 4, k1080p = 8, k2Kx1080 = 13, k525 = 32, k625 = 33, k2K = 66, kUhd = 83;

using YCbCr = std::array<uint32_t, 3>;
inline constexpr YCbCr kBlackPixel{64, 512, 512};
inline constexpr YCbCr kGreyPixel{502, 512, 512};

struct Picture {
    // Lines count from the top of the frame.
    std::span<const uint8_t> Line(uint32_t line) const { return std::span(bytes).subspan(line * pitch, pitch); }
    bool SameLines(uint32_t first, uint32_t second) const { return std::ranges::equal(Line(first), Line(second)); }
    uint32_t Word(uint32_t line, uint32_t word) const {
        return LoadLittleEndian<uint32_t>(Line(line).subspan(4 * word, 4).data());
    }
    // These two read packed 10-bit YCbCr.
    uint32_t Sample(uint32_t line, uint32_t index) const { return Word(line, index / 3) >> (10 * (index % 3)) & 0x3FF; }
    YCbCr Pixel(uint32_t line, uint32_t x) const {
        return {Sample(line, 2 * x + 1), Sample(line, x / 2 * 4), Sample(line, x / 2 * 4 + 2)};
    }

    std::vector<uint8_t> bytes;
    uint32_t pitch = 0;
};

struct PatternRig : CardOnBoard {
    static constexpr uint8_t kUndrawn = 0xEE;

    // Channel 1 plays frame 1, and its access frame is 2.
    explicit PatternRig(uint32_t videoFormat, uint32_t pixelFormat = 0) {
        SelectFormat(videoFormat, pixelFormat);
        board.Poke(3, 1);
        board.Poke(2, 2);
    }

    // The pixel format becomes both the channel's and the pattern's.
    void SelectFormat(uint32_t videoFormat, uint32_t pixelFormat = 0) {
        EXPECT_TRUE(card.SetVideoFormat(Code{videoFormat}, false, false, ZYL4_CHANNEL1));
        EXPECT_TRUE(card.SetFrameBufferFormat(ZYL4_CHANNEL1, Code{pixelFormat}));
        card.SetPatternPixelFormat(Code{pixelFormat});
        board.ClearLog();
    }

    // Into a client buffer of kUndrawn that ends at a guard page.
    Picture Draw(uint16_t index) {
        Picture picture;
        GuardedBuffer buffer(card.PatternBufferBytes(nullptr, nullptr, &picture.pitch));
        std::memset(buffer.data(), kUndrawn, buffer.size());
        EXPECT_TRUE(card.DrawTestPatternWithBuffer(index, buffer.data()));
        picture.bytes.assign(buffer.begin(), buffer.end());
        return picture;
    }

    Picture CardFrame(uint32_t frame) const {
        Picture picture;
        const uint32_t byteCount = card.PatternBufferBytes(nullptr, nullptr, &picture.pitch);
        picture.bytes = board.ReadMemory(board.FrameAddress(frame), byteCount);
        return picture;
    }
};

inline bool AllAre(std::span<const uint8_t> bytes, uint8_t value) {
    return std::ranges::all_of(bytes, [value](uint8_t byte) { return byte == value; });
}
