// QORAncillaryData_Timecode: the SMPTE ST 12 timecode word that both the ATC and the VITC packet carry.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "anc/packet/packet.h"
#include "foundation/time/time_base.h"
#include "foundation/time/timecode.h"

// The nominal frame rate. At 25 and 50 the flags have places of their own. From 48 up the frame digits count pairs of
// frames, and the field mark tells the two apart.
enum QORTimecodeRateClass : uint32_t {
    QORTimecodeRateClass_None,
    QORTimecodeRateClass_60,
    QORTimecodeRateClass_50,
    QORTimecodeRateClass_48,
    QORTimecodeRateClass_30,
    QORTimecodeRateClass_25,
    QORTimecodeRateClass_24,
};

// An index above 7, or a store for a rate class that does not exist, gives QOR_STATUS_RANGE and changes nothing.
class QORAncillaryData_Timecode : public QORAncillaryData {
public:
    static constexpr uint8_t kWholeNibble = 0x0F;

    QORAncillaryData_Timecode() = default;
    explicit QORAncillaryData_Timecode(const QORAncillaryData_Timecode* other);
    explicit QORAncillaryData_Timecode(const QORAncillaryData& packet) : QORAncillaryData(packet) {}

    static QORTimecodeRateClass RateClassFromTimeBase(const QORTimeBase& timeBase);

    QORStatus ResetPacket() override;
    std::unique_ptr<QORAncillaryData> Duplicate() const override;
    bool Adopt(const QORAncillaryData& packet) override { return AdoptAs(*this, packet); }
    bool CopyInto(QORAncillaryData& spare) const override { return CopyAs(*this, spare); }
    // Leaves the stream in hexadecimal mode.
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignTimecode(const QORAncillaryData_Timecode& other);

    // Nibble 0 is the units of frames and nibble 7 the tens of hours. The flags share the nibbles of the tens.
    QORStatus StoreDigitAt(uint32_t index, uint8_t value, uint8_t mask = kWholeNibble);
    QORStatus FetchDigitAt(uint32_t index, uint8_t& value, uint8_t mask = kWholeNibble) const;

    // The digits without the flags.
    QORStatus StoreAllDigits(uint8_t hourTens, uint8_t hourUnits, uint8_t minuteTens, uint8_t minuteUnits,
                             uint8_t secondTens, uint8_t secondUnits, uint8_t frameTens, uint8_t frameUnits);
    QORStatus FetchAllDigits(uint8_t& hourTens, uint8_t& hourUnits, uint8_t& minuteTens, uint8_t& minuteUnits,
                             uint8_t& secondTens, uint8_t& secondUnits, uint8_t& frameTens, uint8_t& frameUnits) const;

    // "hh:mm:ss:ff".
    std::string TimecodeText() const;

    // `frames` counts single frames at every rate. A time that the rate class does not have is refused.
    QORStatus StoreClock(QORTimecodeRateClass rateClass, uint32_t hours, uint32_t minutes, uint32_t seconds,
                         uint32_t frames);
    QORStatus FetchClock(QORTimecodeRateClass rateClass, uint32_t& hours, uint32_t& minutes, uint32_t& seconds,
                         uint32_t& frames) const;

    QORStatus LoadFromTimeCode(const QORTimeCode& timecode, const QORTimeBase& timeBase, bool dropFrame);
    QORStatus SaveToTimeCode(QORTimeCode& timecode, const QORTimeBase& timeBase) const;

    // Index 0 is binary group 1.
    QORStatus StoreGroupAt(uint32_t index, uint8_t value, uint8_t mask = kWholeNibble);
    QORStatus FetchGroupAt(uint32_t index, uint8_t& value, uint8_t mask = kWholeNibble) const;
    QORStatus StoreAllGroups(uint8_t group8, uint8_t group7, uint8_t group6, uint8_t group5, uint8_t group4,
                             uint8_t group3, uint8_t group2, uint8_t group1);
    QORStatus FetchAllGroups(uint8_t& group8, uint8_t& group7, uint8_t& group6, uint8_t& group5, uint8_t& group4,
                             uint8_t& group3, uint8_t& group2, uint8_t& group1) const;

    QORStatus StoreFieldMark(bool set, QORTimecodeRateClass rateClass = QORTimecodeRateClass_None);
    QORStatus FetchFieldMark(bool& set, QORTimecodeRateClass rateClass = QORTimecodeRateClass_None) const;
    QORStatus StoreDropFrameMark(bool set, QORTimecodeRateClass rateClass = QORTimecodeRateClass_None);
    QORStatus FetchDropFrameMark(bool& set, QORTimecodeRateClass rateClass = QORTimecodeRateClass_None) const;
    QORStatus StoreColorFrameMark(bool set, QORTimecodeRateClass rateClass = QORTimecodeRateClass_None);
    QORStatus FetchColorFrameMark(bool& set, QORTimecodeRateClass rateClass = QORTimecodeRateClass_None) const;

    // Bits 0 to 2 are the binary-group flags 0 to 2.
    QORStatus StoreGroupFlagBits(uint8_t bits, QORTimecodeRateClass rateClass = QORTimecodeRateClass_None);
    QORStatus FetchGroupFlagBits(uint8_t& bits, QORTimecodeRateClass rateClass = QORTimecodeRateClass_None) const;

protected:
    static constexpr size_t kNibbleCount = 8;
    using Nibbles = std::array<uint8_t, kNibbleCount>;

    Nibbles timeDigits{};
    Nibbles binaryGroups{};
};
