/*
 * Runs the counters of a frame ring that is filled at one end and emptied at the other. For
 * output, CompleteTransfer pushes frames and OnVertical pops them; for input the roles are
 * swapped. Init must come first, then Start, and the stream begins to run at a vertical. A stopped
 * engine has to be initialised again.
 */
#include "sim/driver/stream_engine.h"

#include <algorithm>

namespace sim {

bool StreamEngine::Init(const StreamSetup& wanted) {
    // The end frame is inclusive and must lie above the start, so a ring has at least two frames.
    if (state != kIdle || wanted.endFrame <= wanted.startFrame) return false;
    *this = {};
    state = kInitialised;
    setup = wanted;
    nextFrame = activeFrame = wanted.startFrame;
    return true;
}

bool StreamEngine::Start(Ticks notBefore) {
    if (state != kInitialised) return false;
    state = kStarting;
    startTime = notBefore;
    return true;
}

void StreamEngine::SetPaused(bool paused) {
    if (state == kRunning || state == kPaused) state = paused ? kPaused : kRunning;
}

void StreamEngine::Flush(uint32_t frameOnAir) {
    level = 0;
    // Only the level and the next frame change; `head` stays, and new places are counted from
    // there.
    nextFrame = processed > 0 ? FrameAfter(frameOnAir) : setup.startFrame;
}

bool StreamEngine::Preroll(uint32_t frames) {
    if (setup.input || frames > Capacity() - level) return false;
    for (uint32_t i = 0; i < frames; ++i) Push(NextFree());
    return true;
}

StreamStatus StreamEngine::Status() const {
    if (state == kIdle) return {};
    return {state, setup.startFrame, setup.endFrame, setup.audioSystem, level, transfers, processed, dropped};
}

std::optional<QueuedFrame> StreamEngine::NextTransfer() const {
    if (state == kIdle || level == (setup.input ? 0 : Capacity())) return std::nullopt;
    return setup.input ? queue[head] : NextFree();
}

bool StreamEngine::CompleteTransfer(const QueuedFrame& moved) {
    const auto expected = NextTransfer();
    // A flush may have moved the ring since the transfer was handed out, so the frame and place
    // must still match.
    if (!expected || expected->frame != moved.frame || expected->place != moved.place) return false;
    if (setup.input) {
        Pop();
    } else {
        Push(moved);
        lastPictureBytes = moved.pictureBytes;
    }
    ++transfers;
    return true;
}

std::optional<QueuedFrame> StreamEngine::OnVertical(Ticks now) {
    // An output also waits for a queued frame, so an empty ring at the start does not count as a
    // drop.
    if (state == kStarting && now >= startTime && (setup.input || level > 0)) state = kRunning;
    if (state != kRunning) return std::nullopt;
    if (level == (setup.input ? Capacity() : 0)) {
        ++dropped;
        return std::nullopt;
    }
    const QueuedFrame frame = setup.input ? NextFree() : Pop();
    if (setup.input) Push(frame);
    activeFrame = frame.frame;
    ++processed;
    return frame;
}

// Frames 0 to 6 give 7; a longer range such as 0 to 99 is held to 64.
uint32_t StreamEngine::Capacity() const { return std::min(setup.endFrame - setup.startFrame + 1, kMaxQueued); }

uint32_t StreamEngine::FrameAfter(uint32_t frame) const {
    return frame >= setup.startFrame && frame < setup.endFrame ? frame + 1 : setup.startFrame;
}

QueuedFrame StreamEngine::NextFree() const {
    // With head 5, level 3 and capacity 7, the free place is 8 % 7 = 1.
    return {nextFrame, (head + level) % Capacity(), lastPictureBytes, 0, 0, 0};
}

void StreamEngine::Push(const QueuedFrame& frame) {
    queue[frame.place] = frame;
    ++level;
    nextFrame = FrameAfter(frame.frame);
}

QueuedFrame StreamEngine::Pop() {
    const QueuedFrame frame = queue[head];
    head = (head + 1) % Capacity();
    --level;
    return frame;
}

}  // namespace sim
