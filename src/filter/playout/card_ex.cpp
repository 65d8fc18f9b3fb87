/*
 * Opens a card for playout, brings it to a known state, reads a channel's format back from its
 * registers and divides frame memory between channels. OpenDevice comes first: it sets the device
 * ID that the capability lookups depend on, and keeps the PTP choice until PrepareForPlayout
 * starts the IP hardware. PrepareForPlayout then takes over the task mode and resets routing,
 * audio, channel modes and timing. The format readers go to the registers on each call and keep no
 * copy, so black fills and frame shares follow what the channel is set to at that moment.
 */
#include "filter/playout/card_ex.h"

#include <mmsystem.h>

#include <algorithm>
#include <array>

#include "card/channel_registers.h"
#include "filter/com/class_ids.h"
#include "filter/com/errors.h"
#include "filter/format/output_format.h"
#include "filter/format/supported_devices.h"
#include "filter/format/validation.h"
#include "filter/route/ip_config.h"
#include "filter/video/colour_fill.h"
#include "foundation/codes/channel_mappings.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/bits.h"
#include "foundation/system/memory.h"
#include "foundation/video/video_formats.h"
#include "regdb/register_numbers.h"

namespace {

constexpr uint32_t kIpControllerPollMs = 1000;
constexpr uint32_t kIpControllerTimeoutMs = 120'000;

// The driver's service needs this long to notice that it has lost the card.
constexpr uint32_t kTaskModeSettleMs = 500;

// The playout half of a 1 MB audio buffer.
constexpr uint32_t kAudioPlayoutBytes = 0xFF000;

ZYL4ChannelCode ChannelCode(uint32_t channel) { return ClampChannelCode(static_cast<int32_t>(channel)); }

// Relies on the input codes being consecutive. System 0 takes the first input of its kind; system
// 4 has no HDMI input, as those end at the fourth, and gets the invalid code.
ZYL4InputSourceCode InputOfAudioSystem(uint32_t system, bool sdi) {
    const uint32_t input = (sdi ? ZYL4_INPUTSOURCE_SDI1 : ZYL4_INPUTSOURCE_HDMI1) + system;
    const uint32_t last = sdi ? ZYL4_INPUTSOURCE_SDI8 : ZYL4_INPUTSOURCE_HDMI4;
    return input <= last ? static_cast<ZYL4InputSourceCode>(input) : ZYL4_INPUTSOURCE_INVALID;
}

bool IsSerialCharacter(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-';
}

}  // namespace

HRESULT CZYL4CardEx::OpenDevice(uint32_t index, bool withPtp) {
    if (index >= kMaxBoards) return E_FAIL;
    // Cleared before the attempt, so a failed open does not leave the ID of an earlier card
    // behind.
    deviceID = DEVICE_ID_NONE;
    if (!Open(static_cast<uint16_t>(index))) return E_FAIL;

    deviceID = GetDeviceID();
    usePtp = withPtp;
    // The check reads registers and so needs the card open. When it refuses the card, the card is
    // closed again, and a failure always leaves the ID at DEVICE_ID_NONE.
    const HRESULT result = CheckOpenedDevice();
    if (FAILED(result)) {
        Close();
        deviceID = DEVICE_ID_NONE;
    }
    return result;
}

HRESULT CZYL4CardEx::CheckOpenedDevice() const {
    if (!IsSupportedDevice(deviceID)) return kErrorNotSupported;
    // Only models with IP video wait here, for up to about two minutes. The controller is checked
    // for validity after it is known to be running.
    if (ZYL4DeviceOffersIPVideo(deviceID) && !(AwaitIpController() && IsIpControllerValid())) return kErrorIpNotReady;

    // A driver that keeps no record of owners cannot have one.
    uint32_t application = 0;
    uint32_t process = 0;
    if (!GetOwningApplication(&application, &process)) return S_OK;
    // The owner's two numbers are not used; the reference count alone decides whether the card is
    // busy.
    return ReadRegisterOrZero(kVRegAcquireReferenceCount) == 0 ? S_OK : kErrorDeviceBusy;
}

