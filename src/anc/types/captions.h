// The digital caption packets of SMPTE ST 334, and the byte pair that both forms of CEA-608 carry.
#pragma once

#include <cstdint>

#include "anc/cea608.h"
#include "anc/packet/packet.h"

// A caption distribution packet. Its payload is the caller's, and is not parsed.
class QORAncillaryData_Cea708 : public QORAncillaryData {
public:
    QORAncillaryData_Cea708() { ApplyDefaults(); }
    explicit QORAncillaryData_Cea708(const QORAncillaryData_Cea708* other);
    explicit QORAncillaryData_Cea708(const QORAncillaryData& packet);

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
    QORStatus EncodePayload() override;
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignCea708(const QORAncillaryData_Cea708& other);

private:
    void ApplyDefaults() { packetKind = QORAncillaryPacketKind_Cea708; }
};

class QORAncillaryData_Cea608 : public QORAncillaryData {
public:
    QORAncillaryData_Cea608() = default;
    explicit QORAncillaryData_Cea608(const QORAncillaryData_Cea608* other);
    explicit QORAncillaryData_Cea608(const QORAncillaryData& packet) : QORAncillaryData(packet) {}

    QORStatus ResetPacket() override;
    std::unique_ptr<QORAncillaryData> Duplicate() const override;
    bool Adopt(const QORAncillaryData& packet) override { return AdoptAs(*this, packet); }
    bool CopyInto(QORAncillaryData& spare) const override { return CopyAs(*this, spare); }
    // Leaves the stream in hexadecimal mode, filling with '0'.
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignCea608(const QORAncillaryData_Cea608& other);

    // The bytes as they are carried, with their parity. They are valid once they were decoded from a payload.
    QORStatus SetCharBytes(uint8_t first, uint8_t second);
    QORStatus GetCharBytes(uint8_t& first, uint8_t& second, bool& valid) const;

    // The seven-bit characters.
    QORStatus SetChars(uint8_t first, uint8_t second);
    QORStatus GetChars(uint8_t& first, uint8_t& second, bool& valid) const;

protected:
    uint8_t byte1 = QORAddOddParity(0);
    uint8_t byte2 = QORAddOddParity(0);
};

// The field flag is only passed through: `isField2` is true when its bit is set, although SMPTE ST 334-1 sets that bit
// for field 1.
class QORAncillaryData_Cea608_Vanc : public QORAncillaryData_Cea608 {
public:
    QORAncillaryData_Cea608_Vanc() { ApplyDefaults(); }
    explicit QORAncillaryData_Cea608_Vanc(const QORAncillaryData_Cea608_Vanc* other);
    explicit QORAncillaryData_Cea608_Vanc(const QORAncillaryData& packet);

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
    QORStatus EncodePayload() override;
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignCea608Vanc(const QORAncillaryData_Cea608_Vanc& other);

    // The line is the five-bit code of the payload, not the packet's location.
    QORStatus SetFieldAndLine(bool field2, uint8_t line);
    QORStatus GetFieldAndLine(uint8_t& field, uint8_t& line) const;
    uint8_t GetLine() const { return captionLine; }
    bool GetIsField2() const { return isField2; }

private:
    void ApplyDefaults();

    bool isField2 = false;
    uint8_t captionLine = 0;
};
