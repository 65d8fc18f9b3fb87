// The least that a DirectShow source filter can be: one pin and one thread for each stream, and no seeking.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "application/com.h"

// A stream of samples that all have the same size and duration.
struct SourceStream {
    GUID majorType{};
    GUID subtype{};
    GUID formatType = FORMAT_None;
    std::vector<uint8_t> format;
    uint32_t sampleBytes = 0;
    uint32_t sampleCount = 0;
    double samplesPerSecond = 0;
    std::function<void(uint32_t index, std::span<uint8_t> sample)> fill;
};

ComPtr<IBaseFilter> CreatePushSource(const std::vector<SourceStream>& streams);
