// The enumerations that describe an ancillary packet.
#pragma once

#include <cstdint>

enum QORAncillaryDataLink : uint32_t {
    QORAncillaryDataLink_A,
    QORAncillaryDataLink_B,
    QORAncillaryDataLink_Unknown,
};

enum QORAncillaryDataStream : uint32_t {
    QORAncillaryDataStream_1,
    QORAncillaryDataStream_2,
    QORAncillaryDataStream_3,
    QORAncillaryDataStream_4,
    QORAncillaryDataStream_Unknown,
};

enum QORAncillaryDataChannel : uint32_t {
    QORAncillaryDataChannel_C,
    QORAncillaryDataChannel_Y,
    QORAncillaryDataChannel_Unknown,
};

enum QORAncillaryRegion : uint32_t {
    QORAncillaryRegion_Vanc,
    QORAncillaryRegion_Hanc,
    QORAncillaryRegion_Other,
};

enum QORAncillaryDataCoding : uint32_t {
    QORAncillaryDataCoding_Digital,  // an SMPTE ST 291 packet
    QORAncillaryDataCoding_Raw,      // the samples of an analog line
    QORAncillaryDataCoding_Unknown,
};

// The form in which a packet was received.
enum QORAncillaryBufferFormat : uint32_t {
    QORAncillaryBufferFormat_Unknown,
    QORAncillaryBufferFormat_FBVANC,  // a VANC line of a frame buffer
    QORAncillaryBufferFormat_SDI,     // a device ancillary buffer
    QORAncillaryBufferFormat_RTP,
};

// The class of a packet. The other values up to the limit are legal, but have no class.
enum QORAncillaryPacketKind : uint32_t {
    QORAncillaryPacketKind_Generic = 0,
    QORAncillaryPacketKind_Timecode_ATC = 2,
    QORAncillaryPacketKind_Timecode_VITC = 3,
    QORAncillaryPacketKind_Cea708 = 4,
    QORAncillaryPacketKind_Cea608_Vanc = 5,
    QORAncillaryPacketKind_Cea608_Line21 = 6,
    QORAncillaryPacketKind_FrameStatusInfo524D = 9,
    QORAncillaryPacketKind_FrameStatusInfo5251 = 10,
    QORAncillaryPacketKind_Limit = 14,
};

constexpr bool IsValidAncLink(QORAncillaryDataLink link) { return link < QORAncillaryDataLink_Unknown; }
constexpr bool IsValidAncStream(QORAncillaryDataStream stream) { return stream < QORAncillaryDataStream_Unknown; }
constexpr bool IsValidAncChannel(QORAncillaryDataChannel channel) { return channel < QORAncillaryDataChannel_Unknown; }
