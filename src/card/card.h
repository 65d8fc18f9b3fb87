// CZYL4Card: one card, local or remote, and every operation on it, grouped by family.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "card/capability_codes.h"
#include "card/card_types.h"
#include "card/patterns/pattern_settings.h"
#include "card/register_field.h"
#include "device/win/win_driver_interface.h"
#include "foundation/codes/audio_codes.h"
#include "foundation/codes/channel_codes.h"
#include "foundation/codes/control_codes.h"
#include "foundation/codes/crosspoint_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"
#include "foundation/codes/widget_codes.h"
#include "foundation/system/host_buffer.h"

class CZYL4SignalRouter;
struct CirculateFrameBlock;
struct CirculateStatusBlock;
struct ZYL4CirculateStatusMsg;
struct ZYL4CirculateTransferMsg;
struct ZYL4SdiInputStatsMsg;
struct ZYL4StampRecord;
struct ZYL4TimecodeWords;

// Unless a comment says otherwise, an operation answers whether it succeeded and gives its results in out-arguments. It
// refuses a channel or index out of range before it touches the card, and undoes nothing when a later step fails.
// Parameters named `ignored` have no effect.
//
// The class has no lock, and a sequence of accesses is not atomic: one thread at a time changes or streams through a
// card object. Others may read registers and wait for verticals meanwhile.
class CZYL4Card : public CZYL4WinDriverInterface {
public:
    CZYL4Card();

    // Register fields and index checks (register_field.h, identity.cpp).

    // `value` stays as it is when the read fails. A flag is true when any of the field's bits is set.
    template <RegisterValue T>
    bool ReadField(const RegisterField& field, T& value) const {
        return ReadRegisterInto(field.registerNumber, value, field.mask, field.shift);
    }
    // Bits of `value` that the field has no room for are dropped.
    template <RegisterValue T>
    bool WriteField(const RegisterField& field, T value) {
        return WriteRegister(field.registerNumber, static_cast<uint32_t>(value), field.mask, field.shift);
    }

    // One field of a table. An index outside the table is refused.
    template <RegisterValue T>
    bool ReadField(std::span<const RegisterField> fields, uint32_t index, T& value) const {
        return index < fields.size() && ReadField(fields[index], value);
    }
    template <RegisterValue T>
    bool WriteField(std::span<const RegisterField> fields, uint32_t index, T value) {
        return index < fields.size() && WriteField(fields[index], value);
    }

    template <RegisterValue T>
    T ReadFieldOr(const RegisterField& field, T fallback) const {
        ReadField(field, fallback);
        return fallback;
    }
    // False also when the read fails.
    bool IsFieldSet(const RegisterField& field) const { return ReadFieldOr(field, false); }

    template <RegisterValue T>
    bool ReadRegisterInto(uint32_t registerNumber, T& value, uint32_t mask = kWholeRegister, uint32_t shift = 0) const {
        uint32_t word = 0;
        if (!ReadRegister(registerNumber, word, mask, shift)) return false;
        value = static_cast<T>(word);
        return true;
    }

    static constexpr bool IsBadChannel(uint32_t channel) { return channel >= kChannelCount; }
    // A monitor output counts as the fifth SDI output.
    bool IsBadSdiOutput(uint32_t output) const;
    bool IsBadSdiInput(uint32_t input) const;

    // Identity (identity.cpp).

    // The model and the device index: "Model10538200 - 0".
    std::string GetDeviceLabel() const;
    std::string GetModelText() const;
    bool ReadDriverVersion(uint16_t& major, uint16_t& minor, uint16_t& point, uint16_t& build) const;
    // "15.5.1.2", or "15.5.1b2" for a beta; empty when it cannot be read.
    std::string GetDriverVersionText() const;
    // A serial-number word that cannot be read is 0.
    uint32_t ReadSerialLow() const;
    uint32_t ReadSerialHigh() const;
    uint64_t GetSerialNumber64() const;
    // "INVALID?" and false unless the number spells a text.
    bool GetSerialNumberText(std::string& text) const;
    // 0 for a model that takes no breakout box.
    uint32_t GetBreakoutBoxCode() const;
    // From the header of the installed bitfile. The text is "Unavailable" on failure and for any selector but 0.
    bool GetBitfileDateTime(uint32_t& bitstreamBytes, std::string& date, std::string& time);
    std::string GetBitfileDateTimeText(uint32_t selector);
    bool IsFailSafeBitfileLoaded(bool& loaded) const;
    bool CanForceReload(bool& canReload) const;

    // Capabilities (capabilities.cpp). These give the answer itself, which for a closed card is that of no model.

