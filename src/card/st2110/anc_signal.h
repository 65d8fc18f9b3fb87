// The packets that an SDI output adds to its signal by itself, and that an ST 2110 card needs the host to add.
#pragma once

#include <cstdint>
#include <optional>

#include "anc/list/packet_list.h"
#include "anc/types/atc.h"
#include "foundation/codes/channel_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/time/rp188.h"
#include "foundation/video/field_lines.h"

// One timecode of each kind that a signal carries; any may be invalid.
struct SignalTimecodes {
    ZYL4TimecodeWords vitc;
    ZYL4TimecodeWords vitc2;
    ZYL4TimecodeWords ltc;
};

// What the ancillary data of one frame rate and standard looks like.
class AncSignal {
public:
    // None for an unknown rate or standard.
    static std::optional<AncSignal> Of(ZYL4FrameRateCode rate, ZYL4StandardCode standard);

    bool IsProgressive() const { return IsProgressiveStandard(standard); }
    // The line from which packets go into the second field's buffer; 0 for a progressive signal.
    uint32_t Field2StartLine() const;

    // These add a packet for each field that has a line for it, and none for a VPID of 0 or an invalid timecode.
    void AddVpidPackets(QORAncillaryList& list, uint32_t vpidA, uint32_t vpidB) const;
    void AddAtcPackets(QORAncillaryList& list, const SignalTimecodes& timecodes) const;

    ZYL4TimecodeWords TimecodeOf(const QORAncillaryData_Timecode_ATC& packet) const;

private:
    AncSignal(QORTimeBaseRate rate, CRP188Format rp188Format, ZYL4StandardCode standard)
        : timeBase(rate), rp188Format(rp188Format), standard(standard) {}

    QORTimeBase timeBase;
    CRP188Format rp188Format;
    ZYL4StandardCode standard;
};

// The value of a well-formed payload ID packet.
std::optional<uint32_t> VpidOf(const QORAncillaryData& packet);
