// The fields that an FPGA bitfile starts with.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "device/flash_codes.h"
#include "foundation/system/bits.h"
#include "foundation/system/text.h"

// Walks the preamble and the fields after it. Each is a key letter and a big-endian length; 'a' to 'd' go on with a
// text of that length, 'e' with the bitstream. A step that fails leaves its reason in Error().
class BitfileFieldReader {
public:
    explicit BitfileFieldReader(std::span<const uint8_t> header) : bytes(header) {}

    bool ReadPreamble() {
        if (bytes.size() < kPreamble.size() || !std::ranges::equal(bytes.first(kPreamble.size()), kPreamble)) {
            error = "ParseHeader failed, byte mismatch in first 13 bytes";
            return false;
        }
        position = kPreamble.size();
        return true;
    }

    bool ReadText(char key, std::string& text) {
        uint16_t length = 0;
        if (!ReadKeyAndLength(key, length)) return false;

        const auto field = bytes.subspan(position, std::min<size_t>(length, bytes.size() - position));
        text.assign(field.begin(), std::ranges::find(field, 0));
        position += length;
        return true;
    }

    template <class Length>
    bool ReadKeyAndLength(char key, Length& length) {
        const bool isInside = position + 1 + sizeof(Length) <= bytes.size();
        const char found = static_cast<char>(isInside ? bytes[position] : kErasedFlashByte);
        if (found != key) {
            // The offset in this text leaves out the key letters passed so far.
            error = Concat("ParseHeader failed at or near byte offset ", position - keysPassed, ", expected '", key,
                           "', instead got '", found, "'");
            return false;
        }
        length = LoadBigEndian<Length>(&bytes[position + 1]);
        position += 1 + sizeof(Length);
        ++keysPassed;
        return true;
    }

    size_t Position() const { return position; }
    const std::string& Error() const { return error; }

private:
    static constexpr std::array<uint8_t, 13> kPreamble{0x00, 0x09, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F,
                                                       0xF0, 0x0F, 0xF0, 0x00, 0x00, 0x01};

    std::span<const uint8_t> bytes;
    size_t position = 0;
    size_t keysPassed = 0;
    std::string error;
};
