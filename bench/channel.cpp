/*
 * Builds a DirectShow graph of a fake source and one renderer, and feeds it pictures, sound and
 * captions made here. The constructor wires the graph; Cue then fills it while paused, Run starts
 * it and Stop ends it. DeliverFrame does the feeding from one frame counter, which gives the time
 * stamps and sample numbers. Buffers are taken and samples sent inside a WorkScope, so that this
 * time counts as the filter's work.
 */
#include "bench/channel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "bench/require.h"
#include "filter/com/class_ids.h"
#include "sim/host/system_calls.h"

namespace {

constexpr uint32_t kSampleRate = 48'000;
constexpr WORD kAudioChannels = 16;
constexpr WORD kAudioBits = 24;
constexpr WORD kAudioBlockBytes = kAudioChannels * kAudioBits / 8;
constexpr size_t kSampleNumberBytes = kAudioBits / 8;  // little-endian, as the first channel carries it
constexpr long kPictureBuffers = 4;
constexpr uint8_t kCaptionPair[] = {'O', 'K'};
constexpr long kPatienceMs = sim::kPatience.count();

// Worked out from the frame number and not summed, so rounding does not build up: frames 1, 2 and
// 3 start at 166833, 333667 and 500500, in units of 100 ns.
REFERENCE_TIME TimeOfFrame(uint32_t frame) { return std::llround(frame * 1e7 / kFramesPerSecond); }
// At 800.8 samples a frame the totals run 0, 801, 1602, 2402, 3203, 4004, so a frame carries 800
// or 801.
uint32_t SamplesBefore(uint32_t frame) { return std::lround(frame * (kSampleRate / kFramesPerSecond)); }

TestMediaType SoundType() {
    TestMediaType type = AudioType(kAudioChannels);
    auto& wave = *reinterpret_cast<WAVEFORMATEX*>(type.format.data());
    wave.wBitsPerSample = kAudioBits;
    wave.nBlockAlign = kAudioBlockBytes;
    wave.nAvgBytesPerSec = kSampleRate * kAudioBlockBytes;
    return type;
}

template <class Interface>
ComPtr<Interface> Create(const CLSID& classId) {
    ComPtr<Interface> object;
    Require(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), object.PutVoid()) == S_OK,
            "a filter or graph cannot be created");
    return object;
}

ComPtr<IMediaSample> TakeBuffer(FakeOutputPin& pin, bool wait) {
    ComPtr<IMediaSample> sample;
    const WorkScope working;
    pin.allocator->GetBuffer(sample.Put(), nullptr, nullptr, wait ? 0 : AM_GBF_NOWAIT);
    return sample;
}

BYTE* BufferOf(IMediaSample& sample) {
    BYTE* buffer = nullptr;
    sample.GetPointer(&buffer);
    return buffer;
}

// Copies the first `copiedBytes` of `bytes`, or all of them.
void Fill(IMediaSample& sample, std::span<const uint8_t> bytes, uint32_t frame, uint32_t frameCount = 1,
          size_t copiedBytes = SIZE_MAX) {
    REFERENCE_TIME start = TimeOfFrame(frame);
    REFERENCE_TIME stop = TimeOfFrame(frame + frameCount);
    sample.SetTime(&start, &stop);
    // The length is that of the whole data even when only its start is copied; the rest of the
    // buffer keeps what it held.
    Require(sample.SetActualDataLength(bytes.size()) == S_OK, "a sample is too small");
    std::memcpy(BufferOf(sample), bytes.data(), std::min(copiedBytes, bytes.size()));
}

bool Send(FakeOutputPin& pin, ComPtr<IMediaSample> sample) {
    const WorkScope working;
    const HRESULT result = pin.transport->Receive(sample.Get());
    // Released inside the scope, so that handing back the buffer counts as work if this was the
    // last reference.
    sample.Reset();
    // A renderer that is flushing answers S_FALSE, which SUCCEEDED would let pass.
    return result == S_OK;
}

}  // namespace

