// CZYL4Card: one card, local or remote, and every operation on it, grouped by family.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anc/list/packet_list.h"
#include "card/audio/audio_types.h"
#include "card/capability_codes.h"
#include "card/card_types.h"
#include "card/hdmi_types.h"
#include "card/patterns/pattern_settings.h"
#include "card/pointer_forms.h"
#include "card/register_field.h"
#include "card/registers/control_types.h"
#include "card/sized_message_types.h"
#include "card/st2110/anc_offsets.h"
#include "card/video_processor_types.h"
#include "device/win/win_driver_interface.h"
#include "foundation/codes/analog_codes.h"
#include "foundation/codes/audio_codes.h"
#include "foundation/codes/channel_codes.h"
#include "foundation/codes/control_codes.h"
#include "foundation/codes/crosspoint_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"
#include "foundation/codes/widget_codes.h"
#include "foundation/system/host_buffer.h"
#include "foundation/system/lock.h"

class AncSignal;
class CZYL4SignalRouter;
class QORAncillaryList;
class ZYL4PatternLine16;
struct AncOffsets;
struct CirculateFrameBlock;
struct CirculateStatusBlock;
struct PatternCanvas;
struct ZYL4CirculateStatusMsg;
struct ZYL4CirculateTransferMsg;
struct ZYL4HdrFloatRecord;
struct ZYL4HdrRegRecord;
struct ZYL4SdiInputStatsMsg;
struct ZYL4StampRecord;
struct ZYL4StoredPattern;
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

    // Register fields and index checks (register_field.h, card.cpp).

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

    // As ReadField, but a failed read leaves the flag false.
    bool ReadFlag(const RegisterField& field, bool& flag) const {
        flag = false;
        return ReadField(field, flag);
    }
    bool ReadFlag(std::span<const RegisterField> fields, uint32_t index, bool& flag) const {
        return index < fields.size() && ReadFlag(fields[index], flag);
    }

    template <RegisterValue T>
    T ReadFieldOr(const RegisterField& field, T fallback) const {
        ReadField(field, fallback);
        return fallback;
    }
    // For a bit that turns something off. `flag` stays as it is when the read fails.
    bool ReadInvertedFlag(const RegisterField& field, bool& flag) const {
        bool set = false;
        if (!ReadField(field, set)) return false;
        flag = !set;
        return true;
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
    // False on a card that cannot reload.
    bool RequestFirmwareReload(bool reload);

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
    // Replaces the main FPGA image of an open, local card, which takes minutes. A file that is damaged, cut short or
    // too large is refused before anything is erased. Unless `quiet`, progress is printed on standard output.
    bool ProgramFlashFromBitfile(const std::string& path, bool prepareIpDevice, bool quiet);

protected:
    bool HasAxiSpiFlash(ZYL4DeviceID device) const override;
    bool ReadAxiFlashPackage(std::span<uint8_t> bytes) override;

public:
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
    // Shared by every process, so that no two rings get the same frames.
    static QORLock& FrameAllocationLock();
    bool ChooseRing(uint16_t frameCount, uint16_t& startFrame, uint16_t& endFrame) REQUIRES(FrameAllocationLock());
    void WarnOfCapturesIntoRing(ZYL4ChannelCode channel, bool output, uint16_t startFrame, uint16_t endFrame) const;
    uint32_t AdjustOutputOptions(ZYL4ChannelCode channel, uint32_t options) const;
    bool SendToChannel(ZYL4ChannelCode channel, ZYL4CirculateCommand command);
    bool TransferOutputFrame(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer);
    bool TransferInputFrame(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer);

    // Where an ST 2110 card's ancillary data takes its RTP form, field by field, and the packets on the way there; kept
    // from frame to frame.
    std::array<ZYL4HostBuffer, 2> ancScratch;
    QORAncillaryList outputAnc;

    // What each frame of a channel's output stream would otherwise read of the card, one driver call per register.
    // Taken when this object initialises the stream or on first use, and dropped when it stops the stream or writes
    // any register: nothing else writes these while the channel's route and stream are this object's.
    struct StreamReadings {
        bool own = false;  // An output stream of this object's.
        uint32_t writesSeen = 0;
        ZYL4ChannelDirCode channelDir = ZYL4_CHANNELDIR_INVALID;
        std::optional<AncOffsets> ancOffsets;
        std::optional<std::pair<ZYL4FrameRateCode, ZYL4StandardCode>> rateAndStandard;
        std::optional<uint32_t> taskMode;
        std::optional<std::pair<uint32_t, uint32_t>> outputVpid;  // Of vpidOutput.
        uint32_t vpidOutput = 0;
    };
    // Null unless the channel's readings stand.
    StreamReadings* OwnStreamReadings(ZYL4ChannelCode channel);
    // Starts them afresh.
    void ClaimStreamReadings(ZYL4ChannelCode channel, ZYL4ChannelDirCode channelDir);
    // The selector of the channel's own output stream, or else the one that its frame store's mode gives now.
    bool StreamChannelDir(ZYL4ChannelCode channel, ZYL4ChannelDirCode& channelDir);

    std::array<StreamReadings, kChannelCount> streamReadings{};
    uint32_t registerWrites = 0;  // By this object, including those that failed.

public:
    bool WriteRegister(uint32_t registerNumber, uint32_t value, uint32_t mask = kWholeRegister,
                       uint32_t shift = 0) override;

private:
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
    // From one reading of the register, for the per-frame path. In a 4K or 8K mode the standard is that of a quadrant.
    bool ReadRateAndQuadrantStandard(ZYL4FrameRateCode& rate, ZYL4StandardCode& standard,
                                     ZYL4ChannelCode channel) const;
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
    // False when the output feeds nothing, and for black and ZYL4_XptRuntimeCalc.
    bool GetConnectedInputs(ZYL4OutputXptCode output, std::set<ZYL4InputXptCode>& inputs) const;

    // Sends the connections as one register list. `replace` clears the routing first; else other inputs stay as they
    // are.
    bool WriteRouterToCard(const CZYL4SignalRouter& router, bool replace);
    // Goes on to the remaining registers after a failed write.
    bool ClearRouting();
    // These two replace what the router holds, and skip inputs that cannot be read. The second finds the chain of
    // connections that feeds the channel's SDI output.
    bool GetRouting(CZYL4SignalRouter& router) const;
    bool GetRoutingForChannel(ZYL4ChannelCode channel, CZYL4SignalRouter& router) const;

    // SDI connectors (registers/sdi_connectors.cpp), counted from 0.

    bool SetSdiConnectorDirection(uint32_t connector, bool transmit);
    bool GetSdiConnectorDirection(uint32_t connector, bool& transmit) const;
    // The card keeps three bits of the standard and whether it is 2048 wide, so those above 7 do not read back.
    bool SetSdiOutStandard(uint32_t output, ZYL4StandardCode standard);
    bool GetSdiOutStandard(uint32_t output, ZYL4StandardCode& standard) const;
    bool SetSdiOut2Kx1080(uint32_t output, bool enable);
    bool GetSdiOut2Kx1080(uint32_t output, bool& enabled) const;
    bool SetSdiOut3GEnable(uint32_t output, bool enable);
    bool GetSdiOut3GEnable(uint32_t output, bool& enabled) const;
    bool SetSdiOut3GLevelB(uint32_t output, bool levelB);
    bool GetSdiOut3GLevelB(uint32_t output, bool& levelB) const;
    // Turning one on turns the other off. Except on an 8K card, these act on the third output whichever is named.
    bool Select6GOnSdiOut(uint32_t output, bool enable);
    bool Is6GOnSdiOut(uint32_t output, bool& enabled) const;
    bool Select12GOnSdiOut(uint32_t output, bool enable);
    bool Is12GOnSdiOut(uint32_t output, bool& enabled) const;
    // The payload IDs that an output inserts. A `vpidA` of 0 clears both and stops the insertion.
    bool SetSdiOutVpid(uint32_t vpidA, uint32_t vpidB, uint32_t output);
    bool GetSdiOutVpid(uint32_t& vpidA, uint32_t& vpidB, uint32_t output) const;
    // These three controls are refused on a card that lacks them.
    bool SetSdiOutBit22(uint32_t output, bool set);
    bool GetSdiOutBit22(uint32_t output, bool& set) const;
    bool SetSdiOutBit23(uint32_t output, bool set);
    bool GetSdiOutBit23(uint32_t output, bool& set) const;
    bool SetSdiIn3GbTo3GaConversion(uint32_t input, bool convert);
    bool GetSdiIn3GbTo3GaConversion(uint32_t input, bool& convert) const;
    // The byte covers the output's 3G, payload ID and audio source bits.
    bool SetSdiOut1ControlHighByte(uint32_t value);
    bool GetSdiOut1ControlHighByte(uint32_t* value) const;
    bool SetSdiOut2ControlHighByte(uint32_t value);
    bool GetSdiOut2ControlHighByte(uint32_t* value) const;
    bool SetChannelDither8BitInputs(ZYL4ChannelCode channel, uint32_t dither);
    bool GetChannelDither8BitInputs(ZYL4ChannelCode channel, uint32_t& dither) const;

    // Virtual registers (registers/virtual_registers.cpp).

    bool WriteVpidTransferCharacteristics(uint32_t value, ZYL4ChannelCode channel);
    bool WriteVpidColorimetry(uint32_t value, ZYL4ChannelCode channel);
    bool WriteVpidLuminance(uint32_t value, ZYL4ChannelCode channel);

    // Input selections and the processing amplifier (registers/proc_amp.cpp).

    bool SetInputSelect(uint32_t value);
    bool GetInputSelect(uint32_t& value) const;
    bool SetSecondaryFormatSelect(uint32_t value);
    bool GetSecondaryFormatSelect(uint32_t& value) const;
    bool SetAnalogInputControl(uint32_t value);
    bool GetAnalogInputControl(uint32_t& value) const;
    // The settings, which the driver keeps.
    bool WriteProcAmpSdInitialized(uint32_t value);
    bool ReadProcAmpSdInitialized(uint32_t& value) const;
    bool WriteProcAmpSdBrightness(uint32_t value);
    bool ReadProcAmpSdBrightness(uint32_t& value) const;
    bool WriteProcAmpSdContrast(uint32_t value);
    bool ReadProcAmpSdContrast(uint32_t& value) const;
    bool WriteProcAmpSdSaturation(uint32_t value);
    bool ReadProcAmpSdSaturation(uint32_t& value) const;
    bool WriteProcAmpSdHue(uint32_t value);
    bool ReadProcAmpSdHue(uint32_t& value) const;
    bool WriteProcAmpSdCbOffset(uint32_t value);
    bool ReadProcAmpSdCbOffset(uint32_t& value) const;
    bool WriteProcAmpSdCrOffset(uint32_t value);
    bool ReadProcAmpSdCrOffset(uint32_t& value) const;
    bool WriteProcAmpHdInitialized(uint32_t value);
    bool ReadProcAmpHdInitialized(uint32_t& value) const;
    bool WriteProcAmpHdBrightness(uint32_t value);
    bool ReadProcAmpHdBrightness(uint32_t& value) const;
    bool WriteProcAmpHdContrast(uint32_t value);
    bool ReadProcAmpHdContrast(uint32_t& value) const;
    bool WriteProcAmpHdSaturationCb(uint32_t value);
    bool ReadProcAmpHdSaturationCb(uint32_t& value) const;
    bool WriteProcAmpHdSaturationCr(uint32_t value);
    bool ReadProcAmpHdSaturationCr(uint32_t& value) const;
    bool WriteProcAmpHdCbOffset(uint32_t value);
    bool ReadProcAmpHdCbOffset(uint32_t& value) const;
    bool WriteProcAmpHdCrOffset(uint32_t value);
    bool ReadProcAmpHdCrOffset(uint32_t& value) const;
    // The 12-bit coefficients in the hardware.
    bool WriteProcAmpC1Y(uint32_t value);
    bool ReadProcAmpC1Y(uint32_t& value) const;
    bool WriteProcAmpC1Cb(uint32_t value);
    bool ReadProcAmpC1Cb(uint32_t& value) const;
    bool WriteProcAmpC1Cr(uint32_t value);
    bool ReadProcAmpC1Cr(uint32_t& value) const;
    bool WriteProcAmpC2Cb(uint32_t value);
    bool ReadProcAmpC2Cb(uint32_t& value) const;
    bool WriteProcAmpC2Cr(uint32_t value);
    bool ReadProcAmpC2Cr(uint32_t& value) const;
    bool WriteProcAmpOffsetY(uint32_t value);
    bool ReadProcAmpOffsetY(uint32_t& value) const;

    // Colour-space converters (registers/colour_converter.cpp).

    // A card without the enhanced methods takes kBasic only. kEnhancedGroup is set through channel 1 or 5.
    bool SetCscMethod(CscMethod method, ZYL4ChannelCode channel);
    bool GetCscMethod(CscMethod& method, ZYL4ChannelCode channel) const;
    CscMethod GetCscMethod(ZYL4ChannelCode channel) const;
    bool SetCscMatrixSelect(uint32_t matrix, ZYL4ChannelCode channel);
    bool GetCscMatrixSelect(uint32_t& matrix, ZYL4ChannelCode channel) const;
    bool SetCscRgbRange(uint32_t range, ZYL4ChannelCode channel);
    // kCscRgbRangeInvalid when the read fails.
    bool GetCscRgbRange(uint32_t& range, ZYL4ChannelCode channel) const;
    bool SetCscMakeAlphaFromKey(bool enable, ZYL4ChannelCode channel);
    bool GetCscMakeAlphaFromKey(bool& enabled, ZYL4ChannelCode channel) const;
    bool GetCscKeySyncFail(bool& failed, ZYL4ChannelCode channel) const;
    bool SetCscUseCustomCoefficients(uint32_t use, ZYL4ChannelCode channel);
    bool GetCscUseCustomCoefficients(uint32_t& use, ZYL4ChannelCode channel) const;
    // The low 11 or 13 bits of each coefficient count.
    bool SetCscCoefficients(const ZYL4CscCoefficients& coefficients, ZYL4ChannelCode channel);
    bool GetCscCoefficients(ZYL4CscCoefficients& coefficients, ZYL4ChannelCode channel) const;
    bool SetCscCoefficients13Bit(const ZYL4CscCoefficients& coefficients, ZYL4ChannelCode channel);
    bool GetCscCoefficients13Bit(ZYL4CscCoefficients& coefficients, ZYL4ChannelCode channel) const;

    // Colour look-up tables (registers/lookup_tables.cpp). Each has two banks of three planes. A plane is kLutEntries
    // values, which are rounded and clamped to 0..1023; a single `table` goes into all three planes.

    // These succeed, doing nothing, on a card without tables.
    bool LoadLutTable(const double* table, ZYL4ChannelCode channel, uint32_t bank);
    bool LoadLutTables(std::span<const double> plane0, std::span<const double> plane1, std::span<const double> plane2,
                       ZYL4ChannelCode channel, uint32_t bank);
    // These work on whichever bank has host access.
    bool WriteLutPlane(const double* table);
    bool WriteLutPlanes(std::span<const double> plane0, std::span<const double> plane1, std::span<const double> plane2);
    bool ReadLutPlanes(std::vector<double>& plane0, std::vector<double>& plane1, std::vector<double>& plane2) const;
    // The bank that the video passes through.
    bool SetLutBankSelect(uint32_t lut, uint32_t bank);
    bool GetLutBankSelect(uint32_t lut, uint32_t& bank) const;
    // The bank that the host reaches, as the code 2 * table + bank.
    bool SetLutHostAccessBank(uint32_t code);
    bool GetLutHostAccessBank(uint32_t& code, uint32_t lut) const;
    // Generation 1: whether the host reaches the first pair of tables (0) or the second (1).
    bool SetLutHostAccessGroup(uint32_t group);
    bool GetLutHostAccessGroup(uint32_t& group) const;
    // Generation 2. The first of these succeeds, doing nothing, on other cards.
    bool SetLutV2HostAccess(bool enable, uint32_t lut);
    bool SetLutV2HostAccessBank(uint32_t code);
    bool GetLutV2HostAccessBank(uint32_t& code, uint32_t lut) const;
    bool SetLutV2BankSelect(uint32_t lut, uint32_t bank);
    bool GetLutV2BankSelect(uint32_t lut, uint32_t& bank) const;
    // Channel 1 has its own fields; the others share channel 2's.
    bool SetColorCorrectionBits0To9(ZYL4ChannelCode channel, uint32_t value);
    bool GetColorCorrectionBits0To9(ZYL4ChannelCode channel, uint32_t& value) const;
    bool SetColorCorrectionBits17To18(ZYL4ChannelCode channel, uint32_t value);
    bool GetColorCorrectionBits17To18(ZYL4ChannelCode channel, uint32_t& value) const;

    // Up/down/cross converters and the 4K down-converter (registers/converter.cpp).

    bool SetConverterMode(ZYL4ConverterModeCode mode);
    // Goes by the two standards alone, and succeeds with ZYL4_CONVERT_NONE for a pair that it has no mode for.
    bool GetConverterMode(ZYL4ConverterModeCode& mode) const;
    bool SetConverterInputStandard(ZYL4StandardCode standard);
    bool GetConverterInputStandard(ZYL4StandardCode& standard) const;
    bool SetConverterOutputStandard(ZYL4StandardCode standard);
    bool GetConverterOutputStandard(ZYL4StandardCode& standard) const;
    bool SetConverterInputFrameRate(ZYL4FrameRateCode rate);
    bool GetConverterInputFrameRate(ZYL4FrameRateCode& rate) const;
    bool SetConverterOutputFrameRate(ZYL4FrameRateCode rate);
    bool GetConverterOutputFrameRate(ZYL4FrameRateCode& rate) const;
    bool SetConverterBits4To5(uint32_t value);
    bool GetConverterBits4To5(uint32_t& value) const;
    bool SetConverterBit6(uint32_t value);
    bool GetConverterBit6(uint32_t& value) const;
    bool SetConverterBits8To10(uint32_t value);
    bool GetConverterBits8To10(uint32_t& value) const;
    bool SetConverterBit15(uint32_t value);
    bool GetConverterBit15(uint32_t& value) const;
    bool SetConverterBits16To17(uint32_t value);
    bool GetConverterBits16To17(uint32_t& value) const;
    // The setter also clears bit 16.
    bool SetConverterBit17(uint32_t value);
    bool GetConverterBit17(uint32_t& value) const;
    bool SetConverterBits20To22(uint32_t value);
    bool GetConverterBits20To22(uint32_t& value) const;
    bool SetConverterBit31(uint32_t value);
    bool GetConverterBit31(uint32_t& value) const;
    bool SetConverter2InputStandard(ZYL4StandardCode standard);
    bool GetConverter2InputStandard(ZYL4StandardCode& standard) const;
    bool SetConverter2OutputStandard(ZYL4StandardCode standard);
    bool GetConverter2OutputStandard(ZYL4StandardCode& standard) const;
    bool SetConverter2Bits4To5(uint32_t value);
    bool GetConverter2Bits4To5(uint32_t& value) const;
    bool SetConverter2Bit6(uint32_t value);
    bool GetConverter2Bit6(uint32_t& value) const;
    bool SetConverter2Bits20To22(uint32_t value);
    bool GetConverter2Bits20To22(uint32_t& value) const;
    bool Set4KDownConverterOn(bool on);
    bool Get4KDownConverterOn(bool& on) const;
    bool Set4KDownConverterBit1(bool set);
    bool Get4KDownConverterBit1(bool& set) const;
    bool Set4KDownConverterBit2(bool set);
    bool Get4KDownConverterBit2(bool& set) const;
    bool Set4KDownConverterBit3(bool set);
    bool Get4KDownConverterBit3(bool& set) const;

    // Stereo compressor (registers/stereo_compressor.cpp).

    bool SetStereoCompressorBits0To3(uint32_t value);
    bool GetStereoCompressorBits0To3(uint32_t& value) const;
    bool SetStereoCompressorBits4To7(uint32_t value);
    bool GetStereoCompressorBits4To7(uint32_t& value) const;
    bool SetStereoCompressorBit4(uint32_t value);
    bool GetStereoCompressorBit4(uint32_t& value) const;
    bool SetStereoCompressorBit5(uint32_t value);
    bool GetStereoCompressorBit5(uint32_t& value) const;
    bool SetStereoCompressorBit6(uint32_t value);
    bool GetStereoCompressorBit6(uint32_t& value) const;
    bool SetStereoCompressorBit7(uint32_t value);
    bool GetStereoCompressorBit7(uint32_t& value) const;
    bool SetStereoCompressorBits8To10(uint32_t value);
    bool GetStereoCompressorBits8To10(uint32_t& value) const;
    bool SetStereoCompressorBits16To23(uint32_t value);
    bool GetStereoCompressorBits16To23(uint32_t& value) const;
    bool SetStereoCompressorBits24To31(uint32_t value);
    bool GetStereoCompressorBits24To31(uint32_t& value) const;

    // Analog output (registers/analog_output.cpp).

    bool SetAnalogOutFormat(AnalogFormat format);
    // False when the two fields below make no format. The alternative 1080i formats read as the plain ones.
    bool GetAnalogOutFormat(AnalogFormat& format) const;
    bool WriteAnalogOutLineStandard(ZYL4StandardCode standard);
    bool ReadAnalogOutLineStandard(ZYL4StandardCode& standard) const;
    bool WriteAnalogOutSignalCoding(uint32_t coding);
    bool ReadAnalogOutSignalCoding(uint32_t& coding) const;
    // The byte's lowest bit is the coding's highest.
    bool SetAnalogOutControlHighByte(uint32_t value);
    bool GetAnalogOutControlHighByte(uint32_t& value) const;

    // Serial ports (registers/serial_ports.cpp). Ports that cannot be set up read as odd parity and 38400 baud.

    bool SetSerialPortParity(uint32_t port, SerialParity parity);
    bool GetSerialPortParity(uint32_t port, SerialParity& parity) const;
    // 9600, 19200 or 38400.
    bool SetSerialPortBaudRate(uint32_t port, uint32_t baud);
    bool GetSerialPortBaudRate(uint32_t port, uint32_t& baud) const;

    // Linear timecode (registers/ltc.cpp).

    // Gives the connector that they share to LTC input 1 or to the reference input.
    bool SetLtcInputEnable(bool enable);
    bool SetLtcOnReferenceInput(bool enable) { return SetLtcInputEnable(enable); }
    bool GetLtcInputEnable(bool& enabled) const;
    // The opposite of GetLtcInputEnable, and so of what its own setter was given.
    bool GetLtcOnReferenceInput(bool& onReference) const;
    bool SetLtcEmbeddedInEnable(bool enable);
    bool GetLtcEmbeddedInEnable(bool& enabled) const;
    bool GetLtcInputPresent(bool& present, uint32_t input) const;
    // LTC has no DBB word: it reads as 0 and is not written. A failure gives an invalid timecode.
    bool ReadAnalogLtcInput(uint32_t input, ZYL4TimecodeWords& timecode) const;
    bool WriteAnalogLtcOutput(uint32_t output, const ZYL4TimecodeWords& timecode);
    // The channel, 1 to 7, that clocks a connector. Only while channels are independent.
    bool SetLtcInputClockChannel(uint32_t input, uint32_t channel);
    bool GetLtcInputClockChannel(uint32_t input, uint32_t& channel) const;
    bool SetLtcOutputClockChannel(uint32_t output, uint32_t channel);
    bool GetLtcOutputClockChannel(uint32_t output, uint32_t& channel) const;

    // SDI bypass relays and their watchdog (registers/bypass_relays.cpp). Every setter kicks the watchdog first.

    bool KickSdiWatchdog();
    // The watchdog's control register takes a write only after a kick.
    bool WriteWatchdogControl(uint32_t value, uint32_t mask, uint32_t shift);
    bool SetSdiRelayControl12(uint32_t control);
    bool GetSdiRelayControl12(uint32_t& control) const;
    bool SetSdiRelayControl34(uint32_t control);
    bool GetSdiRelayControl34(uint32_t& control) const;
    bool GetSdiRelayPosition12(uint32_t& position) const;
    bool GetSdiRelayPosition34(uint32_t& position) const;
    bool SetSdiRelayWatchdogEnable12(bool enable);
    bool GetSdiRelayWatchdogEnable12(bool& enabled) const;
    bool SetSdiRelayWatchdogEnable34(bool enable);
    bool GetSdiRelayWatchdogEnable34(bool& enabled) const;
    // In ticks of 8 ns.
    bool SetSdiWatchdogTimeout(uint32_t ticks);
    bool GetSdiWatchdogTimeout(uint32_t& ticks) const;
    bool GetSdiWatchdogStatus(uint32_t& status) const;
    // The positions and the status cannot be set. `state` stays as it is unless all of it could be read.
    bool SetSdiWatchdogState(const ZYL4SdiWatchdogState& state);
    bool GetSdiWatchdogState(ZYL4SdiWatchdogState& state) const;

    // Input detection (registers/input_detection.cpp). Those that give the answer itself give 0 or false on failure.

    // `psf` says that an interlaced signal carries progressive pictures, where no payload ID tells.
    ZYL4VideoFormatCode GetInputVideoFormat(ZYL4InputSourceCode source, bool psf) const;
    ZYL4VideoFormatCode GetSdiInputVideoFormat(uint32_t input, bool psf) const;
    ZYL4VideoFormatCode GetHdmiInputVideoFormat(uint32_t input) const;
    ZYL4VideoFormatCode GetAnalogInputVideoFormat() const;
    ZYL4VideoFormatCode GetAnalogInputCompositeFormat() const;
    ZYL4VideoFormatCode GetReferenceVideoFormat() const;

    ZYL4FrameRateCode GetSdiInputFrameRate(uint32_t input) const;
    // The code that StandardOfScanCode takes; 20 for a bad input.
    uint32_t GetSdiInputScanGeometry(uint32_t input) const;
    bool IsSdiInputProgressive(uint32_t input) const;
    bool IsSdiInput3G(bool& is3G, uint32_t input) const;
    bool IsSdiInputLevelB(bool& levelB, uint32_t input) const;
    bool IsSdiInput6G(bool& is6G, uint32_t input) const;
    bool IsSdiInput12G(bool& is12G, uint32_t input) const;

    bool IsSdiInLinkAVpidValid(uint32_t input) const;
    bool IsSdiInLinkBVpidValid(uint32_t input) const;
    // Words as CZYL4VPID takes them. A link without a payload ID gives 0, which for link A is a failure.
    bool ReadSdiInVpid(uint32_t input, uint32_t& vpidA, uint32_t& vpidB) const;
    // Puts a payload ID that came over ST 2110 where an SDI receiver would have.
    bool WriteSdiInVpid(uint32_t input, uint32_t vpidA, uint32_t vpidB);

    // Only on cards with error counters.
    bool IsSdiInLocked(uint32_t input) const;
    bool IsSdiInTrsErrorDetected(uint32_t input) const;
    uint32_t GetSdiInLockCount(uint32_t input) const;
    uint32_t GetSdiInLinkACrcErrors(uint32_t input) const;
    uint32_t GetSdiInLinkBCrcErrors(uint32_t input) const;

    // Audio systems (audio/audio_systems.cpp). Those that take the system first, and GetAudioMemoryAddress, accept
    // only the systems that the card has; the others accept all eight on any card.

    // 6, 8 or 16.
    bool SetAudioChannelCount(uint32_t channelCount, ZYL4AudioSystemCode audioSystem);
    bool GetAudioChannelCount(uint32_t& channelCount, ZYL4AudioSystemCode audioSystem) const;
    bool SetAudioRateBit(ZYL4AudioRateCode rate, ZYL4AudioSystemCode audioSystem);
    bool GetAudioRateBit(ZYL4AudioRateCode& rate, ZYL4AudioSystemCode audioSystem) const;
    // Turning loopback on also clocks the system's embedded audio from the reference.
    bool EnableAudioLoopback(uint32_t loopback, ZYL4AudioSystemCode audioSystem);
    bool GetAudioLoopback(uint32_t& loopback, ZYL4AudioSystemCode audioSystem) const;
    bool SetAesRateConverterDisabled(uint32_t disabled, ZYL4AudioSystemCode audioSystem);
    bool GetAesRateConverterDisabled(uint32_t& disabled, ZYL4AudioSystemCode audioSystem) const;
    bool SetAudioControlBits29To30(uint32_t value, ZYL4AudioSystemCode audioSystem);
    bool GetAudioControlBits29To30(uint32_t& value, ZYL4AudioSystemCode audioSystem) const;
    // IP cards only.
    bool SetIpAudioControlBit(ZYL4AudioSystemCode audioSystem, bool set);
    bool GetIpAudioControlBit(ZYL4AudioSystemCode audioSystem, bool& set) const;
    bool WriteAudioSourceRegister(uint32_t value, ZYL4AudioSystemCode audioSystem);
    bool ReadAudioSourceRegister(uint32_t& value, ZYL4AudioSystemCode audioSystem) const;
    bool SetSuspendSystemAudio(bool suspend);
    bool GetSuspendSystemAudio(bool& suspended) const;

    // An input or output runs while it is not held in reset.
    bool StartAudioOutput(ZYL4AudioSystemCode audioSystem);
    bool StopAudioOutput(ZYL4AudioSystemCode audioSystem);
    bool IsAudioOutputRunning(ZYL4AudioSystemCode audioSystem, bool& running) const;
    bool SetAudioOutputReset(ZYL4AudioSystemCode audioSystem, bool reset);
    bool GetAudioOutputReset(ZYL4AudioSystemCode audioSystem, bool& reset) const;
    bool SetAudioOutputPause(ZYL4AudioSystemCode audioSystem, bool pause);
    bool GetAudioOutputPause(ZYL4AudioSystemCode audioSystem, bool& paused) const;
    bool StartAudioInput(ZYL4AudioSystemCode audioSystem);
    bool StopAudioInput(ZYL4AudioSystemCode audioSystem);
    bool IsAudioInputRunning(ZYL4AudioSystemCode audioSystem, bool& running) const;
    bool SetAudioInputReset(ZYL4AudioSystemCode audioSystem, bool reset);
    bool GetAudioInputReset(ZYL4AudioSystemCode audioSystem, bool& reset) const;
    bool SetAudioCaptureEnable(ZYL4AudioSystemCode audioSystem, bool enable);
    bool GetAudioCaptureEnable(ZYL4AudioSystemCode audioSystem, bool& enabled) const;
    bool SetAudioPlayCaptureMode(ZYL4AudioSystemCode audioSystem, bool enable);
    bool GetAudioPlayCaptureMode(ZYL4AudioSystemCode audioSystem, bool& enabled) const;
    // 13 bits each.
    bool SetAudioCaptureDelay(ZYL4AudioSystemCode audioSystem, uint32_t delay);
    bool GetAudioCaptureDelay(ZYL4AudioSystemCode audioSystem, uint32_t& delay) const;
    bool SetAudioPlayoutDelay(ZYL4AudioSystemCode audioSystem, uint32_t delay);
    bool GetAudioPlayoutDelay(ZYL4AudioSystemCode audioSystem, uint32_t& delay) const;

    // A card that reserves frames for audio takes only kAudioBuffer4MB.
    bool SetAudioBufferSizeBit(uint32_t size, ZYL4AudioSystemCode audioSystem);
    bool GetAudioBufferSizeBit(uint32_t& size, ZYL4AudioSystemCode audioSystem) const;
    bool GetAudioBufferSizeBytes(uint32_t& bytes, ZYL4AudioSystemCode audioSystem) const;
    // The part of the buffer that holds samples, a little less than its size.
    bool GetAudioBufferLimit(uint32_t& bytes, ZYL4AudioSystemCode audioSystem) const;
    // The firmware's last positions in the buffer.
    bool WriteAudioLastOut(uint32_t address, ZYL4AudioSystemCode audioSystem);
    bool ReadAudioLastOut(uint32_t& address, ZYL4AudioSystemCode audioSystem) const;
    bool ReadAudioLastIn(uint32_t& address, ZYL4AudioSystemCode audioSystem) const;
    // One free-running 48 kHz counter serves all systems.
    bool ReadAudioSampleCounter(uint32_t& samples, ZYL4AudioSystemCode audioSystem) const;
    // Where in card memory a byte of the system's audio buffer lies.
    bool GetAudioMemoryAddress(uint32_t offset, uint32_t& address, ZYL4AudioSystemCode audioSystem) const;

private:
    // On a card with an audio mixer, `mixerSystems` more count than the model has.
    bool HasAudioSystem(ZYL4AudioSystemCode audioSystem, uint32_t mixerSystems = 0) const;
    bool HasAudioDelay(ZYL4AudioSystemCode audioSystem) const;
    bool HasPcmControl(ZYL4AudioSystemCode audioSystem) const;

public:
    // Audio inputs and detection (audio/audio_inputs.cpp). A getter empties a set of pairs before anything else.

    // An embedded or HDMI source also takes `embeddedInput` and that input's clock, unless it is no input at all.
    bool SelectAudioInputSource(ZYL4AudioSystemCode audioSystem, ZYL4AudioSourceCode source, uint32_t embeddedInput);
    // Only an embedded source reports its input.
    bool GetAudioInputSource(ZYL4AudioSystemCode audioSystem, ZYL4AudioSourceCode& source,
                             uint32_t& embeddedInput) const;
    // Only the input's place in its group of four is stored: systems 5 to 8 choose among inputs 5 to 8.
    bool SetEmbeddedAudioInput(uint32_t embeddedInput, ZYL4AudioSystemCode audioSystem);
    bool GetEmbeddedAudioInput(uint32_t& embeddedInput, ZYL4AudioSystemCode audioSystem) const;
    bool SetEmbeddedAudioClock(uint32_t clock, ZYL4AudioSystemCode audioSystem);
    bool GetEmbeddedAudioClock(uint32_t& clock, ZYL4AudioSystemCode audioSystem) const;
    bool SetAesSyncModeBit(ZYL4AudioSystemCode audioSystem, bool set);
    bool GetAesSyncModeBit(ZYL4AudioSystemCode audioSystem, bool& set) const;

    // Non-PCM data is marked for a whole system or, on cards with a channel map, pair by pair.
    bool SetAudioSourceNonPcm(ZYL4AudioSystemCode audioSystem, bool nonPcm);
    bool GetAudioSourceNonPcm(ZYL4AudioSystemCode audioSystem, bool& nonPcm) const;
    bool SetAudioPairNonPcm(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairCode pair, bool nonPcm);
    bool GetAudioPairNonPcm(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairCode pair, bool& nonPcm) const;
    bool SetAudioNonPcmPairs(ZYL4AudioSystemCode audioSystem, const ZYL4AudioPairSet& pairs);
    // All of the system's pairs while it is marked as a whole.
    bool GetAudioNonPcmPairs(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairSet& pairs) const;

    bool GetDetectedAudioPairs(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairSet& pairs) const;
    bool IsAudioPairDetected(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairCode pair, bool& detected) const;
    bool GetDetectedAesPairs(ZYL4AudioPairSet& pairs) const;
    // The pairs whose bit in an SDI input's audio status is set, or clear.
    bool GetSdiInputAudioPairsSet(uint32_t sdiInput, ZYL4AudioPairSet& pairs) const;
    bool GetSdiInputAudioPairsClear(uint32_t sdiInput, ZYL4AudioPairSet& pairs) const;
    bool IsSdiInputAudioPairClear(uint32_t sdiInput, ZYL4AudioPairCode pair, bool& clear) const;

    // Audio outputs (audio/audio_outputs.cpp). A system, pair or quad too large for its field is refused.

    bool EnableAudioEraseHead(ZYL4AudioSystemCode audioSystem, bool enable);
    bool IsAudioEraseHeadEnabled(ZYL4AudioSystemCode audioSystem, bool& enabled) const;

    // The system that an SDI output embeds in its first data stream, and in its second.
    bool RouteAudioToSdiOut(uint32_t sdiOutput, ZYL4AudioSystemCode audioSystem);
    bool GetSdiOutAudioSystem(uint32_t sdiOutput, ZYL4AudioSystemCode& audioSystem) const;
    bool RouteAudioToSdiOutDS2(uint32_t sdiOutput, ZYL4AudioSystemCode audioSystem);
    bool GetSdiOutAudioSystemDS2(uint32_t sdiOutput, ZYL4AudioSystemCode& audioSystem) const;
    bool SetSdiOutAudioEmbedder(uint32_t sdiOutput, bool enable);
    bool GetSdiOutAudioEmbedder(uint32_t sdiOutput, bool& enabled) const;

    // The source, among systems 1 to 4, of a group of four AES outputs. Only the getter needs the card to have all
    // four.
    bool SetAudioOutputMapNibble(uint32_t group, ZYL4AudioSystemCode audioSystem, ZYL4AudioQuadCode quad);
    bool GetAudioOutputMapNibble(uint32_t group, ZYL4AudioSystemCode& audioSystem, ZYL4AudioQuadCode& quad) const;
    bool SetAnalogMonitorSource(ZYL4AudioPairCode pair, ZYL4AudioSystemCode audioSystem);
    bool GetAnalogMonitorSource(ZYL4AudioPairCode& pair, ZYL4AudioSystemCode& audioSystem) const;
    // Either pointer may be null. A failure stores the first pair and no system.
    bool GetAnalogMonitorSource(ZYL4AudioPairCode* pair, ZYL4AudioSystemCode* audioSystem) const;
    // Two bits, for the bidirectional analog connectors.
    bool SetAnalogAudioIoDirection(uint32_t direction);
    bool GetAnalogAudioIoDirection(uint32_t& direction) const;

    // HDMI carries one pair or a feed of eight channels. From HDMI generation 4 on, choosing either sets the count too.
    bool SetHdmiOutAudioChannels(uint32_t channels);
    bool GetHdmiOutAudioChannels(uint32_t& channels) const;
    bool SetHdmiOutAudioPair(ZYL4AudioPairCode pair, ZYL4AudioSystemCode audioSystem);
    bool GetHdmiOutAudioPair(ZYL4AudioPairCode& pair, ZYL4AudioSystemCode& audioSystem) const;
    bool SelectHdmiOutAudioFeed(uint32_t group, ZYL4AudioSystemCode audioSystem);
    bool GetHdmiOutAudioFeed(uint32_t& group, ZYL4AudioSystemCode& audioSystem) const;

    // Audio mixer (audio/audio_mixer.cpp). All but the two sample-count operations fail on a card without one.

    bool SetAudioMixerInputSystem(ZYL4AudioMixerInputCode input, ZYL4AudioSystemCode audioSystem);
    bool GetAudioMixerInputSystem(ZYL4AudioMixerInputCode input, ZYL4AudioSystemCode& audioSystem) const;
    // Only the main input has a choice; the others always take the first pair.
    bool SetAudioMixerInputPair(ZYL4AudioMixerInputCode input, ZYL4AudioPairCode pair);
    bool GetAudioMixerInputPair(ZYL4AudioMixerInputCode input, ZYL4AudioPairCode& pair) const;
    // A gain is linear, with 0x10000 for unity. The main input's two gain channels are one and the same.
    bool SetAudioMixerInputGain(ZYL4AudioMixerInputCode input, uint32_t gainChannel, uint32_t gain);
    bool GetAudioMixerInputGain(ZYL4AudioMixerInputCode input, uint32_t gainChannel, uint32_t& gain) const;
    bool SetAudioMixerInputMutes(ZYL4AudioMixerInputCode input, AudioMixerInputMutes mutes);
    bool GetAudioMixerInputMutes(ZYL4AudioMixerInputCode input, AudioMixerInputMutes& mutes) const;
    bool SetAudioMixerOutputMutes(AudioMixerOutputMutes mutes);
    bool GetAudioMixerOutputMutes(AudioMixerOutputMutes& mutes) const;
    // Two levels a pair, all 0 after a failed read. An empty set asks for every pair that the input has.
    bool GetAudioMixerInputLevels(ZYL4AudioMixerInputCode input, const ZYL4AudioPairSet& pairs,
                                  std::vector<uint32_t>& levels);
    // The samples over which a level is measured: 1 to 32768, rounded down to a power of two.
    bool SetAudioMixerLevelSampleCount(uint32_t samples);
    bool GetAudioMixerLevelSampleCount(uint32_t& samples) const;

    // The same, input by input. An input is enabled unless both its channels are muted. Setting an auxiliary gain sets
    // both gain channels, whichever is named. A level that cannot be read is 0.
    bool SetAudioMixerMainSystem(ZYL4AudioSystemCode audioSystem);
    bool GetAudioMixerMainSystem(ZYL4AudioSystemCode& audioSystem) const;
    bool SetAudioMixerMainPair(ZYL4AudioPairCode pair);
    bool GetAudioMixerMainPair(ZYL4AudioPairCode& pair) const;
    bool SetAudioMixerMainGain(uint32_t gain);
    bool GetAudioMixerMainGain(uint32_t& gain) const;
    bool EnableAudioMixerMain(bool enable);
    bool IsAudioMixerMainEnabled(bool& enabled) const;
    uint32_t GetAudioMixerMainLevel(uint32_t channel);
    bool SetAudioMixerAux1System(ZYL4AudioSystemCode audioSystem);
    bool GetAudioMixerAux1System(ZYL4AudioSystemCode& audioSystem) const;
    bool SetAudioMixerAux1Gain(uint32_t gainChannel, uint32_t gain);
    bool GetAudioMixerAux1Gain(uint32_t gainChannel, uint32_t& gain) const;
    bool EnableAudioMixerAux1(bool enable);
    bool IsAudioMixerAux1Enabled(bool& enabled) const;
    uint32_t GetAudioMixerAux1Level(uint32_t channel);
    bool SetAudioMixerAux2System(ZYL4AudioSystemCode audioSystem);
    bool GetAudioMixerAux2System(ZYL4AudioSystemCode& audioSystem) const;
    bool SetAudioMixerAux2Gain(uint32_t gainChannel, uint32_t gain);
    bool GetAudioMixerAux2Gain(uint32_t gainChannel, uint32_t& gain) const;
    bool EnableAudioMixerAux2(bool enable);
    bool IsAudioMixerAux2Enabled(bool& enabled) const;
    uint32_t GetAudioMixerAux2Level(uint32_t channel);

    // HDMI output (hdmi_output.cpp), with the choices of hdmi_types.h.

    bool SetHdmiOutStandard(ZYL4StandardCode standard);
    bool GetHdmiOutStandard(ZYL4StandardCode& standard) const;
    // The field holds the rates up to ZYL4_FRAMERATE_1900.
    bool SetHdmiOutFrameRate(ZYL4FrameRateCode rate);
    bool GetHdmiOutFrameRate(ZYL4FrameRateCode& rate) const;
    bool SetHdmiOutSourceSampling(uint32_t sampling);
    bool GetHdmiOutSourceSampling(uint32_t& sampling) const;
    bool SetHdmiOutRange(uint32_t range);
    bool GetHdmiOutRange(uint32_t& range) const;
    bool SetHdmiOutBitDepth(uint32_t depth);
    bool GetHdmiOutBitDepth(uint32_t& depth) const;
    bool SetHdmiOutColorSpace(uint32_t colorSpace);
    bool GetHdmiOutColorSpace(uint32_t& colorSpace) const;
    bool SelectHdmiOrDviSignalling(uint32_t protocol);
    bool GetHdmiOrDviSignalling(uint32_t& protocol) const;
    bool SetHdmiOutDviFlag(bool dvi);
    bool GetHdmiOutDviFlag(bool& dvi) const;
    bool SetHdmiOut3DFlag(bool set);
    bool GetHdmiOut3DFlag(bool& set) const;
    bool SetHdmiOut3DMode(uint32_t mode);
    bool GetHdmiOut3DMode(uint32_t& mode) const;
    // Bit 1 is also a bit of the standard.
    bool SetHdmiOutControlBit1(bool set);
    bool GetHdmiOutControlBit1(bool& set) const;
    bool SetHdmiOutControlBit7(bool set);

    // These do not ask whether the card has an HDMI output. The colour mode is 0 when it cannot be read.
    bool SetHdmiOutColorModeBit(uint32_t colorMode);
    bool GetHdmiOutColorModeBit(uint32_t& colorMode) const;
    bool SetHdmiForceOutputParams(bool force);
    bool GetHdmiForceOutputParams(bool& force) const;
    bool SetHdmiOutCenterCut(bool centerCut);
    bool GetHdmiOutCenterCut(bool& centerCut) const;

    // The output rasterizer, from HDMI generation 2 on.
    bool SetRasterizerMode(uint32_t mode);
    bool GetRasterizerMode(uint32_t& mode) const;
    bool SetRasterizerBit2(bool set);
    bool GetRasterizerBit2(bool& set) const;
    bool SetRasterizerBit4(bool set);
    bool GetRasterizerBit4(bool& set) const;
    bool SetRasterizerBit8(bool set);
    bool GetRasterizerBit8(bool& set) const;

    // HDMI inputs (hdmi_input.cpp), counted from 0.

    bool GetHdmiInStatusRegister(uint32_t& registerNumber, uint32_t input) const;
    bool ReadHdmiInStatus(uint32_t& status, uint32_t input) const;
    // On failure these three store false or the value for "unknown".
    bool GetHdmiInLocked(bool& locked, uint32_t input) const;
    bool GetHdmiInProtocol(uint32_t& protocol, uint32_t input) const;
    bool GetHdmiInBitDepth(uint32_t& depth, uint32_t input) const;
    // A card with a single input answers these two for any `input`.
    bool GetHdmiInColorSpace(uint32_t& colorMode, uint32_t input) const;
    bool GetHdmiInAviFullRange(uint32_t& range, uint32_t input) const;
    // Gives the answer itself, which is false for an input that the card lacks.
    bool HdmiInCodeIsThreeOrMore(uint32_t code, uint32_t input) const;

    // For input 0 only.
    bool SetHdmiInRgbRange(uint32_t range, uint32_t input);
    bool GetHdmiInRgbRange(uint32_t& range, uint32_t input) const;
    bool GetHdmiInAudioChannels(uint32_t& channels, uint32_t input) const;
    // Bit 0 turns eight-channel audio off; bit 1 swaps channels 3 and 4.
    bool SetHdmiInAudioOptions(uint32_t options, uint32_t input);
    bool GetHdmiInAudioOptions(uint32_t& options, uint32_t input) const;
    bool SetHdmiIn8ChannelAudio(bool enable, uint32_t input);
    bool GetHdmiIn8ChannelAudio(bool& enabled, uint32_t input) const;

    // These two need a card with an HDMI output, not an input.
    bool GetHdmiInStatusBit10(uint32_t& value) const;
    bool GetHdmiInStatusBit11(uint32_t& value) const;

private:
    bool HasHdmiOutput() const;

public:
    // HDR on the HDMI output (hdr.cpp). The metadata lives in the driver, in the units of ZYL4HdrRegRecord.

    // The setters then wait for channel 1's first field. The getters give the answer itself.
    bool SetHdmiHdrOutEnable(bool enable);
    bool GetHdmiHdrOutEnable() const;
    bool SetHdmiDolbyVisionEnable(bool enable);
    bool GetHdmiDolbyVisionEnable() const;

    bool SetHdrGreenX(uint16_t x);
    bool GetHdrGreenX(uint16_t& x) const;
    bool SetHdrGreenY(uint16_t y);
    bool GetHdrGreenY(uint16_t& y) const;
    bool SetHdrBlueX(uint16_t x);
    bool GetHdrBlueX(uint16_t& x) const;
    bool SetHdrBlueY(uint16_t y);
    bool GetHdrBlueY(uint16_t& y) const;
    bool SetHdrRedX(uint16_t x);
    bool GetHdrRedX(uint16_t& x) const;
    bool SetHdrRedY(uint16_t y);
    bool GetHdrRedY(uint16_t& y) const;
    bool SetHdrWhiteX(uint16_t x);
    bool GetHdrWhiteX(uint16_t& x) const;
    bool SetHdrWhiteY(uint16_t y);
    bool GetHdrWhiteY(uint16_t& y) const;
    bool SetHdrMasterLumMax(uint16_t luminance);
    bool GetHdrMasterLumMax(uint16_t& luminance) const;
    bool SetHdrMasterLumMin(uint16_t luminance);
    bool GetHdrMasterLumMin(uint16_t& luminance) const;
    bool SetHdrMaxCLL(uint16_t level);
    bool GetHdrMaxCLL(uint16_t& level) const;
    bool SetHdrMaxFALL(uint16_t level);
    bool GetHdrMaxFALL(uint16_t& level) const;
    // These three share their registers with the colour description in channel 1's payload ID.
    bool SetHdrEotf(uint8_t eotf);
    bool GetHdrEotf(uint8_t& eotf) const;
    bool SetHdrStaticMetadataId(uint8_t id);
    bool GetHdrStaticMetadataId(uint8_t& id) const;
    bool SetHdrConstantLuminance(bool constant);
    bool GetHdrConstantLuminance() const;

    // Every value is tried, whatever becomes of the others.
    bool SetHdrRegisters(const ZYL4HdrRegRecord& metadata);
    bool GetHdrRegisters(ZYL4HdrRegRecord& metadata) const;
    // A value out of range makes either of these fail with nothing stored.
    bool SetHdrFloats(const ZYL4HdrFloatRecord& metadata);
    bool GetHdrFloats(ZYL4HdrFloatRecord& metadata) const;
    // HDR is off while the metadata changes.
    bool EnableHdrBT2020();
    bool EnableHdrDciP3();

    // Ancillary extractors and inserters (anc_engines/), one for each SDI input and output. An invalid channel
    // stands for the one with the engine's number; an invalid standard, or a frame size other than 8, 16 or 32 MB, for
    // the channel's own.

    bool InitAncInserter(uint32_t engine, ZYL4ChannelCode channel, ZYL4StandardCode standard);
    // Disabling also turns off HANC and VANC, which only a new initialisation turns on again; so too for extractors.
    bool EnableAncInserter(uint32_t engine, bool enable);
    bool IsAncInserterEnabled(uint32_t engine, bool& enabled) const;
    // An inserter counts frames in `frameSize`, also on a 4K channel; an extractor there counts in four times that.
    bool SetAncInserterField1Buffer(uint32_t engine, uint32_t frame, uint32_t byteCount, ZYL4ChannelCode channel,
                                    ZYL4FrameSizeCode frameSize);
    bool SetAncInserterField2Buffer(uint32_t engine, uint32_t frame, uint32_t byteCount, ZYL4ChannelCode channel,
                                    ZYL4FrameSizeCode frameSize);
    // IP cards only.
    bool SetAncInserterRtpParams(uint32_t engine, uint16_t ipChannel, uint32_t payloadId, uint32_t ssrc);

    // The extractor starts out ignoring embedded HD audio.
    bool InitAncExtractor(uint32_t engine, ZYL4ChannelCode channel, ZYL4StandardCode standard);
    bool EnableAncExtractor(uint32_t engine, bool enable);
    bool IsAncExtractorEnabled(uint32_t engine, bool& enabled) const;
    bool SetAncExtractorField1Buffer(uint32_t engine, uint32_t frame, ZYL4ChannelCode channel,
                                     ZYL4FrameSizeCode frameSize);
    bool SetAncExtractorField2Buffer(uint32_t engine, uint32_t frame, ZYL4ChannelCode channel,
                                     ZYL4FrameSizeCode frameSize);
    // The hardware holds twenty IDs: the lowest are kept.
    bool SetAncExtractorIgnoredDIDs(uint32_t engine, const std::set<uint8_t>& dids);
    bool GetAncExtractorIgnoredDIDs(uint32_t engine, std::set<uint8_t>& dids) const;
    bool GetAncExtractorOverrun(uint32_t engine, bool& overrun) const;

    // ST 2110 ancillary data (st2110/). Streaming and the ancillary DMA call these themselves. Each fails, and changes
    // nothing, when the channel has no known frame rate and standard or the buffers cannot be parsed.

    // Turns the transfer's ancillary buffers into RTP packets in place, adding the output's payload ID and the
    // transfer's timecodes unless the buffers bring their own. RTP packets to which nothing is added stay as they are.
    bool S2110DeviceAncToXferBuffers(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer);
    // The same with the timecode of the channel's RP-188 registers. Converts only when it adds a packet.
    bool S2110DeviceAncToBuffers(ZYL4ChannelCode channel, ZYL4HostBuffer& field1, ZYL4HostBuffer& field2);
    // Turns received RTP packets into the device's own form. Their timecodes also go into the transfer's stamp, and
    // their payload IDs into the input's registers.
    bool S2110DeviceAncFromXferBuffers(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer);
    // Only takes the payload IDs and, into the RP-188 registers, the timecode: the buffers stay as they are.
    bool S2110DeviceAncFromBuffers(ZYL4ChannelCode channel, const ZYL4HostBuffer& field1, const ZYL4HostBuffer& field2);

private:
    bool HasAncMonitor() const { return _boardID == DEVICE_ID_10710851; }
    // These three take the values that the channel's own output stream has read before, where it has.
    std::optional<AncSignal> ReadAncSignal(ZYL4ChannelCode channel);
    bool ReadStreamTaskMode(ZYL4ChannelCode channel, uint32_t& taskMode);
    bool ReadStreamOutputVpid(ZYL4ChannelCode channel, ZYL4ChannelCode output, uint32_t& vpidA, uint32_t& vpidB);
    // All 0 when a card with a monitor output has no usable monitor parts.
    AncOffsets ReadAncOffsets() const;
    bool ConvertOutputAnc(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer, const AncOffsets& offsets);
    // The payload ID of `output`, for the ancillary data of `channel`.
    void AddOutputVpid(QORAncillaryList& list, const AncSignal& signal, ZYL4ChannelCode channel,
                       ZYL4ChannelCode output);
    bool NeedsOutputTimecode(const QORAncillaryList& list) const;
    void PublishInputVpid(ZYL4ChannelCode channel, uint32_t vpidA, uint32_t vpidB);

public:
    // The video processors' registers, whole (registers/video_processor_registers.cpp).

    bool WriteVidProc1Control(uint32_t value);
    bool ReadVidProc1Control(uint32_t* value) const;
    bool WriteVidProc2Control(uint32_t value);
    bool ReadVidProc2Control(uint32_t* value) const;
    bool WriteVidProc3Control(uint32_t value);
    bool ReadVidProc3Control(uint32_t* value) const;
    bool WriteVidProc4Control(uint32_t value);
    bool ReadVidProc4Control(uint32_t* value) const;
    bool WriteVidProcXptControl(uint32_t value);
    bool ReadVidProcXptControl(uint32_t* value) const;
    bool WriteSplitControl(uint32_t value);
    bool ReadSplitControl(uint32_t* value) const;
    bool WriteMixer1Coefficient(uint32_t value);
    bool ReadMixer1Coefficient(uint32_t* value) const;
    bool WriteMixer2Coefficient(uint32_t value);
    bool ReadMixer2Coefficient(uint32_t* value) const;
    bool WriteMixer3Coefficient(uint32_t value);
    bool ReadMixer3Coefficient(uint32_t* value) const;
    bool WriteMixer4Coefficient(uint32_t value);
    bool ReadMixer4Coefficient(uint32_t* value) const;
    bool WriteFlatMatteValue(uint32_t value);
    bool ReadFlatMatteValue(uint32_t* value) const;
    bool WriteFlatMatte2Value(uint32_t value);
    bool ReadFlatMatte2Value(uint32_t* value) const;
    bool WriteFlatMatte3Value(uint32_t value);
    bool ReadFlatMatte3Value(uint32_t* value) const;
    bool WriteFlatMatte4Value(uint32_t value);
    bool ReadFlatMatte4Value(uint32_t* value) const;

    // The first video processor (video_processor.cpp). Setters do not cut a value to its field. Getters give the answer
    // itself, and take a register that cannot be read for 0.

    // Every step is tried, whatever becomes of the others.
    bool LoadVidProcDefaultPreset();
    bool LoadVidProcSplitPreset();
    // These two setters refuse 3, and clear their field for any higher value.
    bool SetVidProcMode(uint32_t mode);
    uint32_t GetVidProcMode() const;
    bool SetVidProcBits8To9(uint32_t selector);
    uint32_t GetVidProcBits8To9() const;
    bool SetVidProcXptNibble0(uint32_t value);
    uint32_t GetVidProcXptNibble0() const;
    bool SetVidProcXptNibble1(uint32_t value);
    uint32_t GetVidProcXptNibble1() const;
    bool SetVidProcXptNibble2(uint32_t value);
    uint32_t GetVidProcXptNibble2() const;
    bool SetVidProcXptNibble3(uint32_t value);
    uint32_t GetVidProcXptNibble3() const;
    bool SetSplitMode(uint32_t mode);
    uint32_t GetSplitMode() const;
    // Fractions in 16.16 of channel 1's picture; on a raster that the processor does not know, every position is 0.
    // Each succeeds, doing nothing, in the other's split modes.
    bool SetSplitParameters(uint32_t position, uint32_t softness);
    bool SetWipeParameters(uint32_t position, uint32_t softness);
    bool SetMixCoefficient(uint32_t coefficient);
    uint32_t GetMixCoefficient() const;
    // 0x00BBGGRR.
    bool SetMatteColorRgb(uint32_t colour);
    // Luma below black is stored as black.
    bool SetMatteColorYCbCr(const ZYL4MatteYCbCr& colour);

    // Sized messages (sized_messages.cpp). The driver's answer replaces the argument, which a failure leaves as it is.
    // A null pointer is refused.

    bool SendSizedMessage1(ZYL4SizedBlock1* block);
    bool SendSizedMessage3(ZYL4SizedBlock3* block);
    bool SendSizedMessage4(ZYL4SizedMessageWords* words);
    bool SendSizedMessage5(ZYL4SizedBlock5* block);
    bool SendSizedMessage6(ZYL4SizedBlock6* block);
    bool SendSizedWriteMessage(uint32_t first, uint32_t value, uint32_t third, uint32_t fourth);
    bool SendSizedReadMessage(uint32_t first, uint32_t& value, uint32_t third, uint32_t fourth);
    bool SendSizedReadMessage(uint32_t first, uint32_t* value, uint32_t third, uint32_t fourth);

    // Test patterns (patterns/card_patterns.cpp). A pattern is drawn into the client buffer if there is one, else into
    // the channel's access frame, by DMA or through mapped memory. It is then shown: the channel takes the pattern's
    // pixel format, and its access and output frames are swapped. A frame that did not reach its place is not shown.
    //
    // The frame is laid out for the pixel format that the channel has before the call, so set that first.

    // The defaults, with which a card object starts.
    void InitTestPatternSettings();
    std::vector<const char*>& PatternNames() { return pattern.names; }
    void SetPatternChannel(ZYL4ChannelCode channel) { pattern.channel = channel; }
    ZYL4ChannelCode GetPatternChannel() const { return pattern.channel; }
    void SetPatternPixelFormat(ZYL4FbfCode pixelFormat) { pattern.pixelFormat = pixelFormat; }
    ZYL4FbfCode GetPatternPixelFormat() const { return pattern.pixelFormat; }
    // Answers the bits that it kept.
    uint16_t SetPatternComponentMask(uint16_t mask) { return pattern.componentMask = mask & kAllComponents; }
    uint16_t GetPatternComponentMask() const { return pattern.componentMask; }
    void SetPatternClientBuffer(void* buffer) { pattern.clientBuffer = buffer; }
    void* GetPatternClientBuffer() const { return pattern.clientBuffer; }
    void SetPatternGlobalBit27(bool set) { pattern.globalBit27 = set; }
    bool GetPatternGlobalBit27() const { return pattern.globalBit27; }
    void SetPatternOptionFlag(bool set) { pattern.optionFlag = set; }
    bool GetPatternOptionFlag() const { return pattern.optionFlag; }
    void SetPatternFlagA(bool set) { pattern.flagA = set; }
    bool GetPatternFlagA() const { return pattern.flagA; }
    void SetPatternFlagB(bool set) { pattern.flagB = set; }
    bool GetPatternFlagB() const { return pattern.flagB; }

    // The index is that of the name. A remote card's server does the drawing, and only that can answer false.
    bool DrawTestPattern(uint16_t index);
    void DrawTestPatternByName(std::string_view name);
    // The buffer holds PatternBufferBytes. Afterwards there is no client buffer.
    bool DrawTestPatternWithBuffer(uint16_t index, void* buffer);
    // Swaps the frames only with flag B, and leaves the channel's format alone when there is a client buffer.
    void DrawSegmentPattern(const ZYL4StoredPattern* stored);
    // Without flag B nothing is swapped, and a DMA goes straight to the frame on air.
    bool DrawBlack();
    void DrawBorder();
    // Whichever of the next two suits the pattern's pixel format.
    void DrawSlantRamp();
    void DrawSlantRampYCbCr();
    void DrawSlantRamp48BitRgb();
    void DrawVerticalSweep();
    void DrawZonePlate();

    // Shows a frame of the caller's. The channel and the pixel format become the pattern's, and DMA is chosen.
    bool ShowClientFrame(ZYL4ChannelCode channel, const void* buffer, uint32_t ignored1, ZYL4FbfCode pixelFormat,
                         uint32_t ignored2 = 0, uint32_t ignored3 = 0, uint32_t ignored4 = 0);
    // The same with the settings as they are. A count of 0 stands for PatternBufferBytes. Without DMA, more than
    // a frame holds is refused.
    bool DownloadClientPattern(const void* buffer, uint32_t byteCount);

    // The size of the pattern channel's frame, VANC included; 0 when it has no layout.
    uint32_t PatternBufferBytes(uint32_t* pixels = nullptr, uint32_t* lines = nullptr, uint32_t* bytesPerLine = nullptr,
                                uint32_t* firstActiveLine = nullptr) const;
    static uint16_t PatternSineLevel(double phase, bool chroma);
    // In the pattern's pixel format. `packed` stays as it is for a format that cannot be packed.
    void PackPatternLine(const ZYL4PatternLine16& line, std::vector<uint8_t>& packed, uint32_t pixels) const;
    // The size of a 2048-pixel line in the pattern's pixel format; both 0 for a format that states none.
    void WorkLineWords(uint32_t& pixels, uint32_t& words) const;

private:
    enum class PatternFrame { kAccess, kOutput };
    using PatternPainter = std::function<bool(const PatternCanvas&)>;

    // Whether there is now a frame to show. `target` matters only to a DMA.
    bool PaintPatternFrame(const PatternPainter& paint, PatternFrame target);
    void PaintAndShowPattern(const PatternPainter& paint);
    // The mapped access frame; null when there is no mapping, or when so many bytes would run into the next frame.
    void* MapPatternFrame(uint32_t byteCount);
    bool SendPatternFrame(const void* bytes, uint32_t byteCount, PatternFrame target);
    // Tries every step, and answers for the last.
    bool SetUpChannelForPattern(bool allQuadrants = false);

    TestPatternSettings pattern;

public:
    // Pointer and other convenience forms (pointer_forms.h, convenience_forms.cpp). All refuse a null result.

    TARVEX_POINTER_FORMS(TARVEX_POINTER_FORM)
    TARVEX_POINTER_FORMS_INDEX_LAST(TARVEX_POINTER_FORM_INDEX_LAST)
    TARVEX_POINTER_FORMS_INDEX_FIRST(TARVEX_POINTER_FORM_INDEX_FIRST)

    // Of the first input.
    bool GetLtcInputPresent(bool* present) const;
    bool GetHdmiIn8ChannelAudio(bool* enabled) const;
    bool GetHdmiInAudioOptions(uint32_t* options) const;
    bool GetHdmiInRgbRange(uint32_t* range) const;

    // The flag as 1 or 0; untouched on failure.
    bool GetChannel4kMode(uint32_t& enabled, ZYL4ChannelCode channel) const;
    bool GetChannel4kMode(uint32_t* enabled, ZYL4ChannelCode channel) const;
    bool GetChannelQuadQuadMode(uint32_t& enabled, ZYL4ChannelCode channel) const;

    // 0 on failure.
    bool GetRP188Filter(ZYL4ChannelCode channel, uint32_t* filter) const;

    bool DmaBufferLock(const void* memory, uint32_t byteCount);
};
