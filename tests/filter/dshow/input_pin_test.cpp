/*
 * Drives the real input pins of a RecordingOwner through connection, streaming, flushing and loss
 * of their filter, with a FakeOutputPin as the peer. A test sets the owner's state, accepts and
 * results first, then calls the pin or lets the peer call it, and checks the returned HRESULT. The
 * owner logs each callback as a name and pin index, so TakeCalls shows which calls got past the
 * pin's own checks and which stopped there. TakeCalls also empties the log, so what it returns
 * covers only the time since the last call.
 */
#include "filter/dshow/input_pin.h"

#include <gtest/gtest.h>

#include <array>
#include <future>

#include "filter/dshow/allocator.h"
#include "tests/filter/dshow/recording_owner.h"
#include "tests/filter/support/com_apartment.h"
#include "tests/filter/support/media_types.h"
#include "tests/filter/support/samples.h"
#include "tests/support/row_trace.h"

namespace {

class InputPin : public testing::Test {
protected:
    // The type is reset on failure too, which is harmless because it starts zeroed. An unconnected
    // pin therefore gives false and leaks nothing.
    static bool HasType(IPin& pin, const TestMediaType& expected) {
        AM_MEDIA_TYPE type{};
        const bool same = pin.ConnectionMediaType(&type) == S_OK && SameMediaType(&type, expected);
        ResetMediaType(&type);
        return same;
    }

    // The array keeps the order count, size, alignment, prefix, which the expected values below
    // follow.
    static std::array<long, 4> Requirements(IMemInputPin& pin) {
        ALLOCATOR_PROPERTIES wanted{};
        EXPECT_EQ(pin.GetAllocatorRequirements(&wanted), S_OK);
        return {wanted.cBuffers, wanted.cbBuffer, wanted.cbAlign, wanted.cbPrefix};
    }