Channel::Channel(sim::Board card, uint32_t boardIndex, uint32_t channelIndex, const Programme& programme)
    : board(card),
      channel(channelIndex),
      renderer(Create<IBaseFilter>(MakeFilterClassId(MakeFilterIndex(boardIndex, channelIndex)))),
      graph(Create<IFilterGraph>(CLSID_FilterGraph)),
      control(QueryAs<IMediaControl>(graph.Get())) {
    const auto settings = QueryAs<IQORRenderFilter>(renderer.Get());
    Require(settings->SetClosedCaptionCarrier(!programme.captionsInVanc) == S_OK &&
                settings->SetClosedCaptionTypes(FALSE, TRUE, TRUE, TRUE) == S_OK,
            "the caption settings are refused");
    graph->AddFilter(source.Get(), L"Source");
    graph->AddFilter(renderer.Get(), L"Renderer");
    QueryAs<IMediaFilter>(graph.Get())->SetSyncSource(QueryAs<IReferenceClock>(renderer.Get()).Get());

    const auto type = VideoType(programme.width, programme.height, TimeOfFrame(1), kProgressive, programme.fourcc);
    video.bufferCount = kPictureBuffers;
    Connect(video, L"Vid", type);
    Connect(audio, L"Aud 1", SoundType());
    Connect(captions, L"CC1", CaptionType());

    picture.resize(type.record.lSampleSize);
    sound.resize((SamplesBefore(1) + 1) * kAudioBlockBytes);
    std::iota(picture.begin(), picture.end(), 0);
    std::iota(sound.begin(), sound.end(), 0);
}

Channel::~Channel() { Stop(); }

void Channel::Connect(FakeOutputPin& output, const wchar_t* input, const TestMediaType& type) {
    ComPtr<IPin> pin;
    Require(renderer->FindPin(input, pin.Put()) == S_OK && graph->ConnectDirect(&output, pin.Get(), type) == S_OK,
            "a connection is refused");
}

void Channel::Cue() {
    // Pause may answer S_FALSE while the renderer still waits for data, so any success will do and
    // the feeding follows.
    Require(SUCCEEDED(control->Pause()), "the graph does not pause");
    while (DeliverFrame(/*wait*/ false)) continue;
    Require(board.WaitForLevel(1, channel), "the card gets no frame");
}

void Channel::Run(std::optional<double> framesAhead) {
    const auto run = [&] {
        if (!framesAhead) return control->Run();
        REFERENCE_TIME now = 0;
        QueryAs<IReferenceClock>(renderer.Get())->GetTime(&now);
        return QueryAs<IMediaFilter>(graph.Get())->Run(now + std::llround(*framesAhead * TimeOfFrame(1)));
    };
    OAFilterState state = State_Stopped;
    // Tried from left to right, and the first failure ends it, so the graph is run only after the
    // three waits before it have held. GetState must give S_OK, since a change still under way is
    // a success code too.
    Require(board.WaitForState(sim::kPaused, channel) && board.WaitForLevel(2, channel) &&
                board.WaitUntilBlocked(channel) && SUCCEEDED(run()) && control->GetState(kPatienceMs, &state) == S_OK &&
                board.WaitForState(sim::kRunning, channel),
            "the graph does not run");
}

void Channel::Stop() {
    control->Stop();
    for (const auto& pin : source->pins) {
        // Decommitting makes a waiting GetBuffer fail, so a thread held up inside DeliverFrame
        // gets out.
        if (pin->allocator) pin->allocator->Decommit();
    }
}

// The pictures set the pace: the other two allocators hold more than the pictures' does.
bool Channel::DeliverFrame(bool wait) {
    ComPtr<IMediaSample> sample = TakeBuffer(video, wait);
    if (!sample) return false;
    std::memcpy(picture.data(), &frame, sizeof frame);
    // The set fills only while copyOnce is on. insert tells whether the address is new, so a
    // buffer's first use is a full copy and later ones write four bytes.
    const bool whole = !copyOnce || filledBuffers.insert(BufferOf(*sample)).second;
    Fill(*sample, picture, frame, 1, whole ? picture.size() : sizeof frame);
    if (!Send(video, std::move(sample))) return false;

    if (sample = TakeBuffer(audio, /*wait*/ true); !sample) return false;
    const uint32_t samples = SamplesBefore(frame + 1) - SamplesBefore(frame);
    for (uint32_t i = 0; i < samples; ++i) {
        // Frame 1 starts with sample 802, after the 801 of frame 0. Three bytes hold numbers up to
        // 16,777,215, some 349 seconds of sound.
        const uint32_t number = SamplesBefore(frame) + i + 1;
        std::memcpy(&sound[i * kAudioBlockBytes], &number, kSampleNumberBytes);
    }
    Fill(*sample, std::span(sound).first(samples * kAudioBlockBytes), frame);
    if (!Send(audio, std::move(sample))) return false;

    // One caption pair spans two frames, hence the count of 2 below and nothing on odd frames.
    if (frame % 2 == 0) {
        if (sample = TakeBuffer(captions, /*wait*/ true); !sample) return false;
        Fill(*sample, kCaptionPair, frame, 2);
        if (!Send(captions, std::move(sample))) return false;
    }
    ++frame;
    return true;
}