    bool HasFormatFor(ZYL4FrameRateCode rate, ZYL4GeometryCode geometry, ZYL4StandardCode standard) const;
    bool Has3GSDIOutput(uint16_t output) const;
    bool HasAnySDIInput(uint16_t input) const;
    bool HasWidget(ZYL4WidgetCode widget) const;
    bool HasInputConnector(ZYL4InputConnectorCode connector) const;
    bool AcceptsVideoFormat(ZYL4VideoFormatCode format) const;
    bool AcceptsPixelFormat(ZYL4FbfCode pixelFormat) const;
    bool AcceptsConverterMode(ZYL4ConverterModeCode mode) const;
    bool AcceptsKeyerMode(ZYL4KeyerModeCode mode) const;
    uint32_t GetBaseFrameBytes() const;
    uint32_t GetFrameCount() const;
    uint32_t GetFrameCountLessAudio() const;
    uint32_t GetFrameCountLessTwo() const;
    uint32_t GetFrameBytesFor(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) const;
    uint32_t GetFrameCountFor(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) const;
    uint32_t GetFrameCountForLessOne(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) const;
    uint32_t GetFrameCountForLessTwo(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) const;
    bool IsAudioMixerPresent() const;
    bool IsHdmiDeviceWithoutMixer() const;
    bool IsOemVariant() const;
    bool IsOemProduct() const { return IsOemVariant(); }

    // These two fail for an unknown selector.
    bool QueryBoolCapability(ZYL4CapFlagCode selector, bool& answer) const;
    bool QueryNumericCapability(ZYL4CapCountCode selector, uint32_t& answer) const;
    // A derived class may name a register field that answers a selector in place of the model tables.
    virtual bool FindCapabilityRegister(ZYL4CapFlagCode selector, ZYL4RegisterAccess& field) const;
    virtual bool FindCapabilityRegister(ZYL4CapCountCode selector, ZYL4RegisterAccess& field) const;

    // Status, versions and sensors (status.cpp).

    bool ReadPciDeviceId(uint32_t& id) const;
    bool IsPciDeviceInGroupA() const;
    bool IsPciDeviceInGroupB() const;
    bool ReadPciFirmwareRevision(uint16_t& revision) const;
    bool ReadIpWord4000B(uint32_t& value) const;
    // From the running firmware's registers. An impossible date or time is stored, but answers false.
    bool GetBitfileDate(uint16_t& year, uint16_t& month, uint16_t& day) const;
    bool GetBitfileTime(uint16_t& hours, uint16_t& minutes, uint16_t& seconds) const;
    // "2019/12/05" and "09:41:07".
    bool GetBitfileDateTimeText(std::string& date, std::string& time) const;
    bool GetDieTemperature(double& temperature, ZYL4DieTempScaleCode scale) const;
    bool GetCoreVoltage(double& volts) const;

    bool WriteGlobalControl(uint32_t value);
    bool ReadGlobalControl(uint32_t* value) const;
    bool ReadStatusRegister(uint32_t* value) const;
    bool ReadStatus2Register(uint32_t* value) const;
    bool ReadInputStatusRegister(uint32_t* value) const;
    bool ReadInputStatus2Register(uint32_t* value) const;
    bool ReadInput56StatusRegister(uint32_t* value) const;
    bool ReadInput78StatusRegister(uint32_t* value) const;
    bool ReadSdiInput3GStatusRegister(uint32_t* value) const;
    bool ReadSdiInput3GStatus2Register(uint32_t* value) const;
    bool ReadSdi5678Input3GStatusRegister(uint32_t* value) const;

    // These two numbers are all ones when the read fails; for the five answers after them the bit then counts as clear.
    uint32_t ReadStatusLowNibble() const;
    uint16_t ReadDMAControlByte1() const;
    std::string GetDMAControlByte1Text() const;
    bool InputStatusBit3Clear() const;
    bool InputStatusBit11Clear() const;
    bool InputStatusBitClear(uint32_t input) const;
    bool AnalogInputStatusBit0Set() const;
    bool HdmiInputStatusBit0Set() const;

    bool SetLedBits(uint32_t bits);
    bool ReadLedBits(uint32_t& bits) const;
    bool SetDmaControlBit4(uint32_t value);
    bool GetDmaControlBit4(uint32_t* value) const;
    bool GetDmaControlBit5(uint32_t* value) const;
    bool SetAnalogOutLowField(uint32_t value);
    bool GetAnalogOutLowField(uint32_t& value) const;

    // The lock on the mailbox of an IP card's embedded controller. None of these waits.
    bool ClaimMailbox();
    bool FreeMailbox();
    bool AbortMailbox();

    // Flash (status.cpp, flash/).

    bool ReadFlashProgramRegister(uint32_t& value) const;
    bool IsFlashControlBit9Set() const;
    bool GetFlashProgress(ZYL4FlashProgress& progress) const;

    // Interrupts and event waits (interrupts.cpp).

    // Vertical interrupts are shared with other processes, so disabling one succeeds and does nothing.
    bool EnableInterruptType(ZYL4EventType type);
    bool DisableInterruptType(ZYL4EventType type);
    bool EnableOutputVerticalIrq(ZYL4ChannelCode channel);
    bool EnableInputVerticalIrq(ZYL4ChannelCode channel);
    bool DisableOutputVerticalIrq(ZYL4ChannelCode channel);
    bool DisableInputVerticalIrq(ZYL4ChannelCode channel);
    bool ReadVideoInterruptControls(uint32_t& control1, uint32_t& control2) const;

