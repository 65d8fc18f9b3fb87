// A file in the temporary folder that is deleted with its owner.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TempFile {
public:
    explicit TempFile(std::string_view contents = {});
    explicit TempFile(std::span<const uint8_t> contents);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path; }
    std::vector<uint8_t> Read() const;

private:
    std::string path;
};
