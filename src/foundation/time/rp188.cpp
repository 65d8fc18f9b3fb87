#include "foundation/time/rp188.h"

#include <array>

#include "foundation/system/bits.h"

namespace {

struct FormatRow {
    uint32_t framesPerSecond;
    uint32_t droppedPerMinute;
    ZYL4FrameRateCode rate;  // announced in the user bits
};

// By format.
constexpr std::array<FormatRow, 9> kFormats{{
    {30, 0, ZYL4_FRAMERATE_UNKNOWN},
    {24, 0, ZYL4_FRAMERATE_2400},
    {25, 0, ZYL4_FRAMERATE_2500},
    {30, 0, ZYL4_FRAMERATE_3000},
    {30, 2, ZYL4_FRAMERATE_3000},
    {48, 0, ZYL4_FRAMERATE_5000},  // 48 is announced as 50 on purpose
    {50, 0, ZYL4_FRAMERATE_5000},
    {60, 0, ZYL4_FRAMERATE_6000},
    {60, 4, ZYL4_FRAMERATE_6000},
}};

const FormatRow& RowOf(CRP188Format format) { return kFormats[format < kFormats.size() ? format : RP188_FORMAT_NONE]; }

struct FlagPlace {
    uint32_t ZYL4TimecodeWords::*word;
    unsigned bit;
};

constexpr FlagPlace kDropFrameFlag{&ZYL4TimecodeWords::low, kRP188DropFrameBit};
constexpr FlagPlace kColorFrameFlag{&ZYL4TimecodeWords::low, 11};
constexpr FlagPlace kBinaryGroupFlag1{&ZYL4TimecodeWords::high, 26};

// SMPTE ST 12 places three of the flags differently at 25 and 50 frames a second.
struct MovingFlags {
    FlagPlace field;
    FlagPlace binaryGroup0;
    FlagPlace binaryGroup2;
};

constexpr MovingFlags kFlagsAt30{
    .field = {&ZYL4TimecodeWords::low, 27},
    .binaryGroup0 = {&ZYL4TimecodeWords::high, 11},
    .binaryGroup2 = {&ZYL4TimecodeWords::high, 27},
};

constexpr MovingFlags kFlagsAt25{
    .field = {&ZYL4TimecodeWords::high, 27},
    .binaryGroup0 = {&ZYL4TimecodeWords::low, 27},
    .binaryGroup2 = {&ZYL4TimecodeWords::high, 11},
};

void SetFlag(ZYL4TimecodeWords& words, FlagPlace place, bool set) {
    words.*place.word = WithBit(words.*place.word, place.bit, set);
}

// The nominal rate as two BCD digits; 0 for a rate that has no code.
uint32_t BcdRateCode(ZYL4FrameRateCode rate) {
    switch (rate) {
        case ZYL4_FRAMERATE_6000:
        case ZYL4_FRAMERATE_5994: return 0x60;
        case ZYL4_FRAMERATE_5000: return 0x50;
        case ZYL4_FRAMERATE_4800:
        case ZYL4_FRAMERATE_4795: return 0x48;
        case ZYL4_FRAMERATE_3000:
        case ZYL4_FRAMERATE_2997: return 0x30;
        case ZYL4_FRAMERATE_2500: return 0x25;
        case ZYL4_FRAMERATE_2400:
        case ZYL4_FRAMERATE_2398: return 0x24;
        case ZYL4_FRAMERATE_1500:
        case ZYL4_FRAMERATE_1498: return 0x15;
        default: return 0;
    }
}

// The units go into binary group 3 and the tens into group 4.
void SetRateGroups(ZYL4TimecodeWords& words, ZYL4FrameRateCode rate) {
    const uint32_t code = BcdRateCode(rate);
    words.low = WithBits(words.low, 20, 23, code);
    words.low = WithBits(words.low, 28, 31, code >> 4);
}

}  // namespace

void CRP188::SetTimecodeText(std::string_view text, CRP188Format format) {
    ownFormat = FormatOrOwn(format);
    timecodeText = text;
    if (ParseText()) {
        SetTimecodeParts(label.frames, label.seconds, label.minutes, label.hours);
    } else {
        words = {0, 0, 0};
        valid = false;
    }
}

bool CRP188::ParseText() {
    const std::optional<TimecodeLabel> parsed = TimecodeLabel::FromText(timecodeText);
    label = parsed.value_or(TimecodeLabel{});
    return parsed.has_value();
}

void CRP188::SetTimecodeParts(uint32_t frames, uint32_t seconds, uint32_t minutes, uint32_t hours,
                              CRP188Format format) {
    ownFormat = FormatOrOwn(format);
    const FormatRow& row = RowOf(ownFormat);

    const uint64_t allSeconds = (uint64_t{hours} * 60 + minutes) * 60 + seconds + frames / row.framesPerSecond;
    label = {
        .hours = static_cast<uint32_t>(allSeconds / 3600 % 24),
        .minutes = static_cast<uint32_t>(allSeconds / 60 % 60),
        .seconds = static_cast<uint32_t>(allSeconds % 60),
        .frames = frames % row.framesPerSecond,
    };
    label.SkipDroppedLabels(row.droppedPerMinute);
    timecodeText = label.ToText(IsDropFrameFormat());

    BuildBcdWords();
    MarkDropFrame(IsDropFrameFormat());
    SetRateGroups(words, row.rate);
    valid = true;
}

void CRP188::BuildBcdWords() {
    const uint32_t framesPerLabel = IsHighRateFormat() ? 2 : 1;
    TimecodeLabel digits = label;
    digits.frames /= framesPerLabel;
    words = digits.ToWords();
    SetFieldId(label.frames % framesPerLabel);
}

void CRP188::MarkDropFrame(bool dropFrame) { SetFlag(words, kDropFrameFlag, dropFrame); }

void CRP188::MarkColorFrame(bool colorFrame) { SetFlag(words, kColorFrameFlag, colorFrame); }

void CRP188::SetFieldId(uint32_t fieldId) {
    const MovingFlags& flags = Is25FamilyFormat() ? kFlagsAt25 : kFlagsAt30;
    SetFlag(words, flags.field, fieldId != 0);
}

void CRP188::SetBinaryGroupFlags(bool flag0, bool flag1, bool flag2) {
    const MovingFlags& flags = Is25FamilyFormat() ? kFlagsAt25 : kFlagsAt30;
    SetFlag(words, flags.binaryGroup0, flag0);
    SetFlag(words, kBinaryGroupFlag1, flag1);
    SetFlag(words, flags.binaryGroup2, flag2);
}

bool CRP188::CopyRP188Words(ZYL4TimecodeWords& result) const {
    result = words;
    return valid;
}

uint32_t CRP188::FramesPerSecondOfFormat(CRP188Format format) const {
    return RowOf(FormatOrOwn(format)).framesPerSecond;
}

bool CRP188::IsDropFrameFormat(CRP188Format format) const { return RowOf(FormatOrOwn(format)).droppedPerMinute != 0; }

bool CRP188::Is25FamilyFormat(CRP188Format format) const { return FramesPerSecondOfFormat(format) % 25 == 0; }

bool CRP188::IsHighRateFormat(CRP188Format format) const { return FramesPerSecondOfFormat(format) > 30; }

ZYL4FrameRateCode CRP188::FrameRateCodeOfFormat(CRP188Format format) const { return RowOf(FormatOrOwn(format)).rate; }
