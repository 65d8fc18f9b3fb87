// The status and transfer messages of RiduZerevized, with the records nested in them.
//
// Fields named driver... are the kernel driver's: the client only gives them their defaults.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "device/records/framing.h"
#include "foundation/codes/audio_codes.h"
#include "foundation/codes/channel_codes.h"
#include "foundation/system/host_buffer.h"
#include "foundation/time/timecode_words.h"

// The driver may report other, transitional states; all but idle count as active.
enum ZYL4CirculateState : uint32_t {
    kCirculateIdle = 0,
    kCirculateInitialized = 1,
    kCirculateStarting = 2,
    kCirculatePaused = 3,
    kCirculateStopping = 4,
    kCirculateRunning = 5,
};

using ZYL4TimecodeMap = std::map<ZYL4TcIndexCode, ZYL4TimecodeWords>;

// A timecode block holds one ZYL4TimecodeWords for each ZYL4TcIndexCode.
constexpr uint32_t kTimecodeBlockBytes = kTcIndexCount * sizeof(ZYL4TimecodeWords);

struct ZYL4CirculateStatusMsg {
    explicit ZYL4CirculateStatusMsg(ZYL4ChannelDirCode selector = ZYL4_CHANNELDIR_INVALID) : channelDir(selector) {}

    void Reset() { *this = ZYL4CirculateStatusMsg(); }

    ZYL4MsgHeader header{kMsgTypeCirculateStatus, sizeof(ZYL4CirculateStatusMsg)};
    ZYL4ChannelDirCode channelDir;
    ZYL4CirculateState state = kCirculateIdle;
    uint32_t startFrame = 0;  // the channel's ring of frame buffers, both ends included
    uint32_t endFrame = 0;
    uint32_t driverWord0 = 0;
    uint32_t padding = 0;
    std::array<uint64_t, 4> driverTimes{};
    std::array<uint32_t, 2> driverCounters{};
    uint32_t bufferLevel = 0;  // frames queued in the ring
    uint32_t driverWord1 = 0;
    ZYL4AudioSystemCode audioSystem = ZYL4_AUDIOSYSTEM_INVALID;
    ZYL4MsgTrailer trailer;
    uint32_t endPadding = 0;
};
static_assert(sizeof(ZYL4CirculateStatusMsg) == 120);
static_assert(offsetof(ZYL4CirculateStatusMsg, bufferLevel) == 96 && offsetof(ZYL4CirculateStatusMsg, trailer) == 108);

// What the driver knows about one frame. It is part of every transfer result, and a message of its own when a frame
// is asked about.
struct ZYL4StampRecord {
    // Replaces `timecodes` with the received timecodes, in index order.
    bool ReadTimeCodes(std::vector<ZYL4TimecodeWords>& timecodes) const;
    // Replaces `timecodes` with the channel's VITC, second-field VITC and LTC.
    bool GetInputTimeCodes(ZYL4TimecodeMap& timecodes, ZYL4ChannelCode channel, bool validOnly = true) const;
    bool SetInputTimeCode(ZYL4TcIndexCode index, const ZYL4TimecodeWords& timecode);

    // Zeroes the driver's words; the timecodes stay.
    void ResetDriverWords();

    ZYL4MsgHeader header{kMsgTypeStamp, sizeof(ZYL4StampRecord)};
    int64_t queriedChannel = 0;  // these two are the question when the record is sent by itself
    uint32_t queriedFrame = 0;
    uint32_t padding0 = 0;
    std::array<uint32_t, 9> driverWords0{};
    uint32_t padding1 = 0;
    ZYL4HostBuffer inputTimeCodes{kTimecodeBlockBytes};
    uint64_t driverTime0 = 0;
    uint32_t driverWord1 = 0;
    uint32_t padding2 = 0;
    std::array<uint32_t, 9> driverWords2{};
    uint32_t padding3 = 0;
    uint64_t driverTime1 = 0;
    uint32_t driverWord3 = 0;
    ZYL4TimecodeWords stampTimeCode;
    ZYL4MsgTrailer trailer;
};
static_assert(sizeof(ZYL4StampRecord) == 200);
static_assert(offsetof(ZYL4StampRecord, inputTimeCodes) == 88 && offsetof(ZYL4StampRecord, stampTimeCode) == 180);

