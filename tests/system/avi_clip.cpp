#include "tests/system/avi_clip.h"

#include <windows.h>
#include <vfw.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "examples/simulation/riff.h"
#include "tests/system/feeds.h"

namespace {

constexpr LONG kWidth = 720;
constexpr LONG kHeight = 576;
constexpr DWORD kPictureBytes = kWidth * kHeight * 2;
constexpr DWORD kPicturesPerSecond = 25;
constexpr DWORD kSamplesPerSecond = 48'000;
constexpr WORD kSampleBytes = 4;  // both channels
constexpr int kSamplesPerPicture = kSamplesPerSecond / kPicturesPerSecond;

std::string StreamList(const AVIStreamHeader& header, const std::string& format) {
    return RiffChunk("LIST", "strl" + RiffChunk("strh", BytesOf(header)) + RiffChunk("strf", format));
}

// The number starts every line, so that it reads the same wherever the renderer puts the lines.
std::string Picture(int number) {
    constexpr DWORD kLineBytes = kWidth * 2;
    std::string bytes(kPictureBytes, '\x80');
    for (DWORD line = 0; line < kPictureBytes; line += kLineBytes) {
        PaintPicture(number, {reinterpret_cast<uint8_t*>(&bytes[line]), sizeof(uint32_t)});
    }
    return bytes;
}

// The low half of each count on the left, the high half on the right.
std::string Sound(int first, int count) {
    std::string bytes(count * kSampleBytes, '\0');
    for (int i = 0; i < count; ++i) {
        const auto number = static_cast<uint32_t>(first + i);
        std::memcpy(&bytes[i * kSampleBytes], &number, sizeof number);
    }
    return bytes;
}

}  // namespace

std::string UyvyClip(int pictures, int samples) {
    const BITMAPINFOHEADER bitmap{sizeof bitmap, kWidth, kHeight, 1, 16, DS_FCC_UYVY, kPictureBytes, 0, 0, 0, 0};
    AVIStreamHeader video{};
    video.fccType = streamtypeVIDEO;
    video.dwScale = 1;
    video.dwRate = kPicturesPerSecond;
    video.dwLength = pictures;
    video.dwSuggestedBufferSize = kPictureBytes;
    std::string streams = StreamList(video, BytesOf(bitmap));
    const char* pictureChunk = "00db";
    const char* soundChunk = "01wb";

    // This platform's splitter ends every stream where the first one ends, so sound that is to outlast the pictures
    // has to come first.
    if (samples != 0) {
        const WAVEFORMATEX wave{
            WAVE_FORMAT_PCM, 2, kSamplesPerSecond, kSamplesPerSecond * kSampleBytes, kSampleBytes, 16, 0};
        AVIStreamHeader audio{};
        audio.fccType = streamtypeAUDIO;
        audio.dwScale = 1;
        audio.dwRate = kSamplesPerSecond;
        audio.dwLength = samples;
        audio.dwSuggestedBufferSize = kSamplesPerPicture * kSampleBytes;
        audio.dwSampleSize = kSampleBytes;
        streams = StreamList(audio, BytesOf(wave)) + streams;
        pictureChunk = "01db";
        soundChunk = "00wb";
    }

    MainAVIHeader header{};
    header.dwMicroSecPerFrame = 1'000'000 / kPicturesPerSecond;
    header.dwFlags = AVIF_HASINDEX;
    header.dwTotalFrames = pictures;
    header.dwStreams = samples != 0 ? 2 : 1;
    header.dwWidth = kWidth;
    header.dwHeight = kHeight;

    std::string movie = "movi";
    std::string index;
    const auto add = [&](const char* name, const std::string& bytes) {
        index += name + BytesOf(std::array<uint32_t, 3>{AVIIF_KEYFRAME, movie.size(), bytes.size()});
        movie += RiffChunk(name, bytes);
    };
    int sent = 0;
    const auto addSound = [&](int upTo) {
        for (int count; (count = std::min(kSamplesPerPicture, upTo - sent)) > 0; sent += count) {
            add(soundChunk, Sound(sent + 1, count));
        }
    };
    for (int picture = 0; picture < pictures; ++picture) {
        addSound(std::min(samples, (picture + 1) * kSamplesPerPicture));
        add(pictureChunk, Picture(picture));
    }
    addSound(samples);
    return RiffChunk("RIFF", "AVI " + RiffChunk("LIST", "hdrl" + RiffChunk("avih", BytesOf(header)) + streams) +
                                 RiffChunk("LIST", movie) + RiffChunk("idx1", index));
}
