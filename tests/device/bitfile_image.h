// Builds the bytes of an FPGA bitfile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BitfileImage {
    std::string design = "abc_1;UserID=0XFFFFFFFF";
    std::string part = "7k325tffg900";
    std::string date = "2026/03/14";
    std::string time = "09:26:53";
    std::vector<uint8_t> bitstream = {0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0x99, 0x55, 0x66};

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes{0x00, 0x09, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x00, 0x00, 0x01};
        const auto append = [&bytes](char key, int lengthBytes, const auto* content, size_t length) {
            bytes.push_back(key);
            while (lengthBytes-- > 0) bytes.push_back(static_cast<uint8_t>(length >> (8 * lengthBytes)));
            bytes.insert(bytes.end(), content, content + length);
        };
        char key = 'a';
        for (const std::string& text : {design, part, date, time}) append(key++, 2, text.c_str(), text.size() + 1);
        append('e', 4, bitstream.data(), bitstream.size());
        return bytes;
    }
};
