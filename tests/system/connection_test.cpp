// The filter as an object in a graph, and what connecting its pins does to the card.
#include <gtest/gtest.h>

#include "filter/com/class_ids.h"
#include "sim/ip/network.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"
#include "tests/system/filter_fixture.h"

#include <dvdmedia.h>

namespace {

struct NamedInterface {
    const IID& id;
    const char* name;
};
// Pastes the IID_ prefix on and keeps the bare name as text, which the traces show when a row
// fails.
#define NAMED_INTERFACE(name) (NamedInterface{IID_##name, #name})

// An answer is the object itself; a refusal is E_NOINTERFACE with the pointer cleared.
void ExpectOffers(IUnknown& object, std::initializer_list<NamedInterface> interfaces) {
    for (const auto& [id, name] : interfaces) {
        SCOPED_TRACE(name);
        ComPtr<IUnknown> found;
        // A successful query hands over a reference, which the ComPtr gives back at the end of
        // each round.
        EXPECT_EQ(object.QueryInterface(id, found.PutVoid()), S_OK);
        EXPECT_TRUE(IsSameObject(found.Get(), &object));
    }
}

void ExpectRefuses(IUnknown& object, std::initializer_list<NamedInterface> interfaces) {
    for (const auto& [id, name] : interfaces) {
        SCOPED_TRACE(name);
        // Starts as a valid pointer, so that the check for null below proves that the refusal
        // cleared it.
        void* found = &object;
        const HRESULT result = object.QueryInterface(id, &found);
        EXPECT_EQ(result, E_NOINTERFACE);
        EXPECT_EQ(found, nullptr);
        // An interface offered against expectation still carries a reference. Releasing it keeps
        // one failed check from leaving the object alive.
        if (result == S_OK) static_cast<IUnknown*>(found)->Release();
    }
}

std::wstring PinName(IPin& pin) {
    PIN_INFO info{};
    pin.QueryPinInfo(&info);
    // QueryPinInfo adds a reference to the filter it reports. Without this release each call would
    // keep the filter alive.
    if (info.pFilter) info.pFilter->Release();
    return info.achName;
}

// Connects pins of the filter under test and checks the effect in three places: the filter's own
// interfaces, the simulated card's registers, and the shared block, whose mask shows reservations
// without asking the filter.
class Connection : public FilterFixture {
protected:
    bool IsReserved(IBaseFilter& which) {
        // 2 is neither answer, so a call that leaves the value alone does not pass for a
        // reservation.
        unsigned short reserved = 2;
        EXPECT_EQ(QueryAs<IQORRenderFilter>(&which)->GetBoardReserved(&reserved), S_OK);
        return reserved == 1;
    }

    // Bits 8 to 15 of register 138: a register value of 0x0800 gives 8. The tests expect 8 while
    // the filter holds the route and 0 once it has been given back.
    uint32_t SourceOfSdi1() const { return board.Peek(138) >> 8 & 0xFF; }

