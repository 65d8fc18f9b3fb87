// Everything that decides how a filter instance sets up its channel.
#pragma once

#include <cstdint>

#include "filter/format/media_format.h"
#include "filter/format/settings.h"
#include "filter/playout/properties.h"

struct PlayoutConfiguration {
    // What ReadSetting gives for a property that is not kept here.
    static constexpr int32_t kNoSetting = -1;

    QORRenSettings settings;
    QORMediaFormat mediaFormat;  // of the video pin; without a fourcc while it has none
    bool audioActive = false;
    bool captionsActive = false;

    // Neither checks the value. Flags are 0 or 1.
    int32_t ReadSetting(QORRenProp property) const;
    void WriteSetting(QORRenProp property, int32_t value);
};
