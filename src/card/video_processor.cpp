// The first video processor, which mixes, splits or wipes between a foreground and a background picture.

#include <algorithm>

#include "card/card.h"
#include "card/fixed_point.h"
#include "foundation/video/line_fills.h"
#include "regdb/fields/mixer_fields.h"

namespace {

// The patterns and codes of kVidProcModePattern and kVidProcModeCode.
constexpr std::array<uint32_t, 3> kPatternOfMode{0b000101, 0b001001, 0b000001};
// Indexed by the code read from the register, so that field must not exceed 3.
constexpr std::array kModeOfCode{kVidProcMode2, kVidProcModeMix, kVidProcModeSplit, kVidProcModeInvalid};

constexpr uint32_t kInvalidSelector = 3;

// Divided by the edge's width to give the slope: a width of 1 gives 8191, and a width of 240 gives
// 34.
constexpr uint32_t kHardEdgeSlope = 0x1FFF;

// The way that an edge travels across a picture of one width or height, in the processor's own counts.
struct EdgeTravel {
    // The key for the lookup: the picture's width for a horizontal edge, its height for a vertical
    // one.
    uint32_t pictureSize = 0;
    // Counts from one end to the other, which need not match the pixels: a width of 720 takes
    // 1440.
    uint32_t length = 0;
    // The count at which position 0 lies. It is added to every edge position.
    uint32_t start = 0;
    // The widest edge that a wipe may have, at full softness.
    uint32_t softestWipe = 0;
};

constexpr EdgeTravel kHorizontalTravels[] = {{720, 1440, 8, 1440}, {1280, 1280, 8, 1280}, {1920, 1920, 8, 1920}};
constexpr EdgeTravel kVerticalTravels[] = {
    {486, 244, 8, 244}, {576, 289, 8, 289}, {720, 721, 7, 721}, {1080, 1081, 19, 540}};

// Relies on the order of the codes, with the wipes after the plain splits.
constexpr bool IsWipe(uint32_t splitMode) { return splitMode >= kSplitModeHorizontalWipe; }

// A size that is not in the table, such as a width of 2048, gives all zeros. SetSplitParameters
// then writes a hard edge at count 0.
EdgeTravel FindTravel(std::span<const EdgeTravel> travels, uint32_t pictureSize) {
    const auto found = std::ranges::find(travels, pictureSize, &EdgeTravel::pictureSize);
    return found != travels.end() ? *found : EdgeTravel{};
}

EdgeTravel TravelOf(uint32_t splitMode, const ZYL4FrameDimensions& picture) {
    const bool vertical = splitMode == kSplitModeVertical || splitMode == kSplitModeVerticalWipe;
    return vertical ? FindTravel(kVerticalTravels, picture.height) : FindTravel(kHorizontalTravels, picture.width);
}

uint32_t Rounded(uint32_t fixed) { return static_cast<uint32_t>(RoundFixed(static_cast<int32_t>(fixed))); }

// At least 1, which is a hard edge.
uint32_t EdgeWidth(uint32_t widest, uint32_t softness) { return std::max(Rounded((widest - 1) * softness + 1), 1u); }

// The width must not be 0, as the slope is divided by it. Both callers see to that with a minimum
// of 1.
uint32_t SplitControlWord(uint32_t splitMode, uint32_t edgeStart, uint32_t edgeWidth) {
    return kVidProcSplitMode.PlacedUncut(splitMode) | kVidProcEdgeSlope.PlacedUncut(kHardEdgeSlope / edgeWidth) |
           kVidProcEdgeStart.PlacedUncut(edgeStart);
}

// Unlike WriteField, this writes the whole register, and a value too wide for the field spills into the next.
bool ReplaceField(CZYL4Card& card, const RegisterField& field, uint32_t value) {
    // The read supplies the bits around the field. If it fails, nothing is written.
    uint32_t word = 0;
    return card.ReadRegister(field.registerNumber, word) &&
           card.WriteRegister(field.registerNumber, (word & ~field.mask) | field.PlacedUncut(value));
}

// Red is in the lowest byte, then green, then blue; the top byte is ignored. The weights carry 14
// fraction bits and also stretch 8-bit levels to the 10-bit range. For white, the luma weights add
// up to 56059, times 255 and shifted by 14 gives 872, to which black is added.
ZYL4MatteYCbCr RgbToYCbCr10(uint32_t colour) {
    const auto weigh = [colour](int32_t red, int32_t green, int32_t blue, int32_t offset) {
        const auto level = [colour](unsigned first) { return static_cast<int32_t>(Bits(colour, first, first + 7)); };
        return static_cast<uint16_t>(((red * level(0) + green * level(8) + blue * level(16)) >> 14) + offset);
    };
    return {.cb = weigh(-6388, -21595, 28073, kNeutralChroma10Bit),
            .y = weigh(11914, 40095, 4050, kBlackLuma10Bit),
            .cr = weigh(28017, -25349, -2566, kNeutralChroma10Bit)};
}

}  // namespace

