// The bit fields of an IP card's network registers, one row each, of the same kind as the card's tables in
// regdb/fields/. Only the stream set-up and the filter's configuration of it read these registers, and no register
// decoder shows them, so they stand here beside their register map. A field of a block that each stream or link has
// is named in the first such block; a word of a block is read and written whole, so only the row's bits matter there.
#pragma once

#include <cstdint>

#include "ipconfig/registers.h"
#include "ipconfig/streams.h"
#include "regdb/register_field.h"

// clang-format off

// A bit for each video stream: set and cleared again, it resets the stream's receiver or transmitter.
inline constexpr RegisterField kStreamReceiveResets     = RegisterBits(kRegStreamReset, 0, 3);
inline constexpr RegisterField kStreamTransmitResets    = RegisterBits(kRegStreamReset, 16, 19);

// Clear until the link has been configured.
inline constexpr RegisterField kSfpLink0Configured      = RegisterBit(kRegSfpStatus, 31);
inline constexpr RegisterField kSfpLink1Configured      = RegisterBit(kRegSfpStatus, 30);

// The low byte of the format code of the first video stream; each of the others has the byte above.
inline constexpr RegisterField kFirstTransmitFormatByte = RegisterBits(kRegTransmitFormatBytes, 0, 7);

// Clear on a card without an embedded controller.
inline constexpr RegisterField kIpFeatureMailbox        = RegisterBit(kRegIpFeatures, 2);

inline constexpr RegisterField kMailboxReplyEmpty       = RegisterBit(kRegMailboxStatus, 0);
inline constexpr RegisterField kMailboxRequestFull      = RegisterBit(kRegMailboxStatus, 1);

inline constexpr RegisterField kUhdMode                 = RegisterBit(kRegUhdMode, 0);

// A bit for each bank of the streams that the register enables: from bit 0 on link 0, from bit 16 on link 1.
inline constexpr PerLink<RegisterField> kTransmitEnables{RegisterBits(kRegVideoTransmitEnables, 0, 7),
                                                         RegisterBits(kRegVideoTransmitEnables, 16, 23)};

// Which of the card's audio feeds an audio stream.
inline constexpr RegisterField kAudioSourceSystem       = RegisterBits(kRegFirstAudioSource, 24, 31);
inline constexpr RegisterField kAudioSourceFirstChannel = RegisterBits(kRegFirstAudioSource, 16, 23);
inline constexpr RegisterField kAudioSourceLastChannel  = RegisterBits(kRegFirstAudioSource, 0, 7);  // the count less one

// The format word of a video stream, which the receive format word shares. Its writer lets each field spill into the
// next: the geometry of a 4K format needs five bits.
inline constexpr RegisterField kFormatWordStandard      = RegisterBits(kRegTransmitFormatWord, 0, 3);
inline constexpr RegisterField kFormatWordGeometry      = RegisterBits(kRegTransmitFormatWord, 4, 7);
inline constexpr RegisterField kFormatWordFrameRate     = RegisterBits(kRegTransmitFormatWord, 8, 11);
inline constexpr RegisterField kFormatWordWide2K        = RegisterBit(kRegTransmitFormatWord, 13);
inline constexpr RegisterField kFormatWordSegmented     = RegisterBit(kRegTransmitFormatWord, 15);

// A link's sender for the first video stream.
inline constexpr uint32_t kFirstLinkBlock               = link_block::kVideoBase[0];
inline constexpr RegisterField kLinkStopping            = RegisterBit(kFirstLinkBlock + link_block::kStatus, 1);
inline constexpr RegisterField kLinkHeaderByte          = RegisterBits(kFirstLinkBlock + link_block::kHeader, 8, 15);
inline constexpr RegisterField kLinkTimeToLive          = RegisterBits(kFirstLinkBlock + link_block::kHeader, 0, 7);

// The receiver of the first video stream on link 0.
inline constexpr uint32_t kFirstReceiveBlock            = receive_block::kBase[0];
inline constexpr RegisterField kReceiveEnabled          = RegisterBit(kFirstReceiveBlock + receive_block::kEnable, 0);
inline constexpr RegisterField kReceivePayloadType      = RegisterBits(kFirstReceiveBlock + receive_block::kPayloadType, 0, 6);

// The packets of the first received audio stream.
inline constexpr uint32_t kFirstAudioLayout             = receive_kind_block::kAudioBase + receive_kind_block::kAudioLayout;
inline constexpr RegisterField kAudioLayoutChannels     = RegisterBits(kFirstAudioLayout, 0, 7);
inline constexpr RegisterField kAudioLayoutSamples      = RegisterBits(kFirstAudioLayout, 8, 15);  // per packet

// clang-format on

// Link 1 has its own bit; any other number is taken for link 0.
constexpr RegisterField SfpLinkConfigured(uint32_t link) {
    return link == 1 ? kSfpLink1Configured : kSfpLink0Configured;
}

constexpr RegisterField TransmitFormatByte(uint32_t slot) {
    return kFirstTransmitFormatByte.Above(kFirstTransmitFormatByte.Width() * slot);
}

constexpr RegisterField TransmitEnableOf(uint32_t link, uint32_t stream) {
    return kTransmitEnables[link].In(TransmitEnableRegisterOf(stream)).BitAt(BankIndexOfStream(stream));
}

constexpr RegisterField StreamResetOf(uint32_t stream, bool transmit) {
    return (transmit ? kStreamTransmitResets : kStreamReceiveResets).BitAt(stream);
}
