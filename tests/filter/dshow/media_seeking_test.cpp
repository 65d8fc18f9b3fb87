/*
 * Checks how the filter's IMediaSeeking forms one answer from those of the upstream pins. The
 * fixture connects three inputs, each to a peer with its own Seeker, and the tests alter the
 * Seekers' fields, call the filter and read the fields back. Video and audio count in the merged
 * results. The caption pin has a much wider range, which would show up at once if it were
 * included.
 */
#include "filter/dshow/media_seeking.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/filter/dshow/recording_owner.h"
#include "tests/filter/support/media_types.h"
#include "tests/support/row_trace.h"

namespace {

// An upstream pin's seeking over the range from..to.
class Seeker final : public ComObject<IMediaSeeking> {
public:
    // Give writes the output even when this is a failure, so the filter must go by the HRESULT and
    // not by the value. IsUsingTimeFormat ignores it, and SetTimeFormat changes nothing unless it
    // is S_OK.
    HRESULT answer = S_OK;
    DWORD capabilities = 0;
    std::vector<GUID> formats{TIME_FORMAT_MEDIA_TIME};  // the first is preferred
    GUID inUse = TIME_FORMAT_MEDIA_TIME;
    LONGLONG from = 0;
    LONGLONG to = 0;
    double rate = 0;

    STDMETHODIMP GetCapabilities(DWORD* out) override { return Give(out, capabilities); }
    STDMETHODIMP CheckCapabilities(DWORD* out) override { return Give(out, *out & capabilities); }
    STDMETHODIMP IsFormatSupported(const GUID* format) override {
        return std::ranges::count(formats, *format) != 0 ? answer : S_FALSE;
    }
    STDMETHODIMP QueryPreferredFormat(GUID* out) override { return Give(out, formats[0]); }
    STDMETHODIMP GetTimeFormat(GUID* out) override { return Give(out, inUse); }
    STDMETHODIMP IsUsingTimeFormat(const GUID* format) override { return *format == inUse ? S_OK : S_FALSE; }
    STDMETHODIMP SetTimeFormat(const GUID* format) override { return answer == S_OK ? Give(&inUse, *format) : answer; }
    STDMETHODIMP GetDuration(LONGLONG* out) override { return Give(out, to - from); }
    STDMETHODIMP GetStopPosition(LONGLONG* out) override { return Give(out, to); }
    STDMETHODIMP GetCurrentPosition(LONGLONG* out) override { return Give(out, from); }
    // The factor reveals which pin did the conversion.
    STDMETHODIMP ConvertTimeFormat(LONGLONG* out, const GUID*, LONGLONG source, const GUID*) override {
        return Give(out, source * to);
    }
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD, LONGLONG* stop, DWORD) override {
        // Spoils the caller's variable after reading it, as an upstream pin may write to it. If
        // the filter passed one variable on to all pins, the second would be sent to -1.
        from = std::exchange(*current, -1);
        if (stop) to = *stop;
        return answer;
    }
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override { return GetAvailable(current, stop); }
    STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override {
        *earliest = from;
        return Give(latest, to);
    }
    STDMETHODIMP SetRate(double newRate) override { return Give(&rate, newRate); }
    STDMETHODIMP GetRate(double* out) override { return Give(out, rate); }
    // One more than the current position, so the two can't be mistaken for each other.
    STDMETHODIMP GetPreroll(LONGLONG* out) override { return Give(out, from + 1); }

private:
    template <class Value>
    HRESULT Give(Value* out, const Value& value) const {
        *out = value;
        return answer;
    }

    void* FindInterface(REFIID id) override { return InterfaceTable<IMediaSeeking>::Find(this, id); }
};

// Connects an upstream pin that has a Seeker.
class SeekablePin {
public:
    // The range is in place before the pin connects. The input then keeps the peer alive, and the
    // shared Seeker stays within the test's reach through the arrow operator. CaptionType serves
    // for every input, because the owner accepts any type by default.
    SeekablePin(CQORPinIn& input, LONGLONG from, LONGLONG to) {
        seeker->from = from;
        seeker->to = to;
        const auto pin = MakeComObject<FakeOutputPin>();
        pin->seeking = seeker;
        EXPECT_EQ(input.ReceiveConnection(pin.Get(), CaptionType()), S_OK);
    }

