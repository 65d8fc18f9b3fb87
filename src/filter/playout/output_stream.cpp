/*
 * Runs one output stream on a range of the card's frames: it initialises, starts, pauses, flushes
 * and stops it, and hands over frames with their audio and captions. Frames must be assigned
 * before Init, and Init must succeed before a start. Each transfer's answer feeds the next queue
 * check, the drop count and the estimate of when the newest frame goes on air. HasQueueRoom paces
 * the transfers against a target level that grows when frames are dropped. While the queue is dry,
 * the card's interrupt count shows how often the last frame has been repeated.
 */
#include "filter/playout/output_stream.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "filter/format/rate_codes.h"
#include "filter/playout/card_ex.h"
#include "foundation/codes/channel_mappings.h"

void OutputStream::SetCard(CZYL4CardEx* newCard, uint32_t channelNumber) {
    card = newCard;
    channel = ClampChannelCode(static_cast<int32_t>(channelNumber));
}

bool OutputStream::IsOpen() const { return card && card->IsDeviceOpen(); }

void OutputStream::AssignFrames(const QOROutputFormat& newFormat, uint32_t start, uint32_t count) {
    format = newFormat;
    startFrame = start;
    // Capped so that a queue listed by PausedQueue stays within kMaxFrames.
    frameCount = std::min(count, kMaxFrames);
}

void OutputStream::ReleaseFrames() {
    // Stopped while the range is still set, because Stop asks the card only when HasFrames holds.
    // Clearing the range first would leave the stream running.
    Stop();
    AssignFrames({}, 0, 0);
    targetLevel = kBaseLevel;
    lastDropped = 0;
}

void OutputStream::ShowBlack() {
    if (HasFrames()) card->FillBlackFrames(channel, startFrame, 1);
}

ZYL4CirculateState OutputStream::GetCirculateState(uint32_t* bufferLevel) const {
    ZYL4CirculateStatusMsg status;
    // A closed or unresponsive card yields the values of a reset status, so the state and the
    // level are always defined.
    if (!IsOpen() || !card->RiduZerevizedGetStatus(channel, status)) status.Reset();
    if (bufferLevel) *bufferLevel = status.bufferLevel;
    return status.state;
}

bool OutputStream::Init(const StreamContent& newContent) {
    if (!HasFrames()) return false;
    ForgetTransferAnswer();
    Stop();
    // The stop may have failed; a channel that is not idle is not initialised over.
    if (GetCirculateState() != kCirculateIdle) return false;

    // Fills the range with black, so that nothing from an earlier stream shows before its frame is
    // replaced.
    card->FillBlackFrames(channel, startFrame, frameCount);
    content = newContent;
    // Also while no type of caption is chosen, since one may be at any time.
    if (content.captions) captions.SetFormat(format);

    const auto audioSystem = content.audio ? static_cast<ZYL4AudioSystemCode>(channel) : ZYL4_AUDIOSYSTEM_INVALID;
    const uint32_t options = content.captions && content.captionsViaAnc ? RIDUZEREVIZED_WITH_ANC : 0;
    // The range is given by its ends, both included, so the count is passed as 0: 7 frames from
    // frame 8 on are 8 to 14.
    const auto first = static_cast<uint16_t>(startFrame);
    const auto last = static_cast<uint16_t>(startFrame + frameCount - 1);
    // Acceptance is not enough: the card must also report the initialised state before the
    // transfer state is reset.
    initialised = card->RiduZerevizedInitForOutput(channel, /*frameCount*/ 0, audioSystem, options,
                                                   /*channelCount*/ 1, first, last) &&
                  GetCirculateState() == kCirculateInitialized;
    if (initialised) ResetTransferState();
    return initialised;
}

// Starts an initialised stream, resumes a paused one and accepts one that is already going; any
// other state is refused.
bool OutputStream::StartCirculate() {
    if (!HasFrames()) return false;
    ForgetTransferAnswer();

    bool started = false;
    switch (GetCirculateState()) {
        case kCirculateInitialized: started = card->RiduZerevizedStart(channel); break;
        case kCirculatePaused:
            verticalCount = {};  // the verticals while it stood were none of the stream's
            started = card->RiduZerevizedResume(channel);
            break;
        case kCirculateStarting:
        case kCirculateRunning: started = true; break;
        default: break;
    }
    // Kept for IsLost, which reports the stream as lost until a later start succeeds.
    startRefused = !started;
    if (!started) return false;

    // Without these the worker polls instead, so their failure is none of the stream's.
    card->StartOutputVerticalSubscription(channel);
    card->EnableOutputVerticalIrq(channel);
    return true;
}

