// Reads CEA-608 text back out of the packets that the card's ancillary inserter is given.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Knows only what plain roll-up captions need: the basic characters, and the carriage return.
class CaptionDecoder {
public:
    void AddPackets(std::span<const uint8_t> packets);

    // A line for each row.
    std::string Text() const { return text.empty() || text.ends_with('\n') ? text : text + '\n'; }

private:
    void AddPair(uint8_t firstByte, uint8_t secondByte);

    std::string text;
};
