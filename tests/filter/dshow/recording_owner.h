// A filter that has the real pins and seeking, and only notes what the pins tell it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "filter/dshow/media_seeking.h"
#include "filter/dshow/pin_set.h"
#include "foundation/system/text.h"
#include "tests/filter/support/fake_source.h"

// Plays the part of the filter for its pins and its seeking. Tests steer it through public fields,
// which the callbacks read at the time of the call.
class RecordingOwner final : public ComObject<IQORMediaSeekingImpl>, public PinOwner {
public:
    RecordingOwner() {
        pins.CreatePins(*this, "[Owner]");
        pins.AddAudioPin();
    }
    // The pins call back into this object as they disconnect, so it must happen here, while the
    // members still exist. Pins left running would refuse.
    ~RecordingOwner() override {
        for (const auto& pin : pins.All()) pin->Disconnect();
    }

    std::string TakeCalls() { return std::exchange(calls, {}); }

    ComPtr<FakeSource> filter = MakeComObject<FakeSource>();  // stands for its IBaseFilter
    // Not counted, and unchanged when filter is reset, so the pins can still ask for the filter
    // while it is being destroyed. It must follow filter, which initialises it.
    IBaseFilter* const backPointer = filter.Get();
    FILTER_STATE state = State_Stopped;
    bool accepts = true;
    std::deque<HRESULT> results;  // of the next callbacks; S_OK when there are none
    std::function<void()> duringCall;
    std::string calls;
    PinSet pins;

private:
    // The call is logged before the hook runs, and the result is taken only afterwards, so a hook
    // can still alter the queue. With results {S_OK, E_FAIL}, the third callback returns S_OK
    // again.
    HRESULT Note(const char* call, uint32_t index) {
        calls += Concat(call, index, ' ');
        if (duringCall) duringCall();
        if (results.empty()) return S_OK;
        const HRESULT result = results.front();
        results.pop_front();
        return result;
    }

    void* FindInterface(REFIID id) override { return InterfaceTable<IMediaSeeking>::Find(this, id); }
    const PinSet& Pins() const override { return pins; }
    IBaseFilter* GetFilterInterface() override { return backPointer; }
    FILTER_STATE FilterState() const override { return state; }
    // Neither logged nor answered from results, so type checks don't disturb the sequence that a
    // test expects.
    bool PinAcceptsMediaType(uint32_t, const AM_MEDIA_TYPE*) override { return accepts; }
    HRESULT PinConnect(uint32_t index) override { return Note("connect", index); }
    HRESULT PinDisconnect(uint32_t index) override { return Note("disconnect", index); }
    HRESULT PinReceive(uint32_t index, IMediaSample*) override { return Note("receive", index); }
    HRESULT PinEndOfStream(uint32_t index) override { return Note("end", index); }
    HRESULT PinBeginFlush(uint32_t index) override { return Note("beginFlush", index); }
    HRESULT PinEndFlush(uint32_t index) override { return Note("endFlush", index); }
    HRESULT PinNewSegment(uint32_t index, REFERENCE_TIME, REFERENCE_TIME, double) override {
        return Note("segment", index);
    }
};