    const SharedBlockView block;
};

TEST_F(Connection, TheFilterIsOneObjectBoundToItsChannel) {
    const ComPtr<IBaseFilter> third = CreateFilter(0x03);
    ExpectOffers(*third,
                 {NAMED_INTERFACE(IUnknown), NAMED_INTERFACE(IPersist), NAMED_INTERFACE(IMediaFilter),
                  NAMED_INTERFACE(IBaseFilter), NAMED_INTERFACE(IMediaSeeking), NAMED_INTERFACE(IReferenceClock),
                  NAMED_INTERFACE(IQualityControl), NAMED_INTERFACE(IQualProp), NAMED_INTERFACE(IKsPropertySet),
                  NAMED_INTERFACE(IAMFilterMiscFlags), NAMED_INTERFACE(IQORRenderFilter), NAMED_INTERFACE(IQORTarvex),
                  NAMED_INTERFACE(IQORRenderAudio), NAMED_INTERFACE(IQORRenderStat), NAMED_INTERFACE(IQORDevProps),
                  NAMED_INTERFACE(ISpecifyPropertyPages), NAMED_INTERFACE(IPersistStream), NAMED_INTERFACE(IMarshal)});
    ExpectRefuses(*third, {NAMED_INTERFACE(IPin), NAMED_INTERFACE(IDispatch), NAMED_INTERFACE(IMediaPosition)});

    // Seeking goes through the filter alone, and no pin is a source.
    ComPtr<IEnumPins> pins;
    ASSERT_EQ(third->EnumPins(pins.Put()), S_OK);
    int pinCount = 0;
    // The count goes up once for each pin handed out, and the loop ends at the first answer other
    // than S_OK.
    for (ComPtr<IPin> pin; pins->Next(1, pin.Put(), nullptr) == S_OK; ++pinCount) {
        SCOPED_TRACE(PinName(*pin));
        ExpectOffers(*pin, {NAMED_INTERFACE(IUnknown), NAMED_INTERFACE(IPin), NAMED_INTERFACE(IQualityControl),
                            NAMED_INTERFACE(IMemInputPin)});
        ExpectRefuses(*pin, {NAMED_INTERFACE(IMediaSeeking), NAMED_INTERFACE(IAsyncReader)});
    }
    EXPECT_EQ(pinCount, 4) << "video, two caption pins and the free audio pin";
    EXPECT_EQ(QueryAs<IAMFilterMiscFlags>(third.Get())->GetMiscFlags(), 1u);

    int channel = 0;
    QueryAs<IQORTarvex>(third.Get())->GetChannelNumber(&channel);
    EXPECT_EQ(channel, 3);
    CAUUID pages{};
    ASSERT_EQ(QueryAs<ISpecifyPropertyPages>(third.Get())->GetPages(&pages), S_OK);
    // The vector copies the class IDs, and the array, which the caller owns after GetPages, is
    // freed below.
    EXPECT_EQ(std::vector(pages.pElems, pages.pElems + pages.cElems),
              (std::vector{MakeFilterClassId(0x80), MakeFilterClassId(0x81)}));
    CoTaskMemFree(pages.pElems);

    FILTER_INFO info{};
    third->QueryFilterInfo(&info);
    EXPECT_STREQ(info.achName, L"QOR Tarvex [0:3] (Model 10538200)");
    // FILTER_INFO has room for 128 characters with the terminator, so of the 200 given here 127
    // are left.
    ASSERT_EQ(third->JoinFilterGraph(graph.Get(), std::wstring(200, L'n').c_str()), S_OK);
    EXPECT_EQ(third->JoinFilterGraph(graph.Get(), nullptr), E_FAIL);
    // The refused second join must have changed nothing: the name and the graph are still those of
    // the first.
    third->QueryFilterInfo(&info);
    EXPECT_EQ(info.achName, std::wstring(127, L'n'));
    // QueryFilterInfo adds a reference to the graph it reports, and Adopt takes that one over
    // instead of adding another. The first query, made before the filter joined a graph, had none
    // to return.
    EXPECT_EQ(ComPtr<IFilterGraph>::Adopt(info.pGraph).Get(), graph.Get());
}

TEST_F(Connection, TheFirstPinTakesTheRouteAndTheLastGivesItBack) {
    // Neither refusal, audio on a caption pin or sound at 44100 Hz, may leave a reservation
    // behind, which the mask of 0 shows.
    EXPECT_EQ(Connect(captions, L"CC2", AudioType()), VFW_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(Connect(audio.pin, L"Aud 1", AudioType(2, 44100)), VFW_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(block.ReservedMask(), 0u);

    int format = 0;
    // A caption pin goes first, to show that the route is taken by whichever pin connects first
    // and does not wait for video.
    ASSERT_EQ(Connect(captions, L"CC2", CaptionType()), S_OK);
    EXPECT_EQ(SourceOfSdi1(), 8u);
    ConnectAudio();
    ConnectVideo(Video720p50());
    As<IQORRenderFilter>()->GetVideoFormat(&format);
    EXPECT_EQ(format, 17);

    // The pins go in another order than they came. Without video the reported format falls back
    // from 17 to 33, though captions and audio are still connected.
    video.pin.DisconnectBoth();
    As<IQORRenderFilter>()->GetVideoFormat(&format);
    EXPECT_EQ(format, 33);
    captions.DisconnectBoth();
    // The audio pin is still connected here, and it alone has to keep the reservation. Only its
    // disconnection below clears the mask and the source.
    EXPECT_NE(block.ReservedMask(), 0u);
    audio.pin.DisconnectBoth();
    EXPECT_EQ(block.ReservedMask(), 0u);
    EXPECT_EQ(SourceOfSdi1(), 0u);
}

TEST_F(Connection, AFreeAudioPinIsOnOfferUpToSixtyFour) {
    // Each connection has to succeed before the next pin name exists, so the loop stops at the
    // first failure. Pin 2 alone gets six channels, to be told apart below.
    for (int pin = 1; pin <= 64; ++pin) {
        ROW_TRACE(pin);
        ASSERT_EQ(Connect(source->AddPin(), (L"Aud " + std::to_wstring(pin)).c_str(), AudioType(pin == 2 ? 6 : 1)),
                  S_OK);
    }
    int count = 0;
    As<IQORRenderAudio>()->NumAudioPins(&count);
    EXPECT_EQ(count, 64);
    // One audio pin is there from the start, and connecting each of pins 1 to 63 adds the next.
    // The 64th connection adds none, which makes 63 changes of the graph.
    EXPECT_EQ(graph->Events(EC_GRAPH_CHANGED).size(), 63u);
    // NumChannels counts pins from 0, so 1 is "Aud 2", the one with six channels.
    As<IQORRenderAudio>()->NumChannels(1, &count);
    EXPECT_EQ(count, 6);
}

TEST_F(Connection, WithoutReservationTheRouteIsHeldOnlyWhileStreaming) {
    ConnectVideo();
    // Turning reservation off gives the route back at once, even though the video pin stays
    // connected.
    ASSERT_EQ(As<IQORRenderFilter>()->ReserveBoard(0), S_OK);
    EXPECT_EQ(block.ReservedMask(), 0u);
    ASSERT_EQ(filter->Pause(), S_OK);
    EXPECT_EQ(SourceOfSdi1(), 8u);
    filter->Stop();
    EXPECT_EQ(block.ReservedMask(), 0u);
    // Turning it on again with a pin connected takes the route at once, without waiting for Pause.
    ASSERT_EQ(As<IQORRenderFilter>()->ReserveBoard(1), S_OK);
    EXPECT_EQ(SourceOfSdi1(), 8u);
}

TEST_F(Connection, ASecondInstanceOnTheChannelCannotTakeIt) {
    ConnectVideo();
    const uint64_t held = block.ReservedMask();
    const ComPtr<IBaseFilter> second = CreateFilter(0);
    FakeOutputPin& other = source->AddPin();
    // The first filter's connection has already written to the card. Clearing the log here leaves
    // only what the second filter writes.
    board.ClearLog();

    EXPECT_EQ(other.Connect(FindPin(*second, L"Vid").Get(), Video720p50()), VFW_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(other.Connect(FindPin(*second, L"Aud 1").Get(), AudioType()), HRESULT(0x8A7A0004));
    // Without reservation the second filter can connect its video, since connecting no longer
    // needs the route. The conflict then shows when it asks for the reservation or pauses.
    EXPECT_EQ(QueryAs<IQORRenderFilter>(second.Get())->ReserveBoard(0), S_OK);
    ASSERT_EQ(other.Connect(FindPin(*second, L"Vid").Get(), Video720p50()), S_OK);
    EXPECT_EQ(QueryAs<IQORRenderFilter>(second.Get())->ReserveBoard(1), HRESULT(0x8A7A0004));
    EXPECT_FALSE(IsReserved(*second));
    EXPECT_EQ(second->Pause(), HRESULT(0x8A7A0004));
    second->Stop();
    // None of the second filter's attempts, refused or accepted, may touch the card or the first
    // filter's reservation.
    EXPECT_TRUE(board.Writes().empty());
    EXPECT_EQ(block.ReservedMask(), held);

    // This was the first filter's only connection, so the route becomes free and the same Pause
    // that failed above succeeds.
    video.pin.DisconnectBoth();
    ASSERT_EQ(second->Pause(), S_OK);
    EXPECT_EQ(board.Stream().audioSystem, 8u) << "the refused audio connection has left no trace";
    second->Stop();
}

TEST_F(Connection, ACardThatFailsEndsTheReservationButNotAVideoConnection) {
    // Register 138 is the one that SourceOfSdi1 reads, so from here on the card fails whenever the
    // route is to be set.
    board.FailWrite(138);
    As<IQORRenderAudio>()->SetChannelMap(5, 0, 1);
    EXPECT_EQ(Connect(audio.pin, L"Aud 1", AudioType()), E_FAIL);
    // Both start at values other than the expected 0 and 1, so a call that writes nothing fails
    // the check.
    int pin = -1;
    int channel = 0;
    As<IQORRenderAudio>()->GetChannelMap(5, &pin, &channel);
    EXPECT_EQ(std::pair(pin, channel), std::pair(0, 1)) << "the user's map waits for the next attempt";
    // Unlike the audio pin, the video pin connects in spite of the failing card. The filter is
    // then left without its reservation.
    ConnectVideo();
    EXPECT_FALSE(IsReserved(*filter));
    EXPECT_EQ(block.ReservedMask(), 0u);

    // The video connection made while the card was failing is good enough to start from: Pause
    // takes the route now, with no pin connected anew.
    board.Heal();
    ASSERT_EQ(filter->Pause(), S_OK);
    EXPECT_EQ(board.Stream().audioSystem, 8u) << "the failed audio connection has been undone";
}

TEST_F(Connection, QualityMessagesGoToTheSinkElseUpstream) {
    ConnectVideo();
    // No sink is set yet, so the message goes to the pin that feeds the video.
    EXPECT_EQ(As<IQualityControl>()->Notify(filter.Get(), {}), S_OK);
    // The caption source is not connected here and serves only as a sink. One message on each side
    // at the end shows that the second went to the sink and not upstream as well.
    As<IQualityControl>()->SetSink(&captions);
    EXPECT_EQ(As<IQualityControl>()->Notify(filter.Get(), {}), S_OK);
    EXPECT_EQ(video.pin.qualityMessages.size(), 1u);
    EXPECT_EQ(captions.qualityMessages.size(), 1u);
}

TEST_F(Connection, DamagedFormatBlocksAreRefusedOrConnectCleanly) {
    // Without reservation a connection leaves the card alone, so the check at the end can demand
    // that no round wrote a register, not even one whose damaged format was accepted.
    As<IQORRenderFilter>()->ReserveBoard(0);
    board.ClearLog();
    Mutator mutator(9);
    for (const auto& [name, good] : {std::pair{L"Vid", Video1080i5994()}, {L"Aud 1", AudioType()}}) {
        const ComPtr<IPin> pin = FindPin(*filter, name);
        int refused = 0;
        for (int round = 0; round < 300; ++round) {
            const GuardedBuffer format(mutator.Mutate(good.format));
            // The record is copied from the good type, and only its format block is replaced, so
            // the major type and the subtype stay valid and the pin has to judge the block itself.
            AM_MEDIA_TYPE type = *good.Get();
            type.pbFormat = format.data();
            type.cbFormat = format.size();

            // The pin is called directly, with the same fake pin as the other end for both kinds
            // of media.
            const HRESULT result = pin->ReceiveConnection(&video.pin, &type);
            ASSERT_TRUE(result == S_OK || result == VFW_E_TYPE_NOT_ACCEPTED) << std::hex << result;
            refused += result != S_OK;
            ALLOCATOR_PROPERTIES wanted{};
            EXPECT_EQ(QueryAs<IMemInputPin>(pin.Get())->GetAllocatorRequirements(&wanted), S_OK);
            // S_FALSE means that there was nothing to disconnect, so this also proves that a
            // refusal left no half-made connection. The next round needs a free pin, hence the
            // ASSERT.
            ASSERT_EQ(pin->Disconnect(), result == S_OK ? S_OK : S_FALSE);
        }
        // Both outcomes have to occur among the 300 rounds. Otherwise the damage would have been
        // too slight or too heavy to test both paths.
        EXPECT_GT(refused, 0);
        EXPECT_LT(refused, 300);
    }
    EXPECT_TRUE(board.Writes().empty());
}

TEST_F(Connection, WithoutADurationTheWidthChoosesTheRaster) {
    // The first row shows that a known duration wins over the width: 720 wide, it still gets 32.
    // With a duration of 0 the limit lies between 525 and 526. The height is 486 throughout, so it
    // cannot be what decides.
    const struct {
        int width;
        REFERENCE_TIME frameDuration;
        uint32_t videoFormat;  // the card's format register for the channel
    } cases[] = {
        {720, 333667, 32},  // 525i59.94
        {720, 0, 33},       // 625i50: wider than 525 pixels, so 25 frames a second
        {525, 0, 32},
        {526, 0, 33},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.width, c.frameDuration);
        ConnectVideo(VideoType(c.width, 486, c.frameDuration, kInterlacedLowerFirst));
        EXPECT_EQ(board.Peek(10401), c.videoFormat);
        // Each row has to connect afresh, since the raster is chosen from the type that the pin
        // connects with.
        video.pin.DisconnectBoth();
    }
}

TEST_F(Connection, MediaThatNoRasterFitsIsRefused) {
    // 16 is refused in either direction, while 17 by 17 is accepted, which puts the smallest size
    // right above 16.
    const struct {
        int width, height;
        HRESULT result;
    } cases[] = {{16, 576, VFW_E_TYPE_NOT_ACCEPTED}, {720, 16, VFW_E_TYPE_NOT_ACCEPTED}, {17, 17, S_OK}};
    const ComPtr<IPin> pin = FindPin(*filter, L"Vid");
    // The rows run with and without reservation, because the answer must not depend on whether
    // connecting takes the route.
    for (const unsigned short reserve : {1, 0}) {
        ASSERT_EQ(As<IQORRenderFilter>()->ReserveBoard(reserve), S_OK);
        for (const auto& c : cases) {
            ROW_TRACE(reserve, c.width, c.height);
            board.ClearLog();
            const TestMediaType type = VideoType(c.width, c.height, 400000);
            // QueryAccept has to foretell what Connect then does, but it says no with S_FALSE,
            // which is a success code, where Connect gives an error.
            EXPECT_EQ(pin->QueryAccept(type.Get()), c.result == S_OK ? S_OK : S_FALSE);
            EXPECT_EQ(Connect(video.pin, L"Vid", type), c.result);
            if (FAILED(c.result)) {
                // This matters most with reservation on, where an accepted connection would set
                // the route: the type has to be judged before the card is touched.
                EXPECT_EQ(board.Writes(), sim::RegisterWrites{});
            }
            video.pin.DisconnectBoth();
        }
    }
}

// RGB without alpha, as the platform's AVI splitter offers BGRA and BGR pictures, is none of the subtypes taken.
TEST_F(Connection, RgbWithoutAlphaIsRefused) {
    const struct {
        const char* name;
        GUID subtype;
        WORD bitCount;
    } cases[] = {{"RGB32", MEDIASUBTYPE_RGB32, 32}, {"RGB24", MEDIASUBTYPE_RGB24, 24}};
    const ComPtr<IPin> pin = FindPin(*filter, L"Vid");
    for (const auto& c : cases) {
        ROW_TRACE(c.name);
        TestMediaType type = VideoType(1920, 1080, 400000);
        // Starts from a full 1920 by 1080 type and changes the subtype and the bitmap header
        // together, so that the two agree. The picture size becomes 8,294,400 bytes for 32 bits
        // and 6,220,800 for 24.
        type.record.subtype = c.subtype;
        BITMAPINFOHEADER& bitmap = reinterpret_cast<VIDEOINFOHEADER2*>(type.format.data())->bmiHeader;
        bitmap.biCompression = BI_RGB;
        bitmap.biBitCount = c.bitCount;
        bitmap.biSizeImage = 1920 * 1080 * c.bitCount / 8;
        EXPECT_EQ(pin->QueryAccept(type.Get()), S_FALSE);
        EXPECT_EQ(Connect(video.pin, L"Vid", type), VFW_E_TYPE_NOT_ACCEPTED);
        video.pin.DisconnectBoth();
    }
}

TEST(Creation, SaysWhatCouldNotBeDone) {
    // Named kernel objects of different kinds share one set of names. Shared memory therefore
    // cannot be made under a name that a mutex holds, and Windows reports ERROR_INVALID_HANDLE,
    // the result expected in the second row.
    enum class Fault : uint8_t { kPreparation, kSharedRecord };
    const struct {
        const char* name;
        Fault fault;
        HRESULT result;
    } cases[] = {
        {"the first filter cannot prepare the card", Fault::kPreparation, E_FAIL},
        {"the card's shared record cannot be made", Fault::kSharedRecord, HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE)},
    };
    const ComApartment apartment;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own card and server, so that its filter is the first one and has to do
        // the preparation.
        sim::Card board;
        Server server;
        server.RegisterName(0);
        // Another kind of object under the name of the card's shared memory.
        const UniqueHandle squatter(c.fault == Fault::kSharedRecord ? CreateMutexA(nullptr, FALSE, "WulnMemory0")
                                                                    : nullptr);
        // The fault has to be in place before Create, which is where the first filter prepares the
        // card.
        if (c.fault == Fault::kPreparation) board.FailRead(10270);
        ComPtr<IBaseFilter> filter;
        EXPECT_EQ(server.Create(0, filter), c.result);
        EXPECT_EQ(filter.Get(), nullptr);
    }
}

// The first filter on an IP card finds out whether its network side can be used.
TEST(IpCard, TheFirstFilterNeedsTheControllerAndALinkStatus) {
    // Of the three link status rows only the one with 0 is refused. Any of the bits set in the
    // other two, the lowest or the highest, is enough for the filter to be made.
    const struct {
        const char* card;
        uint32_t reg, value;
        HRESULT result;
    } cases[] = {
        {"controller of another version", 0x4000C, 3, HRESULT(0x8A7A0001)},
        {"link status 0", 0x4001A, 0, HRESULT(0x8A7A000A)},
        {"link status without a configured link", 0x4001A, 1, S_OK},
        {"link 0 configured", 0x4001A, 0x80000000, S_OK},
    };
    const ComApartment apartment;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        sim::Card board(sim::kIpModel);
        // The register is set before the server exists, since the first filter reads it while it
        // is being created.
        board.Poke(c.reg, c.value);
        Server server;
        server.RegisterName(0);
        ComPtr<IBaseFilter> filter;
        EXPECT_EQ(server.Create(0, filter), c.result);
        // A filter comes back exactly when the result is S_OK, so a refused creation must leave
        // the pointer null.
        EXPECT_EQ(filter.Get() != nullptr, c.result == S_OK);
    }
}

}  // namespace