// Every call in the braces is made, in order, even after one has failed. A false result can
// therefore leave part of the preset in place.
bool CZYL4Card::LoadVidProcDefaultPreset() {
    return AllSucceeded({SetVidProcXptNibble0(0), SetVidProcXptNibble2(0), SetVidProcXptNibble1(1),
                         SetVidProcXptNibble3(1), SetVidProcMode(kVidProcModeMix), SetMixCoefficient(kFixedOne)});
}

bool CZYL4Card::LoadVidProcSplitPreset() {
    // The split mode itself is not set here. If it is a wipe at the time, SetSplitParameters
    // succeeds without moving the edge.
    return AllSucceeded({SetVidProcXptNibble0(0), SetVidProcXptNibble2(0), SetVidProcXptNibble1(2),
                         SetVidProcXptNibble3(2), SetVidProcMode(kVidProcModeSplit), SetSplitParameters(kFixedHalf, 0),
                         SetMixCoefficient(kFixedOne)});
}

bool CZYL4Card::SetVidProcMode(uint32_t mode) {
    // A mode beyond the table writes pattern 0 instead of reading past its end. Only the invalid
    // mode is refused.
    return mode != kVidProcModeInvalid &&
           ReplaceField(*this, kVidProcModePattern, mode < kPatternOfMode.size() ? kPatternOfMode[mode] : 0);
}

// A failed read counts as code 0 and so returns kVidProcMode2, not the invalid mode.
uint32_t CZYL4Card::GetVidProcMode() const { return kModeOfCode[ReadFieldOr(kVidProcModeCode, 0u)]; }

// Selectors 0 to 2 go in as they are, 3 is refused, and anything higher is written as 0.
bool CZYL4Card::SetVidProcBits8To9(uint32_t selector) {
    return selector != kInvalidSelector &&
           ReplaceField(*this, kVidProcSelector, selector < kInvalidSelector ? selector : 0);
}

uint32_t CZYL4Card::GetVidProcBits8To9() const { return ReadFieldOr(kVidProcSelector, 0u); }

bool CZYL4Card::SetVidProcXptNibble0(uint32_t value) { return ReplaceField(*this, VidProcXptNibble(0), value); }
bool CZYL4Card::SetVidProcXptNibble1(uint32_t value) { return ReplaceField(*this, VidProcXptNibble(1), value); }
bool CZYL4Card::SetVidProcXptNibble2(uint32_t value) { return ReplaceField(*this, VidProcXptNibble(2), value); }
bool CZYL4Card::SetVidProcXptNibble3(uint32_t value) { return ReplaceField(*this, VidProcXptNibble(3), value); }

uint32_t CZYL4Card::GetVidProcXptNibble0() const { return ReadFieldOr(VidProcXptNibble(0), 0u); }
uint32_t CZYL4Card::GetVidProcXptNibble1() const { return ReadFieldOr(VidProcXptNibble(1), 0u); }
uint32_t CZYL4Card::GetVidProcXptNibble2() const { return ReadFieldOr(VidProcXptNibble(2), 0u); }
uint32_t CZYL4Card::GetVidProcXptNibble3() const { return ReadFieldOr(VidProcXptNibble(3), 0u); }

