#include "filter/renderer/renderer.h"

#include "filter/com/class_ids.h"
#include "filter/com/names.h"
#include "filter/dshow/pin_selection.h"
#include "filter/format/log_tag.h"
#include "foundation/models/device_id.h"
#include "foundation/system/text.h"

namespace {

constexpr uint32_t kFirstDataTimeoutMs = 10'000;
constexpr uint32_t kFinalReleaseTimeoutMs = 10'000;

}  // namespace

Renderer::Renderer(IBaseFilter& filter, uint32_t boardAndChannel)
    : context(filter),
      filterObject(filter),
      index(boardAndChannel),
      logTag(Concat("[Tarv [", Hex(BoardOfIndex(index)), ':', Hex(ChannelOfIndex(index)), "] ", AddressText(&filter),
                    ']')) {
    context.device.BindToIndex(index, &filter);
}

// Takes no lock: a worker that had to be terminated may have left one held.
Renderer::~Renderer() {
    worker.Stop(kFinalReleaseTimeoutMs);
    context.clock.Stop();
    context.pins.ReleasePins();
    context.device.CloseBoard();
}

HRESULT Renderer::OpenDevice() {
    if (!worker.HasEvents()) return E_OUTOFMEMORY;
    if (const HRESULT result = context.device.CheckDeviceClass(); FAILED(result)) return result;
    if (const HRESULT result = context.device.OpenBoard(); FAILED(result)) return result;

    const std::string model = DeviceModelText(context.device.DeviceID(), true);
    name = WidenText(Concat("QOR Tarvex [", BoardOfIndex(index), ':', ChannelOfIndex(index), "] (", model, ')'));
    context.pins.CreatePins(*this, logTag);
    const OutputLock lock(context);
    return connections.AddAudioPin();
}

HRESULT Renderer::JoinFilterGraph(IFilterGraph* graph, LPCWSTR nameInGraph) {
    if (!graph && !context.IsStopped()) StopStreaming();

    CriticalSectionLock lock(context.filterLock);
    if (!graph) {
        context.graph.Leave();
        return S_OK;
    }
    if (context.graph.Graph()) return E_FAIL;
    context.graph.Join(*graph, nameInGraph);
    return S_OK;
}

// A start that failed on the card leaves the filter paused with nothing started, and the graph may not stop it before
// it asks again: the next Pause or Run starts it as from stopped. A filter with nothing connected has nothing to start.
bool Renderer::StartFailed() const {
    return !context.IsStopped() && !worker.IsStarted() && CountConnected(context.pins.All()) != 0;
}

// A failure that a Run has reported is not reported again when the filter is paused, as a graph pauses a running filter
// on its way to Stop.
HRESULT Renderer::Pause() {
    const OutputLock lock(context);
    if (context.IsStopped() || StartFailed()) {
        const bool reported = context.IsRunning();
        const HRESULT result = StartStreaming();
        return reported ? S_OK : result;
    }

    context.state = State_Paused;
    worker.ForgetFirstFrame();
    if (worker.IsStartPending()) return S_OK;
    if (stepper.IsComplete()) {
        stepper.Reset();
        worker.Wake();
    }
    context.device.PauseCirculate();
    return S_OK;
}

// The pins take samples once the state is published. By then the queues are ready to keep them, and each one counts
// for Run. A failure still leaves the filter paused.
HRESULT Renderer::StartStreaming() {
    context.AssertOutputLocked();
    AwaitInputs();
    CommitAllocators(context.pins.All());
    HRESULT result = CountConnected(context.pins.All()) == 0 ? VFW_E_NOT_CONNECTED : output.Prepare();
    context.state = State_Paused;
    if (SUCCEEDED(result) && !context.device.InitCirculate()) result = E_FAIL;
    if (SUCCEEDED(result)) {
        context.clock.Start();  // playing does not depend on the advises
        result = worker.Start();
    }
    if (FAILED(result)) {
        readySet.Init(0);  // nothing will play, so Run has nothing to wait for
        return result;
    }
    context.device.StartCirculate();
    worker.Wake();
    return S_OK;
}

