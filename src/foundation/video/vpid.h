// The SMPTE ST 352 video payload identifier: the word by which an SDI link says what it carries.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"
#include "foundation/system/bits.h"
#include "foundation/video/vpid_codes.h"

using LabelValuePairs = std::vector<std::pair<std::string, std::string>>;

// The picture and the link arrangement that an identifier is to announce.
struct ZYL4VpidSpec {
    ZYL4VideoFormatCode videoFormat = ZYL4_FORMAT_UNKNOWN;
    bool rgb = false;
    bool twelveBit = false;  // RGB only
    bool levelA = false;
    bool levelB = false;
    bool dualLink = false;
    bool twoSampleInterleave = false;  // otherwise a 4K or 8K picture is divided into squares
    uint32_t channel = 0;
};

// False only for a null argument. A combination that has no identifier gives true and the word 0.
bool BuildVpidWord(uint32_t* word, const ZYL4VpidSpec* spec);

// Byte 1 of the identifier is the word's most significant byte. Setters keep the low bits of their value.
class CZYL4VPID {
public:
    explicit CZYL4VPID(uint32_t word = 0) : word(word) {}

    uint32_t Word() const { return word; }
    void SetWord(uint32_t value) { word = value; }

    // Byte 1. The version bit is the top bit of the standard byte.
    uint32_t VersionBit() const { return Bits(word, 31, 31); }
    void SetVersionBit(uint32_t value) { word = WithBits(word, 31, 31, value); }
    uint32_t StandardByte() const { return Bits(word, 24, 31); }
    void SetStandardByte(uint32_t value) { word = WithBits(word, 24, 31, value); }

    // Byte 2.
    bool TransportIsProgressive() const { return Bit(word, 23); }
    void SetTransportProgressive(bool progressive) { word = WithBit(word, 23, progressive); }
    bool PictureIsProgressive() const { return Bit(word, 22); }
    void SetPictureProgressive(bool progressive) { word = WithBit(word, 22, progressive); }
    uint32_t XferCode() const { return Bits(word, 20, 21); }
    void SetXferCode(uint32_t value) { word = WithBits(word, 20, 21, value); }
    uint32_t RateCode() const { return Bits(word, 16, 19); }
    void SetRateCode(uint32_t value) { word = WithBits(word, 16, 19, value); }

    // Byte 3. The standard byte decides where aspect and colorimetry lie, so set it first.
    bool Aspect16x9Flag() const { return Bit(word, AspectBit()); }
    void SetAspect16x9Flag(bool is16x9) { word = WithBit(word, AspectBit(), is16x9); }
    uint32_t ColorimetryCode() const;
    void SetColorimetryCode(uint32_t value);
    uint32_t SamplingCode() const { return Bits(word, 8, 11); }
    void SetSamplingCode(uint32_t value) { word = WithBits(word, 8, 11, value); }

    // Byte 4. The two forms of the link channel overlap.
    uint32_t LinkChannel2Bit() const { return Bits(word, 6, 7); }
    void SetLinkChannel2Bit(uint32_t value) { word = WithBits(word, 6, 7, value); }
    uint32_t LinkChannel3Bit() const { return Bits(word, 5, 7); }
    void SetLinkChannel3Bit(uint32_t value) { word = WithBits(word, 5, 7, value); }
    bool LuminanceFlag() const { return Bit(word, 4); }
    void SetLuminanceFlag(bool isICtCp) { word = WithBit(word, 4, isICtCp); }
    uint32_t DepthCode() const { return Bits(word, 0, 1); }
    void SetDepthCode(uint32_t value) { word = WithBits(word, 0, 1, value); }

    bool IsVersion1() const { return VersionBit() == 1; }
    bool IsLevelA3GStandard() const;
    bool IsTsiStandard() const;

    // The two 4320-line standards.
    bool IsStandardD0OrD2() const;

    // The format that a received identifier announces, or ZYL4_FORMAT_UNKNOWN.
    ZYL4VideoFormatCode DeriveVideoFormat() const;

    // Sets the word for an output, working out level A and dual link from the format; the word is 0 for a combination
    // that has no identifier.
    bool BuildFromFormat(ZYL4VideoFormatCode format, bool rgb, bool twelveBit, bool levelB, bool twoSampleInterleave,
                         uint32_t channel);

    // The same without level B or interleave, taking RGB and depth from the pixel format. The two flags are ignored.
    bool BuildFromFormatSimple(ZYL4VideoFormatCode format, ZYL4FbfCode pixelFormat, bool, bool, uint32_t channel);

    // Appends a label and a text for each field; nothing unless the word is of version 1.
    LabelValuePairs& Describe(LabelValuePairs& pairs) const;

    // The word and, for version 1, its fields, on one line.
    std::ostream& WriteSummary(std::ostream& stream) const;

private:
    unsigned AspectBit() const;
    unsigned ColorimetryHighBit() const;

    uint32_t word;
};
