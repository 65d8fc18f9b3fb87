/*
 * Keeps a timecode as eight digit nibbles and eight binary-group nibbles, and converts it to and
 * from separate digits, clock numbers, QORTimeCode values and text. The flags live in the spare
 * high bits of the tens nibbles, so StoreAllDigits writes through masks that spare them, and a
 * layout picked by rate class says where each flag lies. LoadFromTimeCode goes through StoreClock
 * to StoreAllDigits, and SaveToTimeCode comes back through FetchClock. From 48 frames up, both
 * paths carry the odd frame in the field mark, so a word must be read with the rate class it was
 * written with.
 */
#include "anc/types/timecode.h"

#include <span>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace {

// Indexes into timeDigits. Units are even and tens odd, which PairsText relies on to place its
// colons.
enum Digit : uint32_t {
    kFrameUnits,
    kFrameTens,
    kSecondUnits,
    kSecondTens,
    kMinuteUnits,
    kMinuteTens,
    kHourUnits,
    kHourTens,
};

// The bits of each nibble that are not flags.
constexpr std::array<uint8_t, 8> kDigitMasks = {0xF, 0x3, 0xF, 0x7, 0xF, 0x7, 0xF, 0x3};

// Names one bit of one nibble, so that a flag's place can be data: the layouts below are tables of
// these, filled in member order.
struct Flag {
    bool IsSetIn(std::span<const uint8_t> digits) const { return Bit(digits[digit], bit); }
    void StoreIn(std::span<uint8_t> digits, bool set) const { digits[digit] = WithBit(digits[digit], bit, set); }

    Digit digit;
    unsigned bit;
};

// Both layouts have these two flags in the same place, so they stand outside FlagLayout. Bits 2
// and 3 lie above the 0x3 mask of the frame tens.
constexpr Flag kDropFrameFlag{kFrameTens, 2};
constexpr Flag kColorFrameFlag{kFrameTens, 3};

struct FlagLayout {
    Flag fieldMark;
    std::array<Flag, 3> groupFlags;
};

// The two layouts share out the same four bits, and only group flag 1 has the same place in both.
// Read with the wrong layout, one flag turns into another: the field mark of a 25-frame word is
// bit 3 of the hour tens, which the 30-frame layout takes for group flag 2.
constexpr FlagLayout k30FrameLayout{{kSecondTens, 3}, {{{kMinuteTens, 3}, {kHourTens, 2}, {kHourTens, 3}}}};
constexpr FlagLayout k25FrameLayout{{kHourTens, 3}, {{{kSecondTens, 3}, {kHourTens, 2}, {kMinuteTens, 3}}}};

// Every class but 25 and 50 gets the 30-frame layout, including None and values outside the enum,
// so the fetch methods need no check.
const FlagLayout& LayoutOf(QORTimecodeRateClass rateClass) {
    const bool is25 = rateClass == QORTimecodeRateClass_25 || rateClass == QORTimecodeRateClass_50;
    return is25 ? k25FrameLayout : k30FrameLayout;
}

// Indexed by the enum's value, so the order must follow QORTimecodeRateClass. The 0 for None makes
// StoreClock refuse every frame number for it.
constexpr std::array<uint32_t, 7> kFramesPerSecondOfClass = {0, 60, 50, 48, 30, 25, 24};

// None passes, being 0, which lets the flag stores work with their default argument.
bool IsRateClass(QORTimecodeRateClass rateClass) { return rateClass < kFramesPerSecondOfClass.size(); }

// Holds only while 60, 50 and 48 are neighbours in the enum.
bool CountsPairs(QORTimecodeRateClass rateClass) {
    return rateClass >= QORTimecodeRateClass_60 && rateClass <= QORTimecodeRateClass_48;
}

// At these rates QORTimeCode's frame number is already that of the pair. Above them it still runs up to 59, and is
// halved like any other.
bool LabelsArePairs(const QORTimeBase& timeBase) {
    const QORTimeBaseRate rate = timeBase.RateKey();
    // A range test, so it depends on the order of the QORTimeBaseRate enumerators.
    return rate >= QOR_RATE_4795 && rate <= QOR_RATE_6000;
}

QORStatus StoreNibble(std::span<uint8_t> nibbles, uint32_t index, uint8_t value, uint8_t mask) {
    if (index >= nibbles.size()) return QOR_STATUS_RANGE;
    // Bits outside the mask keep their old value. Storing frame tens 1 with mask 0x3 over 0x6
    // gives 1 | 4 = 0x5: the digit changes and the drop-frame flag in bit 2 stays.
    nibbles[index] = (value & mask) | (nibbles[index] & ~mask);
    return QOR_STATUS_SUCCESS;
}