    Seeker* operator->() const { return seeker.Get(); }

private:
    ComPtr<Seeker> seeker = MakeComObject<Seeker>();
};

class MediaSeeking : public testing::Test {
protected:
    // Must come before the three pins, which connect to its inputs as they are constructed.
    ComPtr<RecordingOwner> filter = MakeComObject<RecordingOwner>();
    SeekablePin video{filter->pins[0], 5, 100};
    SeekablePin caption{filter->pins[1], 50, 5000};
    SeekablePin audio{filter->pins[3], 10, 110};
    // An unlikely start value makes an output that was not written stand out.
    LONGLONG first = -7;
    LONGLONG second = -7;
    GUID format = GUID_NULL;
};

TEST_F(MediaSeeking, MergesPositionsOfVideoAndAudio) {
    EXPECT_EQ(filter->GetDuration(&first), S_OK);
    EXPECT_EQ(filter->GetStopPosition(&second), S_OK);
    // The longer duration, 100 against 95, and the later stop, 110 against 100.
    EXPECT_EQ(std::pair(first, second), std::pair(100LL, 110LL));
    EXPECT_EQ(filter->GetAvailable(&first, &second), S_OK);
    // The range common to both pins runs from the later start to the earlier end: 5..100 and
    // 10..110 give 10..100.
    EXPECT_EQ(std::pair(first, second), std::pair(10LL, 100LL));
    EXPECT_EQ(filter->GetCurrentPosition(&first), S_OK);
    EXPECT_EQ(filter->GetPreroll(&second), S_OK);
    EXPECT_EQ(std::pair(first, second), std::pair(5LL, 6LL));
    // Audio now starts after video ends at 100, so no common range is left.
    audio->from = 101;
    EXPECT_EQ(filter->GetAvailable(&first, &second), E_FAIL);

    // A pin that fails is passed over, and the results come from audio alone: 101 and 110, then 2
    // * 110 = 220.
    video->answer = E_FAIL;
    EXPECT_EQ(filter->GetPositions(&first, &second), S_OK);
    EXPECT_EQ(std::pair(first, second), std::pair(101LL, 110LL));
    EXPECT_EQ(filter->ConvertTimeFormat(&first, &TIME_FORMAT_FRAME, 2, &TIME_FORMAT_BYTE), S_OK);
    EXPECT_EQ(first, 220);
    EXPECT_EQ(filter->ConvertTimeFormat(&first, nullptr, 2, &TIME_FORMAT_BYTE), E_POINTER);

    // With no usable pin the error depends on the method: E_FAIL for the stop position, E_NOTIMPL
    // for the duration and the available range.
    audio->answer = E_ABORT;
    EXPECT_EQ(filter->GetStopPosition(&first), E_FAIL);
    EXPECT_EQ(filter->GetDuration(&first), E_NOTIMPL);
    EXPECT_EQ(filter->GetAvailable(&first, &second), E_NOTIMPL);
    // S_FALSE is a success code and is passed on, not treated as a failing pin.
    audio->answer = S_FALSE;
    EXPECT_EQ(filter->GetStopPosition(&first), S_FALSE);
}

TEST_F(MediaSeeking, SeeksEveryPinWithTheCallersValues) {
    LONGLONG position = 42;
    EXPECT_EQ(filter->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, 0), S_OK);
    // Both pins were sent to 42 and the caller's variable is intact, despite the Seekers
    // overwriting what they are given. The caption pin stays at 50.
    EXPECT_EQ((std::array{position, video->from, audio->from, caption->from}), (std::array{42LL, 42LL, 42LL, 50LL}));
    video->answer = E_FAIL;
    // One failure beside one success, even one other than S_OK, gives S_FALSE. Only when both pins
    // fail does the call fail.
    audio->answer = VFW_S_STATE_INTERMEDIATE;
    EXPECT_EQ(filter->SetPositions(&position, 0, nullptr, 0), S_FALSE);
    audio->answer = E_FAIL;
    EXPECT_EQ(filter->SetPositions(&position, 0, nullptr, 0), E_NOTIMPL);
}