    // The two types differ only in their dimensions, so HasType can tell whether a change of
    // format took effect.
    const TestMediaType small = VideoType(32, 18, 400000);
    const TestMediaType large = VideoType(64, 36, 400000);
    ComPtr<FakeOutputPin> upstream = MakeComObject<FakeOutputPin>();
    // Declared after upstream, so it is destroyed first and its destructor disconnects the pins
    // while the fixture still holds the peer. The two references below need it to exist already.
    ComPtr<RecordingOwner> owner = MakeComObject<RecordingOwner>();
    CQORPinIn& video = owner->pins[0];
    CQORPinIn& audio = owner->pins[3];
};

// The query runs from inside the filter's last Release. Adding a reference at that point would
// hand out an object that is about to vanish. The field starts non-null, so the null at the end
// must have been written by the pin.
TEST_F(InputPin, DoesNotHandOutAFilterInItsFinalRelease) {
    PIN_INFO info{};
    info.pFilter = owner->backPointer;
    owner->filter->whileDying = [&] { EXPECT_EQ(video.QueryPinInfo(&info), S_OK); };
    owner->filter.Reset();
    EXPECT_EQ(info.pFilter, nullptr);
}

// Each call passes the checks tested before it and fails at the next: null pointer, direction,
// state, type. While paused, the audio pin reports that it is not stopped, but the video pin,
// which may change format when connected, reports that it has no connection.
TEST_F(InputPin, RefusesConnectionsInTheOrderOfItsChecks) {
    EXPECT_EQ(audio.ReceiveConnection(nullptr, AudioType()), E_POINTER);
    EXPECT_EQ(audio.ReceiveConnection(&video, AudioType()), VFW_E_INVALID_DIRECTION);
    owner->state = State_Paused;
    EXPECT_EQ(upstream->Connect(&audio, AudioType()), VFW_E_NOT_STOPPED);
    EXPECT_EQ(upstream->Connect(&video, small), VFW_E_NOT_CONNECTED);
    owner->state = State_Stopped;
    owner->accepts = false;
    EXPECT_EQ(upstream->Connect(&audio, AudioType()), VFW_E_TYPE_NOT_ACCEPTED);
    owner->accepts = true;
    // A shallow copy whose length still announces a block while the pointer is null. It borrows
    // from small, so there is nothing to free.
    AM_MEDIA_TYPE blockMissing = *small.Get();
    blockMissing.pbFormat = nullptr;
    EXPECT_EQ(upstream->Connect(&video, &blockMissing), E_UNEXPECTED);
    EXPECT_EQ(owner->TakeCalls(), "");

    // The owner has the last word. Its error reaches the peer unchanged and the connection is
    // undone, including the reference to the peer, which leaves only the fixture's.
    owner->results = {E_ACCESSDENIED};
    EXPECT_EQ(upstream->Connect(&audio, AudioType()), E_ACCESSDENIED);
    EXPECT_FALSE(audio.IsConnected());
    EXPECT_EQ(ReferenceCount(upstream->Identity()), 1u);

    ASSERT_EQ(upstream->Connect(&audio, AudioType()), S_OK);
    EXPECT_EQ(upstream->Connect(&audio, AudioType()), VFW_E_ALREADY_CONNECTED);
    EXPECT_TRUE(HasType(audio, AudioType()));
}

// The log at the end holds three connect calls: the first connection, the change that the owner
// refused and the one it allowed. The stranger's attempt is turned away without asking the owner.
TEST_F(InputPin, VideoChangesFormatWhileRunningOnlyForItsOwnPeer) {
    ASSERT_EQ(upstream->Connect(&video, small), S_OK);
    owner->state = State_Running;
    EXPECT_EQ(MakeComObject<FakeOutputPin>()->Connect(&video, large), E_FAIL);

    // After a refused change the pin must still hold the old type, since the old connection stays
    // in force.
    owner->results = {E_ACCESSDENIED};
    EXPECT_EQ(upstream->Connect(&video, large), E_ACCESSDENIED);
    EXPECT_TRUE(HasType(video, small));

    EXPECT_EQ(upstream->Connect(&video, large), S_OK);
    EXPECT_TRUE(HasType(video, large));
    EXPECT_EQ(owner->TakeCalls(), "connect0 connect0 connect0 ");
    // A running pin refuses to disconnect, and the owner's destructor has to disconnect it.
    owner->state = State_Stopped;
}

TEST_F(InputPin, DisconnectsUnlessRunningAndDecommitsTheAllocator) {
    EXPECT_EQ(video.Disconnect(), S_FALSE);
    ASSERT_EQ(upstream->Connect(&video, small), S_OK);
    owner->state = State_Running;
    EXPECT_EQ(video.Disconnect(), VFW_E_NOT_STOPPED);
    owner->state = State_Paused;
    // The owner can't veto a disconnection: its failure is dropped and the pin returns S_OK.
    owner->results = {E_FAIL};
    EXPECT_EQ(video.Disconnect(), S_OK);

    // One disconnect call only, so neither the unconnected nor the running attempt reached the
    // owner.
    EXPECT_EQ(owner->TakeCalls(), "connect0 disconnect0 ");
    EXPECT_EQ(upstream->Deliver({}), VFW_E_NOT_COMMITTED);
    EXPECT_EQ(ReferenceCount(upstream->allocator.Get()), 1u);
    EXPECT_EQ(ReferenceCount(upstream->Identity()), 1u);
    EXPECT_EQ(video.AllocatorProperties().cBuffers, 0);
    EXPECT_FALSE(HasType(video, small));
}

TEST_F(InputPin, StatesItsAllocatorRequirements) {
    using Wanted = std::array<long, 4>;
    EXPECT_EQ(Requirements(video), (Wanted{1, 1, 1, 0}));
    EXPECT_EQ(Requirements(owner->pins[2]), (Wanted{4, 2, 1, 0}));
    EXPECT_EQ(Requirements(audio), (Wanted{25, 0, 1, 0}));
    ASSERT_EQ(video.ReceiveConnection(upstream.Get(), small), S_OK);
    // Once connected, the video pin asks for a whole picture: 32 * 18 * 2 = 1152 bytes.
    EXPECT_EQ(Requirements(video), (Wanted{1, 32 * 18 * 2, 1, 0}));

    // The sizes fit a 25th of a second in whole frames, rounded up: 48000 / 25 = 1920 frames of 4
    // bytes make 7680, and 11026 / 25 = 441.04 becomes 442 frames of 2 bytes. A rate of zero gives
    // 0, and so does the last row, whose product would not fit in a long.
    const std::pair<TestMediaType, long> cases[] = {{AudioType(2, 48000), 7680},
                                                    {AudioType(1, 11026), 442 * 2},
                                                    {AudioType(2, 0), 0},
                                                    {AudioType(32, 0xFFFFFFFF), 0}};
    for (const auto& row : cases) {
        ROW_TRACE_AT(cases, row);
        const auto& [type, bytes] = row;
        ASSERT_EQ(audio.ReceiveConnection(upstream.Get(), type), S_OK);
        EXPECT_EQ(Requirements(audio), (Wanted{25, bytes, 1, 0}));
        // Without this the next row would be refused as already connected.
        audio.Disconnect();
    }
}

TEST_F(InputPin, OnlyVideoInsistsOnItsOwnAllocator) {
    const ComPtr<IMemAllocator> foreign = MakeComObject<CMemoryAllocatorT<CBufferOnVirtualAlloc>>();
    ALLOCATOR_PROPERTIES properties{7, 96, 1, 0};
    foreign->SetProperties(&properties, &properties);
    EXPECT_EQ(video.NotifyAllocator(foreign.Get(), FALSE), E_FAIL);

    ASSERT_EQ(upstream->Connect(&audio, AudioType()), S_OK);
    // The audio pin takes the foreign allocator with its 7 buffers and remembers the read-only
    // flag.
    EXPECT_EQ(audio.NotifyAllocator(foreign.Get(), TRUE), S_OK);
    EXPECT_EQ(audio.AllocatorProperties().cBuffers, 7);
    EXPECT_TRUE(audio.IsAllocatorReadOnly());
    // A stopped pin would answer VFW_E_WRONG_STATE, so this code shows that the delivery already
    // failed for want of a committed allocator.
    EXPECT_EQ(upstream->Deliver({}), VFW_E_NOT_COMMITTED);
}

TEST_F(InputPin, PassesTheStreamOnExceptWhileStoppedOrFlushing) {
    EXPECT_EQ(audio.Receive(SamplePool(1, 2).Take().Get()), VFW_E_NOT_CONNECTED);
    ASSERT_EQ(upstream->Connect(&audio, AudioType()), S_OK);
    EXPECT_EQ(upstream->Deliver({}), VFW_E_WRONG_STATE);

    owner->state = State_Paused;
    audio.NewSegment(10, 20, 2.0);
    EXPECT_EQ(audio.CurrentSegment().stop, 20);
    // During the flush both calls return S_FALSE and leave no trace in the log, which has one
    // receive and one end, both from after EndFlush.
    audio.BeginFlush();
    EXPECT_EQ(upstream->Deliver({}), S_FALSE);
    EXPECT_EQ(audio.EndOfStream(), S_FALSE);
    audio.EndFlush();
    // EndFlush also puts the segment back to its default, so the rate of 2.0 set above is gone.
    EXPECT_EQ(audio.CurrentSegment().rate, 1.0);
    EXPECT_EQ(upstream->Deliver({}), S_OK);
    EXPECT_EQ(audio.EndOfStream(), S_OK);
    EXPECT_EQ(owner->TakeCalls(), "connect3 segment3 beginFlush3 endFlush3 receive3 end3 ");
}

// A refused sample leaves the old type in place and is not passed on, hence the single receive in
// the log. Taking over a new type this way makes no connect call.
TEST_F(InputPin, TakesTheTypeOfASampleOnlyWhenTheFilterAcceptsIt) {
    ASSERT_EQ(upstream->Connect(&video, small), S_OK);
    owner->state = State_Paused;
    const ComPtr<IMediaSample> sample = SamplePool(1, 2).Take();
    sample->SetMediaType(large);

    owner->accepts = false;
    EXPECT_EQ(video.Receive(sample.Get()), VFW_E_INVALIDMEDIATYPE);
    EXPECT_TRUE(HasType(video, small));
    owner->accepts = true;
    EXPECT_EQ(video.Receive(sample.Get()), S_OK);
    EXPECT_TRUE(HasType(video, large));
    EXPECT_EQ(owner->TakeCalls(), "connect0 receive0 ");
}

TEST_F(InputPin, ReceiveMultipleStopsAtTheFirstRefusal) {
    ASSERT_EQ(upstream->Connect(&audio, AudioType()), S_OK);
    owner->state = State_Paused;
    const ComPtr<IMediaSample> sample = SamplePool(1, 2).Take();
    std::array samples{sample.Get(), sample.Get(), sample.Get()};
    LONG processed = -1;
    EXPECT_EQ(audio.ReceiveMultiple(samples.data(), 0, &processed), E_INVALIDARG);
    // The second sample gets the tested answer. S_FALSE ends the run but counts the sample that
    // caused it, giving 2. A failure reports 0 although the first sample went through. Each row
    // uses up both queued results, so none leaks into the next.
    for (const auto& [second, count] : {std::pair{S_OK, 3}, {S_FALSE, 2}, {E_FAIL, 0}}) {
        ROW_TRACE(second, count);
        owner->results = {S_OK, second};
        EXPECT_EQ(audio.ReceiveMultiple(samples.data(), 3, &processed), second);
        EXPECT_EQ(processed, count);
    }
}

// A sink replaces the peer as receiver and a null sink brings the peer back. One message on each
// side shows that nothing is sent twice.
TEST_F(InputPin, SendsQualityMessagesToTheSinkElseUpstream) {
    EXPECT_EQ(video.Notify(nullptr, {}), VFW_E_NOT_CONNECTED);
    ASSERT_EQ(upstream->Connect(&video, small), S_OK);
    const auto sink = MakeComObject<FakeOutputPin>();
    video.SetSink(sink.Get());
    video.Notify(nullptr, {Famine, 500, 0, 0});
    video.SetSink(nullptr);
    video.Notify(nullptr, {Flood, 2000, 0, 0});
    ASSERT_EQ(sink->qualityMessages.size(), 1u);
    ASSERT_EQ(upstream->qualityMessages.size(), 1u);
    EXPECT_EQ(upstream->qualityMessages[0].Proportion, 2000);
}

TEST_F(InputPin, IsInertOnceItsFilterHasGone) {
    ASSERT_EQ(upstream->Connect(&video, small), S_OK);
    owner->state = State_Running;
    owner->pins.ReleasePins();
    // Drops the earlier entries, so that the empty log at the end speaks only for calls made after
    // the pins were released.
    owner->TakeCalls();

    PIN_INFO info{};
    EXPECT_EQ(video.QueryPinInfo(&info), S_OK);
    EXPECT_EQ(info.pFilter, nullptr);
    EXPECT_EQ(video.QueryAccept(small), S_FALSE);
    EXPECT_EQ(upstream->Deliver({}), VFW_E_NOT_CONNECTED);
    video.BeginFlush();
    video.EndFlush();
    video.NewSegment(0, 1, 1.0);
    video.EndOfStream();
    // Succeeds although the state is still running, because the pin no longer consults its owner.
    EXPECT_EQ(upstream->DisconnectBoth(), S_OK);
    EXPECT_EQ(owner->TakeCalls(), "");
}

TEST_F(InputPin, AFilterThatIsGoingWaitsForCallbacksInProgress) {
    // ReleasePins gives up the set's reference, so the test needs its own to keep the pin alive.
    const ComPtr<CQORPinIn> pin(&video);
    std::future<void> released;
    owner->duringCall = [&] {
        // Runs inside the callback. The loop ends when the pin stops accepting types, which shows
        // that the other thread has begun the release. The timeout then shows that it is held up
        // until this callback returns.
        released = std::async(std::launch::async, [&] { owner->pins.ReleasePins(); });
        while (pin->QueryAccept(small) == S_OK) SwitchToThread();
        EXPECT_EQ(released.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    };
    pin->EndOfStream();
    // The callback is over, so the release can finish. Waiting here keeps the thread from
    // outliving the locals it refers to.
    released.get();
}

TEST_F(InputPin, NamesAreTerminatedAndFindThePin) {
    while (owner->pins.AddAudioPin() == S_OK) continue;
    EXPECT_EQ(owner->pins.Audio().size(), 64u);
    ComPtr<IPin> found;
    EXPECT_EQ(owner->pins.Find(L"Aud 64", found.Put()), S_OK);
    // Three other pins come first, so the last of 64 audio pins has index 3 + 63 = 66.
    EXPECT_EQ(found.Get(), &owner->pins[66]);
    EXPECT_EQ(owner->pins.Find(L"vid", found.Put()), VFW_E_NOT_FOUND);
    EXPECT_EQ(audio.GetLogTag(), "[Owner Aud 2]");

    LPWSTR id = nullptr;
    // With an empty name the pin falls back to one made from its index.
    owner->pins[1].SetName("");
    ASSERT_EQ(owner->pins[1].QueryId(&id), S_OK);
    EXPECT_STREQ(id, L"In 1");
    CoTaskMemFree(id);

    PIN_INFO info{};
    // The name field holds 128 characters, so 200 are cut to 127 and a terminator.
    video.SetName(std::string(200, 'x'));
    video.QueryPinInfo(&info);
    // QueryPinInfo returns a counted pointer; Adopt takes over that reference and releases it.
    EXPECT_EQ(ComPtr<IBaseFilter>::Adopt(info.pFilter).Get(), owner->filter.Get());
    EXPECT_EQ(info.achName, std::wstring(127, L'x'));
}

TEST_F(InputPin, EnumeratesItsConnectionTypeOnly) {
    ComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(video.EnumMediaTypes(types.Put()), S_OK);
    std::array<AM_MEDIA_TYPE*, 2> items{};
    EXPECT_EQ(types->Next(1, items.data(), nullptr), S_FALSE);

    ASSERT_EQ(upstream->Connect(&video, small), S_OK);
    ULONG fetched = 0;
    // The enumerator made before the connection now finds the type, so it looks at the pin on each
    // Next. One item out of two requested gives S_FALSE.
    EXPECT_EQ(types->Next(2, items.data(), &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_TRUE(SameMediaType(MediaTypePtr(items[0]).get(), small));
}

TEST_F(InputPin, PinEnumeratorSkipsAndClonesWithoutLeaks) {
    ComPtr<IEnumPins> pins;
    ASSERT_EQ(owner->pins.Enumerate(pins.Put()), S_OK);
    std::array<IPin*, 5> items{};
    // More than one item may be requested only with a place for the count.
    EXPECT_EQ(pins->Next(2, items.data(), nullptr), E_INVALIDARG);

    EXPECT_EQ(pins->Skip(3), S_OK);
    ComPtr<IEnumPins> clone;
    ASSERT_EQ(pins->Clone(clone.Put()), S_OK);
    // A position is all an enumerator needs to keep: neither it nor its clone holds a reference to
    // the pin.
    EXPECT_EQ(ReferenceCount(audio.Identity()), 1u);
    // In 32 bits, 3 + 0xFFFFFFFF wraps to 2, and the Next below would then return a pin.
    EXPECT_EQ(pins->Skip(0xFFFFFFFF), S_FALSE);
    EXPECT_EQ(pins->Next(1, items.data(), nullptr), S_FALSE) << "the position must not wrap";

    ULONG fetched = 0;
    // The clone kept position 3 while the original moved on, so only the last pin is left for it.
    EXPECT_EQ(clone->Next(5, items.data(), &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(ComPtr<IPin>::Adopt(items[0]).Get(), &audio);
    pins->Reset();
    EXPECT_EQ(pins->Next(1, items.data(), nullptr), S_OK);
    EXPECT_EQ(ComPtr<IPin>::Adopt(items[0]).Get(), &video);
}

}  // namespace
