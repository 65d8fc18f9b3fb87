/*
 * Plays several channels of one board against the wall clock and judges what comes out. Each
 * channel has a thread that delivers its pictures, while the board's output callback hands frames
 * to that channel's Viewer under a lock. At the end the channels are stopped, the threads joined
 * and the callback removed, before the tallies and the board's usage are put together.
 */
#include "bench/real_time.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "bench/channel.h"
#include "bench/require.h"
#include "foundation/system/bits.h"
#include "sim/simulator.h"
#include "tests/support/busy_threads.h"

namespace {

// Judges one channel by what it puts out, and not by the card's or the filter's own counts.
struct Viewer {
    void See(const sim::OutputFrame& frame) {
        const auto number = LoadLittleEndian<PictureNumber>(frame.picture.data());
        // The first picture stands until the graph's start time.
        if (number == 0 || tally.frames == framesWanted) return;
        ++tally.frames;
        // After 1 and 2, an output of 2 and 4 counts two drops, one for the repeat and one for the
        // gap.
        if (std::exchange(last, number) + 1 != number) ++tally.dropped;
        if (frame.audio.empty() || frame.audio[0] == 0) return;
        // Unsigned, so that the shift brings in zeros even when the top bit is set.
        const uint32_t sample = static_cast<uint32_t>(frame.audio[0]) >> kSampleNumberShift;
        // Picture 1 comes with sample 802: 801 / 48 - 16.683 = 0.004 ms, which is only the
        // rounding to whole samples.
        const double leadMs = (sample - 1) / kSamplesPerMs - number * kFrameMs;
        tally.mostLeadMs = std::max(tally.mostLeadMs, std::abs(leadMs));
    }

    static constexpr double kSamplesPerMs = 48;
    static constexpr double kFrameMs = 1000 / kFramesPerSecond;

    uint32_t framesWanted = 0;
    PictureNumber last = 0;
    RealTimeTally tally;
};

}  // namespace

RealTimeTally PlayInRealTime(sim::Board board, uint32_t boardIndex, uint32_t channelCount,
                             std::chrono::seconds duration, uint32_t busyThreads) {
    constexpr double kFramesToStart = 1.5;
    // 60 s give 3596.4, so 3596 pictures.
    const uint32_t framesWanted = std::lround(duration.count() * kFramesPerSecond);
    std::mutex viewersLock;
    std::vector<Viewer> viewers(channelCount, {.framesWanted = framesWanted, .tally = {}});

    board.SetLogging(false);
    board.ClearUsage();
    board.SendOutputTo([&](const sim::OutputFrame& frame) {
        std::scoped_lock lock(viewersLock);
        if (frame.picture.size() >= sizeof(PictureNumber)) viewers.at(frame.channel).See(frame);
    });

    std::optional<BusyThreads> load(std::in_place, busyThreads);
    std::list<std::jthread> sources;
    std::list<Channel> channels;
    for (uint32_t index = 0; index < channelCount; ++index) {
        // All are cued before the first is run, so that setting up one does not hold back
        // another's start.
        channels.emplace_back(board, boardIndex, index, Programme{}).Cue();
    }
    for (Channel& channel : channels) {
        // From here this thread alone may call DeliverFrame, whose frame counter has no lock.
        sources.emplace_back([&channel] {
            while (channel.DeliverFrame(/*wait*/ true)) continue;
        });
        channel.Run(kFramesToStart);
    }

    std::this_thread::sleep_for(duration);
    // The start lay ahead of the clock, so the last pictures may still be due after the sleep.
    const bool finished = board.WaitUntil([&] {
        std::scoped_lock lock(viewersLock);
        return std::ranges::all_of(viewers, [&](const Viewer& viewer) { return viewer.tally.frames == framesWanted; });
    });
    // This comes before the join in clear: the loops end only when DeliverFrame returns false.
    for (Channel& channel : channels) channel.Stop();
    sources.clear();
    load.reset();
    // The callback refers to locals, so it goes before Require may throw.
    board.SendOutputTo(nullptr);
    Require(finished, "a channel does not play");

    RealTimeTally total;
    const sim::Usage used = board.Used();
    // The floor of 1 avoids 0 / 0 when no vertical was counted.
    total.meanVerticalUs = Microseconds(used.onVerticals).count() / std::max<uint64_t>(used.verticals, 1);
    total.longestVerticalUs = Microseconds(used.longestVertical).count();
    for (const Viewer& viewer : viewers) {
        total.frames += viewer.tally.frames;
        total.dropped += viewer.tally.dropped;
        total.mostLeadMs = std::max(total.mostLeadMs, viewer.tally.mostLeadMs);
    }
    return total;
}