QORStatus FetchNibble(std::span<const uint8_t> nibbles, uint32_t index, uint8_t& value, uint8_t mask) {
    // On a bad index the caller's value is left as it was.
    if (index >= nibbles.size()) return QOR_STATUS_RANGE;
    value = nibbles[index] & mask;
    return QOR_STATUS_SUCCESS;
}

QORStatus StoreFlag(std::span<uint8_t> digits, Flag flag, bool set, QORTimecodeRateClass rateClass) {
    // Callers look the flag up before this check, which works because LayoutOf accepts any class.
    if (!IsRateClass(rateClass)) return QOR_STATUS_RANGE;
    flag.StoreIn(digits, set);
    return QOR_STATUS_SUCCESS;
}

// "87:65:43:21": the last nibble first.
template <class NibbleText>
std::string PairsText(NibbleText textOf) {
    std::string text;
    // Visits 7 down to 0. The decrement sits in the test because an unsigned index can never fall
    // below 0.
    for (uint32_t index = kHourTens + 1; index-- > 0;) {
        text += textOf(index);
        // A colon follows nibbles 6, 4 and 2, each the second of its pair; nibble 0 ends the text.
        if (index % 2 == 0 && index != 0) text += ':';
    }
    return text;
}

}  // namespace

QORAncillaryData_Timecode::QORAncillaryData_Timecode(const QORAncillaryData_Timecode* other) {
    // A null pointer leaves a default packet with all nibbles zero.
    if (other) AssignTimecode(*other);
}

QORTimecodeRateClass QORAncillaryData_Timecode::RateClassFromTimeBase(const QORTimeBase& timeBase) {
    int64_t scale = 0;
    int64_t duration = 0;
    timeBase.ReadRate(scale, duration);
    const double rate = static_cast<double>(scale) / static_cast<double>(duration);

    // The limits lie between the nominal rates, so 24000/1001 (23.98) falls in with 24 and
    // 30000/1001 (29.97) with 30. Rates above 60 also give the 60 class, and None is never
    // returned.
    if (rate < 24.5) return QORTimecodeRateClass_24;
    if (rate < 28) return QORTimecodeRateClass_25;
    if (rate < 35) return QORTimecodeRateClass_30;
    if (rate < 49) return QORTimecodeRateClass_48;
    if (rate < 55) return QORTimecodeRateClass_50;
    return QORTimecodeRateClass_60;
}

// The default-constructed packet replaces the base class's state as well, not just the nibbles.
QORStatus QORAncillaryData_Timecode::ResetPacket() { return AssignTimecode({}); }

// Copies as this very class, so a derived class needs an override of its own to keep its extra
// members.
std::unique_ptr<QORAncillaryData> QORAncillaryData_Timecode::Duplicate() const {
    return std::make_unique<QORAncillaryData_Timecode>(*this);
}

