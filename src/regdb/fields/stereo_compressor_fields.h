// The fields of the stereo compressor's register. They have accessors of their own and no documented meaning, so they
// are named by their bits.
#pragma once

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

inline constexpr RegisterField kStereoCompressorBits0To3 = RegisterBits(kRegStereoCompressor, 0, 3);
inline constexpr RegisterField kStereoCompressorBits4To7 = RegisterBits(kRegStereoCompressor, 4, 7);
inline constexpr RegisterField kStereoCompressorBit4 = RegisterBit(kRegStereoCompressor, 4);
inline constexpr RegisterField kStereoCompressorBit5 = RegisterBit(kRegStereoCompressor, 5);
inline constexpr RegisterField kStereoCompressorBit6 = RegisterBit(kRegStereoCompressor, 6);
inline constexpr RegisterField kStereoCompressorBit7 = RegisterBit(kRegStereoCompressor, 7);
inline constexpr RegisterField kStereoCompressorBits8To10 = RegisterBits(kRegStereoCompressor, 8, 10);
inline constexpr RegisterField kStereoCompressorBits16To23 = RegisterBits(kRegStereoCompressor, 16, 23);
inline constexpr RegisterField kStereoCompressorBits24To31 = RegisterBits(kRegStereoCompressor, 24, 31);