// A stream that merely stands idle is not lost: it takes missing frames, a refused start, a closed
// device or a status that cannot be read.
bool OutputStream::IsLost() const {
    if (!HasFrames() || startRefused || !IsOpen()) return true;
    ZYL4CirculateStatusMsg status;
    return !card->RiduZerevizedGetStatus(channel, status);
}

bool OutputStream::PauseCirculate() {
    if (!HasFrames()) return false;
    ForgetTransferAnswer();

    const ZYL4CirculateState state = GetCirculateState();
    // Pausing twice succeeds, but a stream that has not reached the running state is not paused.
    if (state != kCirculateRunning) return state == kCirculatePaused;
    if (!card->RiduZerevizedPause(channel)) return false;
    // The growth caused by earlier drops is taken back, so the queue is short again after the
    // pause.
    targetLevel = kBaseLevel;
    return true;
}

bool OutputStream::FlushCirculate() {
    if (!HasFrames()) return false;
    ForgetTransferAnswer();
    // A second flush with no transfer between does not reach the card. A failed one leaves the
    // flag off, so the next call tries again.
    if (!flushed) flushed = card->RiduZerevizedFlush(channel);
    return flushed;
}

// The flags are cleared even without frames, so no later call mistakes the stream for an
// initialised or flushed one.
void OutputStream::Stop() {
    ForgetTransferAnswer();
    flushed = false;
    initialised = false;
    verticalCount = {};
    if (HasFrames() && GetCirculateState() != kCirculateIdle) card->RiduZerevizedStop(channel);
}

void OutputStream::Unsubscribe() {
    if (IsOpen()) card->StopOutputVerticalSubscription(channel);
}

bool OutputStream::AwaitOutputVertical() {
    ForgetTransferAnswer();
    return IsOpen() && card->AwaitOutputVerticals(channel, 1);
}

void OutputStream::ResetTransferState() {
    ForgetTransferAnswer();
    transfer.Reset();
    // Published after the transfer record is cleared, so readers see the counts of the new stream
    // and not the last ones of the old.
    PublishResult();
    targetLevel = kBaseLevel;
    // The drop count is compared by unsigned subtraction, so an old value above the new stream's
    // count would wrap to a huge number of drops.
    lastDropped = 0;
    transferCount = 0;
    flushed = false;
    verticalCount = {};
    newestFrameVertical = 0;
    repeatsSeen = 0;
    dryRoundCounted = false;
}

bool OutputStream::HasQueueRoom() const {
    if (!HasFrames()) return false;
    // Room once found is remembered, which saves asking the card again until the mark is cleared.
    if (roomFound) return true;

    uint32_t level = 0;
    ZYL4CirculateState state = kCirculateIdle;
    // The first check after a transfer uses the state and level that the transfer brought back,
    // without another call to the card. The exchange consumes that answer, so the next check asks
    // afresh.
    if (transferAnswerUnused.exchange(false)) {
        state = transfer.transferStatus.state;
        level = transfer.transferStatus.bufferLevel;
    } else {
        state = GetCirculateState(&level);
        repeatsSeen = state == kCirculateRunning && level == 0 ? CountRepeats() : 0;
    }
    bool room = false;
    switch (state) {
        case kCirculateStarting:
        // With a target of 4, a level of 3 has room and a level of 4 has none. A paused queue is
        // filled only to the base level, whatever the target has grown to.
        case kCirculateRunning: room = level < targetLevel; break;
        case kCirculatePaused: room = level < kBaseLevel; break;
        default: break;
    }
    roomFound = room;
    return room;
}

// The queue is empty, so the newest frame handed over has gone on air, and every vertical of the stream since has
// repeated it. One request, on a round that finds the card run dry.
uint32_t OutputStream::CountRepeats() const {
    uint32_t interrupts = 0;
    // After a flush the queue is empty for another reason than running dry, and without a learnt
    // scale interrupts cannot be turned into verticals.
    if (flushed || verticalCount.perVertical == 0 || !card->GetOutputVerticalInterruptCount(interrupts, channel)) {
        return 0;
    }
    // Tells the next transfer to refine the offset, as the estimate is in use.
    dryRoundCounted = true;
    // With an offset of 980 and two interrupts per vertical, a count of 1196 gives vertical 108.
    // If the newest frame was due at 105, it has been repeated 3 times.
    const uint32_t verticals = (interrupts - verticalCount.offset) / verticalCount.perVertical;
    const auto repeats = static_cast<int32_t>(verticals - newestFrameVertical);
    // The difference is read as signed and held at zero, since the estimate can lie slightly
    // before the frame's own vertical.
    return static_cast<uint32_t>(std::max(repeats, 0));
}

