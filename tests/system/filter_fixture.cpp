/*
 * Drives one filter through its states in step with the simulated card, and undoes the connections
 * at the end. Cue, Run and Play build on each other: Cue leaves frames queued, Run starts stream
 * time, and Play tops up the video before each step so that the worker has a picture to send.
 */
#include "tests/system/filter_fixture.h"

#include <algorithm>
#include <stdexcept>

ComPtr<IPin> FindPin(IBaseFilter& filter, const wchar_t* name) {
    ComPtr<IPin> pin;
    if (filter.FindPin(name, pin.Put()) != S_OK) throw std::runtime_error("the filter lacks a pin");
    return pin;
}

// Sleeps at least 1 ms between attempts, so giving up takes 20 seconds or more.
bool Eventually(const std::function<bool()>& condition) {
    for (int attempt = 0; attempt < 20'000; ++attempt) {
        if (condition()) return true;
        Sleep(1);
    }
    return false;
}

FilterFixture::FilterFixture(uint32_t model) : board(model), filter(CreateFilter(0)) {
    EXPECT_EQ(filter->JoinFilterGraph(graph.Get(), nullptr), S_OK);
    EXPECT_EQ(filter->SetSyncSource(As<IReferenceClock>().Get()), S_OK);
}

FilterFixture::~FilterFixture() {
    // The hook goes first, so that it no longer sees what stopping the filter does to the card.
    board.Intercept(nullptr);
    if (filter) {
        filter->Stop();
        filter->JoinFilterGraph(nullptr, nullptr);
    }
    for (const auto& pin : source->pins) pin->DisconnectBoth();
}

HRESULT FilterFixture::Connect(FakeOutputPin& output, const wchar_t* pin, const TestMediaType& type) {
    return output.Connect(FindPin(*filter, pin).Get(), type);
}

void FilterFixture::Cue() {
    ASSERT_EQ(filter->Pause(), S_OK);
    video.TopUp();
    ASSERT_TRUE(board.WaitForLevel(1));
    board.Step();
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_TRUE(board.WaitForLevel(2));
    ASSERT_TRUE(board.WaitUntilBlocked());
}

void FilterFixture::Run() {
    REFERENCE_TIME now = 0;
    As<IReferenceClock>()->GetTime(&now);
    ASSERT_EQ(filter->Run(now), S_OK);
}

void FilterFixture::Start() {
    Cue();
    Run();
    // Plays out what Cue left in the queue.
    Play(2);
}

std::vector<sim::OutputFrame> FilterFixture::Play(int frames) {
    board.ClearOutput();
    for (int frame = 0; frame < frames; ++frame) {
        video.TopUp();
        // Throws because gtest's ASSERT macros work only in functions that return void.
        if (!board.StepInLockstep()) throw std::runtime_error("the worker does not come back for the next frame");
    }
    return board.Played();
}

FILTER_STATE FilterFixture::State() const {
    FILTER_STATE state = State_Stopped;
    EXPECT_EQ(filter->GetState(0, &state), S_OK);
    return state;
}

FilterFixture::Parameters FilterFixture::StopAndHeal(size_t seen) {
    EXPECT_EQ(filter->Stop(), S_OK);
    board.Observe(nullptr);
    board.Heal();
    const Parameters events = graph->Events(EC_ERRORABORT);
    // The clamp gives an empty list, not an iterator past the end, when fewer than `seen` notices
    // exist.
    return {events.begin() + std::min(seen, events.size()), events.end()};
}
