// The outputs' horizontal and vertical timing against the reference.

#include <algorithm>
#include <chrono>
#include <optional>

#include "card/card.h"
#include "card/channel_registers.h"
#include "foundation/models/capabilities.h"

namespace {

// One half of the timing register.
struct TimingAxis {
    RegisterField field;
    int32_t nominal;
    int32_t minimum;
    int32_t maximum;

    int32_t ValueIn(uint32_t timing) const { return static_cast<int32_t>(field.ValueIn(timing)); }
    uint32_t With(uint32_t timing, int32_t value) const {
        return field.ReplacedIn(timing, static_cast<uint32_t>(value));
    }
};

constexpr TimingAxis kHorizontal{
    .field = kOutputTimingHorizontal, .nominal = kNominalHorizontalTiming, .minimum = 2048, .maximum = 6144};
constexpr TimingAxis kVertical{
    .field = kOutputTimingVertical, .nominal = kNominalVerticalTiming, .minimum = 1024, .maximum = 3072};

constexpr auto kOutputTiming = WholeRegisters(kOutputTimingRegisters);

// Longer than a frame at the lowest rate.
constexpr std::chrono::milliseconds kRasterPassLimit{100};

// An unknown model counts the other way.
int32_t OffsetSign(ZYL4DeviceID device) { return ZYL4DeviceIsKnownModel(device) ? 1 : -1; }

int32_t ValueForOffset(ZYL4DeviceID device, const TimingAxis& axis, int32_t offset) {
    const int64_t value = axis.nominal + int64_t{offset} * OffsetSign(device);
    return static_cast<int32_t>(std::clamp<int64_t>(value, axis.minimum, axis.maximum));
}

int32_t OffsetIn(ZYL4DeviceID device, const TimingAxis& axis, uint32_t timing) {
    return (axis.ValueIn(timing) - axis.nominal) * OffsetSign(device);
}

// Timing means nothing while the card runs no format.
bool HasVideoFormat(const CZYL4Card& card) {
    ZYL4VideoFormatCode format = ZYL4_FORMAT_UNKNOWN;
    return card.GetVideoFormat(format, ZYL4_CHANNEL1);
}

std::optional<uint32_t> ReadFirstOutputTiming(const CZYL4Card& card) {
    uint32_t timing = 0;
    if (!HasVideoFormat(card) || !card.GetOutputTimingControl(timing, ZYL4_CHANNEL1)) return std::nullopt;
    return timing;
}

// Until the output is on the same line again. Polling can miss that line, hence the limit.
void AwaitRasterPass(const CZYL4Card& card) {
    const auto deadline = std::chrono::steady_clock::now() + kRasterPassLimit;
    uint32_t startLine = 0;
    if (!card.ReadLineCount(startLine)) return;
    uint32_t line = 0;
    while (card.ReadLineCount(line) && line != startLine && std::chrono::steady_clock::now() < deadline) {
    }
}

// How many timing registers a card sets together while its channels are not independent.
uint32_t SharedTimingRegisterCount(ZYL4DeviceID device) {
    const uint32_t channels = ZYL4DeviceCountOfVideoChannels(device);
    return ZYL4DeviceOffersIndependentChannels(device) && (channels == 2 || channels == 4 || channels == 8) ? channels
                                                                                                            : 1;
}

}  // namespace

bool CZYL4Card::SetOutputTimingControl(uint32_t value, uint32_t sdiOutput) {
    bool independent = false;
    if (IsBadSdiOutput(sdiOutput) || !AreChannelsIndependent(independent)) return false;
    if (independent) return WriteField(kOutputTiming, sdiOutput, value);

    bool allWritten = true;
    for (uint32_t channel = SharedTimingRegisterCount(_boardID); channel-- > 0;) {
        allWritten &= WriteField(kOutputTiming, channel, value);
    }
    return allWritten;
}

bool CZYL4Card::GetOutputTimingControl(uint32_t& value, uint32_t sdiOutput) const {
    auto channel = static_cast<ZYL4ChannelCode>(sdiOutput);
    return !IsBadSdiOutput(sdiOutput) && ApplySharedChannelRule(channel) && ReadField(kOutputTiming, channel, value);
}

bool CZYL4Card::GetOutputTimingLimits(int32_t& hDefault, int32_t& hMin, int32_t& hMax, int32_t& vDefault, int32_t& vMin,
                                      int32_t& vMax) const {
    if (!HasVideoFormat(*this)) return false;
    hDefault = kHorizontal.nominal;
    hMin = kHorizontal.minimum;
    hMax = kHorizontal.maximum;
    vDefault = kVertical.nominal;
    vMin = kVertical.minimum;
    vMax = kVertical.maximum;
    return true;
}

bool CZYL4Card::CheckedGetOutputTimingLimits(int32_t* hDefault, int32_t* hMin, int32_t* hMax, int32_t* vDefault,
                                             int32_t* vMin, int32_t* vMax) const {
    return hDefault && hMin && hMax && vDefault && vMin && vMax &&
           GetOutputTimingLimits(*hDefault, *hMin, *hMax, *vDefault, *vMin, *vMax);
}

bool CZYL4Card::SetVideoHOffset(int32_t offset) {
    const std::optional<uint32_t> timing = ReadFirstOutputTiming(*this);
    if (!timing) return false;

    const int32_t target = ValueForOffset(_boardID, kHorizontal, offset);
    const int32_t step = target - kHorizontal.ValueIn(*timing);
    if (step == 0) return true;
    if (step == 1 || step == -1) {
        // A single step goes by way of a larger one: two further for one pass of the raster, then back.
        if (!SetOutputTimingControl(kHorizontal.With(*timing, target + 2 * step), ZYL4_CHANNEL1)) return false;
        AwaitRasterPass(*this);
    }
    return SetOutputTimingControl(kHorizontal.With(*timing, target), ZYL4_CHANNEL1);
}

bool CZYL4Card::GetVideoHOffset(int32_t& offset) const {
    const std::optional<uint32_t> timing = ReadFirstOutputTiming(*this);
    if (timing) offset = OffsetIn(_boardID, kHorizontal, *timing);
    return timing.has_value();
}

bool CZYL4Card::SetVideoVOffset(int32_t offset) {
    const std::optional<uint32_t> timing = ReadFirstOutputTiming(*this);
    return timing &&
           SetOutputTimingControl(kVertical.With(*timing, ValueForOffset(_boardID, kVertical, offset)), ZYL4_CHANNEL1);
}

bool CZYL4Card::GetVideoVOffset(int32_t& offset) const {
    const std::optional<uint32_t> timing = ReadFirstOutputTiming(*this);
    if (timing) offset = OffsetIn(_boardID, kVertical, *timing);
    return timing.has_value();
}

bool CZYL4Card::ReadLineCount(uint32_t& line) const { return ReadRegister(kRegLineCount, line); }
