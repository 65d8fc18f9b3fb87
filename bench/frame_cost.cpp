#include "bench/frame_cost.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <numeric>

#include "bench/require.h"
#include "sim/host/system_calls.h"
#include "sim/ip/network.h"

namespace {

// Captions come with every other frame, so a turn is two frames.
constexpr int kFramesInTurn = 2;
constexpr int kWarmUpTurns = 30;
constexpr int kTurns = 500;

class Contestant {
public:
    Contestant(sim::Board card, uint32_t boardIndex, const Scenario& scenario)
        : board(card),
          channel(card, boardIndex, 0, scenario.programme),
          frameBytes(scenario.frameBytes),
          copiedFrame(frameBytes),
          frameCopy(frameBytes) {
        board.SetLogging(false);
        // A real card fetches the picture without the processor and its caches.
        board.TruncatePictures(sizeof(PictureNumber));
        channel.CopyPicturesOnce();
        std::iota(copiedFrame.begin(), copiedFrame.end(), 0);
        channel.Cue();
        board.Step();
        channel.Run();
    }

    void WarmUp() {
        for (int frame = 0; frame < kWarmUpTurns * kFramesInTurn; ++frame) {
            Step();
            while (channel.DeliverFrame(/*wait*/ false)) continue;
        }
    }

    void TakeTurn() {
        board.ClearOutput();
        const Costs before = CostsSoFar();
        const uint64_t requestsBefore = board.Used().requests;
        for (int frame = 0; frame < kFramesInTurn; ++frame) {
            Step();
            Require(channel.DeliverFrame(/*wait*/ false), "the filter does not take a picture for each frame");
        }
        const Costs spent = CostsSoFar() - before;
        work.push_back(spent.work / kFramesInTurn);
        allocations += spent.allocations;
        // The board's own count: the probe's would add what the other boards' idle workers ask meanwhile.
        requests += static_cast<int64_t>(board.Used().requests - requestsBefore);

        const auto played = board.Played();
        Require(played.size() == kFramesInTurn && played[0].pictureBytes == frameBytes, "the wrong frames go out");
        Require(std::ranges::any_of(played[0].audio, std::identity{}), "no sound goes out");
        copies.push_back(CopyFrame());
    }

    FrameCost Result() const {
        const double frames = work.size() * kFramesInTurn;
        return {work, copies, allocations / frames, requests / frames};
    }

private:
    void Step() { Require(board.StepInLockstep(), "the filter stalls"); }

    // The yardstick: one memcpy of a frame of the card's, between buffers that nothing else touches, so that neither
    // the filter's threads nor the caches that they leave change it. It comes after the frames of its turn, where it
    // meets the same load and leaves the next contestant the caches that a source's copy would.
    Microseconds CopyFrame() {
        const sim::Duration before = sim::RealNow();
        std::memcpy(frameCopy.data(), copiedFrame.data(), frameBytes);
        return sim::RealNow() - before;
    }

    sim::Board board;
    Channel channel;
    uint32_t frameBytes;
    std::vector<uint8_t> copiedFrame;
    std::vector<uint8_t> frameCopy;
    std::vector<Microseconds> work;
    std::vector<Microseconds> copies;
    int64_t allocations = 0;
    int64_t requests = 0;
};

}  // namespace

Microseconds Median(std::vector<Microseconds> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

double MedianRatio(const std::vector<Microseconds>& times, const std::vector<Microseconds>& yardsticks) {
    std::vector<double> ratios;
    for (size_t turn = 0; turn < std::min(times.size(), yardsticks.size()); ++turn) {
        ratios.push_back(times[turn] / yardsticks[turn]);
    }
    std::ranges::sort(ratios);
    return ratios[ratios.size() / 2];
}

std::vector<FrameCost> MeasureFrameCosts(const sim::Machine& machine, const std::vector<Scenario>& scenarios) {
    std::list<Contestant> contestants;
    for (uint32_t index = 0; index < scenarios.size(); ++index) {
        if (scenarios[index].model == sim::kIpModel) sim::Network{machine[index]};
        contestants.emplace_back(machine[index], index, scenarios[index]).WarmUp();
    }
    Require(CostsSoFar().allocations > 0, "the probe sees no allocation, not even those of setting up");

    for (int turn = 0; turn < kTurns; ++turn) {
        for (Contestant& contestant : contestants) contestant.TakeTurn();
    }
    std::vector<FrameCost> costs;
    for (const Contestant& contestant : contestants) costs.push_back(contestant.Result());
    return costs;
}