    bool StartSubscription(ZYL4EventType type);
    bool StopSubscription(ZYL4EventType type);
    bool StartOutputVerticalSubscription(ZYL4ChannelCode channel);
    bool StartInputVerticalSubscription(ZYL4ChannelCode channel);
    bool StopOutputVerticalSubscription(ZYL4ChannelCode channel);
    bool StopInputVerticalSubscription(ZYL4ChannelCode channel);

    // The driver counts interrupts; this object counts the events that it has waited for since it subscribed.
    bool GetOutputVerticalInterruptCount(uint32_t& count, ZYL4ChannelCode channel);
    bool GetInputVerticalInterruptCount(uint32_t& count, ZYL4ChannelCode channel);
    bool GetEventCount(ZYL4EventType type, uint32_t& count) const;
    bool GetOutputVerticalEventCount(uint32_t& count, ZYL4ChannelCode channel) const;
    bool GetInputVerticalEventCount(uint32_t& count, ZYL4ChannelCode channel) const;
    bool SetEventCount(ZYL4EventType type, uint32_t count);
    bool SetOutputVerticalEventCount(uint32_t count, ZYL4ChannelCode channel);
    bool SetInputVerticalEventCount(uint32_t count, ZYL4ChannelCode channel);

    // These give up on the first vertical that takes more than 50 ms, as any does without a subscription.
    bool AwaitOutputVerticals(ZYL4ChannelCode channel, uint16_t count);
    bool AwaitInputVerticals(ZYL4ChannelCode channel, uint16_t count);
    // Waits one vertical, and a second if the channel is then not in that field (0 or 1).
    bool AwaitOutputField(uint32_t fieldId, ZYL4ChannelCode channel);
    bool AwaitInputField(uint32_t fieldId, ZYL4ChannelCode channel);

private:
    bool AwaitVerticals(ZYL4EventType type, uint16_t count);
    bool AwaitField(ZYL4EventType type, const RegisterField& fieldIdBit, uint32_t fieldId);

public:
    // DMA (dma.cpp). Every transfer is complete when its call returns.

    bool DmaFetchBytes(uint32_t frame, void* host, uint32_t offset, uint32_t byteCount);
    bool DmaStoreBytes(uint32_t frame, const void* host, uint32_t offset, uint32_t byteCount);
    bool DmaFetchFrame(uint32_t frame, void* host, uint32_t byteCount);
    bool DmaStoreFrame(uint32_t frame, const void* host, uint32_t byteCount);
    // These count frames in the channel's own size, which is four times the card's for 4K and sixteen times for 8K.
    bool DmaFetchChannelFrame(uint32_t frame, void* host, uint32_t byteCount, ZYL4ChannelCode channel);
    bool DmaStoreChannelFrame(uint32_t frame, const void* host, uint32_t byteCount, ZYL4ChannelCode channel);
    bool DmaFetchSegments(uint32_t frame, void* host, uint32_t offset, uint32_t segmentBytes, uint32_t segmentCount,
                          uint32_t hostPitch, uint32_t cardPitch);
    bool DmaStoreSegments(uint32_t frame, const void* host, uint32_t offset, uint32_t segmentBytes,
                          uint32_t segmentCount, uint32_t hostPitch, uint32_t cardPitch);
    // The receiving card describes one of its frames in `peer`; the sending card is then given that record.
    bool DmaP2PExposeFrame(ZYL4ChannelCode channel, uint32_t frame, uint32_t offset, CHANNEL_P2P_STRUCT* peer);
    bool DmaP2PSendFrame(uint32_t engine, uint32_t frame, uint32_t offset, uint32_t byteCount, uint32_t segmentCount,
                         uint32_t hostPitch, uint32_t cardPitch, CHANNEL_P2P_STRUCT* peer);
    bool DmaFetchAudio(ZYL4AudioSystemCode audioSystem, void* host, uint32_t offset, uint32_t byteCount);
    bool DmaStoreAudio(ZYL4AudioSystemCode audioSystem, const void* host, uint32_t offset, uint32_t byteCount);
    // An empty buffer unlocks all that are locked.
    bool DmaBufferLock(const ZYL4HostBuffer& buffer);
    bool DmaBufferUnlockAll();

private:
    bool GetChannelFrameOffset(uint32_t frame, ZYL4ChannelCode channel, uint32_t& offset) const;

public:
    // The ancillary-data regions at the end of each frame (anc_regions.cpp).

