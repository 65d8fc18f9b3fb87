// What connecting and disconnecting each kind of pin does to the card and the queues.
#pragma once

#include <bitset>
#include <cstdint>

#include "filter/renderer/output_control.h"
#include "filter/renderer/render_context.h"

// The caller holds an OutputLock. The pin in question counts as connected during both Connect and Disconnect.
class PinConnections {
public:
    PinConnections(RenderContext& shared, OutputControl& outputControl) : context(shared), output(outputControl) {}

    HRESULT Connect(uint32_t pin) REQUIRES(context.filterLock, context.transferLock);
    void Disconnect(uint32_t pin) REQUIRES(context.filterLock, context.transferLock);

    // An audio or caption pin that leaves a paused filter cannot change the card then. Stop makes up for it.
    void FinishDisconnections() REQUIRES(context.filterLock, context.transferLock);

    // One audio pin is always on offer, until there are kMaxAudioPins; then E_FAIL.
    HRESULT AddAudioPin() REQUIRES(context.filterLock, context.transferLock);

private:
    HRESULT ConnectVideo() REQUIRES(context.filterLock, context.transferLock);
    HRESULT ConnectAudio(uint32_t pin) REQUIRES(context.filterLock, context.transferLock);
    void DisconnectVideo() REQUIRES(context.filterLock, context.transferLock);
    // For an audio or caption pin of a stopped filter. LeaveOutput is the card's part alone: a pin that the card
    // refused never had an input, and must not cost the user's channel map.
    void Withdraw(uint32_t pin) REQUIRES(context.filterLock, context.transferLock);
    void LeaveOutput(uint32_t pin) REQUIRES(context.filterLock, context.transferLock);

    RenderContext& context;
    OutputControl& output;
    std::bitset<kMaxPins> leftWhilePaused GUARDED_BY(context.filterLock);
};