bool CZYL4CardEx::AwaitIpController() const {
    const DWORD start = timeGetTime();
    while (!IsIpControllerRunning()) {
        // Unsigned subtraction stays right when timeGetTime wraps to zero, which it does after
        // about 49.7 days. The controller is polled before the first sleep, so one that is already
        // running costs no wait.
        if (timeGetTime() - start > kIpControllerTimeoutMs) return false;
        SleepMilliseconds(kIpControllerPollMs);
    }
    return true;
}

HRESULT CZYL4CardEx::PrepareForPlayout(uint32_t* previousTaskMode) {
    if (!previousTaskMode) return E_POINTER;
    // The caller receives the mode found here even if a later step fails, and needs it to put the
    // card back as it was.
    if (!GetEveryFrameTaskMode(*previousTaskMode)) return E_FAIL;
    // A card already in application mode skips the settling time.
    if (*previousTaskMode != kTaskModeApplication) {
        if (!SetEveryFrameTaskMode(kTaskModeApplication)) return E_FAIL;
        SleepMilliseconds(kTaskModeSettleMs);
    }

    ClearRouting();
    SetupAudioAndOutputs();
    SetIndependentChannelMode(true);
    ResetQuadAndTsi();
    if (ZYL4DeviceOffersIPVideo(deviceID)) {
        // A failure here leaves the task mode changed and the routing cleared, so the caller has
        // to undo the preparation in this case too.
        if (const HRESULT result = CIPConfig(*this).InitIpDevice(usePtp); FAILED(result)) return result;
    }
    ResetOutputTiming();
    return S_OK;
}

// Each model refuses some of these steps, so their results mean nothing.
void CZYL4CardEx::SetupAudioAndOutputs() {
    if (!IsDeviceOpen()) return;

    const uint32_t systems = ZYL4DeviceCountOfAudioSystems(deviceID);
    for (uint32_t system = 0; system < systems; ++system) SetupAudioSystem(system);

    for (uint32_t output = 0; output < ZYL4DeviceCountOfSDIOut(deviceID); ++output) {
        // Outputs beyond the last audio system share the first one: with four systems and eight
        // outputs, outputs 4 to 7 carry system 0.
        const auto system = static_cast<ZYL4AudioSystemCode>(output < systems ? output : 0);
        RouteAudioToSdiOut(output, system);
        if (ZYL4DeviceTraitScannerB(deviceID)) RouteAudioToSdiOutDS2(output, system);
    }
    if (ZYL4DeviceCountOfHDMIOut(deviceID) != 0) SelectHdmiOutAudioFeed(kHdmiFeedChannels1To8, ZYL4_AUDIOSYSTEM_1);
}

void CZYL4CardEx::SetupAudioSystem(uint32_t index) {
    const auto system = static_cast<ZYL4AudioSystemCode>(index);
    const bool sdi = ZYL4DeviceCountOfSDIIn(deviceID) != 0;

    SetAudioChannelCount(ZYL4DeviceAudioChannelLimit(deviceID), system);
    SetAudioRateBit(ZYL4_AUDIORATE_48K, system);
    SetAudioBufferSizeBit(kAudioBuffer1MB, system);
    EnableAudioLoopback(kAudioLoopbackOff, system);
    // A card with any SDI input takes embedded audio, and HDMI audio is the fallback. The source
    // and the input must be of the same kind, so one flag chooses both.
    SelectAudioInputSource(system, sdi ? ZYL4_AUDIOSOURCE_EMBEDDED : ZYL4_AUDIOSOURCE_HDMI,
                           ChannelForInput(InputOfAudioSystem(index, sdi)));
    if (ZYL4DeviceOffersAudioDelay(deviceID)) {
        SetAudioCaptureDelay(system, 0);
        SetAudioPlayoutDelay(system, 0);
    }
    EnableAudioEraseHead(system, true);
}