// Learns how the card's interrupt count maps to the stream's verticals, as interrupts =
// perVertical * verticals + offset. The first reading sets a starting point, a later one gives the
// scale, and further ones, taken only after a dry round, refine the offset.
void OutputStream::LearnVerticalCount(const ZYL4TransferResultRecord& result, bool afterCount) {
    VerticalCount& count = verticalCount;
    const uint32_t verticals = result.framesProcessed + result.framesDropped;
    const uint32_t since = verticals - count.firstVerticals;
    const bool reads = !count.firstRead || (count.perVertical == 0 && since >= VerticalCount::kVerticalsToScale) ||
                       (count.perVertical != 0 && afterCount);
    uint32_t interrupts = 0;
    if (!reads || result.state != kCirculateRunning || !card->GetOutputVerticalInterruptCount(interrupts, channel)) {
        return;
    }
    if (count.perVertical == 0) {
        // The first time there is no stretch to divide by, and 0 fails the test below, which
        // records this reading as the start.
        const double perVertical =
            count.firstRead ? static_cast<double>(interrupts - count.firstInterrupts) / since : 0;
        const long rounded = std::lround(perVertical);
        // One or two interrupts per vertical are accepted, within a quarter: 1.9 becomes 2, while
        // 1.6 is rejected.
        if ((rounded != 1 && rounded != 2) || std::abs(perVertical - static_cast<double>(rounded)) > 0.25) {
            // None yet, or a count that does not follow the verticals: measured again over the stretch from here.
            count = {.firstRead = true, .firstInterrupts = interrupts, .firstVerticals = verticals};
            return;
        }
        count.perVertical = static_cast<uint32_t>(rounded);
        // Example: a first reading of 1000 interrupts at vertical 10 with a scale of 2 gives an
        // offset of 980.
        count.offset = count.firstInterrupts - count.perVertical * count.firstVerticals;
    }
    const uint32_t offset = interrupts - count.perVertical * verticals;
    // The interrupts are read after the transfer has reported its verticals, so a delay can only
    // make the offset too large; the smallest one seen is the closest. The signed comparison keeps
    // this right when the counters wrap.
    if (static_cast<int32_t>(offset - count.offset) < 0) count.offset = offset;
}

bool OutputStream::IsCaptionFrame() const {
    // At high frame rates captions go with every other frame: transfers 0, 2 and 4 carry new
    // pairs, 1 and 3 do not.
    return !IsHighFrameRateFormat(format.videoFormat) || transferCount % 2 == 0;
}

std::optional<TransferRecord> OutputStream::TransferFrame(std::span<uint8_t> video, const CaptionPairs* pairs,
                                                          bool captionFrame, std::span<const uint8_t> audio,
                                                          bool showFrame) {
    if (video.empty()) return std::nullopt;
    ForgetTransferAnswer();
    repeatsSeen = 0;
    // Taken once, so that one dry round causes at most one extra reading of the interrupt count.
    const bool afterCount = dryRoundCounted.exchange(false);
    if (!HasFrames()) return std::nullopt;

    const bool wasFlushed = std::exchange(flushed, false);
    const bool captionsInFrame = content.captions && !content.captionsViaAnc;
    // Made before the captions are written into the picture, and alive until the function returns,
    // past the transfer. With captions in the ancillary buffers the picture is not altered and
    // there are no lines to keep.
    const CaptionLineBackup backup(captionsInFrame ? captions.LinesInFrame(video) : CaptionLineBackup::Lines{});
    const bool withAnc = EncodeCaptions(video, pairs, captionFrame);
    const uint32_t ancBytes = withAnc ? kAncBufferBytes : 0;
    if (!transfer.SetBuffers(video.data(), video.size(), audio.empty() ? nullptr : audio.data(), audio.size(),
                             withAnc ? ancBuffer1.data() : nullptr, ancBytes, withAnc ? ancBuffer2.data() : nullptr,
                             ancBytes) ||
        !card->RiduZerevizedTransfer(channel, transfer)) {
        return std::nullopt;
    }
    ++transferCount;
    PublishResult();
    transferAnswerUnused = true;

    // The frame is the newest in the queue, so it goes on air once the stream has run as many verticals more as the
    // queue holds, the card having nothing to repeat until then.
    const ZYL4TransferResultRecord& result = transfer.transferStatus;
    // With 100 frames processed, 2 dropped and 3 in the queue, the frame is due at vertical 105,
    // which CountRepeats compares with.
    newestFrameVertical = result.framesProcessed + result.framesDropped + result.bufferLevel;
    LearnVerticalCount(result, afterCount);

    // A paused card holds the picture it has, so the first frame after a seek is put on air by hand.
    if (showFrame || (wasFlushed && result.state == kCirculatePaused)) {
        card->SetChannelOutputFrame(channel, result.transferFrame);
    }
    return TransferRecord{.newlyDropped = CountNewDrops(wasFlushed),
                          .framesDropped = result.framesDropped,
                          .framesProcessed = result.framesProcessed,
                          .bufferLevel = result.bufferLevel,
                          .frame = result.transferFrame};
}

