/*
 * Keeps bytes in a uniquely named temporary file, using binary mode both ways so that line endings
 * are not translated.
 */
#include "tests/support/temp_file.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

TempFile::TempFile(std::string_view contents) {
    char folder[MAX_PATH];
    char name[MAX_PATH];
    // A unique number of 0 makes Windows pick an unused name and create the file.
    if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "tvx", 0, name)) {
        throw std::runtime_error("cannot create a temporary file");
    }
    path = name;
    // The unnamed stream closes at the end of this statement, flushing the contents.
    std::ofstream(path, std::ios::binary) << contents;
}

TempFile::TempFile(std::span<const uint8_t> contents)
    : TempFile(std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size())) {}

TempFile::~TempFile() { DeleteFileA(path.c_str()); }

std::vector<uint8_t> TempFile::Read() const {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
