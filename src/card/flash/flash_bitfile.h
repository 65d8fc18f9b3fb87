// FlashBitfile: a whole FPGA bitfile in memory, checked and ready to be written to flash.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct FlashBitfileHeader {
    // Nothing unless every field, the sync word and the whole bitstream lie within the file.
    static std::optional<FlashBitfileHeader> Parse(std::span<const uint8_t> file);

    std::string designName;
    std::string partName;
    std::string date;
    std::string time;
    uint32_t bitstreamLength = 0;
};

struct FlashBitfile {
    // These throw one of the texts of flash_errors.h.
    static FlashBitfile Load(const std::string& path);
    static FlashBitfile Read(std::istream& file, uint64_t fileSize);

    FlashBitfileHeader header;
    uint32_t size = 0;           // of the file
    std::vector<uint8_t> bytes;  // the file, then enough erased bytes for a page that starts where it ends
};
