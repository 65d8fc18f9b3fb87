// What the parts of one renderer share, and the order of its locks.
//
//     a pin's object lock, or its receive lock
//       the filter lock        this record, and the state of the classes that work on it
//         the transfer lock    the controller's stream and transfer record, and the buffers of a frame on its way out
//           the device mutex, the clock lock, or a queue's lock
//             the lock of the card's counter, an allocator's lock, or a pin's connection lock
//
// The worker gathers a frame under the filter lock, takes the transfer lock, and only then lets the filter lock go; so
// upstream filters are not held up by a transfer, and nothing is freed under one. No thread is joined, and no event
// awaited, under either lock; the worker gives a frame's samples back, and sets its own events, only once it holds
// neither.
#pragma once

#include <atomic>
#include <cstdint>

#include "filter/dshow/pin_set.h"
#include "filter/playout/device_wrap.h"
#include "filter/renderer/card_clock.h"
#include "filter/renderer/frame_grid.h"
#include "filter/renderer/graph_link.h"
#include "filter/renderer/render_inputs.h"
#include "filter/video/statistics.h"
#include "foundation/system/critical_section.h"

struct RenderContext {
    explicit RenderContext(IBaseFilter& filter);

    bool IsStopped() const { return state == State_Stopped; }
    bool IsRunning() const { return state == State_Running; }

    // A property of the controller, or the fallback when it cannot be read. Needs no lock.
    template <class Value>
    Value PropertyOr(QORRenProp index, Value fallback) {
        int value = 0;
        return SUCCEEDED(device.GetProperty(index, &value)) ? static_cast<Value>(value) : fallback;
    }

    // On the graph's clock or, without one, on the filter's own.
    int64_t GetStreamTime() REQUIRES(filterLock);
    // Ties the card's counter to stream time, so that frames can be timed without asking the graph's clock. The frame
    // grid starts again.
    bool SyncCardClock() REQUIRES(filterLock);
    // Adds a reading of both clocks to the statistics. With a reading of the card's counter, the graph's clock is read
    // only if it is not the filter's own.
    void SampleClocks() REQUIRES(filterLock);
    void SampleClocks(std::optional<int64_t> cardTime) REQUIRES(filterLock);

    // For the frame that the counter stands at: at the 1000/1001 rates it follows a cadence of five.
    uint32_t AudioSamplesForFrame() const REQUIRES(filterLock);

    CriticalSection filterLock{LOCK_IDENTITY("RenderContext::filterLock", LockRank::kFilter)};
    CriticalSection transferLock ACQUIRED_AFTER(filterLock){
        LOCK_IDENTITY("RenderContext::transferLock", LockRank::kTransfer)};

    // In the checked build, ends the process unless the calling thread holds both locks, as an OutputLock does. For the
    // entry of a function that REQUIRES them.
    void AssertOutputLocked() const {
        filterLock.AssertHeld();
        transferLock.AssertHeld();
    }

    // These may be used without the filter lock; the state changes only under it.
    std::atomic<FILTER_STATE> state = State_Stopped;
    CDeviceWrap device;
    PinSet pins;
    RenderInputs inputs;
    CardClock clock;

    GraphLink graph GUARDED_BY(filterLock);
    VideoReceiveStats receiveStats GUARDED_BY(filterLock);
    ClockDeviationStats clockStats GUARDED_BY(filterLock);
    // Kept here, since asking the card is a driver call.
    ZYL4FrameRateCode outputRate GUARDED_BY(filterLock) = ZYL4_FRAMERATE_UNKNOWN;
    uint64_t frameCounter GUARDED_BY(filterLock) = 0;  // frames sent, dropped by the card, or stepped over
    FrameGrid frameGrid GUARDED_BY(filterLock);        // the times of the frames, counted by frameCounter
};

// Both locks, for whoever changes the card, the controller or the queues' buffers.
class SCOPED_CAPABILITY OutputLock {
public:
    explicit OutputLock(RenderContext& context) ACQUIRE(context.filterLock, context.transferLock)
        : filter(context.filterLock), transfer(context.transferLock) {}
    ~OutputLock() RELEASE() = default;

private:
    CriticalSectionLock filter;
    CriticalSectionLock transfer;
};
