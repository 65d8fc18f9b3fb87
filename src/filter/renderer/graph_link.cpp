/*
 * Keeps the filter's uncounted links to its graph and sends events through them, which go nowhere
 * while there is no sink.
 */
#include "filter/renderer/graph_link.h"

#include <utility>

void GraphLink::Join(IFilterGraph& newGraph, LPCWSTR newName) {
    name = newName ? newName : L"";
    graph = &newGraph;
    eventSink = QueryAs<IMediaEventSink>(graph).Get();
}

void GraphLink::Leave() {
    graph = nullptr;
    eventSink = nullptr;
    qualitySink = nullptr;
    name.clear();
    SetClock(nullptr);
    runStart = 0;
}

void GraphLink::SetClock(IReferenceClock* newClock) {
    clock = newClock;
    // Two interface pointers of one object may differ, so identity is compared and not the
    // addresses.
    ownClock = newClock && IsSameObject(newClock, &filter);
}

void GraphLink::NotifyComplete() {
    if (!std::exchange(completeSent, true)) Notify(EC_COMPLETE, S_OK, reinterpret_cast<LONG_PTR>(&filter));
}

void GraphLink::Notify(long event, LONG_PTR first, LONG_PTR second) const {
    if (eventSink) eventSink->Notify(event, first, second);
}
