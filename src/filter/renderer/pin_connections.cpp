/*
 * Turns each connection or disconnection into changes of the card's format, its audio and caption
 * settings and the audio inputs. Connect sorts by pin kind and undoes the card's part when an
 * audio or caption pin fails; Disconnect withdraws such a pin at once when stopped, and otherwise
 * ends its stream and marks it for FinishDisconnections. The pin in hand still counts as
 * connected, so the tests for remaining pins leave it out.
 */
#include "filter/renderer/pin_connections.h"

#include <algorithm>

#include "filter/com/errors.h"

namespace {

bool AnyOtherConnected(PinSet::Pins pins, uint32_t except) {
    return std::ranges::any_of(pins, [&](const auto& pin) { return pin->Index() != except && pin->IsConnected(); });
}

}  // namespace

HRESULT PinConnections::Connect(uint32_t pin) {
    context.AssertOutputLocked();
    if (pin == kVideoPin) return ConnectVideo();
    // Only the video pin gets past this point in a filter that is not stopped, where connecting
    // means a change of type.
    if (!context.IsStopped()) return VFW_E_NOT_STOPPED;

    const HRESULT result = ExceptionBarrier([&] {
        const OutputLock again(context);  // held already: the lambda is analysed apart from its caller
        return KindOfPin(pin) == PinKind::Audio ? ConnectAudio(pin)
                                                : output.SetFilterProperty(QORRP_CaptionsActive, true);
    });
    if (FAILED(result)) {
        LeaveOutput(pin);
        return result;
    }
    if (!AnyOtherConnected(context.pins.All(), pin)) output.ApplyWithoutVideo();
    return S_OK;
}

HRESULT PinConnections::ConnectVideo() {
    context.AssertOutputLocked();
    if (!context.IsStopped()) {
        const HRESULT result = output.ChangeVideoFormat();
        if (FAILED(result)) context.graph.NotifyErrorAbort(result);
        return result;
    }

    HRESULT result = output.ApplyMediaFormat(true, output.IsLive());
    // When not live the format was only checked, so its refusal is final and a second check would
    // add nothing.
    if (SUCCEEDED(result) || !output.IsLive()) return result;

    // The card may be busy only for now: connect, and leave programming it to Pause.
    result = output.ApplyMediaFormat(true, false);
    if (SUCCEEDED(result)) {
        output.SetLive(false);
    } else {
        DisconnectVideo();
    }
    return result;
}

HRESULT PinConnections::ConnectAudio(uint32_t pin) {
    context.AssertOutputLocked();
    CMTSingle type;
    HRESULT result = context.pins[pin].CopyConnectionType(type);
    if (SUCCEEDED(result)) result = output.SetFilterProperty(QORRP_AudioActive, true);
    if (SUCCEEDED(result)) result = context.inputs.audio.ConnectInput(AudioInputOfPin(pin), type.Get());
    if (FAILED(result)) return result;

    const PinSet::Pins audioPins = context.pins.Audio();
    // With 2 of 2 audio pins connected a third is added; with 1 of 2 one is still free, and at
    // kMaxAudioPins there are no more to add.
    if (CountConnected(audioPins) < audioPins.size() || audioPins.size() == kMaxAudioPins) return S_OK;
    result = ExceptionBarrier([&] {
        const OutputLock again(context);  // held already: the lambda is analysed apart from its caller
        return AddAudioPin();
    });
    if (SUCCEEDED(result)) {
        context.graph.NotifyGraphChanged();
    } else {
        // Takes back only the input made above; the failure returned makes Connect call
        // LeaveOutput for the card's part.
        context.inputs.audio.DisconnectInput(AudioInputOfPin(pin));
    }
    return result;
}

HRESULT PinConnections::AddAudioPin() {
    context.AssertOutputLocked();
    const uint32_t input = context.pins.Audio().size();
    if (input == kMaxAudioPins) return E_FAIL;
    // The store gets its input before the pin exists, so no pin can appear that has nowhere to
    // deliver.
    return context.inputs.audio.AddInput(input) ? context.pins.AddAudioPin() : E_OUTOFMEMORY;
}

void PinConnections::Disconnect(uint32_t pin) {
    context.AssertOutputLocked();
    if (pin == kVideoPin) return DisconnectVideo();
    if (context.IsStopped()) return Withdraw(pin);

    // Nothing more will come from it, and the end of the stream must not wait for it.
    context.inputs.BeginFlush(pin);
    context.inputs.EndFlush(pin);
    context.inputs.SetEndOfStream(pin);
    leftWhilePaused[pin] = true;
}

void PinConnections::DisconnectVideo() {
    context.AssertOutputLocked();
    // Pictures that a paused filter still holds would not fit the format that follows.
    context.inputs.video.Reset();
    if (AnyOtherConnected(context.pins.All(), kVideoPin)) {
        output.ApplyWithoutVideo();
    } else {
        output.ReleaseOutput(true);
    }
}

void PinConnections::FinishDisconnections() {
    context.AssertOutputLocked();
    // Starts past the video pin, which Disconnect deals with at once and never marks.
    for (uint32_t pin = kFirstCaptionPin; pin < kMaxPins; ++pin) {
        if (leftWhilePaused[pin]) Withdraw(pin);
    }
    leftWhilePaused.reset();
}

void PinConnections::Withdraw(uint32_t pin) {
    context.AssertOutputLocked();
    if (KindOfPin(pin) == PinKind::Audio) context.inputs.audio.DisconnectInput(AudioInputOfPin(pin));
    LeaveOutput(pin);
}

void PinConnections::LeaveOutput(uint32_t pin) {
    context.AssertOutputLocked();
    const bool isAudio = KindOfPin(pin) == PinKind::Audio;
    if (!AnyOtherConnected(isAudio ? context.pins.Audio() : context.pins.Captions(), pin)) {
        // One switch serves the whole group: of two connected audio pins, the first to leave keeps
        // it on and the second turns it off.
        output.SetFilterProperty(isAudio ? QORRP_AudioActive : QORRP_CaptionsActive, false);
    }
    if (!AnyOtherConnected(context.pins.All(), pin)) output.ReleaseOutput(true);
}
