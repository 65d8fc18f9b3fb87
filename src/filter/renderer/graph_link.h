// What the filter knows of the graph it is in, and the events it sends there.
#pragma once

#include <string>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"

// The filter lock guards it. The graph and its event sink are not counted, since the graph owns the filter.
class GraphLink {
public:
    explicit GraphLink(IBaseFilter& owner) : filter(owner) {}

    void Join(IFilterGraph& newGraph, LPCWSTR newName);
    // Also lets go of the graph's clock and of the quality sink.
    void Leave();

    IBaseFilter& Filter() const { return filter; }
    IFilterGraph* Graph() const { return graph; }
    const std::wstring& Name() const { return name; }

    // The graph counts its renderers' completions, so a second one would end it while others still play: after the
    // first, nothing is sent until it is rearmed.
    void NotifyComplete();
    void RearmComplete() { completeSent = false; }

    void NotifyGraphChanged() const { Notify(EC_GRAPH_CHANGED); }
    void NotifyErrorAbort(HRESULT error) const { Notify(EC_ERRORABORT, error); }
    void NotifyStepComplete(bool cancelled) const { Notify(EC_STEP_COMPLETE, cancelled); }

    void SetClock(IReferenceClock* newClock);
    // Whether the graph's clock is this filter's own, whose time follows the card's counter.
    bool HasOwnClock() const { return ownClock; }

    ComPtr<IReferenceClock> clock;
    REFERENCE_TIME runStart = 0;             // the clock's time at stream time 0
    IQualityControl* qualitySink = nullptr;  // uncounted

private:
    void Notify(long event, LONG_PTR first = 0, LONG_PTR second = 0) const;

    IBaseFilter& filter;
    IFilterGraph* graph = nullptr;
    IMediaEventSink* eventSink = nullptr;
    std::wstring name;
    bool completeSent = false;
    bool ownClock = false;
};