void CZYL4CardEx::ResetQuadAndTsi() {
    if (!IsDeviceOpen() || !ZYL4DeviceOffersQuadFrames(deviceID)) return;
    // Clears the groups and pairs of all channels, so this must not run while another channel is
    // playing 4K.
    for (const RegisterField& quad : kQuadOfGroup) WriteField(quad, false);
    for (const RegisterField& tsi : kTsiOfPair) WriteField(tsi, false);
}

bool CZYL4CardEx::ResetOutputTiming() {
    if (ZYL4DeviceOffersIndependentChannels(deviceID)) {
        // Starts at 1 because the first channel's register is written below, on models with and
        // without independent channels. That last write alone gives the result.
        for (uint32_t channel = 1; channel < ZYL4DeviceCountOfVideoChannels(deviceID); ++channel) {
            WriteRegister(kOutputTimingRegisters[channel], kNominalOutputTiming);
        }
    }
    return WriteRegister(kRegOutputTimingControl, kNominalOutputTiming);
}

bool CZYL4CardEx::SetReferenceAndTiming(ZYL4ReferenceCode source) {
    ZYL4ReferenceCode selected = ZYL4_REFERENCE_INVALID;
    // Each step runs only if the one before it succeeded. The source is read back after it is
    // selected, and the timing is reset only when the card reports the source that was asked for.
    return IsDeviceOpen() && ValidateReferenceSource(deviceID, source) == S_OK && SelectReferenceSource(source) &&
           ReadReferenceSource(selected) && selected == source && ResetOutputTiming();
}

bool CZYL4CardEx::SetAnalogOutput(AnalogFormat analogFormat, ZYL4VideoFormatCode videoFormat,
                                  ZYL4FbfCode frameBufferFormat) {
    const bool rgb = IsRgbFrameBufferFormat(frameBufferFormat);
    return SetAnalogOutFormat(AnalogFormatForVideoFormat(analogFormat, videoFormat, rgb));
}

AnalogFormat CZYL4CardEx::GetAnalogOutputFormat() const {
    AnalogFormat format = kAnalogFormatInvalid;
    if (GetAnalogOutFormat(format)) return format;

    // The card layer has no format for 1080p, which goes out with the 1080i codings.
    constexpr uint32_t kCodingFamilyMask = 0xC;
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    uint32_t coding = 0;
    if (!ReadAnalogOutLineStandard(standard) || standard != ZYL4_STANDARD_1080p || !ReadAnalogOutSignalCoding(coding)) {
        return kAnalogFormatInvalid;
    }
    // The mask drops the two lowest bits, so codings that differ only there count as one family: 4
    // to 7 all become 4.
    switch (coding & kCodingFamilyMask) {
        case kAnalogCodingRgb: return kAnalog1080iRgb;
        case kAnalogCodingSmpte: return kAnalog1080iSmpte;
        default: return kAnalogFormatInvalid;
    }
}

bool CZYL4CardEx::GetChannelFormat(uint32_t channel, ZYL4VideoFormatCode* videoFormat, ZYL4GeometryCode* geometry,
                                   ZYL4FbfCode* frameBufferFormat) const {
    const auto give = [&](const QOROutputFormat& format) {
        if (videoFormat) *videoFormat = format.videoFormat;
        if (geometry) *geometry = format.geometry;
        if (frameBufferFormat) *frameBufferFormat = format.frameBufferFormat;
    };
    // The outputs are set to unknown or invalid first and filled only at the very end. A false
    // result therefore never leaves a mixture of old and new values. Null pointers are skipped,
    // and mean that the part is not wanted.
    give({});
    if (!IsDeviceOpen()) return false;

    QOROutputFormat format;
    // The geometry is also needed to work out the video format, so it is read even when the caller
    // asks for the video format alone.
    if (videoFormat || geometry) {
        format.geometry = GetChannelGeometry(channel);
        if (!IsValidGeometry(format.geometry)) return false;
    }
    if (videoFormat) {
        format.videoFormat = VideoFormatWithGeometry(channel, format.geometry);
        if (format.videoFormat == ZYL4_FORMAT_UNKNOWN) return false;
    }
    if (frameBufferFormat) {
        format.frameBufferFormat = GetChannelFrameBufferFormat(channel);
        if (!IsValidPixelFormat(format.frameBufferFormat)) return false;
    }
    give(format);
    return true;
}

