// A channel's frame store: its pixel format, its control bits and the frames that it works on.

#include "card/card.h"
#include "card/card_log.h"
#include "card/channel_registers.h"
#include "regdb/fields/control_fields.h"

namespace {

constexpr unsigned kPixelFormatLowBits = kChannelPixelFormatLow.Width();

constexpr auto kMode = OnEach(kChannelControlRegisters, kChannelDisplay);
constexpr auto kDisabled = OnEach(kChannelControlRegisters, kChannelDisabled);
constexpr auto kVerticalFlip = OnEach(kChannelControlRegisters, kChannelVerticalFlip);
constexpr auto kDrtDisplay = OnEach(kChannelControlRegisters, kChannelDrtDisplay);
constexpr auto kControlCodeLow = OnEach(kChannelControlRegisters, kChannelControlCodeLow);
constexpr auto kControlCodeHigh = OnEach(kChannelControlRegisters, kChannelControlCodeHigh);
constexpr unsigned kControlCodeLowBits = kChannelControlCodeLow.Width();
constexpr auto kChannelBit18Fields = OnEach(kChannelControlRegisters, kChannelBit18);
constexpr uint32_t kInvalidControlCode = 5;

constexpr auto kOutputFrame = WholeRegisters(kOutputFrameRegisters);
constexpr auto kInputFrame = WholeRegisters(kInputFrameRegisters);
constexpr auto kAccessFrame = WholeRegisters(kPciAccessFrameRegisters);

RegisterField ExtendedBit2(ZYL4ChannelCode channel) {
    return kChannelPulldown.In(channel == ZYL4_CHANNEL2 ? kRegCh2ControlExtended : kRegCh1ControlExtended);
}

}  // namespace

bool CZYL4Card::SetFrameBufferFormat(ZYL4ChannelCode channel, ZYL4FbfCode pixelFormat, bool /*ignored*/,
                                     uint32_t transferCharacteristics, uint32_t colorimetry, uint32_t luminance) {
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    ZYL4FbfCode previous = ZYL4_FBF_INVALID;
    if (!GetFrameBufferLayout(channel, geometry, previous)) return false;

    const bool written = WriteField(kPixelFormatLowFields, channel, Bits(pixelFormat, 0, kPixelFormatLowBits - 1)) &&
                         WriteField(kPixelFormatHighFields, channel, Bit(pixelFormat, kPixelFormatLowBits));
    if (written) {
        UpdateFrameBufferLayout(geometry, pixelFormat,
                                FormatChangeResizesFrames(channel, geometry, previous, pixelFormat));
        if (pixelFormat != previous) {
            CARD_LOG(kLogUnitCard, kLogInfo,
                     "Channel " << channel + 1 << " FBF changed from " << FbfCodeText(previous, false) << " to "
                                << FbfCodeText(pixelFormat, false) << ", " << frameBufferCount << " frames of "
                                << frameBufferBytes << " bytes");
        }
    } else {
        CARD_LOG(kLogUnitCard, kLogError,
                 "Failed to change channel " << channel + 1 << " FBF from " << FbfCodeText(previous, false) << " to "
                                             << FbfCodeText(pixelFormat, false));
    }

    // These only label the picture, so the result does not depend on them.
    WriteVpidTransferCharacteristics(transferCharacteristics, channel);
    WriteVpidColorimetry(colorimetry, channel);
    WriteVpidLuminance(luminance, channel);
    return written;
}

bool CZYL4Card::ReadFrameBufferFormat(ZYL4ChannelCode channel, ZYL4FbfCode& pixelFormat) const {
    if (IsBadChannel(channel)) return false;
    uint32_t low = 0;
    uint32_t high = 0;
    const bool read = AllSucceeded(
        {ReadField(kPixelFormatLowFields, channel, low), ReadField(kPixelFormatHighFields, channel, high)});
    pixelFormat = static_cast<ZYL4FbfCode>(high << kPixelFormatLowBits | low);
    return read;
}

bool CZYL4Card::SetChannelMode(ZYL4ChannelCode channel, uint32_t mode, bool /*ignored*/) {
    return WriteField(kMode, channel, mode);
}

bool CZYL4Card::GetChannelMode(ZYL4ChannelCode channel, uint32_t& mode) const {
    return ReadField(kMode, channel, mode);
}

bool CZYL4Card::ActivateFrameStore(ZYL4ChannelCode channel) { return WriteField(kDisabled, channel, false); }

bool CZYL4Card::DisableChannel(ZYL4ChannelCode channel) { return WriteField(kDisabled, channel, true); }

