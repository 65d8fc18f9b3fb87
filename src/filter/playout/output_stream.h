// The RiduZerevized stream of one output channel: starting and stopping it, and sending it frames.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

#include "device/records/circulate_messages.h"
#include "filter/captions/cc_handler.h"
#include "filter/format/output_format.h"

class CZYL4CardEx;

// What travels with the pictures of a stream.
struct StreamContent {
    bool audio = false;
    bool captions = false;
    bool captionsViaAnc = false;
};

// What a transfer learnt from the card's answer to it.
struct TransferRecord {
    uint32_t newlyDropped = 0;  // since the transfer before; none while paused
    // The card's counts since the stream was set up.
    uint32_t framesDropped = 0;
    uint32_t framesProcessed = 0;
    uint32_t bufferLevel = 0;  // frames queued on the card, this one among them
    uint32_t frame = 0;        // the frame buffer that it went to
};

// The stream is this instance's to control only while it has frames, that is, while the instance holds the channel's
// frame store. At other times another instance may be on air there, and only its state is read.
//
// It has no lock. GetCirculateState, the counters and AwaitOutputVertical are for any thread; see CDeviceWrap for the
// rest.
class OutputStream {
public:
    // Frames kept queued on the card: at first, and while paused.
    static constexpr uint32_t kBaseLevel = 2;
    static constexpr uint32_t kMaxFrames = 12;

    // The frames of a paused stream: the one on air, and those queued to play after it, oldest first.
    struct QueuedFrames {
        uint32_t onAir = 0;
        uint32_t count = 0;
        std::array<uint32_t, kMaxFrames> frames{};  // the first `count`
    };

    // Null when the board closes.
    void SetCard(CZYL4CardEx* newCard, uint32_t channelNumber);

    // Takes at most kMaxFrames of the range.
    void AssignFrames(const QOROutputFormat& newFormat, uint32_t start, uint32_t count);
    // Stops the stream first.
    void ReleaseFrames();
    bool HasFrames() const { return frameCount != 0; }

    // Puts one black frame on air.
    void ShowBlack();

    // Idle when the card does not answer.
    ZYL4CirculateState GetCirculateState(uint32_t* bufferLevel = nullptr) const;

    // Whether Init has succeeded since the last stop, as against a stream that someone else left behind.
    bool IsOwn() const { return initialised; }

    // Blacks all the frames.
    bool Init(const StreamContent& newContent);
    // Starts or resumes.
    bool StartCirculate();
    // The card is closed or does not answer for the stream, or it has refused the route or the last start that the
    // stream was given. A stream that merely stands, in whatever state the card reports, is not lost.
    bool IsLost() const;
    bool PauseCirculate();
    // Drops the frames that the card has queued. Repeated calls cost nothing until the next transfer.
    bool FlushCirculate();
    // Leaves the vertical interrupt subscribed, since the worker may be waiting for it.
    void Stop();
    void Unsubscribe();
    // Gives up after 50 ms.
    bool AwaitOutputVertical();

    void ResetTransferState();

    // The queue on the card is kept at two frames, and at one more each time that it has run dry.
    //
    // The first check after a transfer takes the state and level from its answer, which the card sends anyway; room
    // once found lasts until the next transfer, since only a transfer fills the queue; any other check asks the card.
    // A wait, a command or a failure leaves the next one to ask too. A check that asks finds the running card's queue
    // empty only once the card has run dry, or is about to: it then counts the card's repeats as well.
    bool HasQueueRoom() const;
    // The verticals that the card has repeated for want of a frame since the newest one handed over went on air, as the
    // last check that asked saw them: 0 unless it found the running card's queue empty, and 0 again once a transfer
    // has been made. It may be fewer than the next transfer's answer counts as newly dropped, never more.
    uint32_t RepeatsSinceNewestFrame() const { return repeatsSeen; }
    // Leaves the next room check to ask the card: the worker has waited other than for a vertical.
    void ForgetTransferAnswer() {
        transferAnswerUnused = false;
        roomFound = false;
    }
    // Whether the coming frame takes new caption pairs: every second one above 30 frames a second. Asked once a frame,
    // while it is gathered, and the answer goes with it to TransferFrame.
    bool IsCaptionFrame() const;
    // Captions may be written into `video` for the length of the call. On a caption frame the pairs are new, and null
    // ones count as zeros; the frames between carry the last ones again. `showFrame` puts the frame on air at once.
    // Nothing when the frame could not be sent.
    std::optional<TransferRecord> TransferFrame(std::span<uint8_t> video, const CaptionPairs* pairs, bool captionFrame,
                                                std::span<const uint8_t> audio, bool showFrame);
    // Of a paused stream; nothing when the card does not answer, or the stream is not paused.
    std::optional<QueuedFrames> PausedQueue() const;
    // Puts a frame buffer of the stream on air while paused. The queue stays as it is, unless `flush` empties it, after
    // which the stream goes on from the frame after that one.
    bool ShowPausedFrame(uint32_t frame, bool flush);