ZYL4VideoFormatCode CZYL4CardEx::VideoFormatWithGeometry(uint32_t channel, ZYL4GeometryCode geometry) const {
    const ZYL4StandardCode standard = GetChannelStandardCode(channel);
    const ZYL4FrameRateCode rate = GetChannelRate(channel);
    const bool progressive = IsPictureProgressive();

    // The registers are the same for both forms of a 4K format, and some models run only the second.
    for (const bool quadForm : {true, false}) {
        ZYL4VideoFormatCode format = ZYL4_FORMAT_UNKNOWN;
        ZYL4VideoFormatFromParts(&format, rate, geometry, standard, /*linkB*/ false, progressive, quadForm);
        if (ZYL4DeviceAcceptsVideoFormat(deviceID, format)) return format;
    }
    return ZYL4_FORMAT_UNKNOWN;
}

ZYL4VideoFormatCode CZYL4CardEx::GetChannelVideoFormat(uint32_t channel) const {
    ZYL4VideoFormatCode format = ZYL4_FORMAT_UNKNOWN;
    GetChannelFormat(channel, &format, nullptr, nullptr);
    return format;
}

ZYL4FbfCode CZYL4CardEx::GetChannelFrameBufferFormat(uint32_t channel) const {
    ZYL4FbfCode format = ZYL4_FBF_INVALID;
    if (!ReadFrameBufferFormat(ChannelCode(channel), format)) return ZYL4_FBF_INVALID;
    // A format that the filter does not play is reported as 8-bit YCbCr, and only a failed read
    // gives the invalid code. The result is thus not proof of what the register holds.
    return FourccOfFrameBufferFormat(format) == DS_FCC_UNK ? ZYL4_FBF_8BIT_YCBCR : format;
}

ZYL4GeometryCode CZYL4CardEx::GetChannelGeometry(uint32_t channel) const {
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    return GetFrameBufferGeometry(geometry, ChannelCode(channel)) ? geometry : ZYL4_FG_INVALID;
}

ZYL4FrameRateCode CZYL4CardEx::GetChannelRate(uint32_t channel) const {
    ZYL4FrameRateCode rate = ZYL4_FRAMERATE_UNKNOWN;
    return GetChannelFrameRate(rate, ChannelCode(channel)) ? rate : ZYL4_FRAMERATE_UNKNOWN;
}

ZYL4StandardCode CZYL4CardEx::GetChannelStandardCode(uint32_t channel) const {
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    return GetChannelStandard(standard, ChannelCode(channel)) ? standard : ZYL4_STANDARD_INVALID;
}

bool CZYL4CardEx::IsPictureProgressive() const {
    uint32_t progressive = 0;
    return GetProgressivePictureFlag(progressive) && progressive != 0;
}

// On success the caller owns the string and frees it with SysFreeString; on failure it is null.
bool CZYL4CardEx::GetSerialNumberText(BSTR* text) const {
    if (!text) return false;
    *text = nullptr;

    std::array<uint8_t, 8> characters{};
    // The lowest byte of the number is the first character: 0x41 there makes the text start with
    // "A". All eight bytes must pass, so a serial number of zero gives no text.
    StoreLittleEndian<uint64_t>(characters.data(), GetSerialNumber64());
    if (!std::ranges::all_of(characters, IsSerialCharacter)) return false;

    // These characters are the same in every code page.
    std::array<wchar_t, characters.size()> wide{};
    std::ranges::copy(characters, wide.begin());
    *text = SysAllocStringLen(wide.data(), wide.size());
    return *text != nullptr;
}

// Drivers have fed the inserter since 12.3. A development build has no version at all.
bool CZYL4CardEx::IsAncInserterUsable() const {
    using Version = std::array<uint16_t, 4>;
    Version version{};
    if (!ReadDriverVersion(version[0], version[1], version[2], version[3])) return false;
    return (version >= Version{12, 3} || version == Version{}) && ZYL4DeviceOffersAncEngines(deviceID);
}

