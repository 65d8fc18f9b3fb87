// What the flash tests share: recognisable contents, and what a call prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/device/bitfile_image.h"

using Bytes = std::vector<uint8_t>;

// No byte is 0xFF, and neither pages nor banks repeat.
inline Bytes CountingBytes(size_t count) {
    Bytes bytes(count);
    uint8_t* byte = bytes.data();
    for (size_t i = 0; i < count; ++i) byte[i] = static_cast<uint8_t>(i % 251);
    return bytes;
}

// A sound bitfile of exactly that size.
inline Bytes BitfileOfSize(size_t size, BitfileImage image = {}) {
    const Bytes filling = CountingBytes(size - image.Bytes().size());
    image.bitstream.insert(image.bitstream.end(), filling.begin(), filling.end());
    return image.Bytes();
}

template <typename Call>
std::string PrintedBy(Call call) {
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}
