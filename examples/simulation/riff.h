// Records and RIFF chunks as strings of bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

template <class Record>
std::string BytesOf(const Record& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

// The content's size must be even.
inline std::string RiffChunk(std::string_view name, std::string_view content) {
    return std::string(name).append(BytesOf(uint32_t{content.size()})).append(content);
}