    // Each field moves as much as both its buffer and its region hold; one of the two buffers may be empty. On an
    // ST 2110 card a store first rewrites the caller's buffers as RTP packets.
    bool DmaFetchAncFields(uint32_t frame, ZYL4HostBuffer& field1, ZYL4HostBuffer& field2, ZYL4ChannelCode channel);
    bool DmaStoreAncFields(uint32_t frame, ZYL4HostBuffer& field1, ZYL4HostBuffer& field2, ZYL4ChannelCode channel);
    bool DmaFetchAncField(uint32_t frame, void* host, uint32_t fieldId, uint32_t byteCount);
    bool DmaStoreAncField(uint32_t frame, void* host, uint32_t fieldId, uint32_t byteCount);
    bool DmaClearAncRegion(uint16_t firstFrame, uint16_t lastFrame, ZYL4AncRgnCode region);
    // The region's start, counted from the start of the frame, and its size.
    bool GetAncRegionOffsetAndSize(uint32_t& offset, uint32_t& size, ZYL4AncRgnCode region) const;
    // The region's start, counted back from the end of the frame. False for a region that the driver does not set up.
    bool GetAncRegionOffsetFromBottom(uint32_t& offset, ZYL4AncRgnCode region) const;

    // RiduZerevized, the frame-streaming engine (streaming_control.cpp, streaming_transfer.cpp).

    // Gives the channel a ring of at least two frames: the lowest free block of `frameCount` or, when that is 0,
    // `startFrame` to `endFrame`. Waits for the cross-process allocation lock.
    bool RiduZerevizedInitForInput(ZYL4ChannelCode channel, uint16_t frameCount, ZYL4AudioSystemCode audioSystem,
                                   uint32_t options, uint8_t channelCount, uint16_t startFrame, uint16_t endFrame);
    bool RiduZerevizedInitForOutput(ZYL4ChannelCode channel, uint16_t frameCount, ZYL4AudioSystemCode audioSystem,
                                    uint32_t options, uint8_t channelCount, uint16_t startFrame, uint16_t endFrame);
    // A start time of 0 means now.
    bool RiduZerevizedStart(ZYL4ChannelCode channel, uint64_t startTime = 0);
    // Stops both directions. Without `abort` it waits a field or two, and aborts if the channel is then still active.
    bool RiduZerevizedStop(ZYL4ChannelCode channel, bool abort = false);
    bool RiduZerevizedPause(ZYL4ChannelCode channel);
    bool RiduZerevizedResume(ZYL4ChannelCode channel, bool clearDropCount = false);
    bool RiduZerevizedFlush(ZYL4ChannelCode channel, bool clearDropCount = false);
    bool RiduZerevizedPreRoll(ZYL4ChannelCode channel, uint32_t frames);
    bool RiduZerevizedSetActiveFrame(ZYL4ChannelCode channel, uint32_t frame);
    // Local cards only.
    bool RiduZerevizedGetStatus(ZYL4ChannelCode channel, ZYL4CirculateStatusMsg& status);
    // Moves one frame in the channel's direction. On output, a valid `outputTimeCode` or else a valid first entry of
    // `outputTimeCodes` is spread over all timecode slots; the ancillary buffers and their bytes stay as they were.
    bool RiduZerevizedTransfer(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer);
    bool QueryFrameStamp(ZYL4ChannelCode channel, uint32_t frame, ZYL4StampRecord& stamp);
    bool LegacyCirculateStatus(ZYL4ChannelDirCode channelDir, CirculateStatusBlock& block);
    bool LegacyCirculateFrameQuery(ZYL4ChannelDirCode channelDir, uint32_t frame, CirculateFrameBlock& block);
    // The lowest block of frames that no active ring uses.
    bool FindUnallocatedFrames(uint16_t frameCount, uint16_t& startFrame, uint16_t& endFrame);
    // The channel's input or output selector, by the direction that its frame store has now.
    bool ChannelDirForMode(ZYL4ChannelCode channel, ZYL4ChannelDirCode& channelDir) const;

private:
    bool InitCirculation(ZYL4ChannelCode channel, ZYL4ChannelDirCode channelDir, uint16_t frameCount,
                         ZYL4AudioSystemCode audioSystem, uint32_t options, uint8_t channelCount, uint16_t startFrame,
                         uint16_t endFrame);
    bool ChooseRing(uint16_t frameCount, uint16_t& startFrame, uint16_t& endFrame);
    void WarnOfCapturesIntoRing(ZYL4ChannelCode channel, bool output, uint16_t startFrame, uint16_t endFrame) const;
    uint32_t AdjustOutputOptions(ZYL4ChannelCode channel, uint32_t options) const;
    bool SendToChannel(ZYL4ChannelCode channel, ZYL4CirculateCommand command);
    bool TransferOutputFrame(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer);
    bool TransferInputFrame(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer);
    std::array<uint32_t, 2> RtpAncFieldBytes() const;

    // Where an ST 2110 card's ancillary data takes its RTP form, field by field; kept from frame to frame.
    std::array<ZYL4HostBuffer, 2> ancScratch;

public:
    // Video format (video_format.cpp). While channels are not independent, all of them have channel 1's format.

    // Sets all the parts below, and the 4K and 8K modes as far as the card has them. `keepTiming` keeps the output
    // timing offsets, which otherwise return to 0.
    bool SetVideoFormat(ZYL4VideoFormatCode format, bool keepTiming, bool ignored, ZYL4ChannelCode channel);
    bool GetVideoFormat(ZYL4VideoFormatCode& format, ZYL4ChannelCode channel) const;
    bool GetSupportedVideoFormats(std::set<ZYL4VideoFormatCode>& formats) const;

