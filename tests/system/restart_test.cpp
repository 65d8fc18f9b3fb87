// What an application meets when the card goes in mid-play, and how the same graph plays again once it answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "tests/system/clip_seeking.h"
#include "tests/system/playout_graph.h"
#include "tests/system/pushed_pictures.h"

namespace {

using Numbers = std::vector<int>;

constexpr int kClipFrames = 1000;
constexpr int kSecond = 25;  // of verticals, at 625i50
constexpr int kFreshInTheFirstSecond = 10;
constexpr LONG_PTR kNoHardware = HRESULT(0x80040274);

enum class Source { kPush, kSeekable };

// What the application tries once the card has gone, after the notice. Each call is made through the graph.
struct Attempt {
    bool stopFirst = false;  // as the documents tell it to
    bool pause = false;
    bool run = false;
};

struct RestartCase {
    const char* name;
    Attempt attempt;
    // What the graph answers to each, and the code of the EC_ERRORABORT that the Run brings, if any.
    HRESULT pauseAnswer = S_OK;
    HRESULT runAnswer = S_OK;
    std::optional<LONG_PTR> runAborts;
};

void PrintTo(const RestartCase& row, std::ostream* out) { *out << row.name; }

using RestartRow = std::tuple<Source, RestartCase>;

std::string RowName(const testing::TestParamInfo<RestartRow>& info) {
    const auto& [source, row] = info.param;
    return std::string(source == Source::kPush ? "Push_" : "Seekable_") + row.name;
}

// One channel in the platform's graph, from the examples' push source, which cannot seek, or from a fake file source
// that can. The graph plays until the card goes and the application has been told.
class CardGone : public testing::Test {
protected:
    explicit CardGone(Source source) {
        if (source == Source::kPush) {
            ConnectPushSource();
        } else {
            playout.video.pin.seeking = MakeComObject<ClipSeeking>(playout);
            playout.video.end = playout.captions.end = kClipFrames;
            playout.audio.end = kClipFrames * AudioFeed::kPacketSamples;
            playout.Connect(Video625i50());
        }
        playout.Cue();
        playout.Run();
        playout.Play(20);
    }

    void PullTheCard() {
        board.Pull();
        board.Step();
        ASSERT_TRUE(Eventually([&] { return Aborts() == 1; }));
    }

    void ConnectPushSource() {
        const TestMediaType type = Video625i50();
        pushSource = ComPtr<IBaseFilter>::Adopt(CreatePushSourceOf({
            .subtype = type.record.subtype,
            .format = type.format,
            .pictureBytes = type.record.lSampleSize,
            .count = kClipFrames,
            .paint =
                [](uint32_t number, std::span<uint8_t> picture) {
                    PaintPicture(static_cast<int>(number), picture.first(sizeof number));
                },
        }));
        ComPtr<IEnumPins> pins;
        ComPtr<IPin> output;
        ASSERT_EQ(pushSource->EnumPins(pins.Put()), S_OK);
        ASSERT_EQ(pins->Next(1, output.Put(), nullptr), S_OK);
        ASSERT_HRESULT_SUCCEEDED(playout.graph->AddFilter(pushSource.Get(), L"Push source"));
        ASSERT_EQ(playout.graph->ConnectDirect(output.Get(), FindPin(*playout.renderer, L"Vid").Get(), nullptr), S_OK);
    }

    size_t Aborts() { return playout.Events(EC_ERRORABORT).size(); }

