// One filter of the built DLL on a stepped card, between a fake source and a graph that records its events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "filter/playout/reservation.h"
#include "sim/simulator.h"
#include "tests/filter/support/com_apartment.h"
#include "tests/filter/support/fake_source.h"
#include "tests/filter/support/media_types.h"
#include "tests/system/feeds.h"
#include "tests/system/recording_graph.h"
#include "tests/system/server.h"

// The cheapest format to play.
inline TestMediaType Video625i50() { return VideoType(720, 576, 400000, kInterlacedUpperFirst); }

ComPtr<IPin> FindPin(IBaseFilter& filter, const wchar_t* name);

// Looks into the block that the instances on board 0 share, and keeps it alive after the last of them. Make it after
// the first instance, whose block it expects to find.
class SharedBlockView {
public:
    SharedBlockView() {
        EXPECT_EQ(reservation.Attach(0), S_FALSE);
        reservation.Unlock();
    }

    uint64_t ReservedMask() const {
        const DeviceLock lock(reservation);
        return reservation.ReservedMask();
    }

private:
    mutable CDeviceReservation reservation;
};

// For what the card cannot signal. False only after a time that a hang explains.
bool Eventually(const std::function<bool()>& condition);

class FilterFixture : public testing::Test {
protected:
    using Numbers = std::vector<int>;
    using Parameters = std::vector<LONG_PTR>;

    explicit FilterFixture(uint32_t model = sim::kDefaultModel);
    ~FilterFixture() override;

    template <class Interface>
    ComPtr<Interface> As() const {
        return QueryAs<Interface>(filter.Get());
    }

    ComPtr<IBaseFilter> CreateFilter(uint32_t index) { return server.CreateFilter(index); }
    HRESULT Connect(FakeOutputPin& output, const wchar_t* pin, const TestMediaType& type);
    void ConnectVideo(const TestMediaType& type = Video625i50()) { ASSERT_EQ(Connect(video.pin, L"Vid", type), S_OK); }
    void ConnectAudio() { ASSERT_EQ(Connect(audio.pin, L"Aud 1", AudioType()), S_OK); }

    // Pauses and feeds the filter until the card stands on the first picture, with two more of it queued.
    void Cue();
    // With stream time 0 now. The filter is its own reference clock.
    void Run();
    // Cues and runs, and plays the two queued frames: the next is the first picture as a running filter sends it.
    void Start();
    // That many verticals, with the video kept topped up. Returns what was played.
    std::vector<sim::OutputFrame> Play(int frames);

    FILTER_STATE State() const;

    // After a card was pulled: stops the filter, gives the card back, and returns the codes of the EC_ERRORABORT
    // notices that came after the first `seen` of them.
    Parameters StopAndHeal(size_t seen);

    ComApartment apartment;
    sim::Card board;
    Server server;
    ComPtr<RecordingGraph> graph = MakeComObject<RecordingGraph>();
    ComPtr<FakeSource> source = MakeComObject<FakeSource>();
    VideoFeed video{source->AddPin()};
    AudioFeed audio{source->AddPin()};
    FakeOutputPin& captions = source->AddPin();
    ComPtr<IBaseFilter> filter;
};