    // The setters store a 4K or 8K value as that of one quadrant; the getters scale it up again by the channel's mode.
    // The standard alone cannot tell 4096 pixels from 3840, and reads as the narrower.
    bool SetChannelStandard(ZYL4StandardCode standard, ZYL4ChannelCode channel);
    bool GetChannelStandard(ZYL4StandardCode& standard, ZYL4ChannelCode channel) const;
    bool SetFrameBufferGeometry(ZYL4GeometryCode geometry, bool ignored, ZYL4ChannelCode channel);
    bool GetFrameBufferGeometry(ZYL4GeometryCode& geometry, ZYL4ChannelCode channel) const;
    bool SetChannelFrameRate(ZYL4FrameRateCode rate, ZYL4ChannelCode channel);
    bool GetChannelFrameRate(ZYL4FrameRateCode& rate, ZYL4ChannelCode channel) const;
    bool SetLinkB1080pMode(bool levelB, ZYL4ChannelCode channel);
    bool GetLinkB1080pMode(uint32_t& levelB, ZYL4ChannelCode channel) const;
    bool SetProgressivePictureFlag(uint32_t progressive);
    bool GetProgressivePictureFlag(uint32_t& progressive) const;
    // Copies the standard, rate, level, geometry and format code, whether or not channels are independent.
    bool CopyChannelFormat(ZYL4ChannelCode source, ZYL4ChannelCode firstTarget, ZYL4ChannelCode lastTarget);

    bool IsProgressiveStandard(bool& progressive, ZYL4ChannelCode channel) const;
    bool IsSDStandard(bool& sd, ZYL4ChannelCode channel) const;
    // 0 x 0 on failure.
    ZYL4FrameDimensions GetActiveFrameDimensions(ZYL4ChannelCode channel) const;
    bool HasActiveFrameDimensions(ZYL4FrameDimensions& dimensions, ZYL4ChannelCode channel) const;
    // Of channel 1.
    bool GetActiveLineCount(uint32_t& lines) const;

protected:
    // Replaces `channel` with the one whose registers hold its format. False for a bad channel or an unreadable mode.
    bool ApplySharedChannelRule(ZYL4ChannelCode& channel) const;

private:
    void SelectQuadModesFor(ZYL4VideoFormatCode format, ZYL4ChannelCode channel);

public:
    // Card-wide controls (global_control.cpp).

    bool SelectReferenceSource(ZYL4ReferenceCode source);
    bool ReadReferenceSource(ZYL4ReferenceCode& source) const;
    bool SetEveryFrameTaskMode(uint32_t mode);
    bool GetEveryFrameTaskMode(uint32_t& mode) const;
    bool SetDefaultVideoOutMode(uint32_t mode);
    bool GetDefaultVideoOutMode(uint32_t& mode) const;
    bool SetRegisterWriteMode(ZYL4RegWriteCode mode, ZYL4ChannelCode channel);
    bool GetRegisterWriteMode(ZYL4RegWriteCode& mode, ZYL4ChannelCode channel) const;
    bool SetGlobalBit23(bool set);
    bool GetGlobalBit23(bool& set) const;
    bool SetGlobalBit27(bool set);
    bool GetGlobalBit27(bool& set) const;
    // Independent channels each have their own format and timing. The first two fail on a card without the mode.
    bool SetIndependentChannelMode(bool independent);
    bool GetIndependentChannelMode(bool& independent) const;
    bool IsIndependentChannelMode() const;

private:
    // Fails only when the card has the mode and it cannot be read.
    bool AreChannelsIndependent(bool& independent) const;

public:
    // Output timing (output_timing.cpp).

    // Horizontal timing in the low half, vertical in the high. Channels that are not independent all take the value.
    bool SetOutputTimingControl(uint32_t value, uint32_t sdiOutput);
    bool GetOutputTimingControl(uint32_t& value, uint32_t sdiOutput) const;
    bool GetOutputTimingLimits(int32_t& hDefault, int32_t& hMin, int32_t& hMax, int32_t& vDefault, int32_t& vMin,
                               int32_t& vMax) const;
    bool CheckedGetOutputTimingLimits(int32_t* hDefault, int32_t* hMin, int32_t* hMax, int32_t* vDefault, int32_t* vMin,
                                      int32_t* vMax) const;
    // Channel 1's distance from the default timing, clamped to the limits.
    bool SetVideoHOffset(int32_t offset);
    bool GetVideoHOffset(int32_t& offset) const;
    bool SetVideoVOffset(int32_t offset);
    bool GetVideoVOffset(int32_t& offset) const;
    // The line that the output is on.
    bool ReadLineCount(uint32_t& line) const;

    // Frame stores (frame_store.cpp).

