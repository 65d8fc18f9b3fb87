/*
 * Builds a complete AVI file in memory as a string. The stream headers are made first, because the
 * presence of sound decides which stream is number 0 and so which names the data chunks carry. The
 * movie list and its index then grow side by side, one index entry for each chunk, and all parts
 * are wrapped in the RIFF form at the end.
 */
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

constexpr DWORD kSamplesPerSecond = 48'000;
constexpr WORD kSampleBytes = 4;  // both channels

std::string StreamList(const AVIStreamHeader& header, const std::string& format) {
    return RiffChunk("LIST", "strl" + RiffChunk("strh", BytesOf(header)) + RiffChunk("strf", format));
}

// The number starts every line, so that it reads the same wherever the renderer puts the lines.
std::string Picture(int number, const ClipShape& shape) {
    const size_t lineBytes = static_cast<size_t>(shape.width) * 2;
    // In UYVY 0x80 is neutral chroma and medium luma, so what PaintPicture leaves alone is plain
    // grey.
    std::string bytes(lineBytes * shape.height, '\x80');
    for (size_t line = 0; line < bytes.size(); line += lineBytes) {
        PaintPicture(number, {reinterpret_cast<uint8_t*>(&bytes[line]), sizeof(uint32_t)});
    }
    return bytes;
}

// The low half of each count on the left, the high half on the right.
std::string Sound(int first, int count) {
    std::string bytes(count * kSampleBytes, '\0');
    for (int i = 0; i < count; ++i) {
        const auto number = static_cast<uint32_t>(first + i);
        // Little-endian order puts the low 16 bits first, in the left channel: 70000 is stored as
        // 4464 left and 1 right.
        std::memcpy(&bytes[i * kSampleBytes], &number, sizeof number);
    }
    return bytes;
}

}  // namespace

std::string UyvyClip(int pictures, int samples) { return UyvyClip(pictures, samples, {}); }

std::string UyvyClip(int pictures, int samples, const ClipShape& shape) {
    const LONG width = shape.width;
    const LONG height = shape.height;
    const auto pictureBytes = static_cast<DWORD>(width * height * 2);
    // The sound up to the end of picture n, counted from 0.
    const auto soundUpTo = [&](int picture) {
        // The product needs 64 bits: with `per` at 1001 an int would overflow at the 45th picture.
        // Counting from the clip's start keeps rounding errors from adding up: at 30000/1001 the
        // ends are 1601, 3203 and 4804.
        return static_cast<int>(int64_t{picture + 1} * kSamplesPerSecond * shape.per / shape.rate);
    };
    // Rounded up, 1602 at 30000/1001, so that the sound of one picture fits in one chunk.
    const int mostPerChunk = static_cast<int>((int64_t{kSamplesPerSecond} * shape.per + shape.rate - 1) / shape.rate);
    const BITMAPINFOHEADER bitmap{sizeof bitmap, width, height, 1, 16, DS_FCC_UYVY, pictureBytes, 0, 0, 0, 0};
    AVIStreamHeader video{};
    video.fccType = streamtypeVIDEO;
    video.dwScale = static_cast<DWORD>(shape.per);
    video.dwRate = static_cast<DWORD>(shape.rate);
    video.dwLength = pictures;
    video.dwSuggestedBufferSize = pictureBytes;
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
        audio.dwSuggestedBufferSize = static_cast<DWORD>(mostPerChunk) * kSampleBytes;
        audio.dwSampleSize = kSampleBytes;
        streams = StreamList(audio, BytesOf(wave)) + streams;
        // The digits in a chunk's name are its stream's number, so they change with the order of
        // the headers.
        pictureChunk = "01db";
        soundChunk = "00wb";
    }

    MainAVIHeader header{};
    header.dwMicroSecPerFrame = static_cast<DWORD>(int64_t{1'000'000} * shape.per / shape.rate);
    header.dwFlags = AVIF_HASINDEX;
    header.dwTotalFrames = pictures;
    header.dwStreams = samples != 0 ? 2 : 1;
    header.dwWidth = width;
    header.dwHeight = height;

    std::string movie = "movi";
    std::string index;
    const auto add = [&](const char* name, const std::string& bytes) {
        // The offset is taken before the chunk is appended and counts from the "movi" tag, so the
        // first entry says 4. The length leaves out the chunk's own header.
        index += name + BytesOf(std::array<uint32_t, 3>{AVIIF_KEYFRAME, movie.size(), bytes.size()});
        movie += RiffChunk(name, bytes);
    };
    int sent = 0;
    const auto addSound = [&](int upTo) {
        // Nothing is added once `upTo` has been reached, so a clip without sound gets no sound
        // chunks.
        for (int count; (count = std::min(mostPerChunk, upTo - sent)) > 0; sent += count) {
            add(soundChunk, Sound(sent + 1, count));
        }
    };
    for (int picture = 0; picture < pictures; ++picture) {
        addSound(std::min(samples, soundUpTo(picture)));
        add(pictureChunk, Picture(shape.firstPicture + picture, shape));
    }
    // With 10 pictures at 25 a second and 22080 samples, 19200 are sent by now, and the rest
    // follows as chunks of 1920 and 960.
    addSound(samples);
    return RiffChunk("RIFF", "AVI " + RiffChunk("LIST", "hdrl" + RiffChunk("avih", BytesOf(header)) + streams) +
                                 RiffChunk("LIST", movie) + RiffChunk("idx1", index));
}
