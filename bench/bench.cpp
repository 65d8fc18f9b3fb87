// Prints the filter's figures beside their goals, and exits with 1 on a miss.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/frame_cost.h"
#include "bench/real_time.h"
#include "bench/require.h"
#include "foundation/system/text.h"
#include "sim/ip/network.h"
#include "sim/simulator.h"
#include "simulation/installed_filter.h"
#include "tests/support/busy_threads.h"

namespace {

constexpr double kMostCopiesPlain = 0.25;
constexpr double kMostGrowthAt4K = 1.2;
constexpr double kMostCopiesConverted = 1.3;
// The room check after the vertical, the transfer, the worker's reading of the card's counter, and the two readings of
// the upstream threads.
constexpr double kMostRequests = 5;
constexpr std::chrono::seconds kRealTimeRun{60};
constexpr double kMostLeadMs = 1;

constexpr uint32_t kV210RowBytes = 1920 / 6 * 16;
constexpr uint32_t kLinesWithVanc = 1112;

enum ScenarioIndex { kPlain, kUltraHD, kCentred, kFlipped, kUnderVanc, kOverIp };

std::vector<Scenario> Scenarios() {
    return {
        {sim::kDefaultModel, {}, kV210RowBytes * 1080},
        {sim::kDefaultModel, {.width = 3840, .height = 2160}, 2 * kV210RowBytes * 2160},
        {sim::kDefaultModel, {.width = 1440}, kV210RowBytes * 1080},
        {sim::kDefaultModel, {.fourcc = DS_FCC_ARGB}, 4 * 1920 * 1080},
        {sim::kDefaultModel, {.captionsInVanc = true}, kV210RowBytes * kLinesWithVanc},
        {sim::kIpModel, {}, kV210RowBytes * 1080},
    };
}

// The scenarios' boards, then one for the runs in real time.
constexpr uint32_t kRealTimeBoard = kOverIp + 1;

std::vector<uint32_t> BoardModels() {
    std::vector<uint32_t> models;
    for (const Scenario& scenario : Scenarios()) models.push_back(scenario.model);
    models.push_back(sim::kDefaultModel);
    return models;
}

class Table {
public:
    void Heading(const char* text) {
        Print(Concat('\n', PadRight(text, kNameWidth + 2), PadLeft("figure", 7), "  goal"));
    }

    // The goal is the most that the figure may be.
    void Row(const char* name, double figure, int decimals, std::optional<double> goal, const std::string& basis = {}) {
        const bool met = !goal || figure <= *goal;
        missed |= !met;
        const std::string goalText = !goal ? "reported" : Concat(*goal > 0 ? "<= " : "", *goal);
        Print(Concat("  ", PadRight(name, kNameWidth), PadLeft(Fixed(figure, decimals), 7), "  ", PadRight(goalText, 9),
                     PadRight(!goal ? ""
                              : met ? "met"
                                    : "MISSED",
                              8),
                     basis));
    }

    void Ratio(const char* name, const std::vector<Microseconds>& times, const std::vector<Microseconds>& yardsticks,
               double goal) {
        Row(name, MedianRatio(times, yardsticks), 2, goal,
            Concat("medians ", Fixed(Median(times).count(), 0), " / ", Fixed(Median(yardsticks).count(), 0), " us"));
    }

    bool Missed() const { return missed; }

private:
    static constexpr size_t kNameWidth = 48;

    static void Print(const std::string& line) {
        std::puts(line.substr(0, line.find_last_not_of(' ') + 1).c_str());
        std::fflush(stdout);
    }

