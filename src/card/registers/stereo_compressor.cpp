// The fields of the stereo compressor's register.

#include "card/card.h"
#include "regdb/register_numbers.h"

namespace {

constexpr RegisterField kBits0To3 = RegisterBits(kRegStereoCompressor, 0, 3);
constexpr RegisterField kBits4To7 = RegisterBits(kRegStereoCompressor, 4, 7);
constexpr RegisterField kBit4 = RegisterBit(kRegStereoCompressor, 4);
constexpr RegisterField kBit5 = RegisterBit(kRegStereoCompressor, 5);
constexpr RegisterField kBit6 = RegisterBit(kRegStereoCompressor, 6);
constexpr RegisterField kBit7 = RegisterBit(kRegStereoCompressor, 7);
constexpr RegisterField kBits8To10 = RegisterBits(kRegStereoCompressor, 8, 10);
constexpr RegisterField kBits16To23 = RegisterBits(kRegStereoCompressor, 16, 23);
constexpr RegisterField kBits24To31 = RegisterBits(kRegStereoCompressor, 24, 31);

}  // namespace

bool CZYL4Card::SetStereoCompressorBits0To3(uint32_t value) { return WriteField(kBits0To3, value); }
bool CZYL4Card::GetStereoCompressorBits0To3(uint32_t& value) const { return ReadField(kBits0To3, value); }

bool CZYL4Card::SetStereoCompressorBits4To7(uint32_t value) { return WriteField(kBits4To7, value); }
bool CZYL4Card::GetStereoCompressorBits4To7(uint32_t& value) const { return ReadField(kBits4To7, value); }

bool CZYL4Card::SetStereoCompressorBit4(uint32_t value) { return WriteField(kBit4, value); }
bool CZYL4Card::GetStereoCompressorBit4(uint32_t& value) const { return ReadField(kBit4, value); }

bool CZYL4Card::SetStereoCompressorBit5(uint32_t value) { return WriteField(kBit5, value); }
bool CZYL4Card::GetStereoCompressorBit5(uint32_t& value) const { return ReadField(kBit5, value); }

bool CZYL4Card::SetStereoCompressorBit6(uint32_t value) { return WriteField(kBit6, value); }
bool CZYL4Card::GetStereoCompressorBit6(uint32_t& value) const { return ReadField(kBit6, value); }

bool CZYL4Card::SetStereoCompressorBit7(uint32_t value) { return WriteField(kBit7, value); }
bool CZYL4Card::GetStereoCompressorBit7(uint32_t& value) const { return ReadField(kBit7, value); }

bool CZYL4Card::SetStereoCompressorBits8To10(uint32_t value) { return WriteField(kBits8To10, value); }
bool CZYL4Card::GetStereoCompressorBits8To10(uint32_t& value) const { return ReadField(kBits8To10, value); }

bool CZYL4Card::SetStereoCompressorBits16To23(uint32_t value) { return WriteField(kBits16To23, value); }
bool CZYL4Card::GetStereoCompressorBits16To23(uint32_t& value) const { return ReadField(kBits16To23, value); }

bool CZYL4Card::SetStereoCompressorBits24To31(uint32_t value) { return WriteField(kBits24To31, value); }
bool CZYL4Card::GetStereoCompressorBits24To31(uint32_t& value) const { return ReadField(kBits24To31, value); }