    // kCaptionType bits, and whether the first caption pin feeds field 1.
    void SetCaptionOptions(uint32_t types, bool cc1ForField1);
    uint32_t CaptionTypes() const { return captions.Types(); }
    bool IsCc1Field1() const { return cc1IsField1; }

    // What the card answered to the last transfer, for any thread.
    uint32_t FramesProcessed() const { return framesProcessed; }
    uint32_t FramesDropped() const { return framesDropped; }
    uint32_t BufferLevel() const { return lastBufferLevel; }

private:
    static constexpr size_t kAncBufferBytes = 2048;

    bool IsOpen() const;
    // From the answers of a running stream; see VerticalCount.
    void LearnVerticalCount(const ZYL4TransferResultRecord& result, bool afterCount);
    uint32_t CountRepeats() const;
    bool EncodeCaptions(std::span<uint8_t> video, const CaptionPairs* pairs, bool captionFrame);
    void PublishResult();
    uint32_t CountNewDrops(bool afterFlush);

    CZYL4CardEx* card = nullptr;
    ZYL4ChannelCode channel = ZYL4_CHANNEL1;
    QOROutputFormat format;
    uint32_t startFrame = 0;
    uint32_t frameCount = 0;
    StreamContent content;
    bool initialised = false;
    std::atomic<bool> startRefused = false;

    uint32_t targetLevel = kBaseLevel;  // grows whenever the card has run dry
    uint32_t lastDropped = 0;
    uint32_t transferCount = 0;
    bool flushed = false;  // since the last transfer
    ZYL4CirculateTransferMsg transfer;
    mutable std::atomic<bool> transferAnswerUnused = false;  // by HasQueueRoom
    mutable std::atomic<bool> roomFound = false;             // since the last transfer
    // How the card's count of the channel's vertical interrupts follows the stream's count of the verticals that it has
    // run (the frames it processed and dropped): one interrupt a vertical, or one a field where the output is
    // interlaced, from an offset that is fixed while the stream runs. Learnt afresh for each run, from a reading just
    // after its first answer and another one kVerticalsToScale verticals later. Each reading follows its answer, so a
    // vertical between the two makes the offset larger, never smaller, and the repeats counted from it fewer; it is
    // read again after each round that counted repeats, and the smaller kept.
    struct VerticalCount {
        static constexpr uint32_t kVerticalsToScale = 10;
        bool firstRead = false;
        uint32_t firstInterrupts = 0;
        uint32_t firstVerticals = 0;
        uint32_t perVertical = 0;  // 0 until learnt
        uint32_t offset = 0;
    };
    VerticalCount verticalCount;
    uint32_t newestFrameVertical = 0;  // the stream's vertical that puts the newest frame handed over on air
    mutable std::atomic<uint32_t> repeatsSeen = 0;
    mutable std::atomic<bool> dryRoundCounted = false;  // since the last transfer

    CCHandler captions;
    CaptionPairs pendingPairs{};  // of the last caption frame
    bool cc1IsField1 = true;
    alignas(8) std::array<uint8_t, kAncBufferBytes> ancBuffer1{};
    alignas(8) std::array<uint8_t, kAncBufferBytes> ancBuffer2{};

    // Copies, because the driver writes the record while a property page reads these.
    std::atomic<uint32_t> framesProcessed = 0;
    std::atomic<uint32_t> framesDropped = 0;
    std::atomic<uint32_t> lastBufferLevel = 0;
};
