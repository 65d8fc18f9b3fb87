// Usage: make_clip FILE [FRAMES]
//
// Writes one second of the test signal, in 720p50 with tone, as an uncompressed AVI file for the demo to play; or only
// its first pictures, with the tone packets that they reach into.
#include "source/test_signal.h"

#include <dvdmedia.h>
#include <vfw.h>

#include <algorithm>
#include <array>
#include <cwchar>

#include "simulation/media_files.h"
#include "simulation/riff.h"

namespace {

constexpr Raster kRaster{1280, 720, 50};
constexpr uint32_t kSeconds = 1;

// The file counts a stream in units: pictures, or one value for each audio channel.
std::string StreamList(FOURCC type, const SourceStream& stream, uint32_t unitBytes, const std::string& format) {
    const uint32_t unitsInSample = stream.sampleBytes / unitBytes;
    AVIStreamHeader header{};
    header.fccType = type;
    header.dwScale = 1;
    header.dwRate = static_cast<DWORD>(stream.samplesPerSecond * unitsInSample);
    header.dwLength = stream.sampleCount * unitsInSample;
    header.dwSuggestedBufferSize = stream.sampleBytes;
    header.dwSampleSize = type == streamtypeAUDIO ? unitBytes : 0;
    return RiffChunk("LIST", "strl" + RiffChunk("strh", BytesOf(header)) + RiffChunk("strf", format));
}

std::string HeaderList(const SourceStream& pictures, const SourceStream& tone) {
    const auto& bitmap = reinterpret_cast<const VIDEOINFOHEADER2*>(pictures.format.data())->bmiHeader;
    const auto& wave = *reinterpret_cast<const WAVEFORMATEX*>(tone.format.data());
    MainAVIHeader header{};
    header.dwMicroSecPerFrame = static_cast<DWORD>(1e6 / pictures.samplesPerSecond);
    header.dwFlags = AVIF_HASINDEX;
    header.dwTotalFrames = pictures.sampleCount;
    header.dwStreams = 2;
    header.dwWidth = bitmap.biWidth;
    header.dwHeight = bitmap.biHeight;
    return RiffChunk("LIST", "hdrl" + RiffChunk("avih", BytesOf(header)) +
                                 StreamList(streamtypeVIDEO, pictures, pictures.sampleBytes, BytesOf(bitmap)) +
                                 StreamList(streamtypeAUDIO, tone, wave.nBlockAlign, BytesOf(wave)));
}

std::string Clip(const SourceStream& pictures, const SourceStream& tone) {
    std::string movie = "movi";
    std::string index;
    const auto add = [&](const std::string& name, const SourceStream& stream, uint32_t sample) {
        std::string bytes(stream.sampleBytes, '\0');
        stream.fill(sample, {reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
        index += name + BytesOf(std::array<uint32_t, 3>{AVIIF_KEYFRAME, movie.size(), bytes.size()});
        movie += RiffChunk(name, bytes);
    };
    for (uint32_t frame = 0, packet = 0; frame < pictures.sampleCount; ++frame) {
        add("00db", pictures, frame);
        while (packet < (frame + 1) * tone.sampleCount / pictures.sampleCount) add("01wb", tone, packet++);
    }
    return RiffChunk("RIFF", "AVI " + HeaderList(pictures, tone) + RiffChunk("LIST", movie) + RiffChunk("idx1", index));
}

// The tone comes in packets of two pictures' length, so a clip cut after an odd picture has sound to spare.
void CutClip(SourceStream& pictures, SourceStream& tone, uint32_t frames) {
    const uint32_t whole = pictures.sampleCount;
    pictures.sampleCount = std::min(frames, whole);
    tone.sampleCount = (pictures.sampleCount * tone.sampleCount + whole - 1) / whole;
}

}  // namespace

int wmain(int argumentCount, wchar_t** arguments) try {
    if (argumentCount != 2 && argumentCount != 3) throw std::runtime_error("usage: make_clip FILE [FRAMES]");
    SourceStream pictures = TestPictures(kRaster, kSeconds);
    SourceStream tone = TestTone(kSeconds);
    if (argumentCount == 3) {
        wchar_t* end = nullptr;
        const unsigned long frames = std::wcstoul(arguments[2], &end, 10);
        if (*end != L'\0' || frames == 0) throw std::runtime_error("FRAMES is a number of pictures, at least 1");
        CutClip(pictures, tone, frames);
    }
    WriteFileBytes(arguments[1], Clip(pictures, tone));
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "make_clip: %s\n", error.what());
    return 1;
}
