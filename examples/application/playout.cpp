#include "playout.h"

#include <vector>

namespace {

constexpr long kProgressIntervalMs = 100;

std::wstring FriendlyName(IMoniker& moniker) {
    ComPtr<IPropertyBag> properties;
    VARIANT value{};
    if (SUCCEEDED(moniker.BindToStorage(nullptr, nullptr, IID_PPV_ARGS(&properties)))) {
        properties->Read(L"FriendlyName", &value, nullptr);
    }
    const std::wstring name = V_VT(&value) == VT_BSTR ? V_BSTR(&value) : L"";
    VariantClear(&value);
    return name;
}

bool IsConnected(IPin& pin) {
    ComPtr<IPin> peer;
    return pin.ConnectedTo(&peer) == S_OK;
}

std::vector<ComPtr<IPin>> FreePins(const ComPtr<IBaseFilter>& filter, PIN_DIRECTION wanted) {
    ComPtr<IEnumPins> pins;
    Check(filter->EnumPins(&pins), "a filter does not list its pins");
    std::vector<ComPtr<IPin>> found;
    for (ComPtr<IPin> pin; pins->Next(1, &pin, nullptr) == S_OK;) {
        PIN_DIRECTION direction{};
        pin->QueryDirection(&direction);
        if (direction == wanted && !IsConnected(*pin.Get())) found.push_back(pin);
    }
    return found;
}

}  // namespace

Playout::Playout() {
    FindRenderer();
    Check(graph->AddFilter(renderer.Get(), outputName.c_str()), "the renderer does not join the graph");
    // With the card's own clock leading the graph, nothing can drift.
    Check(Query<IMediaFilter>(graph)->SetSyncSource(Query<IReferenceClock>(renderer).Get()), "cannot set the clock");
}

Playout::~Playout() { control->Stop(); }

// There is one filter for each channel of each card. Their merit keeps them out of automatically built graphs.
void Playout::FindRenderer() {
    const GUID video[] = {MEDIATYPE_Video, GUID_NULL};
    ComPtr<IEnumMoniker> filters;
    Check(Create<IFilterMapper2>(CLSID_FilterMapper2)
              ->EnumMatchingFilters(&filters, 0, FALSE, MERIT_DO_NOT_USE, /*input needed*/ TRUE, 1, video, nullptr,
                                    nullptr, FALSE, /*output needed*/ FALSE, 0, nullptr, nullptr, nullptr),
          "cannot list the filters");
    for (ComPtr<IMoniker> filter; filters->Next(1, &filter, nullptr) == S_OK;) {
        outputName = FriendlyName(*filter.Get());
        if (!outputName.starts_with(L"QOR Tarvex")) continue;
        return Check(filter->BindToObject(nullptr, nullptr, IID_PPV_ARGS(&renderer)), "cannot open the card");
    }
    throw std::runtime_error("no Tarvex output is registered");
}

void Playout::AddClip(const std::wstring& path) {
    const auto file = Create<IBaseFilter>(CLSID_AsyncReader);
    const auto splitter = Create<IBaseFilter>(CLSID_AviSplitter);
    Check(Query<IFileSourceFilter>(file)->Load(path.c_str(), nullptr), "cannot open the file");
    Check(graph->AddFilter(file.Get(), L"File"), "the file source does not join the graph");
    Check(graph->AddFilter(splitter.Get(), L"Splitter"), "the splitter does not join the graph");
    Check(graph->ConnectDirect(FreePins(file, PINDIR_OUTPUT).at(0).Get(), FreePins(splitter, PINDIR_INPUT).at(0).Get(),
                               nullptr),
          "not an AVI file");
    ConnectToRenderer(splitter);
}

void Playout::AddSource(const ComPtr<IBaseFilter>& source) {
    Check(graph->AddFilter(source.Get(), L"Source"), "the source does not join the graph");
    ConnectToRenderer(source);
}

// The inputs are "Vid", "CC1", "CC2" and "Aud 1"; another audio input appears whenever the last one is taken.
void Playout::ConnectToRenderer(const ComPtr<IBaseFilter>& source) {
    for (const ComPtr<IPin>& output : FreePins(source, PINDIR_OUTPUT)) {
        for (const ComPtr<IPin>& input : FreePins(renderer, PINDIR_INPUT)) {
            if (SUCCEEDED(graph->ConnectDirect(output.Get(), input.Get(), nullptr))) break;
        }
    }
    ComPtr<IPin> video;
    Check(renderer->FindPin(L"Vid", &video), "the renderer has no video input");
    if (!IsConnected(*video.Get())) throw std::runtime_error("no uncompressed video in a format that the card plays");
}

void Playout::Play(const std::function<void(const PlayoutStatus&)>& onProgress) {
    ComPtr<IMediaEvent> events;
    Check(graph->QueryInterface(IID_IMediaEvent, &events), "the graph has no events");
    Check(control->Run(), "the output does not start");
    long event = 0;
    while (events->WaitForCompletion(kProgressIntervalMs, &event) == E_ABORT) onProgress(Status());
    if (event != EC_COMPLETE) throw std::runtime_error("playing was aborted");
    AwaitQueuedFrames();
    Check(control->Stop(), "the output does not stop");
}

// EC_COMPLETE comes when the card has been given the last frame, which is then still in its queue.
void Playout::AwaitQueuedFrames() const {
    ULONG queued = 0;
    Settings()->GetBufferLevel(&queued);
    const ULONG last = Status().framesPlayed + queued;
    for (int patience = 1000; patience > 0 && Status().framesPlayed < last; --patience) Sleep(5);
}

PlayoutStatus Playout::Status() const {
    PlayoutStatus status;
    Settings()->GetCurrentFrame(&status.framesPlayed);
    Settings()->GetDroppedFrames(&status.framesDropped);
    status.hasAudio =
        Query<IQORRenderStat>(renderer)->GetAudioStat(QORRS_Aud_Out_Diff, 0, &status.audioLagMs, nullptr) == S_OK;
    return status;
}