HRESULT Renderer::Run(REFERENCE_TIME start) {
    if (const HRESULT result = StartAgain(); FAILED(result)) return result;
    AwaitFirstData();

    const OutputLock lock(context);
    if (context.IsStopped()) {
        if (const HRESULT result = StartStreaming(); FAILED(result)) return result;
    }
    context.graph.runStart = start;
    context.state = State_Running;
    if (context.pins.Video().IsConnected()) context.receiveStats = {};
    worker.RearmComplete();
    if (CompleteIfDrained()) return S_OK;

    // A stream that would not resume is reported by the worker, which finds it lost.
    const bool workerStarts = worker.IsStartPending() || stepper.IsActive();
    if (!workerStarts && !context.device.StartCirculate()) {
        worker.Wake();
        return E_FAIL;
    }
    context.SyncCardClock();
    context.clockStats = {};
    context.SampleClocks();
    worker.Wake();
    return S_OK;
}

// A graph that has seen the filter pause may not pass a failure of Run on, so the filter reports a start that fails
// again, and stands running as the graph takes it to. One that succeeds is waited for as after a Pause.
HRESULT Renderer::StartAgain() {
    const OutputLock lock(context);
    if (!StartFailed()) return S_OK;
    const HRESULT result = StartStreaming();
    if (FAILED(result)) {
        context.state = State_Running;
        context.graph.NotifyErrorAbort(result);
    }
    return result;
}

// Captions are sparse, and never hold up the start.
void Renderer::AwaitInputs() {
    readySet.Init(context.pins.All().size());
    for (const auto& pin : context.pins.All()) {
        if (!pin->IsConnected() || KindOfPin(pin->Index()) == PinKind::Caption) readySet.Mark(pin->Index());
    }
}

// A live source delivers nothing until it runs, so then there is no point in waiting.
void Renderer::AwaitFirstData() {
    ComPtr<IFilterGraph> graph;
    {
        CriticalSectionLock lock(context.filterLock);
        graph = context.graph.Graph();
    }
    if (IsLiveSourceInGraph(graph.Get()) == S_FALSE) {
        readySet.Wait(kFirstDataTimeoutMs);
    } else {
        readySet.Init(0);
    }
}

bool Renderer::CompleteIfDrained() {
    context.filterLock.AssertHeld();
    if (!worker.HasPlayedOut()) return false;
    context.inputs.Clear();
    context.graph.NotifyComplete();
    return true;
}

HRESULT Renderer::Stop() {
    worker.AwaitFirstFrame();
    const HRESULT result = context.IsRunning() ? Pause() : S_OK;
    StopStreaming();
    return result;
}

void Renderer::StopStreaming() {
    // Before any buffer comes back, so that an upstream thread waiting for one ends its loop instead of delivering once
    // more into a stopped filter.
    DecommitAllocators(context.pins.All());

    // The state changes last, so that the pins do not take the filter for stopped while the card still streams.
    worker.Stop();
    context.clock.Stop();

    const OutputLock lock(context);
    context.state = State_Stopped;
    context.device.StopCirculate();
    context.inputs.Stop();
    context.frameCounter = 0;
    worker.RearmComplete();
    readySet.Init(0);
    stepper.Reset();
    worker.ForgetFirstFrame();
    worker.ForgetFlushes();
    connections.FinishDisconnections();
    if (!output.IsLive()) output.ReleaseOutput(false);
}

void Renderer::RequestStep(uint32_t frames) {
    CriticalSectionLock lock(context.filterLock);
    stepper.Request(frames);
    worker.Wake();
}

void Renderer::CancelStep() {
    const OutputLock lock(context);
    if (!stepper.IsActive()) return;
    stepper.Cancel();
    worker.Wake();
}