    // The last three describe the picture in the channel's payload ID.
    bool SetFrameBufferFormat(ZYL4ChannelCode channel, ZYL4FbfCode pixelFormat, bool ignored = false,
                              uint32_t transferCharacteristics = 0, uint32_t colorimetry = 0, uint32_t luminance = 0);
    bool ReadFrameBufferFormat(ZYL4ChannelCode channel, ZYL4FbfCode& pixelFormat) const;
    bool SetChannelMode(ZYL4ChannelCode channel, uint32_t mode, bool ignored = false);
    bool GetChannelMode(ZYL4ChannelCode channel, uint32_t& mode) const;
    bool ActivateFrameStore(ZYL4ChannelCode channel);
    bool DisableChannel(ZYL4ChannelCode channel);
    bool IsChannelEnabled(ZYL4ChannelCode channel, bool& enabled) const;
    bool SetChannelVerticalFlip(ZYL4ChannelCode channel, uint32_t flip);
    bool GetChannelVerticalFlip(ZYL4ChannelCode channel, uint32_t& flip) const;
    bool SetChannelDrtDisplay(ZYL4ChannelCode channel, uint32_t on);
    bool GetChannelDrtDisplay(ZYL4ChannelCode channel, uint32_t& on) const;
    bool SetChannelControlCode3(ZYL4ChannelCode channel, uint32_t code);
    bool GetChannelControlCode3(ZYL4ChannelCode channel, uint32_t& code) const;
    bool SetChannelBit18(ZYL4ChannelCode channel, uint32_t value);
    bool GetChannelBit18(ZYL4ChannelCode channel, uint32_t& value) const;
    bool SetChannel1Bit5(uint32_t value);
    bool GetChannel1Bit5(uint32_t& value) const;
    // Channel 2 has its own bit; the others share channel 1's.
    bool SetChannelExtendedBit2(ZYL4ChannelCode channel, bool set);
    bool GetChannelExtendedBit2(ZYL4ChannelCode channel, bool& set) const;

    // The frames that a channel plays, records into and exposes to the host.
    bool SetChannelOutputFrame(ZYL4ChannelCode channel, uint32_t frame);
    bool GetChannelOutputFrame(ZYL4ChannelCode channel, uint32_t& frame) const;
    bool SetInputFrame(ZYL4ChannelCode channel, uint32_t frame);
    bool GetInputFrame(ZYL4ChannelCode channel, uint32_t& frame) const;
    bool SetPciAccessFrame(ZYL4ChannelCode channel, uint32_t frame, bool waitForVertical);
    bool GetPciAccessFrame(ZYL4ChannelCode channel, uint32_t& frame) const;
    bool SwapOutputAndAccessFrames(ZYL4ChannelCode channel);

    // Frame memory: the size of its frames, and its mapping into the process (frame_memory.cpp).

    // There is one size, 2 to 16 MB, for all channels.
    bool SetFrameBufferSize(ZYL4ChannelCode channel, ZYL4FrameSizeCode size);
    bool GetFrameBufferSize(ZYL4ChannelCode channel, ZYL4FrameSizeCode& size) const;
    // Fixes the size, which otherwise follows the geometry and the pixel format.
    bool SetFrameBufferSizeOverride(ZYL4FrameSizeCode size);
    bool IsFrameSizeOverridden() const;
    // False without an override. Either pointer may be null.
    bool GetFrameBufferSizeOverride(uint32_t* frameBytes, uint32_t* frameCount) const;
    // Channel 1's geometry and the given channel's pixel format.
    bool GetFrameBufferLayout(ZYL4ChannelCode channel, ZYL4GeometryCode& geometry, ZYL4FbfCode& pixelFormat) const;
    // That of channel 1 or 2, whichever needs the larger frames.
    bool GetLargerFrameBufferFormat(ZYL4FbfCode& pixelFormat) const;
    bool FormatChangeResizesFrames(ZYL4ChannelCode ignored, ZYL4GeometryCode geometry, ZYL4FbfCode from,
                                   ZYL4FbfCode to) const;
    bool GeometryChangeResizesFrames(ZYL4ChannelCode ignored, ZYL4GeometryCode from, ZYL4GeometryCode to,
                                     ZYL4FbfCode pixelFormat) const;

    // These map the memory on first use. The addresses hold until it is unmapped or the card is closed.
    bool GetFrameBufferBaseAddress(void*& address);
    bool GetPciAccessFrameAddress(ZYL4ChannelCode channel, void*& address);
    bool GetRegisterBaseAddress(uint32_t registerNumber, uint32_t*& address);
    bool GetRegion2BaseAddress(void*& address);

private:
    void UpdateFrameBufferLayout(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat, bool resized);

public:
    // 4K and 8K modes (quad_modes.cpp). Turning one on copies the channel's format to the others of its group.

