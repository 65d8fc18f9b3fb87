// The examples' push source, which cannot seek, sending one stream of numbered pictures.
#pragma once

#include <windows.h>
#include <strmif.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct PushedPictures {
    GUID subtype{};
    std::vector<uint8_t> format;  // a VIDEOINFOHEADER2
    uint32_t pictureBytes = 0;
    double framesPerSecond = 25;
    uint32_t count = 0;
    // Picture n of each run; every Pause from stopped starts again at 0.
    std::function<void(uint32_t number, std::span<uint8_t> picture)> paint;
};

// The caller owns the one reference.
IBaseFilter* CreatePushSourceOf(const PushedPictures& pictures);
