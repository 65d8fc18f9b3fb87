// A position in video as a frame count, and its SMPTE ST 12 label in a given time base.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/time/time_base.h"
#include "foundation/time/timecode_label.h"
#include "foundation/time/timecode_words.h"

// From 47.95 frames a second up, a label names a pair of frames: its frame number runs at half the rate, and the low
// bit of the count tells the two apart.
class QORTimeCode {
public:
    uint32_t FrameCount() const { return frameCount; }
    void SetFrameCount(uint32_t count) { frameCount = count; }

    // Wraps after 24 hours. All 0 for a time base of less than one frame a second.
    void SplitHmsf(uint32_t& hours, uint32_t& minutes, uint32_t& seconds, uint32_t& frames, const QORTimeBase& timeBase,
                   bool dropFrame) const;

    // A label that drop-frame counting omits loads as the next one. The count is 0 for a time base without a rate.
    void LoadHmsf(uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t frames, const QORTimeBase& timeBase,
                  bool dropFrame);

    // "01:02:03:04", or "01:02:03;04" for drop-frame.
    void FormatText(std::string& text, const QORTimeBase& timeBase, bool dropFrame) const;

    // Takes the digits and the drop-frame flag; the field bit of a high rate is ignored.
    void LoadRP188Words(const ZYL4TimecodeWords& words, const QORTimeBase& timeBase);

private:
    uint32_t frameCount = 0;
};