    // 4K as two-sample interleave where the card has it, else as four quadrants. Either form reads as true.
    bool SetChannel4kMode(bool enable, ZYL4ChannelCode channel);
    bool GetChannel4kMode(bool& enabled, ZYL4ChannelCode channel) const;
    bool SetChannelQuadMode(bool enable, ZYL4ChannelCode channel);
    bool GetChannelQuadMode(bool& enabled, ZYL4ChannelCode channel) const;
    bool SetChannelTsiMode(bool enable, ZYL4ChannelCode channel);
    bool GetChannelTsiMode(bool& enabled, ZYL4ChannelCode channel) const;
    // 8K. The getter succeeds, with false, on a card without it.
    bool SetChannelQuadQuadMode(bool enable, ZYL4ChannelCode channel);
    bool GetChannelQuadQuadMode(bool& enabled, ZYL4ChannelCode channel) const;
    bool SetQuadQuadSquaresMode(bool enable, ZYL4ChannelCode ignored = ZYL4_CHANNEL1);
    bool GetQuadQuadSquaresMode(bool& enabled, ZYL4ChannelCode ignored = ZYL4_CHANNEL1) const;

    // VANC lines and video limiting (vanc.cpp). The hardware knows a VANC mode only as a taller geometry.

    // `geometry` picks the width of a 1080-line raster, and is used as it stands where there is no VANC form.
    bool SetVANCMode(ZYL4VancModeCode mode, ZYL4StandardCode standard, ZYL4GeometryCode geometry,
                     ZYL4ChannelCode channel);
    bool GetVANCMode(ZYL4VancModeCode& mode, ZYL4ChannelCode channel) const;
    // For the channel's present standard and geometry.
    bool EnableVanc(bool vanc, bool taller, ZYL4ChannelCode channel);
    bool EnableVancFor(bool vanc, bool taller, ZYL4StandardCode standard, ZYL4GeometryCode geometry,
                       ZYL4ChannelCode channel);
    bool GetVancFlags(bool& vanc, bool& taller, ZYL4ChannelCode channel) const;
    // `taller` may be null.
    bool GetVancFlags(bool* vanc, bool* taller, ZYL4ChannelCode channel) const;
    // The shift keeps the low bits of VANC words in 8-bit frame buffers.
    bool SetVANCShiftMode(ZYL4ChannelCode channel, bool shift);
    bool GetVANCShiftMode(ZYL4ChannelCode channel, uint32_t& shift) const;
    bool SetVideoLimiting(ZYL4VideoLimitingCode limiting);
    bool GetVideoLimiting(ZYL4VideoLimitingCode& limiting) const;

    // Video mixers (video_mixer.cpp).

    bool SetMixerMode(uint32_t mixer, ZYL4MixerModeCode mode);
    bool GetMixerMode(uint32_t mixer, ZYL4MixerModeCode& mode) const;
    bool SetMixerFGInputControl(uint32_t mixer, ZYL4MixerInputControlCode control);
    bool GetMixerFGInputControl(uint32_t mixer, ZYL4MixerInputControlCode& control) const;
    bool SetMixerBGInputControl(uint32_t mixer, ZYL4MixerInputControlCode control);
    bool GetMixerBGInputControl(uint32_t mixer, ZYL4MixerInputControlCode& control) const;
    bool SetMixerCoefficient(uint32_t mixer, uint32_t coefficient);
    bool GetMixerCoefficient(uint32_t mixer, uint32_t& coefficient) const;
    bool SetMixerVancOutputFromForeground(uint32_t mixer, bool fromForeground);
    bool GetMixerVancOutputFromForeground(uint32_t mixer, bool& fromForeground) const;
    bool SetMixerFGMatteEnabled(uint32_t mixer, bool enable);
    bool GetMixerFGMatteEnabled(uint32_t mixer, bool& enabled) const;
    bool SetMixerBGMatteEnabled(uint32_t mixer, bool enable);
    bool GetMixerBGMatteEnabled(uint32_t mixer, bool& enabled) const;
    // Luma below black is stored as black.
    bool SetMixerMatteColor(uint32_t mixer, const ZYL4MatteColor& color);
    bool GetMixerMatteColor(uint32_t mixer, ZYL4MatteColor& color) const;
    bool GetMixerSyncStatus(uint32_t mixer, bool& inSync) const;

private:
    bool HasMixer(uint32_t mixer) const;

public:
    // RP-188 timecode registers (rp188_registers.cpp).

    bool SetRP188Output(ZYL4ChannelCode channel, uint32_t enable);
    // 2 when the read fails.
    bool GetRP188Output(ZYL4ChannelCode channel, uint32_t& enabled) const;
    // An invalid timecode is refused, and is what a failed read gives.
    bool SetRP188Data(ZYL4ChannelCode channel, const ZYL4TimecodeWords& timecode);
    bool GetRP188Data(ZYL4ChannelCode channel, ZYL4TimecodeWords& timecode) const;
    bool SetRP188DataCopy(ZYL4ChannelCode channel, uint32_t ignored, ZYL4TimecodeWords timecode);
    bool GetRP188DataCopy(ZYL4ChannelCode channel, uint32_t ignored, ZYL4TimecodeWords& timecode) const;
    bool SetRP188Filter(ZYL4ChannelCode channel, uint16_t filter);
    bool GetRP188Filter(ZYL4ChannelCode channel, uint16_t& filter) const;
    // The bypass passes an input's timecode straight through. Its source lies in the channel's own group of four.
    bool EnableRP188Bypass(ZYL4ChannelCode channel);
    bool DisableRP188Bypass(ZYL4ChannelCode channel);
    bool IsRP188BypassEnabled(ZYL4ChannelCode channel, bool& enabled) const;
    bool SetRP188BypassSource(ZYL4ChannelCode channel, ZYL4ChannelCode source);
    bool GetRP188BypassSource(ZYL4ChannelCode channel, ZYL4ChannelCode& source) const;