void CZYL4CardEx::FillBlackFrames(uint32_t channel, uint32_t firstFrame, uint32_t frameCount) {
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    ZYL4FbfCode format = ZYL4_FBF_INVALID;
    if (!GetChannelFormat(channel, nullptr, &geometry, &format)) return;

    const uint32_t frameBytes = FrameBytesFor(geometry, format);
    // One buffer serves first for the picture and then for the silence, so it must hold the larger
    // of the two.
    const VirtualMemory buffer(std::max(frameBytes, kAudioPlayoutBytes));
    if (!buffer) return;

    CColourRowCache blackRow;
    FillColourRows(buffer.Data(), FourccOfFrameBufferFormat(format), AlignedWidthFor(geometry, format),
                   LinesOfGeometry(geometry), kColourBlack, RowBytesFor(geometry, format), blackRow);
    for (uint32_t frame = 0; frame < frameCount; ++frame) {
        // A failed transfer ends the whole job: the audio is not silenced and the output frame
        // stays where it was.
        if (!DmaStoreFrame(firstFrame + frame, buffer.Data(), frameBytes)) return;
    }

    std::fill_n(buffer.Data(), kAudioPlayoutBytes, 0);
    // Channel and audio system share the same index here.
    DmaStoreAudio(static_cast<ZYL4AudioSystemCode>(ChannelCode(channel)), buffer.Data(), 0, kAudioPlayoutBytes);
    // Comes last, so that the channel moves to the first frame only after all of them have been
    // written.
    SetChannelOutputFrame(ChannelCode(channel), firstFrame);
}

bool CZYL4CardEx::FramesAvailable(uint32_t firstChannel, int32_t span, uint32_t* start, uint32_t* count) const {
    if ((span != 1 && span != 2 && span != 4 && span != kHalfOfFrames) || !start || !count) return false;
    *start = 0;
    *count = 0;

    // The shares are counted by audio systems, not by frame stores, so a channel without its own
    // audio system gets no frames.
    const uint32_t channels = ZYL4DeviceCountOfAudioSystems(deviceID);
    const uint32_t endChannel = firstChannel + (span == kHalfOfFrames ? 1 : span);
    if (!IsDeviceOpen() || firstChannel >= channels || endChannel > channels) return false;

    const uint32_t totalUnits = ZYL4DeviceCountOfFrames(deviceID);
    // An unreadable geometry gives 0 units and fails below, which also keeps the division from
    // dividing by zero.
    const uint32_t frameUnits =
        FrameUnitsFor(GetChannelGeometry(firstChannel), GetChannelFrameBufferFormat(firstChannel));
    if (totalUnits == 0 || frameUnits == 0) return false;

    // From here on, numbers count frames of the channel's current size. They stop being valid once
    // its geometry or pixel format changes the units per frame.
    const uint32_t frames = totalUnits / frameUnits;
    // Of 101 frames each half gets 50: channel 0 has 0 to 49, any other channel 51 to 100, and
    // frame 50 stays unused. In equal shares the start is rounded up and the end down: with 100
    // frames and eight channels, channel 1 starts at 13 (12.5 rounded up) and ends before 25,
    // which makes 12 frames. A card with a single channel takes the second path for a half as
    // well, and gets all frames.
    if (span == kHalfOfFrames && channels > 1) {
        *count = frames / 2;
        *start = firstChannel == 0 ? 0 : frames - *count;
    } else {
        // A frame that straddles two shares belongs to neither.
        *start = DivideRoundingUp(firstChannel * frames, channels);
        *count = std::max(endChannel * frames / channels, *start) - *start;
    }
    // Success can come with a count of zero: with 3 frames for eight channels, channel 1 would
    // start at 1 and end at 0, and the maximum above turns that into an empty share instead of a
    // wrapped number. Callers must check the count.
    return true;
}
