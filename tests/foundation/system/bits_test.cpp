/*
 * Checks bit fields, byte order and rounding at the edges where shifts and sums tend to go wrong.
 */
#include "foundation/system/bits.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Bits, FieldsReachBothEndsOfTheWord) {
    EXPECT_EQ(Bits(0x87654321, 0, 31), 0x87654321u);
    EXPECT_EQ(Bits(0x87654321, 28, 31), 8u);
    // Only the low four bits of 0xFA fit the field, so A replaces the 3 and the neighbouring
    // digits stay.
    EXPECT_EQ(WithBits(0x87654321, 8, 11, 0xFA), 0x87654A21u);
    EXPECT_EQ(WithBit(0x87654321, 31, false), 0x07654321u);
}

TEST(Bits, LoadsAndStoresInEitherByteOrder) {
    // The odd offsets make the accesses unaligned, and the outer zeros reveal a write that strays.
    std::array<uint8_t, 8> bytes{};
    StoreBigEndian<uint32_t>(&bytes[1], FourCharCode("\xF1\x02\x03\x04"));
    StoreLittleEndian<uint16_t>(&bytes[5], 0x0685);
    EXPECT_EQ(bytes, (std::array<uint8_t, 8>{0, 0xF1, 2, 3, 4, 0x85, 6, 0}));
    EXPECT_EQ(LoadBigEndian<uint64_t>(bytes.data()), 0x00F1020304850600u);
    EXPECT_EQ(LoadLittleEndian<uint32_t>(&bytes[2]), 0x85040302u);
}

TEST(Bits, RoundsUpWithoutOverflowing) {
    EXPECT_EQ(RoundUp(4096u, 12), 4104u);
    EXPECT_EQ(RoundUp(3840u, 12), 3840u);
    // Adding 1 before dividing would wrap to 0.
    EXPECT_EQ(DivideRoundingUp(0xFFFFFFFFu, 2), 0x80000000u);
}

}  // namespace
