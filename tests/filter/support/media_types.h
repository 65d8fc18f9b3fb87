// Media types as upstream filters propose them.
#pragma once

#include <cstdint>
#include <vector>

#include "filter/com/interfaces.h"

// A media type that owns its format block. It converts to the pointer that DirectShow methods take.
struct TestMediaType {
    AM_MEDIA_TYPE* Get() const {
        record.pbFormat = format.empty() ? nullptr : format.data();
        record.cbFormat = static_cast<ULONG>(format.size());
        return &record;
    }
    operator AM_MEDIA_TYPE*() const { return Get(); }

    mutable AM_MEDIA_TYPE record{};
    mutable std::vector<uint8_t> format;
};

constexpr DWORD kProgressive = 0;
constexpr DWORD kInterlacedUpperFirst = 0x5;
constexpr DWORD kInterlacedLowerFirst = 0x1;

// In a VIDEOINFOHEADER2. RGB with a negative height has its top row first.
TestMediaType VideoType(int width, int height, REFERENCE_TIME frameDuration, DWORD interlacing = kProgressive,
                        uint32_t fourcc = DS_FCC_UYVY);
// The same picture in a VIDEOINFOHEADER, which says nothing of its scan, as an AVI file's pictures come.
TestMediaType InVideoInfoHeader(const TestMediaType& type);
inline TestMediaType Video1080i5994() { return VideoType(1920, 1080, 333667, kInterlacedUpperFirst); }
inline TestMediaType Video720p50() { return VideoType(1280, 720, 200000); }

// 16-bit PCM.
TestMediaType AudioType(WORD channels = 2, DWORD sampleRate = 48000);

TestMediaType CaptionType();