// The driver's answer to a transfer.
struct ZYL4TransferResultRecord {
    // Zeroes everything the driver wrote, except the stamp's timecodes.
    void Reset();

    ZYL4MsgHeader header{kMsgTypeTransferResult, sizeof(ZYL4TransferResultRecord)};
    ZYL4CirculateState state = kCirculateIdle;
    uint32_t transferFrame = 0;  // the card's frame buffer that the transfer used
    uint32_t bufferLevel = 0;
    uint32_t framesProcessed = 0;
    uint32_t framesDropped = 0;
    uint32_t padding = 0;
    ZYL4StampRecord frameStamp;
    std::array<uint32_t, 4> driverWords{};
    ZYL4MsgTrailer trailer;
};
static_assert(sizeof(ZYL4TransferResultRecord) == 280);
static_assert(offsetof(ZYL4TransferResultRecord, frameStamp) == 56);

struct ZYL4ModeValueBuffer {
    static constexpr uint32_t kDefaultMode = 4;

    void Reset();

    uint32_t mode = kDefaultMode;
    uint32_t value = 0;
    ZYL4HostBuffer buffer;
};
static_assert(sizeof(ZYL4ModeValueBuffer) == 32);

// Moves one frame with its audio, ancillary data and timecodes. The message owns its two timecode blocks; the media
// buffers are the caller's and must stay valid until the transfer returns. One message is reused frame after frame.
struct ZYL4CirculateTransferMsg {
    static constexpr std::array<uint32_t, 3> kDefaultDriverOptions{0, 1, 0xFFFFFFFF};

    ZYL4CirculateTransferMsg();

    bool SetBuffers(const void* video, uint32_t videoBytes, const void* audio, uint32_t audioBytes,
                    const void* ancField1, uint32_t ancField1Bytes, const void* ancField2, uint32_t ancField2Bytes);
    bool SetVideoBuffer(const void* video, uint32_t videoBytes);
    bool SetAudioBuffer(const void* audio, uint32_t audioBytes);
    bool SetAncBuffers(const void* ancField1, uint32_t ancField1Bytes, const void* ancField2, uint32_t ancField2Bytes);
    bool ClearBuffers();

    // Puts the timecode into every output slot; without `alsoSecondField` the second-field VITC slots become invalid.
    bool SetOutputTimeCodes(ZYL4TimecodeWords timecode, bool alsoSecondField);
    // `timecode` is invalid on failure.
    bool GetInputTimeCode(ZYL4TimecodeWords& timecode, ZYL4TcIndexCode index) const;

    // Readies the message for a newly initialised stream: detaches the media buffers and gives the result and the
    // driver's words their defaults. The timecodes, `extraBuffer` and `channelDir` stay.
    void Reset();

    ZYL4MsgHeader header{kMsgTypeCirculateTransfer, sizeof(ZYL4CirculateTransferMsg)};
    ZYL4HostBuffer videoBuffer;
    ZYL4HostBuffer audioBuffer;
    ZYL4HostBuffer ancField1Buffer;  // of the whole frame when it is progressive
    ZYL4HostBuffer ancField2Buffer;
    ZYL4HostBuffer outputTimeCodes{kTimecodeBlockBytes};
    ZYL4TransferResultRecord transferStatus;
    uint64_t driverCookie = 0;
    std::array<uint32_t, 5> driverWords0{};
    uint32_t padding = 0;
    ZYL4ModeValueBuffer modeValueBuffer;
    std::array<uint32_t, 10> driverWords1{};
    ZYL4HostBuffer extraBuffer;
    std::array<uint32_t, 3> driverOptions = kDefaultDriverOptions;
    ZYL4TimecodeWords outputTimeCode;
    ZYL4ChannelDirCode channelDir = ZYL4_CHANNELDIR_INVALID;
    ZYL4MsgTrailer trailer;
    uint32_t endPadding = 0;
};
static_assert(sizeof(ZYL4CirculateTransferMsg) == 600);
static_assert(offsetof(ZYL4CirculateTransferMsg, transferStatus) == 152);
static_assert(offsetof(ZYL4CirculateTransferMsg, modeValueBuffer) == 464);
static_assert(offsetof(ZYL4CirculateTransferMsg, extraBuffer) == 536);
static_assert(offsetof(ZYL4CirculateTransferMsg, channelDir) == 584);
