// One output of a card in a filter graph of its own, fed 59.94 pictures a second with 16 channels of 24-bit sound and
// captions. Failures throw.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "bench/probe.h"
#include "filter/com/com_ptr.h"
#include "sim/board.h"
#include "tests/filter/support/fake_source.h"
#include "tests/filter/support/media_types.h"

inline constexpr double kFramesPerSecond = 60'000 / 1001.0;

struct Programme {
    uint32_t fourcc = DS_FCC_V210;
    int width = 1920;
    int height = 1080;
    bool captionsInVanc = false;
};

// Every picture starts with its number, in these bytes.
using PictureNumber = uint32_t;

// The first audio channel counts the samples from 1, in its 24 bits: sample n belongs to the time (n - 1) / 48 kHz, and
// picture n to n frames.
inline constexpr uint32_t kSampleNumberShift = 8;

class Channel {
public:
    Channel(sim::Board card, uint32_t boardIndex, uint32_t channelIndex, const Programme& programme);
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel();

    // Pauses, and feeds the renderer until it is full.
    void Cue();
    // With the graph's own start time, or through IMediaFilter::Run at a time that many frames after the clock's now,
    // as an application does that starts several outputs together.
    void Run(std::optional<double> framesAhead = {});

    // Delivers the next picture with its sound and captions. False when no picture buffer is free and `wait` is not
    // set, or once the graph has stopped.
    bool DeliverFrame(bool wait);
    void Stop();

    // From now on a picture is copied whole only into a buffer that has never held one; the others get only its
    // number. The source's copies then leave the caches as the filter's last work left them.
    void CopyPicturesOnce() { copyOnce = true; }

private:
    void Connect(FakeOutputPin& output, const wchar_t* input, const TestMediaType& type);

    sim::Board board;
    uint32_t channel;
    ComPtr<FakeSource> source = MakeComObject<FakeSource>();
    FakeOutputPin& video = source->AddPin();
    FakeOutputPin& audio = source->AddPin();
    FakeOutputPin& captions = source->AddPin();
    ComPtr<IBaseFilter> renderer;
    ComPtr<IFilterGraph> graph;
    ComPtr<IMediaControl> control;

    std::vector<uint8_t> picture;
    std::vector<uint8_t> sound;
    PictureNumber frame = 0;
    bool copyOnce = false;
    std::set<const BYTE*> filledBuffers;
};
