// What the settings page says about the filter's input and output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "filter/format/media_format.h"
#include "pages/filter_link.h"

// The format on the first pin that is connected with video.
std::optional<QORMediaFormat> ConnectedVideoFormat(const FilterLink& filter);

// Such as "v210 1920x1080iT 29.97".
std::string InputText(const QORMediaFormat& media);

struct OutputStatus {
    std::string text;
    bool steady;  // false when the status is unreadable, or the card runs another format than the chosen one
};

OutputStatus ReadOutputStatus(const FilterLink& filter, uint32_t colorSpace);