    ComApartment apartment;
    sim::Card board;
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    ComPtr<IBaseFilter> pushSource;
};

class Restart : public CardGone, public testing::WithParamInterface<RestartRow> {
protected:
    Restart() : CardGone(std::get<Source>(GetParam())) { PullTheCard(); }
};

TEST_P(Restart, StopPauseAndRunPlayFreshPicturesOnceTheCardAnswers) {
    const RestartCase& row = std::get<RestartCase>(GetParam());
    if (row.attempt.stopFirst) {
        EXPECT_EQ(playout.control->Stop(), S_OK);
    }
    if (row.attempt.pause) {
        EXPECT_EQ(playout.control->Pause(), row.pauseAnswer);
    }
    if (row.attempt.run) {
        EXPECT_EQ(playout.control->Run(), row.runAnswer);
        if (row.runAborts) {
            ASSERT_TRUE(Eventually([&] { return Aborts() == 2; })) << "the Run was not reported";
            EXPECT_EQ(playout.Events(EC_ERRORABORT).back(), *row.runAborts);
        }
    }

    board.Heal();
    EXPECT_EQ(playout.control->Stop(), S_OK);
    // As a file source does from stopped, the fake one goes on from where it stood, its times from 0 again.
    playout.video.nextTime = playout.audio.nextTime = playout.captions.nextTime = 0;
    playout.Cue();
    playout.Run();
    // The cued picture stands while the card starts and the source's first times come due; then each vertical carries
    // the next picture.
    const Numbers pictures = PictureNumbers(playout.Play(kSecond));
    const auto cued = std::ranges::count(pictures, pictures.empty() ? -1 : pictures.front());
    EXPECT_GE(std::ssize(pictures) - cued, kFreshInTheFirstSecond) << testing::PrintToString(pictures);
    for (auto i = cued; i < std::ssize(pictures); ++i) {
        ASSERT_EQ(pictures[i], pictures[i - 1] + 1) << testing::PrintToString(pictures);
    }
    EXPECT_EQ(Aborts(), row.runAborts.has_value() ? 2u : 1u);
}

constexpr Attempt kNothing{.stopFirst = true};
constexpr Attempt kPause{.pause = true};
constexpr Attempt kRun{.run = true};
constexpr Attempt kPauseThenRun{.pause = true, .run = true};
constexpr Attempt kStopThenPause{.stopFirst = true, .pause = true};
constexpr Attempt kStopThenRun{.stopFirst = true, .run = true};
constexpr Attempt kStopThenPauseThenRun{.stopFirst = true, .pause = true, .run = true};

// Pausing a running filter starts nothing, and Run on a running graph reaches no filter. From stopped, the graph's Run
// pauses every filter first, and answers the renderer's failure; having seen the filter pause, it answers S_OK to a
// Run for which the filter fails, which the filter reports.
const RestartCase kRestartCases[] = {
    {"Stop", kNothing, S_OK, S_OK, std::nullopt},
    {"Pause", kPause, S_OK, S_OK, std::nullopt},
    {"Run", kRun, S_OK, S_OK, std::nullopt},
    {"PauseRun", kPauseThenRun, S_OK, S_OK, kNoHardware},
    {"StopPause", kStopThenPause, E_FAIL, S_OK, std::nullopt},
    {"StopRun", kStopThenRun, S_OK, E_FAIL, std::nullopt},
    {"StopPauseRun", kStopThenPauseThenRun, E_FAIL, S_OK, E_FAIL},
};

INSTANTIATE_TEST_SUITE_P(WhateverWasTried, Restart,
                         testing::Combine(testing::Values(Source::kPush, Source::kSeekable),
                                          testing::ValuesIn(kRestartCases)),
                         RowName);

// The figures of the last transfer stand, and whatever reads the card fails until it answers again.
class WhileTheCardIsGone : public CardGone {
protected:
    WhileTheCardIsGone() : CardGone(Source::kSeekable) {}

    int VideoFormat(HRESULT expected) {
        int format = -1;
        EXPECT_EQ(settings->GetVideoFormat(&format), expected);
        return format;
    }

    const ComPtr<IQORRenderFilter> settings = playout.As<IQORRenderFilter>();
};

TEST_F(WhileTheCardIsGone, EachCallAnswers) {
    using Figure = HRESULT (STDMETHODCALLTYPE IQORRenderFilter::*)(ULONG*);
    const std::pair<const char*, Figure> figures[] = {{"GetCurrentFrame", &IQORRenderFilter::GetCurrentFrame},
                                                      {"GetBufferLevel", &IQORRenderFilter::GetBufferLevel},
                                                      {"GetDroppedFrames", &IQORRenderFilter::GetDroppedFrames}};
    const auto read = [&](Figure figure) {
        ULONG value = 0xFFFFFFFF;
        EXPECT_EQ((settings.Get()->*figure)(&value), S_OK);
        return value;
    };
    std::vector<ULONG> last;
    for (const auto& [name, figure] : figures) last.push_back(read(figure));
    ASSERT_EQ(last[0], board.Stream().processed) << "as the card counted at the last transfer";
    const int playing = VideoFormat(S_OK);
    PullTheCard();

    for (size_t i = 0; i < std::size(figures); ++i) EXPECT_EQ(read(figures[i].second), last[i]) << figures[i].first;
    EXPECT_EQ(VideoFormat(E_FAIL), 0) << "the invalid code";

    // A seek wakes the worker, which finds the card still gone.
    LONGLONG position = 0;
    EXPECT_HRESULT_SUCCEEDED(
        QueryAs<IMediaSeeking>(playout.graph.Get())
            ->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
    EXPECT_TRUE(Eventually([&] { return Aborts() == 2; }));

    EXPECT_EQ(playout.control->Stop(), S_OK);
    EXPECT_EQ(playout.control->Pause(), E_FAIL);
    FILTER_STATE state = State_Stopped;
    EXPECT_EQ(playout.renderer->GetState(0, &state), S_OK);
    EXPECT_EQ(state, State_Paused);
    EXPECT_EQ(playout.control->Stop(), S_OK);
    EXPECT_EQ(playout.control->Run(), E_FAIL);
    EXPECT_EQ(VideoFormat(E_FAIL), 0);

    // The first sign that the card answers again.
    board.Heal();
    EXPECT_EQ(VideoFormat(S_OK), playing);
    EXPECT_EQ(Aborts(), 2u);
}

}  // namespace
