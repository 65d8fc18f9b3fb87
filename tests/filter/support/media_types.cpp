#include "tests/filter/support/media_types.h"

#include <dvdmedia.h>

#include <cstdlib>

namespace {

template <class Format>
TestMediaType TypeWithFormat(const GUID& major, const GUID& subtype, const GUID& formatType, const Format& format,
                             ULONG sampleSize) {
    TestMediaType type;
    type.record.majortype = major;
    type.record.subtype = subtype;
    type.record.formattype = formatType;
    type.record.bFixedSizeSamples = TRUE;
    type.record.lSampleSize = sampleSize;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&format);
    type.format.assign(bytes, bytes + sizeof format);
    return type;
}

int RowBytes(uint32_t fourcc, int width) {
    switch (fourcc) {
        case DS_FCC_V210: return (width + 47) / 48 * 128;
        case DS_FCC_ARGB:
        case DS_FCC_AB10: return 4 * width;
        case DS_FCC_BR16: return 6 * width;
        default: return 2 * width;
    }
}

}  // namespace

TestMediaType VideoType(int width, int height, REFERENCE_TIME frameDuration, DWORD interlacing, uint32_t fourcc) {
    VIDEOINFOHEADER2 header{};
    header.AvgTimePerFrame = frameDuration;
    header.dwInterlaceFlags = interlacing;
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = static_cast<WORD>(8 * RowBytes(fourcc, 48) / 48);
    header.bmiHeader.biCompression = fourcc;
    header.bmiHeader.biSizeImage = static_cast<DWORD>(RowBytes(fourcc, width) * std::abs(height));
    GUID subtype = MEDIASUBTYPE_UYVY;
    subtype.Data1 = fourcc;
    return TypeWithFormat(MEDIATYPE_Video, subtype, FORMAT_VideoInfo2, header, header.bmiHeader.biSizeImage);
}

TestMediaType InVideoInfoHeader(const TestMediaType& type) {
    const auto& given = *reinterpret_cast<const VIDEOINFOHEADER2*>(type.format.data());
    const VIDEOINFOHEADER header{given.rcSource,       given.rcTarget,        given.dwBitRate,
                                 given.dwBitErrorRate, given.AvgTimePerFrame, given.bmiHeader};
    return TypeWithFormat(type.record.majortype, type.record.subtype, FORMAT_VideoInfo, header,
                          type.record.lSampleSize);
}

TestMediaType AudioType(WORD channels, DWORD sampleRate) {
    const auto frameBytes = static_cast<WORD>(2 * channels);
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, channels, sampleRate, sampleRate * frameBytes, frameBytes, 16, 0};
    return TypeWithFormat(MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, format, frameBytes);
}

TestMediaType CaptionType() {
    TestMediaType type;
    type.record.majortype = MEDIATYPE_AUXLine21Data;
    type.record.subtype = MEDIASUBTYPE_Line21_BytePair;
    return type;
}
