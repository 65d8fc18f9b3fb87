#include "foundation/time/timecode_label.h"

#include <algorithm>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace {

// Where one of the label's four numbers stands in the text and in the words.
struct Field {
    uint32_t TimecodeLabel::*number;
    size_t textOffset;
    uint32_t ZYL4TimecodeWords::*word;
    unsigned unitsBit;  // the lowest of four
    unsigned firstTensBit;
    unsigned lastTensBit;
};

constexpr Field kFields[] = {
    {&TimecodeLabel::hours, 0, &ZYL4TimecodeWords::high, 16, 24, 25},
    {&TimecodeLabel::minutes, 3, &ZYL4TimecodeWords::high, 0, 8, 10},
    {&TimecodeLabel::seconds, 6, &ZYL4TimecodeWords::low, 16, 24, 26},
    {&TimecodeLabel::frames, 9, &ZYL4TimecodeWords::low, 0, 8, 9},
};

constexpr size_t kTextLength = 11;

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

}  // namespace

bool RP188DropFrameBit(const ZYL4TimecodeWords& words) { return Bit(words.low, kRP188DropFrameBit); }

std::optional<TimecodeLabel> TimecodeLabel::FromText(std::string_view text) {
    if (text.size() < kTextLength) return std::nullopt;
    TimecodeLabel label;
    for (const Field& field : kFields) {
        const char tens = text[field.textOffset];
        const char units = text[field.textOffset + 1];
        if (!IsDigit(tens) || !IsDigit(units)) return std::nullopt;
        label.*field.number = static_cast<uint32_t>(10 * (tens - '0') + (units - '0'));
    }
    return label;
}

std::string TimecodeLabel::ToText(bool dropFrame) const {
    return Dec(hours, 2) + ':' + Dec(minutes, 2) + ':' + Dec(seconds, 2) + (dropFrame ? ';' : ':') + Dec(frames, 2);
}

TimecodeLabel TimecodeLabel::FromWords(const ZYL4TimecodeWords& words) {
    TimecodeLabel label;
    for (const Field& field : kFields) {
        const uint32_t word = words.*field.word;
        label.*field.number =
            10 * Bits(word, field.firstTensBit, field.lastTensBit) + Bits(word, field.unitsBit, field.unitsBit + 3);
    }
    return label;
}

ZYL4TimecodeWords TimecodeLabel::ToWords() const {
    ZYL4TimecodeWords words{0, 0, 0};
    for (const Field& field : kFields) {
        uint32_t& word = words.*field.word;
        word = WithBits(word, field.firstTensBit, field.lastTensBit, this->*field.number / 10);
        word = WithBits(word, field.unitsBit, field.unitsBit + 3, this->*field.number % 10);
    }
    return words;
}

void TimecodeLabel::SkipDroppedLabels(uint32_t droppedPerMinute) {
    if (seconds == 0 && minutes % 10 != 0) frames = std::max(frames, droppedPerMinute);
}