    bool missed = false;
};

void ReportFrameCosts(Table& table, const sim::Machine& machine) {
    const std::vector<FrameCost> costs = MeasureFrameCosts(machine, Scenarios());
    const auto inCopies = [&](const char* name, ScenarioIndex index, double goal) {
        table.Ratio(name, costs[index].work, costs[index].copy, goal);
    };
    table.Heading("Work per frame, in copies of the frame");
    inCopies("1080p59.94 v210, 16 audio channels, captions", kPlain, kMostCopiesPlain);
    table.Ratio("2160p59.94, as a multiple of the 1080p time", costs[kUltraHD].work, costs[kPlain].work,
                kMostGrowthAt4K);
    inCopies("centred (1440 x 1080 v210)", kCentred, kMostCopiesConverted);
    inCopies("flipped (1920 x 1080 ARGB)", kFlipped, kMostCopiesConverted);
    inCopies("under VANC lines (1920 x 1080 v210)", kUnderVanc, kMostCopiesConverted);

    double mostOnSdi = 0;
    for (const FrameCost& cost : std::span(costs).first(kOverIp)) mostOnSdi = std::max(mostOnSdi, cost.allocations);
    table.Heading("Counts per frame");
    table.Row("heap allocations, SDI card (worst of the above)", mostOnSdi, 2, 0);
    table.Row("heap allocations, ST 2110 card", costs[kOverIp].allocations, 2, 0);
    // Three places, since a rare extra request under load shows only in the third.
    table.Row("driver requests, SDI card", costs[kPlain].requests, 3, kMostRequests);
    table.Row("driver requests, ST 2110 card", costs[kOverIp].requests, 3, kMostRequests);
}

void ReportRealTime(Table& table, sim::Machine& machine) {
    const auto dropped = [&](const char* name, const RealTimeTally& tally) {
        table.Row(name, tally.dropped, 0, 0,
                  Concat("of ", tally.frames, "; card's work per vertical ", Fixed(tally.meanVerticalUs, 0),
                         " us, at most ", Fixed(tally.longestVerticalUs, 0)));
    };
    machine.SetPace(sim::Pace::kRealTime);
    const auto play = [&](uint32_t channels, uint32_t busyThreads = 0) {
        return PlayInRealTime(machine[kRealTimeBoard], kRealTimeBoard, channels, kRealTimeRun, busyThreads);
    };
    const RealTimeTally one = play(1);
    const RealTimeTally four = play(4);
    const RealTimeTally eight = play(8);
    // As many threads as the host has cores spin beside the filter: its drops are then the host's.
    const uint32_t cores = BusyThreads::OnEveryCore();
    const RealTimeTally loaded = play(4, cores);
    table.Heading("Frames dropped in 60 s of 1080p59.94, real time");
    dropped("one channel", one);
    dropped("four channels at once", four);
    dropped("eight channels at once", eight);
    const std::string loadedName = Concat("four channels beside ", cores, " busy threads");
    table.Row(loadedName.c_str(), loaded.dropped, 0, std::nullopt, Concat("of ", loaded.frames));

    // Measured at the output, as a broadcaster would: a frame's first sample against its picture. Every frame has to
    // be in step, also after the drops that the load causes.
    table.Heading("Lip sync in the same runs: largest lead or lag, ms");
    table.Row("one channel", one.mostLeadMs, 2, kMostLeadMs);
    table.Row("four channels at once", four.mostLeadMs, 2, kMostLeadMs);
    table.Row(loadedName.c_str(), loaded.mostLeadMs, 2, kMostLeadMs);
}

}  // namespace

int main() try {
    // Unix line ends, for the shell that Wine is run from.
    for (FILE* stream : {stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
    Require(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)), "COM does not start");
    // One machine for every board, and the filter registered once for all of them. Some 30 s after a change Wine writes
    // its registry out, and meanwhile every thread of the process waits for about 20 ms: with a registration for each
    // run that fell in every run, and now it falls once, in the first of those in real time.
    sim::Machine machine(BoardModels());
    const InstalledFilter installed;
    AttachProbe(installed.Module());
    Table table;
    ReportFrameCosts(table, machine);
    ReportRealTime(table, machine);
    return table.Missed() ? 1 : 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    return 2;
}
