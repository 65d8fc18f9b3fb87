// The platform's filter graph with the renderer and a fake source in it, on one channel of a stepped card.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "foundation/system/event.h"
#include "tests/system/filter_fixture.h"

// Keeps the render worker in its next room check that asks the card (after a vertical), so that the card runs dry.
// The worker goes on at Release, or at the latest when the hold ends.
class WorkerHold {
public:
    explicit WorkerHold(sim::Board card);
    WorkerHold(const WorkerHold&) = delete;
    WorkerHold& operator=(const WorkerHold&) = delete;
    ~WorkerHold();

    bool AwaitHeld() const { return held.Wait(sim::kPatience.count()); }
    void Release();

private:
    sim::Board board;
    const Event held{Event::Mode::ManualReset};
    const Event released{Event::Mode::ManualReset};
    std::atomic<bool> armed = true;
};

// What the filter's sound figures count as cut, added or missing on the first audio pin: the Quality page's Out removs,
// Breaks and Out adds, each in ms and in how many times.
struct AudioCorrections {
    int removedMs = 0;
    int removals = 0;
    int breakMs = 0;
    int breaks = 0;
    int addedMs = 0;
    int additions = 0;

    bool operator==(const AudioCorrections&) const = default;
};

std::string Told(const AudioCorrections& figures);

// The renderer is the graph's clock. The calling thread feeds the pins and moves the card's time, so what is played
// does not depend on how fast the host is.
class PlayoutGraph {
public:
    PlayoutGraph(ComPtr<IBaseFilter> filter, sim::Board card, uint32_t cardChannel = 0);
    PlayoutGraph(const PlayoutGraph&) = delete;
    PlayoutGraph& operator=(const PlayoutGraph&) = delete;
    ~PlayoutGraph();

    template <class Interface>
    ComPtr<Interface> As() const {
        return QueryAs<Interface>(renderer.Get());
    }

    // The feeds take their frame rate from the video type.
    HRESULT ConnectVideo(const TestMediaType& type);
    HRESULT ConnectAudio();
    HRESULT ConnectCaptions();
    // All three.
    void Connect(const TestMediaType& videoType);
    // In place of the fake source: the platform's file source and AVI splitter, reading a clip of UyvyClip's with
    // sound, whose first stream is the sound.
    struct FileSource {
        ComPtr<IBaseFilter> reader;
        ComPtr<IBaseFilter> splitter;

        ComPtr<IPin> Sound() const { return FindPin(*splitter, L"Stream 00"); }
        ComPtr<IPin> Pictures() const { return FindPin(*splitter, L"Stream 01"); }
    };
    // Adds that source to the graph, and connects it to the renderer: its sound to `Aud 1`, then its pictures to `Vid`.
    HRESULT ConnectFile(const std::string& path, FileSource* added = nullptr);
    // Adds it without connecting it to the renderer.
    HRESULT AddFile(const std::string& path, FileSource& added);

    AudioCorrections Corrections() const;

    // Every connected pin.
    void TopUp();
    // With `held`, each feed's last sample goes without an end of stream, and EndStreams sends them all.
    void HoldEnds(bool held);
    void EndStreams();
    // Pauses and feeds the graph until the card stands on the first picture, with two more of it queued.
    void Cue();
    // Returns once the card runs. The graph may put stream time 0 some frames ahead.
    void Run();
    // That many verticals, with the pins kept topped up. Returns what was played.
    std::vector<sim::OutputFrame> Play(int frames);

    // The first parameter of each event with that code that the application has had so far.
    std::vector<LONG_PTR> Events(long code);

    sim::Board board;
    const uint32_t channel;
    const ComPtr<FakeSource> source = MakeComObject<FakeSource>();
    VideoFeed video{source->AddPin()};
    AudioFeed audio{source->AddPin()};
    CaptionFeed captions{source->AddPin()};
    const ComPtr<IBaseFilter> renderer;
    const ComPtr<IFilterGraph> graph = CreateInstance<IFilterGraph>(CLSID_FilterGraph);
    const ComPtr<IMediaControl> control = QueryAs<IMediaControl>(graph.Get());
    ComPtr<IMediaEvent> events;

private:
    std::map<long, std::vector<LONG_PTR>> received;
};
