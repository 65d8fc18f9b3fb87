/*
 * Checks that the stereo compressor accessors reach their own bits of register 192, the one
 * register they all share.
 */
#include "tests/card/card_fixture.h"

namespace {

TEST(StereoCompressor, EachAccessorHasItsField) {
    // Bits 4 to 7 can be reached as one group or singly. A write through the group therefore
    // changes what the four single-bit getters return, and the reverse also holds.
    CardOnBoard().ExpectFields({
        FIELD(192, 0xF, uint32_t, SetStereoCompressorBits0To3(value), GetStereoCompressorBits0To3(value)),
        FIELD(192, 0xF0, uint32_t, SetStereoCompressorBits4To7(value), GetStereoCompressorBits4To7(value)),
        FIELD(192, 0x10, uint32_t, SetStereoCompressorBit4(value), GetStereoCompressorBit4(value)),
        FIELD(192, 0x20, uint32_t, SetStereoCompressorBit5(value), GetStereoCompressorBit5(value)),
        FIELD(192, 0x40, uint32_t, SetStereoCompressorBit6(value), GetStereoCompressorBit6(value)),
        FIELD(192, 0x80, uint32_t, SetStereoCompressorBit7(value), GetStereoCompressorBit7(value)),
        FIELD(192, 0x700, uint32_t, SetStereoCompressorBits8To10(value), GetStereoCompressorBits8To10(value)),
        FIELD(192, 0xFF0000, uint32_t, SetStereoCompressorBits16To23(value), GetStereoCompressorBits16To23(value)),
        FIELD(192, 0xFF000000, uint32_t, SetStereoCompressorBits24To31(value), GetStereoCompressorBits24To31(value)),
    });
}

}  // namespace
