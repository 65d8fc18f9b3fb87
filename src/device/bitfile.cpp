#include "device/bitfile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace {

constexpr std::array<uint8_t, 13> kPreamble{0x00, 0x09, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0, 0, 1};
constexpr std::array<uint8_t, 6> kSyncStart{0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0x99};

// What erased flash holds, and so what stands in for bytes that are not there.
constexpr uint8_t kMissingByte = 0xFF;

// Walks the fields after the preamble. Each is a key letter and a big-endian length; 'a' to 'd' go on with a text of
// that length, 'e' with the bitstream. A step that fails leaves its reason in Error().
class FieldReader {
public:
    explicit FieldReader(std::span<const uint8_t> header) : bytes(header) {}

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
        const char found = static_cast<char>(isInside ? bytes[position] : kMissingByte);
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
    std::span<const uint8_t> bytes;
    size_t position = kPreamble.size();
    size_t keysPassed = 0;
    std::string error;
};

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

    headerBytes.assign(kHeaderBytes, kMissingByte);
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
    headerBytes.resize(kHeaderBytes, kMissingByte);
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
    if (headerBytes.size() < kPreamble.size() || !std::equal(kPreamble.begin(), kPreamble.end(), headerBytes.begin())) {
        return "ParseHeader failed, byte mismatch in first 13 bytes";
    }

    FieldReader fields(headerBytes);
    std::string designField;
    if (!fields.ReadText('a', designField)) return fields.Error();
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