TEST_F(MediaSeeking, OffersTheCapabilitiesThatAllHave) {
    // Audio still has no capabilities at all. Taken literally, that would leave nothing in common.
    video->capabilities = 0x17;
    DWORD capabilities = 0;
    EXPECT_EQ(filter->GetCapabilities(&capabilities), S_OK) << "a pin with none does not count";
    EXPECT_EQ(capabilities, 0x17u);
    audio->capabilities = 0x0D;
    // The variable is both question and answer: 0x17 is asked, 0x17 & 0x0D = 0x05 comes back, and
    // S_FALSE says that some are missing. Asking again with 0x05 gives S_OK.
    EXPECT_EQ(filter->CheckCapabilities(&capabilities), S_FALSE);
    EXPECT_EQ(capabilities, 0x05u);
    EXPECT_EQ(filter->CheckCapabilities(&capabilities), S_OK);
    // 0x17 & 0x08 is 0, and unlike a pin with none, this one counts, so the result is a failure.
    audio->capabilities = 0x08;
    EXPECT_EQ(filter->GetCapabilities(&capabilities), E_FAIL);
}

// A format is usable only if both pins support it, whatever each of them prefers. In the second
// row neither puts the media time first, yet it is the only one they share.
TEST_F(MediaSeeking, AgreesOnATimeFormat) {
    const GUID frame = TIME_FORMAT_FRAME, sample = TIME_FORMAT_SAMPLE, time = TIME_FORMAT_MEDIA_TIME;
    const struct {
        std::vector<GUID> video, audio;
        HRESULT result;
        GUID preferred;
    } cases[] = {
        {{frame}, {sample, frame}, S_OK, frame},
        {{frame, time}, {sample, time}, S_OK, time},
        {{frame}, {sample, time}, E_NOTIMPL, GUID_NULL},
    };
    for (const auto& row : cases) {
        ROW_TRACE_AT(cases, row);
        video->formats = row.video;
        audio->formats = row.audio;
        EXPECT_EQ(filter->QueryPreferredFormat(&format), row.result);
        // In the last row this also shows that the output was cleared, since the row before left
        // the media time in it.
        EXPECT_EQ(format, row.preferred);
        EXPECT_EQ(filter->IsFormatSupported(&frame), row.preferred == frame ? S_OK : S_FALSE);
    }

    EXPECT_EQ(filter->SetTimeFormat(&TIME_FORMAT_NONE), E_INVALIDARG);
    EXPECT_EQ(filter->GetTimeFormat(&format), S_OK);
    EXPECT_EQ(filter->IsUsingTimeFormat(&format), S_OK);
    // Video is set first and keeps the new format when audio refuses. The filter returns the error
    // of the pin that refused.
    audio->answer = VFW_E_WRONG_STATE;
    EXPECT_EQ(filter->SetTimeFormat(&frame), VFW_E_WRONG_STATE);
    // Audio has to answer again, so that the failure below comes from the two formats differing
    // and not from a failing pin.
    audio->answer = S_OK;
    EXPECT_EQ(filter->GetTimeFormat(&format), E_FAIL) << "only the video pin has changed";
    EXPECT_EQ(filter->IsUsingTimeFormat(&frame), S_FALSE);
}

TEST_F(MediaSeeking, ChangesRateOnlyWithoutAudio) {
    EXPECT_EQ(filter->SetRate(2.0), VFW_E_UNSUPPORTED_AUDIO);
    EXPECT_EQ(filter->SetRate(1.0), S_OK);
    // The rate goes to the video pin alone; audio still has its initial 0.
    EXPECT_EQ(std::pair(video->rate, audio->rate), std::pair(1.0, 0.0));
    filter->pins[3].Disconnect();
    EXPECT_EQ(filter->SetRate(2.0), S_OK);
    double rate = 0;
    EXPECT_EQ(filter->GetRate(&rate), S_OK);
    EXPECT_EQ(rate, 2.0);
    // Captions are still connected, but the rate is not taken from them.
    filter->pins[0].Disconnect();
    EXPECT_EQ(filter->GetRate(&rate), E_NOTIMPL);
}

}  // namespace
