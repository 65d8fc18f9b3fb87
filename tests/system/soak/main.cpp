// The soak: the built DLL plays for hours of card time, is used at random from several threads, and meets a driver
// that fails. See scripts/soak for the options.
#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <thread>

#include "tests/support/busy_threads.h"
#include "tests/system/soak/soak.h"

namespace {

constexpr int kLongestStandstillSeconds = 120;

SoakOptions options;
std::atomic<const char*> lastActivity = "the start";
std::atomic<int> secondsWithoutProgress = 0;

// A deadlock may hold any lock, so the process is ended without its clean-up.
void Watch() {
    // Not Sleep, which the simulator shortens.
    while (++secondsWithoutProgress <= kLongestStandstillSeconds) SleepEx(1000, FALSE);
    std::printf("soak: nothing has moved for %d s after %s\n", kLongestStandstillSeconds, lastActivity.load());
    TerminateProcess(GetCurrentProcess(), 3);
}

bool ReadOption(std::string_view argument) {
    constexpr std::string_view kSeed = "--seed=";
    if (argument == "--short") return options.brief = true;
    if (argument == "--loaded") return options.loaded = true;
    if (!argument.starts_with(kSeed)) return false;
    const char* end = argument.data() + argument.size();
    const auto [stop, error] = std::from_chars(argument.data() + kSeed.size(), end, options.seed);
    return error == std::errc() && stop == end;
}

}  // namespace

const SoakOptions& Options() { return options; }

void ReportProgress(const char* activity) {
    lastActivity = activity;
    secondsWithoutProgress = 0;
}

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (ReadOption(argv[i])) continue;
        std::fputs("usage: scripts/soak [--short] [--loaded] [--seed=N] [--gtest_filter=PATTERN]\n", stderr);
        return 2;
    }
    const BusyThreads load(options.loaded ? BusyThreads::OnEveryCore() : 0);
    std::printf("%s soak, seed %u, beside %zu busy threads\n", options.brief ? "Short" : "Full", options.seed,
                load.Count());
    std::thread(Watch).detach();
    return RUN_ALL_TESTS();
}