bool CZYL4Card::IsChannelEnabled(ZYL4ChannelCode channel, bool& enabled) const {
    bool disabled = true;
    const bool read = ReadField(kDisabled, channel, disabled);
    enabled = !disabled;
    return read;
}

bool CZYL4Card::SetChannelVerticalFlip(ZYL4ChannelCode channel, uint32_t flip) {
    return WriteField(kVerticalFlip, channel, flip);
}

bool CZYL4Card::GetChannelVerticalFlip(ZYL4ChannelCode channel, uint32_t& flip) const {
    return ReadField(kVerticalFlip, channel, flip);
}

bool CZYL4Card::SetChannelDrtDisplay(ZYL4ChannelCode channel, uint32_t on) {
    return WriteField(kDrtDisplay, channel, on);
}

bool CZYL4Card::GetChannelDrtDisplay(ZYL4ChannelCode channel, uint32_t& on) const {
    return ReadField(kDrtDisplay, channel, on);
}

bool CZYL4Card::SetChannelControlCode3(ZYL4ChannelCode channel, uint32_t code) {
    return WriteField(kControlCodeLow, channel, Bits(code, 0, kControlCodeLowBits - 1)) &&
           WriteField(kControlCodeHigh, channel,
                      Bits(code >> kControlCodeLowBits, 0, kChannelControlCodeHigh.Width() - 1));
}

bool CZYL4Card::GetChannelControlCode3(ZYL4ChannelCode channel, uint32_t& code) const {
    uint32_t low = 0;
    uint32_t high = 0;
    const bool read = ReadField(kControlCodeLow, channel, low) && ReadField(kControlCodeHigh, channel, high);
    code = read ? high << kControlCodeLowBits | low : kInvalidControlCode;
    return read;
}

bool CZYL4Card::SetChannelBit18(ZYL4ChannelCode channel, uint32_t value) {
    return WriteField(kChannelBit18Fields, channel, value);
}

bool CZYL4Card::GetChannelBit18(ZYL4ChannelCode channel, uint32_t& value) const {
    return ReadField(kChannelBit18Fields, channel, value);
}

bool CZYL4Card::SetChannel1Bit5(uint32_t value) { return WriteField(kChannel1Bit5, value); }

bool CZYL4Card::GetChannel1Bit5(uint32_t& value) const { return ReadField(kChannel1Bit5, value); }

bool CZYL4Card::SetChannelExtendedBit2(ZYL4ChannelCode channel, bool set) {
    return IsValidChannel(channel) && WriteField(ExtendedBit2(channel), set);
}

bool CZYL4Card::GetChannelExtendedBit2(ZYL4ChannelCode channel, bool& set) const {
    return IsValidChannel(channel) && ReadField(ExtendedBit2(channel), set);
}

bool CZYL4Card::SetChannelOutputFrame(ZYL4ChannelCode channel, uint32_t frame) {
    return WriteField(kOutputFrame, channel, frame);
}

bool CZYL4Card::GetChannelOutputFrame(ZYL4ChannelCode channel, uint32_t& frame) const {
    return ReadField(kOutputFrame, channel, frame);
}

bool CZYL4Card::SetInputFrame(ZYL4ChannelCode channel, uint32_t frame) {
    return WriteField(kInputFrame, channel, frame);
}

bool CZYL4Card::GetInputFrame(ZYL4ChannelCode channel, uint32_t& frame) const {
    return ReadField(kInputFrame, channel, frame);
}

bool CZYL4Card::SetPciAccessFrame(ZYL4ChannelCode channel, uint32_t frame, bool waitForVertical) {
    const bool written = WriteField(kAccessFrame, channel, frame);
    if (waitForVertical) AwaitOutputVerticals(channel, 1);
    return written;
}

bool CZYL4Card::GetPciAccessFrame(ZYL4ChannelCode channel, uint32_t& frame) const {
    return ReadField(kAccessFrame, channel, frame);
}

bool CZYL4Card::SwapOutputAndAccessFrames(ZYL4ChannelCode channel) {
    uint32_t accessFrame = 0;
    uint32_t outputFrame = 0;
    // The old output frame stays on air until the next vertical, and must not be drawn into before.
    return GetPciAccessFrame(channel, accessFrame) && GetChannelOutputFrame(channel, outputFrame) &&
           SetChannelOutputFrame(channel, accessFrame) &&
           SetPciAccessFrame(channel, outputFrame, /*waitForVertical=*/true);
}
