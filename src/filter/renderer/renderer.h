// The renderer behind the COM interfaces: its state changes, and its answers to what happens on its pins.
#pragma once

#include <cstdint>
#include <string>

#include "filter/renderer/frame_stepper.h"
#include "filter/renderer/output_control.h"
#include "filter/renderer/pin_connections.h"
#include "filter/renderer/pin_ready_set.h"
#include "filter/renderer/render_context.h"
#include "filter/renderer/render_worker.h"

// Its methods take the locks they need (see render_context.h) and may throw std::bad_alloc. The graph makes one state
// change at a time.
class Renderer final : private PinOwner {
public:
    // The index is board << 4 | channel.
    Renderer(IBaseFilter& filter, uint32_t boardAndChannel);
    ~Renderer();

    // Opens the board and creates the pins.
    HRESULT OpenDevice();

    uint32_t Index() const { return index; }
    const std::string& GetLogTag() const { return logTag; }
    const std::wstring& Name() const { return name; }

    // A null graph leaves the present one, and stops the filter.
    HRESULT JoinFilterGraph(IFilterGraph* graph, LPCWSTR nameInGraph);

    // A Pause that cannot start streaming leaves the filter paused, as does a Run from stopped for which it fails;
    // after a start that failed on the card, the next Pause or Run tries again, and a Run for which that fails leaves
    // the filter running. A Run that cannot resume the stream leaves it running. Stop puts everything right.
    HRESULT Pause();
    HRESULT Run(REFERENCE_TIME start);
    HRESULT Stop();

    void RequestStep(uint32_t frames);
    void CancelStep();

    RenderContext context;
    OutputControl output{context};

private:
    IBaseFilter* GetFilterInterface() override { return &filterObject; }
    FILTER_STATE FilterState() const override { return context.state; }
    bool PinAcceptsMediaType(uint32_t pin, const AM_MEDIA_TYPE* type) override;
    HRESULT PinConnect(uint32_t pin) override;
    HRESULT PinDisconnect(uint32_t pin) override;
    HRESULT PinReceive(uint32_t pin, IMediaSample* sample) override;
    HRESULT PinEndOfStream(uint32_t pin) override;
    HRESULT PinBeginFlush(uint32_t pin) override;
    HRESULT PinEndFlush(uint32_t pin) override;
    HRESULT PinNewSegment(uint32_t pin, REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    HRESULT StartStreaming() REQUIRES(context.filterLock, context.transferLock);
    bool StartFailed() const REQUIRES(context.filterLock);
    // For Run: starts a filter whose start failed on the card.
    HRESULT StartAgain();
    void StopStreaming();
    // Starts the ready set afresh, awaiting every connected video and audio pin.
    void AwaitInputs();
    void AwaitFirstData();
    // True when the filter is running and nothing is left to play, not even on the card; the graph has then been
    // told. With frames still on the card, the worker tells it once they have gone out.
    bool CompleteIfDrained() REQUIRES(context.filterLock);
    HRESULT ReceiveVideo(IMediaSample* sample);
    HRESULT ReceiveAudio(uint32_t input, IMediaSample* sample);

    IBaseFilter& filterObject;  // also the graph link's, which needs the filter lock
    const uint32_t index;
    const std::string logTag;
    std::wstring name;

    PinConnections connections{context, output};
    PinReadySet readySet;
    FrameStepper stepper{context};
    RenderWorker worker{context, stepper};
};