QORStatus QORAncillaryData_Timecode::AssignTimecode(const QORAncillaryData_Timecode& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode::StoreDigitAt(uint32_t index, uint8_t value, uint8_t mask) {
    return StoreNibble(timeDigits, index, value, mask);
}

QORStatus QORAncillaryData_Timecode::FetchDigitAt(uint32_t index, uint8_t& value, uint8_t mask) const {
    return FetchNibble(timeDigits, index, value, mask);
}

QORStatus QORAncillaryData_Timecode::StoreAllDigits(uint8_t hourTens, uint8_t hourUnits, uint8_t minuteTens,
                                                    uint8_t minuteUnits, uint8_t secondTens, uint8_t secondUnits,
                                                    uint8_t frameTens, uint8_t frameUnits) {
    // Turns the argument order, hours first, into index order, frame units first. Values too big
    // for a digit lose their high bits rather than fail: an hour tens of 7 is stored as 3.
    const Nibbles digits = {frameUnits,  frameTens,  secondUnits, secondTens,
                            minuteUnits, minuteTens, hourUnits,   hourTens};
    for (uint32_t i = 0; i < kNibbleCount; ++i) StoreDigitAt(i, digits[i], kDigitMasks[i]);
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode::FetchAllDigits(uint8_t& hourTens, uint8_t& hourUnits, uint8_t& minuteTens,
                                                    uint8_t& minuteUnits, uint8_t& secondTens, uint8_t& secondUnits,
                                                    uint8_t& frameTens, uint8_t& frameUnits) const {
    const std::array digits = {&frameUnits,  &frameTens,  &secondUnits, &secondTens,
                               &minuteUnits, &minuteTens, &hourUnits,   &hourTens};
    // The indexes stay below 8, so FetchDigitAt cannot fail here and its status is not needed.
    for (uint32_t i = 0; i < kNibbleCount; ++i) FetchDigitAt(i, *digits[i], kDigitMasks[i]);
    return QOR_STATUS_SUCCESS;
}

std::string QORAncillaryData_Timecode::TimecodeText() const {
    // From 48 frames up this shows the number of the pair: frame 47 at 60 prints as 23.
    return PairsText([&](uint32_t index) { return Dec(timeDigits[index] & kDigitMasks[index]); });
}

QORStatus QORAncillaryData_Timecode::StoreClock(QORTimecodeRateClass rateClass, uint32_t hours, uint32_t minutes,
                                                uint32_t seconds, uint32_t frames) {
    // All checks come before the first write, so a refused time leaves the word as it was.
    if (hours >= 24 || minutes >= 60 || seconds >= 60) return QOR_STATUS_RANGE;
    if (!IsRateClass(rateClass) || frames >= kFramesPerSecondOfClass[rateClass]) return QOR_STATUS_RANGE;

    if (CountsPairs(rateClass)) {
        // The mark must take the parity before the halving drops it. At 60, frame 47 sets the mark
        // and stores 23. Halved numbers stay below 30, so their tens fit the two bits left beside
        // the flags. The other classes leave the mark untouched.
        StoreFieldMark(frames % 2 != 0, rateClass);
        frames /= 2;
    }
    return StoreAllDigits(hours / 10, hours % 10, minutes / 10, minutes % 10, seconds / 10, seconds % 10, frames / 10,
                          frames % 10);
}

QORStatus QORAncillaryData_Timecode::FetchClock(QORTimecodeRateClass rateClass, uint32_t& hours, uint32_t& minutes,
                                                uint32_t& seconds, uint32_t& frames) const {
    // Digits are not checked to be decimal: tens 2 with units 0xC gives 32.
    const auto number = [&](Digit tens, Digit units) -> uint32_t {
        return 10 * (timeDigits[tens] & kDigitMasks[tens]) + (timeDigits[units] & kDigitMasks[units]);
    };
    hours = number(kHourTens, kHourUnits);
    minutes = number(kMinuteTens, kMinuteUnits);
    seconds = number(kSecondTens, kSecondUnits);
    frames = number(kFrameTens, kFrameUnits);
    // Undoes the halving in StoreClock: 23 with the mark set is 2 * 23 + 1 = 47.
    if (CountsPairs(rateClass)) frames = 2 * frames + (LayoutOf(rateClass).fieldMark.IsSetIn(timeDigits) ? 1 : 0);
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode::LoadFromTimeCode(const QORTimeCode& timecode, const QORTimeBase& timeBase,
                                                      bool dropFrame) {
    TimecodeLabel time;
    timecode.SplitHmsf(time.hours, time.minutes, time.seconds, time.frames, timeBase, dropFrame);
    // The parity of the frame count says which frame of the pair this is: label 23 on an odd count
    // becomes 47, which StoreClock halves again.
    if (LabelsArePairs(timeBase)) time.frames = 2 * time.frames + timecode.FrameCount() % 2;

    const QORTimecodeRateClass rateClass = RateClassFromTimeBase(timeBase);
    const QORStatus status = StoreClock(rateClass, time.hours, time.minutes, time.seconds, time.frames);
    // A refused time leaves the drop-frame flag unchanged too.
    return QORFailed(status) ? status : StoreDropFrameMark(dropFrame, rateClass);
}

QORStatus QORAncillaryData_Timecode::SaveToTimeCode(QORTimeCode& timecode, const QORTimeBase& timeBase) const {
    TimecodeLabel time;
    FetchClock(RateClassFromTimeBase(timeBase), time.hours, time.minutes, time.seconds, time.frames);

    const uint32_t framesPerLabel = LabelsArePairs(timeBase) ? 2 : 1;
    // The drop-frame choice comes from the packet's own flag, not from the caller.
    timecode.LoadHmsf(time.hours, time.minutes, time.seconds, time.frames / framesPerLabel, timeBase,
                      kDropFrameFlag.IsSetIn(timeDigits));
    // Puts back the frame that the division dropped: 47 was loaded as label 23, and the remainder
    // 1 moves the count to the second frame of the pair. This has to follow LoadHmsf, which sets
    // the count it adds to. With one frame per label the remainder is 0.
    timecode.SetFrameCount(timecode.FrameCount() + time.frames % framesPerLabel);
    return QOR_STATUS_SUCCESS;
}

// No flags share these nibbles, so the default mask replaces the whole value.
QORStatus QORAncillaryData_Timecode::StoreGroupAt(uint32_t index, uint8_t value, uint8_t mask) {
    return StoreNibble(binaryGroups, index, value, mask);
}

QORStatus QORAncillaryData_Timecode::FetchGroupAt(uint32_t index, uint8_t& value, uint8_t mask) const {
    return FetchNibble(binaryGroups, index, value, mask);
}

QORStatus QORAncillaryData_Timecode::StoreAllGroups(uint8_t group8, uint8_t group7, uint8_t group6, uint8_t group5,
                                                    uint8_t group4, uint8_t group3, uint8_t group2, uint8_t group1) {
    // The arguments run from group 8 down, the array from group 1 up.
    const Nibbles groups = {group1, group2, group3, group4, group5, group6, group7, group8};
    for (uint32_t i = 0; i < kNibbleCount; ++i) StoreGroupAt(i, groups[i]);
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode::FetchAllGroups(uint8_t& group8, uint8_t& group7, uint8_t& group6, uint8_t& group5,
                                                    uint8_t& group4, uint8_t& group3, uint8_t& group2,
                                                    uint8_t& group1) const {
    const std::array groups = {&group1, &group2, &group3, &group4, &group5, &group6, &group7, &group8};
    for (uint32_t i = 0; i < kNibbleCount; ++i) FetchGroupAt(i, *groups[i]);
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode::StoreFieldMark(bool set, QORTimecodeRateClass rateClass) {
    return StoreFlag(timeDigits, LayoutOf(rateClass).fieldMark, set, rateClass);
}

QORStatus QORAncillaryData_Timecode::FetchFieldMark(bool& set, QORTimecodeRateClass rateClass) const {
    // The class is not checked: an unknown one reads the 30-frame place and still succeeds.
    set = LayoutOf(rateClass).fieldMark.IsSetIn(timeDigits);
    return QOR_STATUS_SUCCESS;
}

// The class does not move this flag; it is only checked to exist.
QORStatus QORAncillaryData_Timecode::StoreDropFrameMark(bool set, QORTimecodeRateClass rateClass) {
    return StoreFlag(timeDigits, kDropFrameFlag, set, rateClass);
}

QORStatus QORAncillaryData_Timecode::FetchDropFrameMark(bool& set, QORTimecodeRateClass) const {
    set = kDropFrameFlag.IsSetIn(timeDigits);
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode::StoreColorFrameMark(bool set, QORTimecodeRateClass rateClass) {
    return StoreFlag(timeDigits, kColorFrameFlag, set, rateClass);
}

QORStatus QORAncillaryData_Timecode::FetchColorFrameMark(bool& set, QORTimecodeRateClass) const {
    set = kColorFrameFlag.IsSetIn(timeDigits);
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode::StoreGroupFlagBits(uint8_t bits, QORTimecodeRateClass rateClass) {
    // Checked once before the loop, so either all three flags are written or none.
    if (!IsRateClass(rateClass)) return QOR_STATUS_RANGE;
    const auto& flags = LayoutOf(rateClass).groupFlags;
    // Bits above 2 are ignored. At 25, the value 5 sets bit 3 of the second tens and of the minute
    // tens, and clears bit 2 of the hour tens.
    for (size_t i = 0; i < flags.size(); ++i) flags[i].StoreIn(timeDigits, Bit(bits, i));
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode::FetchGroupFlagBits(uint8_t& bits, QORTimecodeRateClass rateClass) const {
    // Starting from 0 keeps bits 3 to 7 clear in the result.
    bits = 0;
    const auto& flags = LayoutOf(rateClass).groupFlags;
    for (size_t i = 0; i < flags.size(); ++i) bits = WithBit(bits, i, flags[i].IsSetIn(timeDigits));
    return QOR_STATUS_SUCCESS;
}

// A packet does not know its rate, so the flags are read from their 30-frame places.
std::ostream& QORAncillaryData_Timecode::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    uint8_t groupFlags = 0;
    // For a 25-frame word this means that the field mark shows up as 4 in the group flags, and
    // group flag 0 as the field ID.
    FetchGroupFlagBits(groupFlags);
    const std::string groups = PairsText([&](uint32_t index) { return Hex(binaryGroups[index] & kWholeNibble); });

    QORAncillaryData::PrintDetails(PrintIdentifierLine(stream), dumpPayload);
    return stream << "\nBase Timecode Info:"
                  << "\nTime: " << TimecodeText()
                  << "\nField ID Flag: " << (k30FrameLayout.fieldMark.IsSetIn(timeDigits) ? "f1" : "f0")
                  << "\nDrop Frame Flag: " << (kDropFrameFlag.IsSetIn(timeDigits) ? "Drop" : "Non-drop")
                  << "\nColor Frame: " << (kColorFrameFlag.IsSetIn(timeDigits) ? "On" : "Off")
                  << "\nBinary Group: " << groups << "\nBG Flag: " << Dec(groupFlags) << std::hex;
}
