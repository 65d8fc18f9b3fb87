// The two frame status packets, which say whether their source is recording. They are only decoded, never built.
#pragma once

#include "anc/packet/packet.h"

// The 11-byte packet. Its flag describes the payload as it was last decoded, and does not follow
// later changes to the payload.
class QORAncillaryData_FrameStatusInfo524D : public QORAncillaryData {
public:
    QORAncillaryData_FrameStatusInfo524D() { ApplyDefaults(); }
    explicit QORAncillaryData_FrameStatusInfo524D(const QORAncillaryData_FrameStatusInfo524D* other);
    explicit QORAncillaryData_FrameStatusInfo524D(const QORAncillaryData& packet);

    static QORAncillaryPacketKind RecognizePacket(const QORAncillaryData& packet);

    QORStatus ResetPacket() override;
    std::unique_ptr<QORAncillaryData> Duplicate() const override;
    bool Adopt(const QORAncillaryData& packet) override {
        if (!AdoptAs(*this, packet)) return false;
        // Reached only when AdoptAs succeeded. It clears the flag, so DecodePayload has to run
        // before IsRecording speaks for the adopted packet.
        ApplyDefaults();
        return true;
    }
    bool CopyInto(QORAncillaryData& spare) const override { return CopyAs(*this, spare); }
    QORStatus DecodePayload() override;
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignFrameStatus524D(const QORAncillaryData_FrameStatusInfo524D& other);

    // Also false before the first decode and after a failed one, so false alone does not prove
    // that the source is idle.
    bool IsRecording() const { return recording; }

private:
    void ApplyDefaults();

    bool recording = false;
};

// The 8-byte packet, which takes both flags from its first byte: a two-bit state for recording,
// and bit 7 on its own.
class QORAncillaryData_FrameStatusInfo5251 : public QORAncillaryData {
public:
    QORAncillaryData_FrameStatusInfo5251() { ApplyDefaults(); }
    explicit QORAncillaryData_FrameStatusInfo5251(const QORAncillaryData_FrameStatusInfo5251* other);
    explicit QORAncillaryData_FrameStatusInfo5251(const QORAncillaryData& packet);

    static QORAncillaryPacketKind RecognizePacket(const QORAncillaryData& packet);

    QORStatus ResetPacket() override;
    std::unique_ptr<QORAncillaryData> Duplicate() const override;
    bool Adopt(const QORAncillaryData& packet) override {
        if (!AdoptAs(*this, packet)) return false;
        // Puts both flags back to their defaults, so an adopted packet reads as not recording,
        // with bit 7 clear, until it is decoded.
        ApplyDefaults();
        return true;
    }
    bool CopyInto(QORAncillaryData& spare) const override { return CopyAs(*this, spare); }
    QORStatus DecodePayload() override;
    std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const override;

    QORStatus AssignFrameStatus5251(const QORAncillaryData_FrameStatusInfo5251& other);

    bool IsRecording() const { return recording; }
    // Of the first payload byte.
    bool IsBit7Clear() const { return bit7Clear; }

private:
    void ApplyDefaults();

    bool recording = false;
    // Starts as true, as if the byte were 0, and returns to true when a decode fails.
    bool bit7Clear = true;
};
