#include "device/bitfile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "device/bitfile_fields.h"
#include "device/flash_codes.h"
#include "foundation/system/text.h"

namespace {

constexpr std::array<uint8_t, 6> kSyncStart{0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0x99};

bool IsIdentifierCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int32_t BytesToRead(int32_t maxBytes, uint32_t available) {
    return static_cast<int32_t>(std::clamp<int64_t>(maxBytes, 0, available));
}

}  // namespace

bool CZYL4Bitfile::OpenBitfile(const std::string& path) {
    CloseBitfile();
    file.open(path, std::ios::binary | std::ios::ate);
    if (!file) {
        lastError = "Unable to open bitfile";
        return false;
    }
    fileSize = static_cast<uint32_t>(file.tellg());

    headerBytes.assign(kHeaderBytes, kErasedFlashByte);
    ReadAt(0, headerBytes.data(), kHeaderBytes);
    int32_t tailCount = 0;
    lastError = ParseHeader(tailCount);
    if (!lastError.empty()) {
        file.close();
        return false;
    }
    bitstreamStart = kHeaderBytes - tailCount;
    state = State::Open;
    return true;
}

std::string CZYL4Bitfile::ParseHeaderBytes(const uint8_t* bytes, size_t byteCount) {
    CloseBitfile();
    headerBytes.assign(bytes, bytes + std::min(byteCount, kHeaderBytes));
    headerBytes.resize(kHeaderBytes, kErasedFlashByte);
    int32_t tailCount = 0;
    lastError = ParseHeader(tailCount);
    if (lastError.empty()) state = State::Parsed;
    return lastError;
}

void CZYL4Bitfile::CloseBitfile() { *this = CZYL4Bitfile(); }

int32_t CZYL4Bitfile::GetBitstreamByteCount() const {
    return state == State::Empty ? -1 : static_cast<int32_t>(bitstreamLength);
}

int32_t CZYL4Bitfile::FileByteCount() const { return state == State::Open ? static_cast<int32_t>(fileSize) : -1; }

bool CZYL4Bitfile::HeaderEndsWithSync() const {
    return headerBytes.size() >= kSyncStart.size() &&
           std::ranges::equal(std::span(headerBytes).last(kSyncStart.size()), kSyncStart);
}

int32_t CZYL4Bitfile::ReadBitstreamBytes(uint8_t* buffer, int32_t maxBytes) {
    if (state != State::Open) return -1;

    const int32_t wanted = BytesToRead(maxBytes, bitstreamLength);
    const int32_t count = ReadAt(bitstreamStart, buffer, wanted);
    if (count == wanted) return count;
    std::printf("Unexpected EOF at %d bytes!\n", count);
    return -1;
}

int32_t CZYL4Bitfile::ReadFileBytes(uint8_t* buffer, int32_t maxBytes) {
    if (state != State::Open) return -1;

    const int32_t wanted = BytesToRead(maxBytes, fileSize);
    const int32_t count = ReadAt(0, buffer, wanted);
    if (count == wanted) return count;
    lastError = Concat("Unexpected EOF at ", count, "bytes");
    return -1;
}

void CZYL4Bitfile::StoreDesignName(const char* text) {
    for (; text && IsIdentifierCharacter(*text); ++text) designName += *text;
}

std::string CZYL4Bitfile::ParseHeader(int32_t& tailCount) {
    tailCount = 0;
    BitfileFieldReader fields(headerBytes);
    std::string designField;
    if (!fields.ReadPreamble() || !fields.ReadText('a', designField)) return fields.Error();
    designName.clear();
    StoreDesignName(designField.c_str());

    if (fields.ReadText('b', partName) && fields.ReadText('c', date) && fields.ReadText('d', time) &&
        fields.ReadKeyAndLength('e', bitstreamLength)) {
        tailCount = static_cast<int32_t>(headerBytes.size() - fields.Position());
    }
    return fields.Error();
}

int32_t CZYL4Bitfile::ReadAt(uint32_t offset, uint8_t* buffer, int32_t count) {
    file.clear();
    file.seekg(offset);
    file.read(reinterpret_cast<char*>(buffer), count);
    return static_cast<int32_t>(file.gcount());
}
