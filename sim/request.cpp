#include "sim/request.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace sim {
namespace {

constexpr size_t kMessageTypeAt = 4;
constexpr size_t kDescriptorPointerAt = 4;
constexpr size_t kDescriptorBytesAt = 8;

void RequireWord(const Request& request, size_t offset) {
    if (offset > request.bytes.size() || request.bytes.size() - offset < sizeof(uint32_t)) {
        throw std::out_of_range(Concat("no word at ", offset, " in a request of ", request.bytes.size(), " bytes"));
    }
}

}  // namespace

uint32_t Request::U32(size_t offset) const {
    RequireWord(*this, offset);
    return LoadLittleEndian<uint32_t>(&bytes[offset]);
}

std::vector<uint32_t> Request::Words(size_t offset, size_t count) const {
    std::vector<uint32_t> words(count);
    for (size_t i = 0; i < count; ++i) words[i] = U32(offset + i * sizeof(uint32_t));
    return words;
}

void Request::SetU32(size_t offset, uint32_t value) {
    RequireWord(*this, offset);
    StoreLittleEndian<uint32_t>(&bytes[offset], value);
}

bool Request::IsMessage(std::string_view type) const {
    if (code != kMessageRequest || type.size() != 4 || bytes.size() < kMessageTypeAt + 4) return false;
    return std::equal(type.rbegin(), type.rend(), bytes.begin() + kMessageTypeAt);
}

std::span<uint8_t> Request::Buffer(size_t offset) const {
    auto* memory = reinterpret_cast<uint8_t*>(uintptr_t{U32(offset + kDescriptorPointerAt)});
    if (!memory) return {};
    return {memory, U32(offset + kDescriptorBytesAt)};
}

std::ostream& operator<<(std::ostream& out, const RegisterWrite& write) {
    return out << '{' << write.reg << ", " << Hex0x(write.value, 8) << ", " << Hex0x(write.mask, 8) << ", "
               << write.shift << '}';
}

}  // namespace sim
