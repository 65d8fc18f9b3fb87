#include "foundation/system/host_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/system/bits.h"
#include "foundation/system/memory.h"
#include "foundation/system/text.h"

namespace {

static_assert(sizeof(void*) == sizeof(uint32_t), "the address field holds the pointer in one half");

// The low half of an attached address, whose high half is the pointer.
constexpr uint32_t kAddressMarker = 0xBAADF00D;

constexpr uint32_t kMaxDumpBytes = 64;

// Borrowed memory can have any alignment, so elements are copied rather than assigned.
template <class T>
bool Fill(const ZYL4HostBuffer& buffer, T value) {
    const std::span<uint8_t> bytes = buffer.Elements();
    for (size_t i = 0; i < bytes.size() / sizeof(T); ++i) std::memcpy(&bytes[i * sizeof(T)], &value, sizeof(T));
    return buffer.Data() != nullptr;
}

bool Contains(const ZYL4HostBuffer& buffer, uint64_t offset, uint64_t count) {
    return buffer.HasContent() && offset + count <= buffer.byteCount;
}

// The bytes from that word on; none when it starts outside the block.
std::span<uint8_t> BytesFromWord(const ZYL4HostBuffer& buffer, uint32_t word) {
    const uint64_t offset = uint64_t{word} * sizeof(uint32_t);
    return Contains(buffer, offset, 1) ? buffer.Elements().subspan(static_cast<size_t>(offset)) : std::span<uint8_t>{};
}

}  // namespace

ZYL4HostBuffer::ZYL4HostBuffer(uint32_t size) {
    if (size != 0) AllocateOwned(size);
}

ZYL4HostBuffer::ZYL4HostBuffer(const void* memory, uint32_t size) { Attach(memory, size); }

ZYL4HostBuffer::ZYL4HostBuffer(const ZYL4HostBuffer& other) { *this = other; }

ZYL4HostBuffer& ZYL4HostBuffer::operator=(const ZYL4HostBuffer& other) {
    if (this == &other) return *this;

    if (other.IsEmpty()) {
        Attach(nullptr, 0);
    } else if (OwnsMemory() && byteCount == other.byteCount) {
        CopyContentFrom(other);
    } else {
        // `other` may borrow from the block that this owns, so that block goes only once the copy is made.
        ZYL4HostBuffer copy(other.byteCount);
        copy.CopyContentFrom(other);
        Swap(copy);
    }
    return *this;
}

ZYL4HostBuffer::~ZYL4HostBuffer() { ReleaseOwned(); }

bool ZYL4HostBuffer::AllocateOwned(uint32_t size, bool pageAligned) {
    if (size == 0) return Attach(nullptr, 0);

    const bool reusable = OwnsMemory() && byteCount == size && (!pageAligned || (flags & kPageAligned) != 0);
    if (!reusable) {
        Attach(nullptr, 0);
        void* block = pageAligned ? QORMemory::AllocateAligned(size, kPageBytes) : operator new[](size, std::nothrow);
        if (!block) return false;
        Attach(block, size);
        flags = kOwnsMemory | (pageAligned ? kPageAligned : 0);
    }
    return FillBytes(0);
}

bool ZYL4HostBuffer::ReleaseOwned() {
    if (!OwnsMemory()) return true;

    if ((flags & kPageAligned) != 0) {
        QORMemory::FreeAligned(Data());
    } else {
        operator delete[](Data());
    }
    address = 0;
    byteCount = 0;
    flags = 0;
    return true;
}

bool ZYL4HostBuffer::Attach(const void* memory, uint32_t size) {
    ReleaseOwned();
    address = uint64_t{reinterpret_cast<uintptr_t>(memory)} << 32 | kAddressMarker;
    byteCount = size;
    return true;
}

void ZYL4HostBuffer::Swap(ZYL4HostBuffer& other) noexcept {
    std::swap(address, other.address);
    std::swap(byteCount, other.byteCount);
    std::swap(flags, other.flags);
}

void* ZYL4HostBuffer::AddressAt(uint32_t byteOffset, bool fromEnd) const {
    if (!Contains(*this, byteOffset, 1)) return nullptr;
    return Elements().data() + (fromEnd ? byteCount - byteOffset : byteOffset);
}

bool ZYL4HostBuffer::CopyRange(const ZYL4HostBuffer& source, uint32_t sourceOffset, uint32_t destinationOffset,
                               uint32_t count) {
    if (!Contains(source, sourceOffset, count) || !Contains(*this, destinationOffset, count)) return false;
    std::memmove(Elements().data() + destinationOffset, source.Elements().data() + sourceOffset, count);
    return true;
}

bool ZYL4HostBuffer::CopyContentFrom(const ZYL4HostBuffer& other) {
    return CopyRange(other, 0, 0, std::min(byteCount, other.byteCount));
}

bool ZYL4HostBuffer::FillBytes(uint8_t value) {
    std::ranges::fill(Elements(), value);
    return Data() != nullptr;
}

bool ZYL4HostBuffer::FillU32(uint32_t value) { return Fill(*this, value); }

bool ZYL4HostBuffer::FillU64(uint64_t value) { return Fill(*this, value); }

bool ZYL4HostBuffer::ReadWords(std::vector<uint32_t>& words, uint32_t startWord, uint32_t maxWords,
                               bool byteSwap) const {
    words.clear();
    const std::span<uint8_t> bytes = BytesFromWord(*this, startWord);
    if (bytes.empty()) return false;

    const size_t available = bytes.size() / sizeof(uint32_t);
    try {
        words.resize(maxWords == 0 ? available : std::min<size_t>(available, maxWords));
    } catch (const std::exception&) {
        return false;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        const uint32_t word = LoadLittleEndian<uint32_t>(&bytes[i * sizeof(uint32_t)]);
        words[i] = byteSwap ? ByteSwap32(word) : word;
    }
    return true;
}

bool ZYL4HostBuffer::WriteWords(const std::vector<uint32_t>& words, uint32_t startWord, bool byteSwap) {
    const std::span<uint8_t> bytes = BytesFromWord(*this, startWord);
    if (bytes.empty() || words.size() > bytes.size() / sizeof(uint32_t)) return false;

    for (size_t i = 0; i < words.size(); ++i) {
        StoreLittleEndian<uint32_t>(&bytes[i * sizeof(uint32_t)], byteSwap ? ByteSwap32(words[i]) : words[i]);
    }
    return true;
}

std::string ZYL4HostBuffer::HexDumpText(uint32_t maxBytes) const {
    std::string text = Concat(Hex0x(address, 16), ":", byteCount, " bytes");
    if (maxBytes == 0 || IsEmpty()) return text;

    text += ':';
    for (const uint8_t byte : Elements().first(std::min({byteCount, maxBytes, kMaxDumpBytes}))) text += Hex(byte, 2);
    return text;
}