// Set this before the split or wipe parameters, since both read the mode back from the register to
// choose the direction and whether to act. The edge keeps its old start and slope until then.
bool CZYL4Card::SetSplitMode(uint32_t mode) { return ReplaceField(*this, kVidProcSplitMode, mode); }
uint32_t CZYL4Card::GetSplitMode() const { return ReadFieldOr(kVidProcSplitMode, 0u); }

// Position and softness are fixed-point fractions of kFixedOne. A position above one would put the
// centre past the length, and the distance to the far end would wrap.
bool CZYL4Card::SetSplitParameters(uint32_t position, uint32_t softness) {
    uint32_t mode = 0;
    if (!ReadField(kVidProcSplitMode, mode)) return false;
    // The other kind of mode is no failure but leaves the edge as it is. SetWipeParameters does
    // the same for a split.
    if (IsWipe(mode)) return true;
    ZYL4FrameDimensions picture;
    if (!HasActiveFrameDimensions(picture, ZYL4_CHANNEL1)) return false;

    // The soft edge is centred on the position. It takes a quarter of the way at most, and narrows towards either end.
    const EdgeTravel travel = TravelOf(mode, picture);
    const uint32_t centre = Rounded(travel.length * position);
    const uint32_t toNearerEnd = centre <= travel.length / 2 ? centre : travel.length - centre;
    const uint32_t widest = std::min(toNearerEnd, travel.length / 4);
    // Nothing is left at either end, and widest - 1 would wrap, so the edge is made hard there
    // without EdgeWidth.
    const uint32_t width = widest == 0 ? 1 : EdgeWidth(widest, softness);
    // At half of a 1920 width the centre is 960 and the widest edge 480. Half softness makes it
    // 240 wide, so it starts at 8 + 960 - 120 = 848; with no softness it is 1 wide and starts at
    // 968.
    return WriteSplitControl(SplitControlWord(mode, travel.start + centre - width / 2, width));
}

bool CZYL4Card::SetWipeParameters(uint32_t position, uint32_t softness) {
    ZYL4FrameDimensions picture;
    uint32_t mode = 0;
    if (!HasActiveFrameDimensions(picture, ZYL4_CHANNEL1) || !ReadField(kVidProcSplitMode, mode)) return false;
    if (!IsWipe(mode)) return true;

    const EdgeTravel travel = TravelOf(mode, picture);
    // A wipe's edge starts at the position instead of being centred on it, and its width does not
    // narrow towards the ends. Half of a 1920 width gives 8 + 960 = 968 at any softness.
    return WriteSplitControl(SplitControlWord(mode, travel.start + Rounded(travel.length * position),
                                              EdgeWidth(travel.softestWipe, softness)));
}

bool CZYL4Card::SetMixCoefficient(uint32_t coefficient) { return WriteMixer1Coefficient(coefficient); }
uint32_t CZYL4Card::GetMixCoefficient() const { return ReadRegisterOrZero(kRegMixer1Coefficient); }

bool CZYL4Card::SetMatteColorRgb(uint32_t colour) { return SetMatteColorYCbCr(RgbToYCbCr10(colour)); }

bool CZYL4Card::SetMatteColorYCbCr(const ZYL4MatteYCbCr& colour) {
    // A level too wide for its field spills into the next.
    const uint32_t aboveBlack = std::max(colour.y, kBlackLuma10Bit) - kBlackLuma10Bit;
    // The fields are the ones that PackMatte uses, so luma is stored above black here too.
    return WriteFlatMatteValue(kMixerMatteCr.PlacedUncut(colour.cr) | kMixerMatteY.PlacedUncut(aboveBlack) |
                               kMixerMatteCb.PlacedUncut(colour.cb));
}
