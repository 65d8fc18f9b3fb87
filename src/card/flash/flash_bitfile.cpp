#include "card/flash/flash_bitfile.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "card/flash/flash_errors.h"
#include "card/flash/flash_layout.h"
#include "device/bitfile_fields.h"
#include "device/flash_codes.h"

namespace {

constexpr std::array<uint8_t, 8> kSyncWord{0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0x99, 0x55, 0x66};
constexpr size_t kSyncPositions = 1000;
constexpr size_t kPaddingBytes = 2 * kFlashPageBytes;

bool HasSyncNearStart(std::span<const uint8_t> bytes) {
    const auto end = bytes.begin() + std::min(bytes.size(), kSyncPositions - 1 + kSyncWord.size());
    return std::search(bytes.begin(), end, kSyncWord.begin(), kSyncWord.end()) != end;
}

}  // namespace

std::optional<FlashBitfileHeader> FlashBitfileHeader::Parse(std::span<const uint8_t> file) {
    FlashBitfileHeader header;
    BitfileFieldReader fields(file);
    const bool hasFields = fields.ReadPreamble() && fields.ReadText('a', header.designName) &&
                           fields.ReadText('b', header.partName) && fields.ReadText('c', header.date) &&
                           fields.ReadText('d', header.time) && fields.ReadKeyAndLength('e', header.bitstreamLength);
    if (!hasFields || header.bitstreamLength > file.size() - fields.Position()) return std::nullopt;
    if (!HasSyncNearStart(file.subspan(fields.Position() - sizeof(header.bitstreamLength)))) return std::nullopt;
    return header;
}

FlashBitfile FlashBitfile::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff fileSize = file.tellg();
    if (fileSize < 0 || !file.seekg(0)) throw kFlashErrorUnreadableFile;
    return Read(file, fileSize);
}

FlashBitfile FlashBitfile::Read(std::istream& file, uint64_t fileSize) {
    if (fileSize > kLargestFlashBytes) throw kFlashErrorFileTooLarge;

    const auto size = static_cast<uint32_t>(fileSize);
    std::vector<uint8_t> bytes(size + kPaddingBytes, kErasedFlashByte);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) throw kFlashErrorUnreadableFile;

    std::optional<FlashBitfileHeader> header = FlashBitfileHeader::Parse(std::span(bytes).first(size));
    if (!header) throw kFlashErrorBadHeader;
    return {std::move(*header), size, std::move(bytes)};
}
