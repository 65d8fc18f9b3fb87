// Builds the three words of an SMPTE RP 188 timecode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/codes/video_codes.h"
#include "foundation/time/timecode_label.h"
#include "foundation/time/timecode_words.h"

// Nominal frames per second; DF is drop-frame. Any other value counts as RP188_FORMAT_NONE, which has 30 frames.
enum CRP188Format : uint32_t {
    RP188_FORMAT_NONE = 0,
    RP188_FORMAT_24 = 1,
    RP188_FORMAT_25 = 2,
    RP188_FORMAT_30 = 3,
    RP188_FORMAT_30DF = 4,
    RP188_FORMAT_48 = 5,
    RP188_FORMAT_50 = 6,
    RP188_FORMAT_60 = 7,
    RP188_FORMAT_60DF = 8,
};

// Frame numbers count single frames at every rate, unlike those of QORTimeCode; the words of a high-rate format hold
// the pair number and a field bit. As an argument, RP188_FORMAT_NONE stands for the object's present format.
class CRP188 {
public:
    CRP188(std::string_view text, CRP188Format format) { SetTimecodeText(text, format); }

    // The text is "hh:mm:ss:ff" with any separators. One that does not read so leaves the words 0 and not valid.
    void SetTimecodeText(std::string_view text, CRP188Format format = RP188_FORMAT_NONE);

    // Carries numbers that are too large, skips dropped labels, and builds the text and the words afresh.
    void SetTimecodeParts(uint32_t frames, uint32_t seconds, uint32_t minutes, uint32_t hours,
                          CRP188Format format = RP188_FORMAT_NONE);

    // These change single bits of the words, until the time is set again.
    void MarkDropFrame(bool dropFrame);
    void MarkColorFrame(bool colorFrame);
    void SetFieldId(uint32_t fieldId);
    void SetBinaryGroupFlags(bool flag0, bool flag1, bool flag2);

    // Always copies; the answer is whether the words hold a timecode.
    bool CopyRP188Words(ZYL4TimecodeWords& result) const;

    const std::string& Text() const { return timecodeText; }

    uint32_t FramesPerSecondOfFormat(CRP188Format format = RP188_FORMAT_NONE) const;
    bool IsDropFrameFormat(CRP188Format format = RP188_FORMAT_NONE) const;
    bool Is25FamilyFormat(CRP188Format format = RP188_FORMAT_NONE) const;
    bool IsHighRateFormat(CRP188Format format = RP188_FORMAT_NONE) const;
    ZYL4FrameRateCode FrameRateCodeOfFormat(CRP188Format format = RP188_FORMAT_NONE) const;

private:
    CRP188Format FormatOrOwn(CRP188Format format) const { return format != RP188_FORMAT_NONE ? format : ownFormat; }

    // Reads the text into the label; false when it is no timecode.
    bool ParseText();
    void BuildBcdWords();

    CRP188Format ownFormat = RP188_FORMAT_NONE;
    bool valid = false;
    std::string timecodeText;
    TimecodeLabel label;
    ZYL4TimecodeWords words{0, 0, 0};
};
