// A CEA-608 byte pair, as the 720 luma samples of the analog line that carries it.
#pragma once

#include <cstdint>
#include <span>

#include "anc/types/captions.h"

// A new or reset packet is on line 21; one that is made from another packet keeps that one's line.
class QORAncillaryData_Cea608_Line21 : public QORAncillaryData_Cea608 {
public:
    QORAncillaryData_Cea608_Line21();
    explicit QORAncillaryData_Cea608_Line21(const QORAncillaryData_Cea608_Line21* other);
    explicit QORAncillaryData_Cea608_Line21(const QORAncillaryData& packet);

    static QORAncillaryPacketKind RecognizePacket(const QORAncillaryData& packet);

    QORStatus ResetPacket() override;
    std::unique_ptr<QORAncillaryData> Duplicate() const override;
    bool Adopt(const QORAncillaryData& packet) override {
        if (!AdoptAs(*this, packet)) return false;
        ApplyDefaults();
        return true;
    }
    bool CopyInto(QORAncillaryData& spare) const override { return CopyAs(*this, spare); }
    // Succeeds for any whole line; HasValidPayload says whether it held a caption.
    QORStatus DecodePayload() override;
    // Prepares the line once, and from then on rewrites only its data bits. Stores no checksum.
    QORStatus EncodePayload() override;
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignCea608Line21(const QORAncillaryData_Cea608_Line21& other);

    // Makes the payload a line with the clock run-in and the start bits.
    QORStatus PrepareLine();

    // Writes the run-in and the start bits into a whole line, `frontLength` samples later than the earliest place, and
    // gives the offset for EncodeCharsAt. Both give QOR_STATUS_RANGE, and write nothing, for what would not fit.
    QORStatus BuildLinePrefix(uint32_t frontLength, uint32_t& offset);
    QORStatus EncodeCharsAt(uint8_t first, uint8_t second, uint32_t offset);

    // These write 213 samples and 3, and return the position after them.
    static uint8_t* EncodeCharBits(uint8_t* position, uint8_t byte);
    static uint8_t* EncodeLevelChange(uint8_t* position, bool previousBit, bool bit);

    // The bytes are 0xFF unless they are found. Fails when the payload is not a whole line.
    QORStatus DecodeChars(uint8_t& first, uint8_t& second, bool& found) const;

private:
    void ApplyDefaults();

    bool linePrepared = false;
    uint32_t dataOffset = 0;  // one past the sample where the change to the first data bit starts
};

// The samples from the middle of the first data bit on; all of them when the line has no run-in and start bits.
std::span<const uint8_t> QORLine21FindData(std::span<const uint8_t> samples, bool& found);

// Takes what QORLine21FindData returned. A bit past the end reads as 0.
void QORLine21ReadBytes(std::span<const uint8_t> data, uint8_t& first, uint8_t& second);
