// The fields of the stereo compressor's register.

#include "card/card.h"
#include "regdb/fields/stereo_compressor_fields.h"
#include "regdb/register_numbers.h"

// Reads and writes the stereo compressor's settings, each method reaching one group of bits in the
// register. Values pass through unchanged, and the result tells only whether the access worked.
// The names give bit positions and no meaning, so a caller has to know what each group controls.
bool CZYL4Card::SetStereoCompressorBits0To3(uint32_t value) { return WriteField(kStereoCompressorBits0To3, value); }
bool CZYL4Card::GetStereoCompressorBits0To3(uint32_t& value) const {
    return ReadField(kStereoCompressorBits0To3, value);
}

bool CZYL4Card::SetStereoCompressorBits4To7(uint32_t value) { return WriteField(kStereoCompressorBits4To7, value); }
bool CZYL4Card::GetStereoCompressorBits4To7(uint32_t& value) const {
    return ReadField(kStereoCompressorBits4To7, value);
}

// Bits 4 to 7 can be reached singly or as a group, and the two views overlap: writing 5 to the
// group sets bits 4 and 6 and clears 5 and 7.
bool CZYL4Card::SetStereoCompressorBit4(uint32_t value) { return WriteField(kStereoCompressorBit4, value); }
bool CZYL4Card::GetStereoCompressorBit4(uint32_t& value) const { return ReadField(kStereoCompressorBit4, value); }

bool CZYL4Card::SetStereoCompressorBit5(uint32_t value) { return WriteField(kStereoCompressorBit5, value); }
bool CZYL4Card::GetStereoCompressorBit5(uint32_t& value) const { return ReadField(kStereoCompressorBit5, value); }

bool CZYL4Card::SetStereoCompressorBit6(uint32_t value) { return WriteField(kStereoCompressorBit6, value); }
bool CZYL4Card::GetStereoCompressorBit6(uint32_t& value) const { return ReadField(kStereoCompressorBit6, value); }

bool CZYL4Card::SetStereoCompressorBit7(uint32_t value) { return WriteField(kStereoCompressorBit7, value); }
bool CZYL4Card::GetStereoCompressorBit7(uint32_t& value) const { return ReadField(kStereoCompressorBit7, value); }

// Numbers count from the group's lowest bit, so a 1 here is bit 8 of the register. Bits 11 to 15
// have no method.
bool CZYL4Card::SetStereoCompressorBits8To10(uint32_t value) { return WriteField(kStereoCompressorBits8To10, value); }
bool CZYL4Card::GetStereoCompressorBits8To10(uint32_t& value) const {
    return ReadField(kStereoCompressorBits8To10, value);
}

bool CZYL4Card::SetStereoCompressorBits16To23(uint32_t value) { return WriteField(kStereoCompressorBits16To23, value); }
bool CZYL4Card::GetStereoCompressorBits16To23(uint32_t& value) const {
    return ReadField(kStereoCompressorBits16To23, value);
}

bool CZYL4Card::SetStereoCompressorBits24To31(uint32_t value) { return WriteField(kStereoCompressorBits24To31, value); }
bool CZYL4Card::GetStereoCompressorBits24To31(uint32_t& value) const {
    return ReadField(kStereoCompressorBits24To31, value);
}
