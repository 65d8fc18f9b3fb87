// Writes caption packets and waveforms into the lines of a v210, UYVY or YUY2 frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "filter/captions/caption_packets.h"
#include "foundation/codes/video_codes.h"

constexpr bool CanCarryCaptions(ZYL4FbfCode pixelFormat) {
    return pixelFormat == ZYL4_FBF_10BIT_YCBCR || pixelFormat == ZYL4_FBF_8BIT_YCBCR ||
           pixelFormat == ZYL4_FBF_8BIT_YCBCR_YUY2;
}

// `line` runs from where the packet starts to the end of the frame. SD packets take all samples, HD packets the luma
// samples only. Answers the bytes covered, or 0 with nothing written when the packet or the format does not suit.
size_t PackVancPacket(const CaptionPacket& packet, ZYL4FbfCode pixelFormat, bool allSamples, std::span<uint8_t> line);
size_t PackVanc608(const CaptionPacket& packet, ZYL4FbfCode pixelFormat, bool allSamples, std::span<uint8_t> line);

// False, with nothing written, when the packet is no waveform or does not fit.
bool WriteWaveformLine(const CaptionPacket& waveform, ZYL4FbfCode pixelFormat, std::span<uint8_t> line, uint8_t chroma);

// Puts back, at the end of its scope, what captions have overwritten in a frame. A picture that is shown twice would
// otherwise send its captions twice.
class CaptionLineBackup {
public:
    // A packet line and a waveform line for each field, each running to the end of the frame; or empty.
    using Lines = std::array<std::span<uint8_t>, 4>;

    explicit CaptionLineBackup(const Lines& frameLines);
    CaptionLineBackup(const CaptionLineBackup&) = delete;
    CaptionLineBackup& operator=(const CaptionLineBackup&) = delete;
    ~CaptionLineBackup();

private:
    static constexpr size_t kMostBytesWritten = 1920;  // by a waveform in v210

    Lines lines;
    std::array<std::array<uint8_t, kMostBytesWritten>, std::tuple_size_v<Lines>> saved;
};
