/*
 * Checks a buffer that either owns its memory or only points to someone else's, and whose own
 * bytes form a fixed layout shared with the driver. RawWords looks at that layout, ContentOf at
 * the memory behind it, and Counting supplies recognisable content. The tests cover ownership and
 * copying first, then access by offset, where requests outside the block must fail without
 * changing it.
 */
#include "foundation/system/host_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "foundation/system/text.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/row_trace.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint32_t>;

// The object is six 32-bit words: a tag, the address, the size, the flags and two zeros. The
// address has one word, so this relies on 32-bit pointers.
Words RawWords(const ZYL4HostBuffer& buffer) {
    Words words(6);
    std::memcpy(words.data(), &buffer, sizeof(buffer));
    return words;
}

Bytes ContentOf(const ZYL4HostBuffer& buffer) { return {buffer.Elements().begin(), buffer.Elements().end()}; }

// The byte at offset n holds n + 1, so a copied byte tells where it came from.
ZYL4HostBuffer Counting(uint32_t size) {
    ZYL4HostBuffer buffer(size);
    std::iota(buffer.Elements().begin(), buffer.Elements().end(), 1);
    return buffer;
}

TEST(HostBuffer, DescribesMemoryAsTheDriverExpects) {
    uint8_t memory[16] = {};
    ZYL4HostBuffer borrowed(memory, 16);
    const Words expected{0xBAADF00D, reinterpret_cast<uintptr_t>(memory), 16, 0, 0, 0};
    EXPECT_EQ(RawWords(borrowed), expected);
    // Releasing succeeds on borrowed memory but changes nothing, since there is nothing to free.
    EXPECT_TRUE(borrowed.ReleaseOwned());
    EXPECT_EQ(RawWords(borrowed), expected);

    EXPECT_EQ(RawWords(ZYL4HostBuffer(0)), Words(6));
    EXPECT_TRUE(ZYL4HostBuffer(nullptr, 16).IsEmpty());
    EXPECT_TRUE(ZYL4HostBuffer(memory, 0).IsEmpty());

    ZYL4HostBuffer owned(16);
    EXPECT_EQ(RawWords(owned), (Words{0xBAADF00D, reinterpret_cast<uintptr_t>(owned.Data()), 16, 1, 0, 0}));
    owned.ReleaseOwned();
    EXPECT_EQ(RawWords(owned), Words(6));
}

TEST(HostBuffer, ReusesABlockOnlyIfItMeetsTheRequest) {
    ZYL4HostBuffer buffer = Counting(100);
    const void* first = buffer.Data();
    ASSERT_TRUE(buffer.AllocateOwned(100));
    EXPECT_EQ(buffer.Data(), first);
    // The block is kept but its content is cleared to zero.
    EXPECT_EQ(ContentOf(buffer), Bytes(100));

    ASSERT_TRUE(buffer.AllocateOwned(100, true));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Data()) % 4096, 0u);
    // Flag 1 marks owned memory and flag 2 page alignment.
    EXPECT_EQ(buffer.flags, 3u);

    for (const bool pageAligned : {false, true}) {
        ROW_TRACE(pageAligned);
        ASSERT_TRUE(buffer.AllocateOwned(8));
        // Too large for a 32-bit process. The failed request also gives up the 8 bytes held
        // before.
        EXPECT_FALSE(buffer.AllocateOwned(0xF0000000, pageAligned));
        EXPECT_TRUE(buffer.IsEmpty());
        EXPECT_EQ(buffer.flags, 0u);
    }
}

TEST(HostBuffer, CopiesAreDeepAndKeepTheBytes) {
    ZYL4HostBuffer buffer = Counting(4);
    const ZYL4HostBuffer view(buffer.Data(), 4);
    const auto copies = {ZYL4HostBuffer(buffer), ZYL4HostBuffer(view)};
    for (const ZYL4HostBuffer& copy : copies) {
        ROW_TRACE_AT(copies, copy);
        EXPECT_NE(copy.Data(), buffer.Data());
        EXPECT_TRUE(copy.OwnsMemory());
        EXPECT_EQ(ContentOf(copy), (Bytes{1, 2, 3, 4}));
    }

    // The view points into the buffer's own block, so the bytes must be copied before that block
    // is freed. The next assignment does the same with a part of it.
    buffer = view;
    EXPECT_EQ(ContentOf(buffer), (Bytes{1, 2, 3, 4}));
    buffer = ZYL4HostBuffer(buffer.AddressAt(1), 2);
    EXPECT_EQ(ContentOf(buffer), (Bytes{2, 3}));
    buffer = ZYL4HostBuffer();
    EXPECT_EQ(RawWords(buffer), (Words{0xBAADF00D, 0, 0, 0, 0, 0}));
}

