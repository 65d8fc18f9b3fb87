// The ancillary timecode packet (ATC) of SMPTE ST 12-2.
#pragma once

#include <cstdint>

#include "anc/types/timecode.h"

// What the first byte of distributed binary bits says the timecode is.
inline constexpr uint8_t kAtcTypeLtc = 0;
inline constexpr uint8_t kAtcTypeVitc = 1;
inline constexpr uint8_t kAtcTypeVitc2 = 2;
inline constexpr uint8_t kAtcTypeUnknown = 255;

class QORAncillaryData_Timecode_ATC : public QORAncillaryData_Timecode {
public:
    QORAncillaryData_Timecode_ATC() { ApplyDefaults(); }
    explicit QORAncillaryData_Timecode_ATC(const QORAncillaryData_Timecode_ATC* other);
    explicit QORAncillaryData_Timecode_ATC(const QORAncillaryData& packet);

    static QORAncillaryPacketKind RecognizePacket(const QORAncillaryData& packet);

    QORStatus ResetPacket() override;
    std::unique_ptr<QORAncillaryData> Duplicate() const override;
    bool Adopt(const QORAncillaryData& packet) override {
        if (!AdoptAs(*this, packet)) return false;
        ApplyDefaults();
        return true;
    }
    bool CopyInto(QORAncillaryData& spare) const override { return CopyAs(*this, spare); }
    QORStatus DecodePayload() override;
    // Also moves the packet into the HANC.
    QORStatus EncodePayload() override;
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignAtc(const QORAncillaryData_Timecode_ATC& other);

    QORStatus StoreDBB1(uint8_t bits);
    QORStatus FetchDBB1(uint8_t& bits) const;
    QORStatus StoreDBB2(uint8_t bits);
    QORStatus FetchDBB2(uint8_t& bits) const;
    QORStatus SetDbbPair(uint8_t first, uint8_t second);
    QORStatus FetchDbbPair(uint8_t& first, uint8_t& second) const;

    // Also puts the packet on line 9, unless the type is VITC2, whose line depends on the standard.
    QORStatus SetAtcPayloadType(uint8_t type);
    // kAtcTypeUnknown for a type that is not registered.
    QORStatus GetAtcPayloadType(int32_t& type) const;

private:
    void ApplyDefaults();

    uint8_t dbb1 = 0;
    uint8_t dbb2 = 0;
};
