// Vertical interval timecode (SMPTE ST 12), as the 720 luma samples of the analog line that carries it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "anc/types/timecode.h"

// SMPTE RP 201 tells its data lines from a timecode line by their CRC.
enum QORVitcType : uint32_t {
    QORVitcType_None,
    QORVitcType_Timecode,
    QORVitcType_FilmData,
    QORVitcType_ProductionData,
};

std::string_view QORVitcTypeText(QORVitcType type);

// A new or reset packet is on line 14; one that is made from another packet keeps that one's line.
class QORAncillaryData_Timecode_VITC : public QORAncillaryData_Timecode {
public:
    QORAncillaryData_Timecode_VITC();
    explicit QORAncillaryData_Timecode_VITC(const QORAncillaryData_Timecode_VITC* other);
    explicit QORAncillaryData_Timecode_VITC(const QORAncillaryData& packet);

    static QORAncillaryPacketKind RecognizePacket(const QORAncillaryData& packet);

    QORStatus ResetPacket() override;
    std::unique_ptr<QORAncillaryData> Duplicate() const override;
    bool Adopt(const QORAncillaryData& packet) override {
        if (!AdoptAs(*this, packet)) return false;
        ApplyDefaults();
        return true;
    }
    bool CopyInto(QORAncillaryData& spare) const override { return CopyAs(*this, spare); }
    // Succeeds for any whole line; HasValidPayload says whether it held a timecode.
    QORStatus DecodePayload() override;
    QORStatus EncodePayload() override;
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignVitc(const QORAncillaryData_Timecode_VITC& other);

    QORVitcType GetVitcType() const { return vitcType; }
    QORStatus SetVitcType(QORVitcType type);

    // False changes nothing, except that a bad CRC clears the type.
    bool DecodeLine(std::span<const uint8_t> samples);

    // Fills all the samples. QOR_STATUS_RANGE when they are fewer than the waveform's 705.
    QORStatus EncodeLine(std::span<uint8_t> samples) const;

private:
    void ApplyDefaults();

    QORVitcType vitcType = QORVitcType_None;
};