// Counting from the end, 0 gives the address just past the block, which is a limit and not a byte
// to read. Distance 16 would be the first byte but is refused.
TEST(HostBuffer, AddressesStayInsideExceptZeroFromTheEnd) {
    uint8_t memory[16] = {};
    const ZYL4HostBuffer buffer(memory, 16);
    EXPECT_EQ(buffer.AddressAt(15), memory + 15);
    EXPECT_EQ(buffer.AddressAt(16), nullptr);
    EXPECT_EQ(buffer.AddressAt(0, true), memory + 16);
    EXPECT_EQ(buffer.AddressAt(15, true), memory + 1);
    EXPECT_EQ(buffer.AddressAt(16, true), nullptr);
}

// The offsets are source first, then destination. With 0xFFFFFFFF, offset plus count wraps to 1
// and would seem to fit.
TEST(HostBuffer, CopiesOnlyRangesThatFitBothBlocks) {
    const ZYL4HostBuffer source = Counting(6);
    ZYL4HostBuffer destination(4);
    EXPECT_FALSE(destination.CopyRange(source, 4, 0, 3));
    EXPECT_FALSE(destination.CopyRange(source, 0, 2, 3));
    EXPECT_FALSE(destination.CopyRange(source, 0xFFFFFFFF, 0, 2));
    EXPECT_FALSE(destination.CopyRange(source, 0, 0xFFFFFFFF, 2));
    EXPECT_FALSE(destination.CopyContentFrom(ZYL4HostBuffer()));
    EXPECT_EQ(ContentOf(destination), Bytes(4));

    EXPECT_TRUE(destination.CopyRange(source, 3, 1, 3));
    EXPECT_EQ(ContentOf(destination), (Bytes{0, 4, 5, 6}));
    // Copies as much as fits, here 4 of the 6 bytes.
    EXPECT_TRUE(destination.CopyContentFrom(source));
    EXPECT_EQ(ContentOf(destination), (Bytes{1, 2, 3, 4}));
}

// Eleven bytes hold two 32-bit elements or one 64-bit element, so the last three keep their 9. A
// block too small for one element still succeeds, while an empty buffer fails.
TEST(HostBuffer, FillsWholeElementsOnly) {
    const GuardedBuffer memory(11);
    ZYL4HostBuffer buffer(memory.data(), 11);
    EXPECT_TRUE(buffer.FillBytes(9));
    EXPECT_TRUE(buffer.FillU32(0x04030201));
    EXPECT_EQ(ContentOf(buffer), (Bytes{1, 2, 3, 4, 1, 2, 3, 4, 9, 9, 9}));
    EXPECT_TRUE(buffer.FillU64(0x0807060504030201));
    EXPECT_EQ(ContentOf(buffer), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
    EXPECT_TRUE(ZYL4HostBuffer(3).FillU32(1));
    EXPECT_FALSE(ZYL4HostBuffer().FillU32(1));
}

// Fourteen bytes hold three whole words, and the last two bytes are left out. Word index
// 0x40000000 times 4 wraps to byte 0 in 32 bits, so the range must be checked before multiplying.
TEST(HostBuffer, ReadsAndWritesWordsWithinTheBlock) {
    ZYL4HostBuffer buffer = Counting(14);
    Words words;
    EXPECT_TRUE(buffer.ReadWords(words, 1));
    EXPECT_EQ(words, (Words{0x08070605, 0x0C0B0A09}));
    EXPECT_TRUE(buffer.ReadWords(words, 0, 1, true));
    EXPECT_EQ(words, Words{0x01020304});
    for (const uint32_t start : {4u, 0x40000000u}) {
        ROW_TRACE(start);
        EXPECT_FALSE(buffer.ReadWords(words, start));
        EXPECT_TRUE(words.empty());
    }

    // Starting at word 2, two words would need 16 bytes. The final comparison shows that no
    // refused write left a partial result.
    for (const uint32_t start : {2u, 4u, 0x40000000u, 0xFFFFFFFFu}) {
        ROW_TRACE(start);
        EXPECT_FALSE(buffer.WriteWords({0, 0}, start));
    }
    EXPECT_TRUE(buffer.WriteWords({0xA1A2A3A4}, 1));
    EXPECT_TRUE(buffer.WriteWords({0xB1B2B3B4}, 2, true));
    EXPECT_EQ(ContentOf(buffer), (Bytes{1, 2, 3, 4, 0xA4, 0xA3, 0xA2, 0xA1, 0xB1, 0xB2, 0xB3, 0xB4, 13, 14}));
}

TEST(HostBuffer, DumpsAtMost64Bytes) {
    const ZYL4HostBuffer buffer = Counting(100);
    const std::string start = "0x" + Hex(reinterpret_cast<uintptr_t>(buffer.Data()), 8) + "BAADF00D:100 bytes";
    EXPECT_EQ(buffer.HexDumpText(0), start);
    EXPECT_EQ(buffer.HexDumpText(11), start + ":0102030405060708090A0B");
    // One colon and two digits for each of 64 bytes.
    EXPECT_EQ(buffer.HexDumpText(1000).size(), start.size() + 1 + 128);
    EXPECT_EQ(ZYL4HostBuffer().HexDumpText(8), "0x0000000000000000:0 bytes");
}

}  // namespace