// True when the ancillary buffers hold this frame's captions. Captions that cannot be encoded are left out.
bool OutputStream::EncodeCaptions(std::span<uint8_t> video, const CaptionPairs* pairs, bool captionFrame) {
    if (!content.captions) return false;

    // New pairs are taken on a caption frame only; the frame between keeps the earlier ones. A
    // null pointer clears them, so old captions are not sent twice.
    if (captionFrame) pendingPairs = pairs ? *pairs : CaptionPairs{};
    // The encoders expect the pairs in field order, so {A, B} is passed as {B, A} when CC1 is not
    // in field 1.
    const CaptionPairs byField = cc1IsField1 ? pendingPairs : CaptionPairs{pendingPairs[1], pendingPairs[0]};

    // Anything but S_OK, other success codes included, makes the transfer go without ancillary
    // data.
    if (content.captionsViaAnc) return captions.EncodeToAnc(byField, captionFrame, ancBuffer1, ancBuffer2) == S_OK;
    captions.EncodeToVanc(byField, captionFrame, video);
    return false;
}

void OutputStream::PublishResult() {
    framesProcessed = transfer.transferStatus.framesProcessed;
    framesDropped = transfer.transferStatus.framesDropped;
    lastBufferLevel = transfer.transferStatus.bufferLevel;
}

// What the first transfer after a flush reports was dropped before it, while the card stood dry or was being emptied:
// the frames that follow are timed afresh, and the target need not grow for it.
uint32_t OutputStream::CountNewDrops(bool afterFlush) {
    const ZYL4TransferResultRecord& result = transfer.transferStatus;
    // The count is brought up to date even when the result is 0 below; otherwise drops passed over
    // after a flush would be counted with the next frame.
    const uint32_t drops = result.framesDropped - std::exchange(lastDropped, result.framesDropped);
    if (drops == 0 || afterFlush || result.state == kCirculatePaused) return 0;

    // The target grows by one however many frames were dropped, and not beyond the frames of the
    // range.
    targetLevel = std::min(targetLevel + 1, frameCount);
    return drops;
}

std::optional<OutputStream::QueuedFrames> OutputStream::PausedQueue() const {
    uint32_t level = 0;
    QueuedFrames queue;
    if (!HasFrames() || GetCirculateState(&level) != kCirculatePaused ||
        !card->GetChannelOutputFrame(channel, queue.onAir)) {
        return std::nullopt;
    }
    // The queue ends at the frame of the last transfer, unless it has been emptied since.
    queue.count = flushed ? 0 : std::min<uint32_t>(level, std::min(frameCount, kMaxFrames));
    // Walks back from the newest frame and wraps at the start of the range. With frames 10 to 16,
    // a last transfer to 11 and a level of 3, the queue is 16, 10, 11, oldest first.
    uint32_t frame = transfer.transferStatus.transferFrame;
    for (uint32_t i = queue.count; i > 0; --i) {
        queue.frames[i - 1] = frame;
        frame = frame > startFrame ? frame - 1 : startFrame + frameCount - 1;
    }
    return queue;
}

bool OutputStream::ShowPausedFrame(uint32_t frame, bool flush) {
    if (!HasFrames() || GetCirculateState() != kCirculatePaused) return false;
    ForgetTransferAnswer();
    // The frame is put on air before the flush, and if that fails the queue is left as it was.
    if (!card->SetChannelOutputFrame(channel, frame)) return false;
    return !flush || FlushCirculate();
}

void OutputStream::SetCaptionOptions(uint32_t types, bool cc1ForField1) {
    // Can be called in mid-stream: the field order is read again for each frame that is encoded.
    captions.SetTypes(types);
    cc1IsField1 = cc1ForField1;
}