    // Register lists, banked registers and driver data (register_lists.cpp).

    // A list is one driver message, or single accesses where that fails. Reads are of whole registers, whatever the
    // masks say. True only when every register was read or written; the values that were read are kept.
    bool ReadRegisters(const std::set<uint32_t>& registerNumbers, std::map<uint32_t, uint32_t>& values);
    bool ReadRegisters(std::span<ZYL4RegisterAccess> accesses);
    bool WriteRegisters(std::span<const ZYL4RegisterAccess> accesses);
    // Selecting the bank and accessing the register are one step on a local card, and two on a remote one.
    bool ReadBankRegister(const ZYL4RegisterAccess& bankSelect, ZYL4RegisterAccess& banked);
    bool WriteBankRegister(const ZYL4RegisterAccess& bankSelect, const ZYL4RegisterAccess& banked);
    // These three are for local cards only.
    bool WriteTaggedData(uint32_t tag, const void* data, uint32_t byteCount);
    bool ReadTaggedData(uint32_t tag, void* data, uint32_t byteCount);
    bool ReadSdiStatistics(ZYL4SdiInputStatsMsg& statistics);

    // Routing (routing/card_routing.cpp). An input fails, untouched, when this model lacks its select register.

    // Connecting to black disconnects. No model vouches for any connection, so with `validate` all others fail.
    bool Connect(ZYL4InputXptCode input, ZYL4OutputXptCode output, bool validate);
    bool Disconnect(ZYL4InputXptCode input);
    bool CanConnect(ZYL4InputXptCode input, ZYL4OutputXptCode output, bool& allowed) const;
    bool IsConnected(ZYL4InputXptCode input, bool& connected) const;
    bool IsConnectedTo(ZYL4InputXptCode input, ZYL4OutputXptCode output, bool& connected) const;
    // ZYL4_XptRuntimeCalc on failure.
    bool GetConnectedOutput(ZYL4InputXptCode input, ZYL4OutputXptCode& output) const;
    // The lowest input that the output feeds, or ZYL4_INPUT_CROSSPOINT_INVALID. Always true.
    bool GetConnectedInput(ZYL4OutputXptCode output, ZYL4InputXptCode& input) const;

    // Sends the connections as one register list. `replace` clears the routing first; else other inputs stay as they
    // are.
    bool WriteRouterToCard(const CZYL4SignalRouter& router, bool replace);
    // Goes on to the remaining registers after a failed write.
    bool ClearRouting();
    // These two replace what the router holds, and skip inputs that cannot be read. The second finds the chain of
    // connections that feeds the channel's SDI output.
    bool GetRouting(CZYL4SignalRouter& router) const;
    bool GetRoutingForChannel(ZYL4ChannelCode channel, CZYL4SignalRouter& router) const;

    // SDI outputs and register fields (registers/).

    // Virtual registers (registers/virtual_registers.cpp).

    bool WriteVpidTransferCharacteristics(uint32_t value, ZYL4ChannelCode channel);
    bool WriteVpidColorimetry(uint32_t value, ZYL4ChannelCode channel);
    bool WriteVpidLuminance(uint32_t value, ZYL4ChannelCode channel);

    // Colour conversion (registers/).

    // Converter, analog output, LTC, serial ports and bypass relays (registers/).

    // Gives the connector that they share to LTC input 1 or to the reference input.
    bool SetLtcInputEnable(bool enable);
    bool SetLtcOnReferenceInput(bool enable) { return SetLtcInputEnable(enable); }

    bool KickSdiWatchdog();
    // The watchdog's control register takes a write only after a kick.
    bool WriteWatchdogControl(uint32_t value, uint32_t mask, uint32_t shift);

    // Input detection (registers/).

    // Audio systems (audio/audio_systems.cpp).

    // Where in card memory a byte of the system's audio buffer lies.
    bool GetAudioMemoryAddress(uint32_t offset, uint32_t& address, ZYL4AudioSystemCode audioSystem) const;

    // Audio inputs and outputs (audio/).

    // Audio mixer (audio/).

    // HDMI and HDR.

    // Ancillary extractors and inserters.

    // ST 2110 ancillary data.

    // Video processor.

    // Sized messages.

    // Test patterns (patterns/).

private:
    TestPatternSettings pattern;

public:
    // Pointer and other convenience forms.
};
