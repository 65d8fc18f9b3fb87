// Turns the caption pairs of each output frame into ancillary data, for the card's inserter or in the frame itself.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "filter/captions/caption_packets.h"
#include "filter/captions/vanc_writer.h"
#include "filter/format/output_format.h"

// The forms to send. The bits are persisted.
inline constexpr uint32_t kCaptionTypeLine21 = 1;
inline constexpr uint32_t kCaptionType608 = 2;
inline constexpr uint32_t kCaptionType708 = 4;
inline constexpr uint32_t kAllCaptionTypes = kCaptionTypeLine21 | kCaptionType608 | kCaptionType708;

// Captions come 30 times a second at most. At higher rates a caption frame, which takes new pairs and sends field 1's,
// alternates with a frame that sends field 2's.
//
// Has no lock of its own.
class CCHandler {
public:
    // Restarts the CEA-708 sequence. E_INVALIDARG for an incomplete format, and for a rate below 23.98 or above 60,
    // which also clears the format.
    HRESULT SetFormat(const QOROutputFormat& newFormat);

    void SetTypes(uint32_t newTypes) { types = newTypes & kAllCaptionTypes; }
    uint32_t Types() const { return types; }

    // Both give S_OK when they wrote something, S_FALSE when there was nothing to write and E_FAIL without a format.
    HRESULT EncodeToAnc(CaptionPairs pairs, bool captionFrame, std::span<uint8_t> field1, std::span<uint8_t> field2);
    HRESULT EncodeToVanc(CaptionPairs pairs, bool captionFrame, std::span<uint8_t> frame);

    // Where EncodeToVanc may write.
    CaptionLineBackup::Lines LinesInFrame(std::span<uint8_t> frame) const;

private:
    bool Sends(uint32_t type) const { return (types & type) != 0; }
    bool BuildCdp(const CaptionPairs& pairs, bool captionFrame, CaptionPacket& packet) const;
    bool Build608(const CaptionPairs& pairs, bool captionFrame, bool firstField, CaptionPacket& packet) const;
    bool BuildWaveform(const CaptionPairs& pairs, bool firstField, CaptionPacket& packet) const;

    bool WriteLine21InFrame(const CaptionPairs& pairs, std::span<uint8_t> frame) const;
    bool WritePacketsInFrame(const CaptionPairs& pairs, bool captionFrame, std::span<uint8_t> frame);
    std::span<uint8_t> FrameFrom(std::span<uint8_t> frame, uint32_t line, size_t skippedBytes = 0) const;

    std::string_view tag = "[CCHandler]";
    QOROutputFormat format;
    uint32_t types = kAllCaptionTypes;
    uint16_t cdpCounter = 0;
};
