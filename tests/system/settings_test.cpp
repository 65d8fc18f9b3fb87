// The filter's own interfaces: settings, statistics, the clock, and the saved state.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "filter/com/class_ids.h"
#include "foundation/system/event.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"
#include "tests/system/filter_fixture.h"

namespace {

// The value that a getter with one result gives.
template <class Interface, class Value>
Value Get(const ComPtr<Interface>& object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(Value*)) {
    // Each read through this helper also checks the null answer. The value starts from zero, so a
    // getter that answers S_OK without writing reads as 0.
    Value value{};
    EXPECT_EQ((object.Get()->*getter)(nullptr), E_POINTER);
    EXPECT_EQ((object.Get()->*getter)(&value), S_OK);
    return value;
}

// The tests compare two ways to the same state: ChangeEverySetting goes through the setters, and
// Bytes(ChangedImage()) is the stream that should come of it. The class ID takes the first 16
// bytes, so word n of the settings starts at byte 16 + 4n: the ReserveBoard flag is at byte 16 and
// the output, word 5, at byte 36. The tests that patch a saved image by byte number rely on this.
class Settings : public FilterFixture {
protected:
    using Words = std::vector<uint32_t>;

    // What Save writes after the class ID, for the settings that ChangeEverySetting makes.
    static Words ChangedImage() {
        Words words{0,          1,                  // not reserved; fields changed
                    0x10538200, 1,                  // the model; reference from input 1
                    17,         4,          15, 3,  // 720p50; SDI 3; no analog output; four-wire interleave
                    0x00010100, 0x00000001,         // HDMI down-convert, VANC, captions in VANC; psf, no black
                    3,          0,                  // line 21 and CEA-608; field 1 from CC2
                    1};                             // the user's audio map: board channel 2 from pin 5, channel 7
        // Two tables of sixteen words follow the thirteen settings, with one entry for each board
        // channel: the pin from word 13 on, and the channel within that pin from word 29 on. Board
        // channel 2 therefore has its pair in words 15 and 31, and the other entries keep their
        // fill. That makes 45 words, or 196 bytes with the class ID.
        words.insert(words.end(), 16, 0xFFFFFFFF);
        words.insert(words.end(), 16, 0);
        words[13 + 2] = 5;
        words[29 + 2] = 7;
        return words;
    }

    static std::vector<uint8_t> Bytes(const Words& words, uint32_t index = 0) {
        // The class ID as it lies in memory. Its first byte is the filter's index, so Bytes(words,
        // 0x01) gives the image of channel 1 with the same settings.
        std::vector<uint8_t> bytes{static_cast<uint8_t>(index),
                                   0x59,
                                   0x22,
                                   0x74,
                                   0x39,
                                   0x51,
                                   0x5F,
                                   0x45,
                                   0xAB,
                                   0x4A,
                                   0xF0,
                                   0xF5,
                                   0xE3,
                                   0xA5,
                                   0xE8,
                                   0x34};
        // The words are copied as they lie in memory, low byte first.
        const auto* first = reinterpret_cast<const uint8_t*>(words.data());
        bytes.insert(bytes.end(), first, first + 4 * words.size());
        return bytes;
    }

    void ChangeEverySetting() {
        // A braced list is evaluated from left to right, so the setters run in the order written.
        // Some values are deliberately not plain flags: 7, 2 and -1 each come back as 1 in the
        // image and from the getters. The analog format, 15 in the image, is not set here, since
        // its setter refuses that value.
        const std::initializer_list<HRESULT> results = {settings->ReserveBoard(0),
                                                        settings->SetFieldsChanged(7),
                                                        settings->SetReferenceSource(1),
                                                        settings->SetDefaultVideoFormat(17),
                                                        As<IQORTarvex>()->SetVideoOutput(4),
                                                        settings->Set4KMode(DS_4K_Tsi4Wire),
                                                        settings->SetHDMIOutDownConvert(2),
                                                        settings->SetVANC(-1),
                                                        settings->SetClosedCaptionCarrier(FALSE),
                                                        settings->SetProgressiveMode(FALSE),
                                                        settings->SetBlackOnConnection(FALSE),
                                                        settings->SetClosedCaptionTypes(1, 0, 1, 0),
                                                        As<IQORRenderAudio>()->SetChannelMap(2, 5, 7)};
        for (const HRESULT result : results) {
            ROW_TRACE_AT(results, result);
            EXPECT_EQ(result, S_OK);
        }
    }

    static ComPtr<IStream> StreamOf(std::span<const uint8_t> bytes) {
        ComPtr<IStream> stream;
        // TRUE hands the memory to the stream, which frees it on its last release.
        CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
        if (!bytes.empty()) stream->Write(bytes.data(), bytes.size(), nullptr);
        // Writing leaves the position at the end, so without the rewind Load would find nothing to
        // read.
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
        return stream;
    }

    HRESULT Load(std::span<const uint8_t> bytes) { return persist->Load(StreamOf(bytes).Get()); }

    std::vector<uint8_t> Saved(BOOL clearDirty = FALSE) {
        const ComPtr<IStream> stream = StreamOf({});
        EXPECT_EQ(persist->Save(stream.Get(), clearDirty), S_OK);
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
        // The buffer is larger than the 196 bytes expected, so an image that grows by a few words
        // shows in the comparison instead of being cut to fit. The count read then sets the true
        // length.
        std::vector<uint8_t> bytes(256);
        ULONG count = 0;
        stream->Read(bytes.data(), bytes.size(), &count);
        bytes.resize(count);
        return bytes;
    }

    ComPtr<IQORRenderFilter> settings = As<IQORRenderFilter>();
    ComPtr<IPersistStream> persist = As<IPersistStream>();
};

TEST_F(Settings, AreSavedAsAFixedImage) {
    ChangeEverySetting();
    EXPECT_EQ(Saved(), Bytes(ChangedImage()));
    ULARGE_INTEGER size{};
    persist->GetSizeMax(&size);
    // The size reported is the exact length of the image, not just an upper bound.
    EXPECT_EQ(size.QuadPart, Saved().size());

    EXPECT_EQ(persist->IsDirty(), S_OK);
    Saved(TRUE);
    // VANC was on, so this call changes a setting after the Save that cleared the dirty flag.
    // IsDirty is still expected to answer S_FALSE: this setter does not raise the flag.
    settings->SetVANC(FALSE);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
}

TEST_F(Settings, AreLoadedAndReadBack) {
    Words words = ChangedImage();
    // The stream may hold more than the filter keeps. A flag of 7 is taken as 1, and caption bits
    // of 0xFB are cut to 3, so the image saved afterwards equals the one without the extra bits.
    words[1] = 7;
    words[10] = 0xFB;
    ASSERT_EQ(Load(Bytes(words)), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(Saved(), Bytes(ChangedImage()));

    using F = IQORRenderFilter;
    EXPECT_EQ(Get(settings, &F::GetBoardReserved), 0);
    EXPECT_EQ(Get(settings, &F::GetFieldsChanged), 1);
    EXPECT_EQ(Get(settings, &F::GetReferenceSource), 1);
    EXPECT_EQ(Get(settings, &F::GetDefaultVideoFormat), 17);
    EXPECT_EQ(Get(settings, &F::GetAnalogVideoFormat), 15);
    EXPECT_EQ(Get(settings, &F::GetHDMIOutDownConvert), 1);
    EXPECT_EQ(Get(settings, &F::GetVANC), 1);
    EXPECT_EQ(Get(settings, &F::GetClosedCaptionCarrier), 0);
    EXPECT_EQ(Get(settings, &F::GetProgressiveMode), 0);
    EXPECT_EQ(Get(settings, &F::GetBlackOnConnection), 0);
    EXPECT_EQ(Get(As<IQORTarvex>(), &IQORTarvex::GetVideoOutput), 4);

    std::array<LONG, 4> types{};
    settings->GetClosedCaptionTypes(&types[0], &types[1], &types[2], &types[3]);
    EXPECT_EQ(types, (std::array<LONG, 4>{1, 0, 1, 0}));
    tagQORDSMode4K mode{};
    tagQORDSMode4K realMode{};
    EXPECT_EQ(settings->Get4KMode(&mode, &realMode), S_OK);
    // The mode that was set comes back as it is, but the real mode is invalid, because the format
    // named here is 720p50 and no 4K picture is being sent.
    EXPECT_EQ(std::pair(mode, realMode), std::pair(DS_4K_Tsi4Wire, DS_4K_Invalid));
    int pin = 0;
    int channel = 0;
    As<IQORRenderAudio>()->GetChannelMap(2, &pin, &channel);
    EXPECT_EQ(std::pair(pin, channel), std::pair(5, 7));
}

TEST_F(Settings, KeyModeComesOnlyFromLoadingAndThenTakesOnlyAlpha) {
    // With the setter not implemented, a patched image is the way in for this test.
    EXPECT_EQ(settings->SetVidKeyMode(TRUE), E_NOTIMPL);
    std::vector<uint8_t> image = Saved();
    // Byte 54 is the third byte of word 9, which starts at 16 + 4 * 9 = 52.
    image[54] = 1;
    ASSERT_EQ(Load(image), S_OK);
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetVidKeyMode), 1);

    const TestMediaType type = Video720p50();
    EXPECT_EQ(FindPin(*filter, L"Vid")->QueryAccept(type), S_FALSE);
    // Only the subtype changes between the two questions, so the refusal above is due to the
    // missing alpha and not to the raster or the rate.
    type.record.subtype = MEDIASUBTYPE_ARGB32;
    EXPECT_EQ(FindPin(*filter, L"Vid")->QueryAccept(type), S_OK);
}

// The card keeps its serial number as eight characters in two registers; one that is not text is none.
TEST_F(Settings, TheSerialNumberIsTheCardsTextOrNone) {
    // The characters lie low byte first: 0x2D206241 holds 41 62 20 2D, which reads "Ab -", and
    // 0x395A7A30 holds 30 7A 5A 39, which reads "0zZ9".
    board.Poke(54, 0x2D206241);
    board.Poke(55, 0x395A7A30);
    BSTR text = nullptr;
    ASSERT_EQ(settings->GetSerialNumber(&text), S_OK);
    EXPECT_EQ(std::wstring(text, SysStringLen(text)), L"Ab -0zZ9");
    SysFreeString(text);

    // The top byte is now zero, so the eighth character is not text and the whole number is
    // withheld, not just its end.
    board.Poke(55, 0x005A7A30);
    text = SysAllocString(L"stale");
    // The getter overwrites the pointer with null without freeing what it pointed to, as for any
    // out parameter. The second pointer keeps the string within reach so that the test can free
    // it.
    BSTR given = text;
    EXPECT_EQ(settings->GetSerialNumber(&text), S_FALSE);
    EXPECT_EQ(text, nullptr);
    SysFreeString(given);
}

TEST_F(Settings, OfAnotherChannelOrModelAreRefused) {
    const std::vector<uint8_t> defaults = Saved();
    settings->SetFieldsChanged(TRUE);
    // The image differs from this filter's own in the first byte of the class ID, and that is
    // enough to refuse it.
    EXPECT_EQ(Load(Bytes(ChangedImage(), 0x01)), E_FAIL);
    EXPECT_EQ(Saved(), defaults);

    Words words = ChangedImage();
    // The image asks for the output to be reserved, so the zero read back below shows that a
    // refusal over the model does not leave the flag on.
    words[0] = 1;
    words[2] = 0x10565400;
    EXPECT_EQ(Load(Bytes(words)), E_FAIL);
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 0);
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetDefaultVideoFormat), 0);
}

TEST_F(Settings, ARefusedReferenceStillTakesTheCaptionTypes) {
    Words words = ChangedImage();
    // The reference, word 3, stands before the caption words 10 and 11 in the image, yet the
    // captions are taken although the reference is refused. The order in which settings take
    // effect is thus not the order in which they are stored. With caption bits 1 the first type
    // alone is on; with 3, as in ChangedImage, the first and the third are.
    words[3] = 25;
    words[10] = 1;
    words[11] = 0;
    EXPECT_EQ(Load(Bytes(words)), E_INVALIDARG);

    std::array<LONG, 4> types{};
    settings->GetClosedCaptionTypes(&types[0], &types[1], &types[2], &types[3]);
    EXPECT_EQ(types, (std::array<LONG, 4>{1, 0, 0, 0}));
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetDefaultVideoFormat), 0) << "and nothing else";
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 0) << "a failed load leaves the output not live";
}

// A refused stream is still read up to where it is refused, and what was read before stays taken. Each row starts
// from ReserveBoard off and fields changed, so that a flag that moves either way shows.
TEST_F(Settings, ARefusedLoadKeepsWhatItReadBeforeTheRefusal) {
    // Both flags are the opposite of what each row starts from, so a flag that was taken from the
    // stream can be told from one that was left alone.
    Words reserved = ChangedImage();
    reserved[0] = 1;
    reserved[1] = 0;
    Words otherModel = reserved;
    otherModel[2] = 0x10565400;
    Words referenceOutOfRange = reserved;
    referenceOutOfRange[3] = 25;
    Words referenceNotOnModel = reserved;
    referenceNotOnModel[3] = 12;  // SFP 1 PTP, on an SDI card
    // The two cuts fall at different stages. Forty bytes hold the class ID and six words, which
    // ends inside the settings, so neither captions nor format are taken. A hundred bytes hold 21
    // words, that is all thirteen settings and eight entries of the audio map, so the settings are
    // in force although the load fails.
    const std::vector<uint8_t> whole = Bytes(reserved);
    const struct {
        const char* name;
        std::vector<uint8_t> image;
        HRESULT result;
        LONG boardReserved;
        LONG fieldsChanged;
        bool captionTypesTaken;
        LONG defaultFormat;
    } cases[] = {
        {"another channel's", Bytes(reserved, 0x01), E_FAIL, 1, 0, false, 0},
        {"another model's", Bytes(otherModel), E_FAIL, 0, 0, false, 0},
        {"a reference out of range", Bytes(referenceOutOfRange), E_INVALIDARG, 0, 0, true, 0},
        {"a reference that the model lacks", Bytes(referenceNotOnModel), HRESULT(0x8A7A0006), 0, 0, true, 0},
        {"cut in the settings", {whole.begin(), whole.begin() + 40}, E_FAIL, 0, 0, false, 0},
        {"cut in the audio map", {whole.begin(), whole.begin() + 100}, E_FAIL, 1, 0, true, 17},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A refused load leaves traces, so each row has to put the state back itself. The caption
        // types start as all ones, which differs from the 1, 0, 1, 0 that the image brings.
        ASSERT_EQ(settings->SetDefaultVideoFormat(0), S_OK);
        ASSERT_EQ(settings->SetClosedCaptionTypes(1, 1, 1, 1), S_OK);
        ASSERT_EQ(settings->ReserveBoard(0), S_OK);
        ASSERT_EQ(settings->SetFieldsChanged(1), S_OK);
        EXPECT_EQ(Load(row.image), row.result);

        EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), row.boardReserved);
        EXPECT_EQ(Get(settings, &IQORRenderFilter::GetFieldsChanged), row.fieldsChanged);
        std::array<LONG, 4> types{};
        settings->GetClosedCaptionTypes(&types[0], &types[1], &types[2], &types[3]);
        EXPECT_EQ(types, row.captionTypesTaken ? (std::array<LONG, 4>{1, 0, 1, 0}) : (std::array<LONG, 4>{1, 1, 1, 1}));
        EXPECT_EQ(Get(settings, &IQORRenderFilter::GetDefaultVideoFormat), row.defaultFormat);
    }
}

TEST_F(Settings, ACutOrDamagedStreamDoesNoHarm) {
    const std::vector<uint8_t> defaults = Saved();
    const std::vector<uint8_t> image = Bytes(ChangedImage());
    for (size_t length = 0; length < image.size(); ++length) {
        ASSERT_EQ(Load(std::span(image).first(length)), E_FAIL) << length;
        // The class ID and the two flags fill the first 24 bytes. From that length on, a load that
        // fails may already have taken a flag, so the comparison with the defaults holds for
        // shorter cuts alone.
        if (length >= 24) continue;
        EXPECT_EQ(Saved(), defaults);
        EXPECT_EQ(persist->IsDirty(), S_OK);
    }

    Mutator mutator(5);
    for (int round = 0; round < 300; ++round) {
        // A damaged image may be accepted or refused; either will do. Where it is accepted, asking
        // about a media type makes the filter work with whatever settings it took.
        if (Load(mutator.Mutate(image)) == S_OK) FindPin(*filter, L"Vid")->QueryAccept(Video720p50());
        CLSID classId{};
        persist->GetClassID(&classId);
        // The class ID has to stay that of channel 0, whatever the damaged stream carried in its
        // place.
        ASSERT_EQ(classId, MakeFilterClassId(0));
    }
}

TEST_F(Settings, ValuesOutOfRangeAreRefused) {
    const std::vector<uint8_t> defaults = Saved();
    const auto map = As<IQORRenderAudio>();
    // Most values lie just past an end of their range: the audio map has board channels 0 to 15,
    // pins 0 to 63 and channels 0 to 31 within a pin. Format 83 in the last row is different: the
    // card does support it on channel 0, but not on channel 1, where it is asked for here.
    const std::initializer_list<HRESULT> results = {
        settings->SetReferenceSource(25),
        settings->Set4KMode(DS_4K_Invalid),
        settings->Set4KMode(tagQORDSMode4K(-1)),
        settings->SetAnalogVideoFormat(15),
        As<IQORTarvex>()->SetVideoOutput(11),
        map->SetChannelMap(16, 0, 0),
        map->SetChannelMap(-1, 0, 0),
        map->SetChannelMap(0, 64, 0),
        map->SetChannelMap(0, 0, 32),
        map->GetChannelMap(16, nullptr, nullptr),
        QueryAs<IQORRenderFilter>(CreateFilter(1).Get())->SetDefaultVideoFormat(83)};
    for (const HRESULT result : results) {
        ROW_TRACE_AT(results, result);
        EXPECT_EQ(result, E_INVALIDARG);
    }
    EXPECT_EQ(Saved(), defaults);

    board.FailRead(0);
    // It starts from 0, so the 19 below was written by the call that failed: the getter fills its
    // result even when the card cannot be read.
    unsigned short reference = 0;
    EXPECT_EQ(settings->GetReferenceSource(&reference), E_FAIL);
    EXPECT_EQ(reference, 19);
}

// This model interleaves two samples on two or four links, or sends quadrants on two or four; it has no 12G link and
// no down-converter for a quarter-size picture.
TEST_F(Settings, AFourKModeIsCheckedOnceAFourKFormatIsNamed) {
    constexpr auto kUnsupported = HRESULT(0x8A7A0006);
    const auto modes = [&] {
        tagQORDSMode4K mode = DS_4K_Invalid;
        tagQORDSMode4K real = DS_4K_Invalid;
        EXPECT_EQ(settings->Get4KMode(&mode, &real), S_OK);
        return std::pair{static_cast<int>(mode), static_cast<int>(real)};
    };

    // Until then a mode that cannot carry 4K is taken, and 4K media plays as the largest picture under 4K that the
    // filter plays: 2048 x 1080, since it plays no 2048 x 1556 format.
    ASSERT_EQ(settings->Set4KMode(DS_4K_Tsi1Wire), S_OK);
    ConnectVideo(VideoType(3840, 2160, 400000));
    EXPECT_EQ(board.Peek(10401), 26u) << "2048x1080p25";
    EXPECT_EQ(modes(), std::pair(1, 7));
    // The media stays connected while the mode changes. Once the mode can carry 4K, the playing
    // format goes from 26 to 85 at once, and the real mode becomes valid with it.
    ASSERT_EQ(settings->Set4KMode(DS_4K_Tsi2Wire), S_OK);
    EXPECT_EQ(board.Peek(10401), 85u) << "4x1920x1080p25";
    EXPECT_EQ(modes(), std::pair(2, 2));

    // From here on a 4K format is named, so the mode that was taken freely above is now refused in
    // the first row.
    ASSERT_EQ(settings->SetDefaultVideoFormat(85), S_OK);
    const struct {
        tagQORDSMode4K mode;
        HRESULT result;
        int real;
    } cases[] = {
        {DS_4K_Tsi1Wire, kUnsupported, 2}, {DS_4K_Tsi4Wire, S_OK, 3},           {DS_4K_Square2Wire, S_OK, 4},
        {DS_4K_Square4Wire, S_OK, 5},      {DS_4K_Quart1Wire, kUnsupported, 5}, {DS_4K_Auto, S_OK, 2},
    };
    int mode = DS_4K_Tsi2Wire;
    for (const auto& c : cases) {
        ROW_TRACE(c.mode);
        EXPECT_EQ(settings->Set4KMode(c.mode), c.result);
        // A refused mode must change nothing, so the expected mode moves on with accepted ones
        // alone. After Square4Wire has given the real mode 5, the refused Quart1Wire leaves both
        // as they were; Auto is then accepted and settles on 2, two interleaved links.
        if (c.result == S_OK) mode = c.mode;
        EXPECT_EQ(modes(), std::pair(mode, c.real));
        EXPECT_EQ(board.Peek(10401), 85u);
    }

    // The same check meets a 4K format named after the mode.
    ASSERT_EQ(settings->SetDefaultVideoFormat(0), S_OK);
    // The format has to be cleared first, or this mode would be refused as in the table. The
    // refusal then falls on the format, and the default stays 0.
    ASSERT_EQ(settings->Set4KMode(DS_4K_Tsi1Wire), S_OK);
    EXPECT_EQ(settings->SetDefaultVideoFormat(85), kUnsupported);
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetDefaultVideoFormat), 0);
}

// On a card that runs its channels apart, a filter that names its format before any pin connects holds its channel,
// and the card's base of rates with it: a format that another channel names afterwards plays at a rate of that base.
TEST_F(Settings, ANamedFormatGivesWayToTheBaseThatAnotherChannelHolds) {
    const struct {
        const char* name;
        int neighbours;  // the format that channel 1 names first
        int named;       // and the one that channel 0 names after it
        TestMediaType media;
        uint32_t timing;  // channel 0's standard, raster and rate bits
        uint32_t playing;
        uint32_t pictureBytes;
    } cases[] = {
        {"625i50 beside 1080i59.94 finds no 625 lines at 29.97 and plays 720p59.94", 2, 33, Video625i50(),
         1 << 7 | 1 << 3 | 2, 4, 1280 * 720 * 2},
        {"1080i59.94 beside 625i50 plays 1080i50", 33, 2, Video1080i5994(), 5, 1, 1920 * 1080 * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The neighbour lives for one round of the loop. It must name its format before channel 0
        // does, because the first to name one sets the base of rates, and it must be gone before
        // the next case, which needs the other base.
        const ComPtr<IBaseFilter> neighbour = CreateFilter(1);
        ASSERT_EQ(QueryAs<IQORRenderFilter>(neighbour.Get())->SetDefaultVideoFormat(c.neighbours), S_OK);

        // Naming the format succeeds even though it cannot be played beside the neighbour. What
        // gives way is the format in play, while the setting is kept as it was given.
        EXPECT_EQ(settings->SetDefaultVideoFormat(c.named), S_OK);
        ConnectVideo(c.media);
        Cue();
        Run();
        // These two verticals are not examined; the next three are, and each must carry a picture
        // of the full expected size, such as 1280 * 720 * 2 = 1843200 bytes in the first case.
        Play(2);
        const std::vector<sim::OutputFrame> played = Play(3);
        ASSERT_EQ(played.size(), 3u);
        for (const sim::OutputFrame& frame : played) EXPECT_EQ(frame.pictureBytes, c.pictureBytes);
        EXPECT_EQ(board.Peek(0) & 0x3FF, c.timing);
        EXPECT_EQ(board.Peek(10401), c.playing);
        EXPECT_EQ(Get(settings, &IQORRenderFilter::GetVideoFormat), static_cast<int>(c.playing));
        EXPECT_EQ(Get(settings, &IQORRenderFilter::GetDefaultVideoFormat), c.named) << "the setting stays as named";

        ASSERT_EQ(filter->Stop(), S_OK);
        // The filter is stopped and the pin let go so that the next case can connect media of
        // another raster.
        video.pin.DisconnectBoth();
    }
}

// Stop does not turn it on again, so once stopped the channel holds its output no longer.
TEST_F(Settings, ReserveBoardTurnsItselfOffWhenTheCardCannotBeProgrammed) {
    ConnectVideo();
    ASSERT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 1);
    ASSERT_EQ(Saved()[16], 1);

    // Register 138 names the sources of SDI 1 and SDI 2, so with this write failing Pause cannot
    // set up the route.
    board.FailWrite(138);
    EXPECT_EQ(filter->Pause(), E_FAIL);
    board.Heal();
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 0);
    EXPECT_EQ(Saved()[16], 0);
    EXPECT_EQ(filter->Stop(), S_OK);
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 0);
    EXPECT_EQ(Saved()[16], 0);

    const ComPtr<IBaseFilter> neighbour = CreateFilter(1);
    // That the neighbour gets SDI 1 proves that the output was really let go, not merely reported
    // so. After this the tables are turned: this filter's Pause and its ReserveBoard(1) are both
    // refused because the neighbour has the output, and the flag stays off.
    EXPECT_EQ(QueryAs<IQORTarvex>(neighbour.Get())->SetVideoOutput(2), S_OK) << "SDI 1, this filter's output";
    EXPECT_EQ(filter->Pause(), HRESULT(0x8A7A0004));
    filter->Stop();
    EXPECT_EQ(settings->ReserveBoard(1), HRESULT(0x8A7A0004));
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 0);
}

// Output 10 feeds every output that the route can drive. No filter can show that none of them is needed by another
// filter on the card, so the setter takes it only where it stands already; a saved state brings it.
TEST_F(Settings, EveryOutputIsTakenOnlyFromASavedState) {
    const auto tarvex = As<IQORTarvex>();
    EXPECT_EQ(tarvex->SetVideoOutput(10), HRESULT(0x8A7A0004));
    std::vector<uint8_t> image = Saved();
    // This guards the byte number: if the layout moved, the patch below would change some other
    // setting.
    ASSERT_EQ(image.at(36), 2) << "the output, SDI 1";
    image[36] = 10;
    ASSERT_EQ(Load(image), S_OK);
    EXPECT_EQ(Get(tarvex, &IQORTarvex::GetVideoOutput), 10);
    EXPECT_EQ(tarvex->SetVideoOutput(10), S_OK) << "nothing changes";

    ConnectVideo();
    Start();
    Play(2);
    // The lanes that name the sources of SDI 1, SDI 2 and SDI 8.
    const uint32_t sdi1 = board.Peek(138) >> 8 & 0xFF;
    // If the lanes were all zero, the two comparisons below would hold with nothing routed at all.
    EXPECT_NE(sdi1, 0u);
    EXPECT_EQ(board.Peek(138) >> 16 & 0xFF, sdi1);
    EXPECT_EQ(board.Peek(402) & 0xFF, sdi1);
    EXPECT_EQ(board.Stream().dropped, 0u);
}

// After any of the failures that turn ReserveBoard off, ReserveBoard(1) holds the output again once the card answers,
// also while the filter is stopped, for the type that Vid kept: a type that the card refused is not taken.
TEST_F(Settings, ReserveBoardHoldsTheOutputAgainOnceTheCardAnswers) {
    // This view shows the reservations that the filters on the card share, so the test can see
    // what is really held as well as what the getter says.
    const SharedBlockView block;
    const auto pauseRefused = [&] {
        board.FailWrite(138);
        EXPECT_EQ(filter->Pause(), E_FAIL);
    };
    const auto pulledBeforePause = [&] {
        board.Pull();
        EXPECT_EQ(filter->Pause(), E_FAIL);
    };
    const auto typeRefusedWhilePaused = [&] {
        // An ASSERT inside a lambda leaves only the lambda. If this Pause failed, the test would
        // record it and still go on with the checks in the loop.
        ASSERT_EQ(filter->Pause(), S_OK);
        // The failure is armed after Pause, so that the first type is programmed without trouble
        // and it is the change to 720p50 that the card refuses.
        board.FailWrite(138);
        EXPECT_EQ(Connect(video.pin, L"Vid", Video720p50()), E_FAIL);
    };
    const std::initializer_list<std::pair<const char*, std::function<void()>>> cases = {
        {"a write refused at Pause", pauseRefused},
        {"the card pulled before Pause", pulledBeforePause},
        {"a new type refused while paused", typeRefusedWhilePaused},
    };
    for (const auto& [name, strike] : cases) {
        SCOPED_TRACE(name);
        ConnectVideo();
        strike();
        // The card answers again before the Stop, and still the flag stays off and the mask empty:
        // neither healing nor stopping takes the output back. That is left to ReserveBoard(1).
        board.Heal();
        EXPECT_EQ(filter->Stop(), S_OK);
        EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 0);
        EXPECT_EQ(block.ReservedMask(), 0u) << "the output is let go";

        EXPECT_EQ(settings->ReserveBoard(1), S_OK);
        EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 1);
        EXPECT_NE(block.ReservedMask(), 0u) << "and held again while stopped";
        EXPECT_EQ(Get(settings, &IQORRenderFilter::GetVideoFormat), 33) << "625i50: Vid keeps the type it had";
        video.pin.DisconnectBoth();
    }
}

// A loaded ReserveBoard acts as the setter does: a stopped filter with a connection lets its output go, or takes it, at
// once, so that the flag read back tells what the card holds.
TEST_F(Settings, ALoadedReserveBoardTakesOrLetsGoOfTheOutputAtOnce) {
    const SharedBlockView block;
    ConnectVideo();
    std::vector<uint8_t> image = Saved();
    ASSERT_EQ(image.at(16), 1);
    // The reservation is dropped through the setter first, so that the load below has something to
    // take.
    ASSERT_EQ(settings->ReserveBoard(0), S_OK);
    ASSERT_EQ(block.ReservedMask(), 0u);
    const ComPtr<IBaseFilter> neighbour = CreateFilter(1);
    const auto neighbourOutput = QueryAs<IQORTarvex>(neighbour.Get());

    EXPECT_EQ(Load(image), S_OK);
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 1);
    EXPECT_NE(block.ReservedMask(), 0u) << "the output is held";
    EXPECT_EQ(neighbourOutput->SetVideoOutput(2), HRESULT(0x8A7A0004)) << "SDI 1, this filter's output";

    // The same image with its flag cleared works the other way, and the empty mask lets the
    // neighbour take SDI 1 next.
    image[16] = 0;
    EXPECT_EQ(Load(image), S_OK);
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 0);
    EXPECT_EQ(block.ReservedMask(), 0u) << "and let go";

    ASSERT_EQ(neighbourOutput->SetVideoOutput(2), S_OK);
    image[16] = 1;
    // The flag in the image is 1, but the neighbour has the output by now. The load gives the
    // setter's error, and the flag reads 0 instead of repeating what the stream asked for.
    EXPECT_EQ(Load(image), HRESULT(0x8A7A0004)) << "as ReserveBoard(1) answers";
    EXPECT_EQ(Get(settings, &IQORRenderFilter::GetBoardReserved), 0);
}

// Whether 4K media may play is asked of SDI 1; the route then needs the output that is chosen, and four links cannot
// start at SDI 2. Beside another filter the route is tried on that output first.
TEST_F(Settings, FourKMediaIsRefusedWhereTheModeFitsSdiOneButNotTheOutput) {
    const TestMediaType uhd = VideoType(3840, 2160, 400000);
    ASSERT_EQ(settings->Set4KMode(DS_4K_Tsi4Wire), S_OK);
    // Output 2 is SDI 1 and output 4 is SDI 3, so 3 is SDI 2, where a group of four links cannot
    // start.
    ASSERT_EQ(As<IQORTarvex>()->SetVideoOutput(3), S_OK);
    board.ClearLog();
    EXPECT_EQ(FindPin(*filter, L"Vid")->QueryAccept(uhd.Get()), S_FALSE);
    EXPECT_EQ(Connect(video.pin, L"Vid", uhd), VFW_E_TYPE_NOT_ACCEPTED);
    // The refusal is worked out without touching the card: neither the question nor the failed
    // connection writes a register.
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});

    {
        // The block bounds the neighbour's life. While it exists, the same media connects and
        // plays as 2048 x 1080; once it is released the filter is alone on the card again for the
        // last part.
        const ComPtr<IBaseFilter> neighbour = CreateFilter(6);
        ASSERT_EQ(QueryAs<IQORRenderFilter>(neighbour.Get())->SetDefaultVideoFormat(1), S_OK);
        ASSERT_EQ(Connect(video.pin, L"Vid", uhd), S_OK);
        int width = 0, height = 0, interlacing = 0;
        double fps = 0;
        ASSERT_EQ(settings->GetOutputProps(&width, &height, &fps, &interlacing), S_OK);
        EXPECT_EQ(std::pair(width, height), std::pair(2048, 1080)) << "the largest picture under 4K";
        video.pin.DisconnectBoth();
    }

    // With the reservation off, connecting does not need the output yet, so the type is accepted.
    // The conflict then comes up at Pause, again before any register is written.
    ASSERT_EQ(settings->ReserveBoard(0), S_OK);
    ASSERT_EQ(Connect(video.pin, L"Vid", uhd), S_OK);
    board.ClearLog();
    EXPECT_EQ(filter->Pause(), HRESULT(0x8A7A0006));
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});
}

// The fourth value of GetOutputProps: 1 top field first, 2 bottom field first (525 lines only), -1 segmented frames,
// 0 progressive.
TEST_F(Settings, TheOutputTellsItsScan) {
    const struct {
        const char* name;
        TestMediaType type;
        int interlacing;
    } cases[] = {{"1080i59.94", Video1080i5994(), 1},
                 {"625i50", Video625i50(), 1},
                 {"525i59.94", VideoType(720, 486, 333667, kInterlacedLowerFirst), 2},
                 {"1080sf23.98", InVideoInfoHeader(VideoType(1920, 1080, 417083)), -1},
                 {"720p50", Video720p50(), 0}};
    for (const auto& [name, type, interlacing] : cases) {
        SCOPED_TRACE(name);
        ConnectVideo(type);
        // The scan starts from 7, which no case expects, so a call that left it unwritten would
        // fail the comparison.
        int width = 0, height = 0, scan = 7;
        double fps = 0;
        EXPECT_EQ(settings->GetOutputProps(&width, &height, &fps, &scan), S_OK);
        EXPECT_EQ(scan, interlacing);
        video.pin.DisconnectBoth();
    }
}

TEST_F(Settings, DescribeTheCardAndItsOutput) {
    using F = IQORRenderFilter;
    ConnectVideo(Video1080i5994());
    int width = 0, height = 0, interlacing = 0;
    double fps = 0;
    ASSERT_EQ(settings->GetOutputProps(&width, &height, &fps, &interlacing), S_OK);
    // The rate is compared exactly, so the filter must arrive at the same double as 30000.0 /
    // 1001; a rounded 29.97 would not pass.
    EXPECT_EQ(std::tuple(width, height, fps, interlacing), std::tuple(1920, 1080, 30000.0 / 1001, 1));
    // Read from the low byte up, 0x59565955 is the four-character code UYVY.
    EXPECT_EQ(Get(settings, &F::GetColorSpace), 0x59565955u);
    EXPECT_EQ(Get(settings, &F::GetBoardID), 0x10538200u);
    EXPECT_EQ(Get(settings, &F::GetNumBoards), 1);
    EXPECT_EQ(Get(As<IQORRenderAudio>(), &IQORRenderAudio::NumBoardAudioChannels), 16);

    const auto device = As<IQORDevProps>();
    std::array<int, 10> counts{};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(device->GetDeviceProperty(i, &counts[i]), S_OK);
    EXPECT_EQ(counts, (std::array{8, 0, 0, 8, 0, 0, 8, 8, 0, 0}));
    EXPECT_EQ(device->GetDeviceProperty(10, &width), E_INVALIDARG);
    // The 7 makes sure that the zero below comes from the call. Past the end the index is an
    // error, but a negative index succeeds and gives 0.
    width = 7;
    EXPECT_EQ(device->GetDeviceProperty(-1, &width), S_OK);
    EXPECT_EQ(width, 0) << "a negative index has nothing";
    EXPECT_EQ(device->CheckDeviceSupport(0, 83), S_OK);
    EXPECT_EQ(QueryAs<IQORDevProps>(CreateFilter(1).Get())->CheckDeviceSupport(0, 83), S_FALSE);
    EXPECT_EQ(device->CheckDeviceSupport(1, DS_FCC_V210), S_OK);
    EXPECT_EQ(device->CheckDeviceSupport(1, 0x32315659), S_FALSE);
    // Unknown questions have two answers: one past the last kind is an invalid argument, while a
    // negative kind is unexpected.
    EXPECT_EQ(device->CheckDeviceSupport(2, 0), E_INVALIDARG);
    EXPECT_EQ(device->CheckDeviceSupport(-1, 0), E_UNEXPECTED);
}

// Four channels and quadrant 4K, without the interleaver: a 4K picture starts on a channel that is a multiple of four.
class DeviceWithoutInterleave : public FilterFixture {
protected:
    // The number chooses the model of card that the fixture simulates.
    DeviceWithoutInterleave() : FilterFixture(0x10402100) {}
};

TEST_F(DeviceWithoutInterleave, TakesAnEvenChannelForFourKWhereTheFormatNeedsAMultipleOfFour) {
    constexpr int k4x1080p25 = 85;
    const ComPtr<IBaseFilter> third = CreateFilter(2);
    // Channel 2 passes the support check because it is even, although 2 is not a multiple of four,
    // and the setter then refuses the very same format. Channel 1 is odd and fails the check
    // already, and channel 0 meets both conditions. A caller can therefore not take S_OK here as a
    // promise that the setter will agree.
    EXPECT_EQ(QueryAs<IQORDevProps>(third.Get())->CheckDeviceSupport(0, k4x1080p25), S_OK);
    EXPECT_EQ(QueryAs<IQORRenderFilter>(third.Get())->SetDefaultVideoFormat(k4x1080p25), E_INVALIDARG);
    EXPECT_EQ(QueryAs<IQORDevProps>(CreateFilter(1).Get())->CheckDeviceSupport(0, k4x1080p25), S_FALSE);
    EXPECT_EQ(As<IQORDevProps>()->CheckDeviceSupport(0, k4x1080p25), S_OK);
}

class DeviceWithout4K : public FilterFixture {
protected:
    DeviceWithout4K() : FilterFixture(0x10293000) {}
};

TEST_F(DeviceWithout4K, AnswersGet4KModeWithTheCodeOfWhatItCannotDo) {
    // Both start as a valid mode, so the invalid ones below show that the failing call still fills
    // its results.
    tagQORDSMode4K mode = DS_4K_Auto;
    tagQORDSMode4K realMode = DS_4K_Auto;
    EXPECT_EQ(As<IQORRenderFilter>()->Get4KMode(&mode, &realMode), HRESULT(0x8A7A0006));
    EXPECT_EQ(std::pair(mode, realMode), std::pair(DS_4K_Invalid, DS_4K_Invalid));
}

class Statistics : public FilterFixture {};

TEST_F(Statistics, FollowWhatIsPlayedAndDropped) {
    const auto statistics = As<IQORRenderStat>();
    double slope = 1;
    // With nothing played there is no measurement to report: the call answers S_FALSE and
    // overwrites the 1 with zero.
    EXPECT_EQ(statistics->GetClockStat(QORRS_Clock_LSQ, &slope, nullptr), S_FALSE);
    EXPECT_EQ(slope, 0.0);
    int first = 0;
    int second = 0;
    EXPECT_EQ(statistics->GetAudioStat(QORRS_Aud_In_Props, 0, &first, &second), VFW_E_NOT_CONNECTED);
    // Pin 0 exists but is not connected, whereas index 1 is past the last pin. The sevens show
    // that the second answer also clears both figures.
    first = second = 7;
    EXPECT_EQ(statistics->GetAudioStat(QORRS_Aud_In_Props, 1, &first, &second), VFW_S_NO_MORE_ITEMS);
    EXPECT_EQ(std::pair(first, second), std::pair(0, 0));

    ConnectVideo();
    ConnectAudio();
    Start();
    Play(8);
    // The three pictures left out of the count had arrived before the filter ran.
    EXPECT_EQ(Get(As<IQualProp>(), &IQualProp::get_FramesDrawn), video.next - 3) << "all that came while running";
    // The rate is in hundredths of a frame per second, so 2500 is the 25 frames of 625i50.
    EXPECT_EQ(Get(As<IQualProp>(), &IQualProp::get_AvgFrameRate), 2500);
    EXPECT_EQ(statistics->GetClockStat(QORRS_Clock_LSQ, &slope, nullptr), S_OK);
    EXPECT_EQ(slope, 0.0) << "the graph's clock is the card's";
    EXPECT_EQ(statistics->GetAudioStat(QORRS_Aud_Out_Empty, 0, &first, &second), S_OK);
    EXPECT_EQ(std::pair(first, second), std::pair(400, 10));
    second = 0;
    EXPECT_EQ(statistics->GetAudioStat(QORRS_Aud_Out_Empty, 0, nullptr, &second), S_OK) << "only what is asked for";
    EXPECT_EQ(second, 10);

    // The worker is kept from the card for five verticals, two of which the card's queue covers.
    video.pin.peer->NewSegment(0, 0, 1.0);
    // Five verticals pass and the queue covers two of them, which leaves 5 - 2 = 3 without a new
    // picture. Both interfaces must report that same number of drops.
    board.Step(5);
    video.TopUp();
    // The figures are read once the queue is back at three and the worker is waiting again; before
    // that they could still move.
    ASSERT_TRUE(board.WaitForLevel(3));
    ASSERT_TRUE(board.WaitUntilBlocked());
    EXPECT_EQ(Get(As<IQORRenderFilter>(), &IQORRenderFilter::GetDroppedFrames), 3u);
    EXPECT_EQ(Get(As<IQualProp>(), &IQualProp::get_FramesDroppedInRenderer), 3);
    EXPECT_EQ(Get(As<IQORRenderFilter>(), &IQORRenderFilter::GetBufferLevel), 3u);
    EXPECT_EQ(Get(As<IQORRenderFilter>(), &IQORRenderFilter::GetCurrentFrame), board.Stream().processed);
}

// The count is the card stream's, which a new route starts afresh.
TEST_F(Statistics, TheCurrentFrameCountsAgainAfterAChangeOfOutput) {
    ConnectVideo();
    Start();
    Play(8);
    const ULONG before = Get(As<IQORRenderFilter>(), &IQORRenderFilter::GetCurrentFrame);
    ASSERT_GE(before, 8u);

    // Fresh pictures are handed over before the output changes, so that the stream on the new
    // route has something to play.
    video.TopUp();
    ASSERT_EQ(As<IQORTarvex>()->SetVideoOutput(3), S_OK);
    Play(3);
    const ULONG after = Get(As<IQORRenderFilter>(), &IQORRenderFilter::GetCurrentFrame);
    // At least eight were counted before the change and three verticals have passed since, so a
    // count that merely went on would be higher than before.
    EXPECT_LT(after, before);
    EXPECT_EQ(after, board.Stream().processed);
}

class Clock : public FilterFixture {
protected:
    HRESULT Advise(REFERENCE_TIME base, REFERENCE_TIME offset, HANDLE event, DWORD_PTR* cookie) {
        return clock->AdviseTime(base, offset, reinterpret_cast<HEVENT>(event), cookie);
    }

    REFERENCE_TIME Now(HRESULT expected) {
        // The time starts from -1, so a call that answers S_FALSE without writing a time is caught
        // too.
        REFERENCE_TIME now = -1;
        EXPECT_EQ(clock->GetTime(&now), expected);
        return now;
    }

    ComPtr<IReferenceClock> clock = As<IReferenceClock>();
};

TEST_F(Clock, CountsSamplesFromEachPauseAcrossAWrap) {
    ConnectVideo();
    // Register 28 is the card's sample counter, set here 16 samples short of its wrap. At 0x10 it
    // has moved on by 32 samples, and 32 / 48000 of a second is 6666.67 units of 100 ns, which is
    // cut to 6666.
    board.Poke(28, 0xFFFFFFF0);
    filter->Pause();
    EXPECT_EQ(Now(S_FALSE), 0);
    board.Poke(28, 0x10);
    EXPECT_EQ(Now(S_OK), 6666);
    board.FailRead(28);
    // A failed read gives the last time again, marked by S_FALSE, so the clock does not jump or
    // run backwards.
    EXPECT_EQ(Now(S_FALSE), 6666);
    board.Heal();

    filter->Stop();
    filter->Pause();
    EXPECT_EQ(Now(S_FALSE), 0);
}

TEST_F(Clock, AdvisesFireByTheCardsCounter) {
    const Event event(Event::Mode::AutoReset);
    DWORD_PTR cookie = 0;
    EXPECT_EQ(Advise(0, 1, event.Handle(), &cookie), E_FAIL) << "the filter is stopped";
    ConnectVideo();
    filter->Pause();
    Now(S_FALSE);
    // The due time is base plus offset and must be above zero: 5 - 5 gives 0 and is refused. The
    // next line has a sum that would overflow 64 bits, which is refused as well.
    EXPECT_EQ(Advise(5, -5, event.Handle(), &cookie), E_INVALIDARG);
    EXPECT_EQ(Advise(INT64_MAX, 2, event.Handle(), &cookie), E_INVALIDARG);
    EXPECT_EQ(Advise(0, 1, nullptr, &cookie), E_INVALIDARG);
    EXPECT_EQ(Advise(0, 1, event.Handle(), nullptr), E_POINTER);

    ASSERT_EQ(Advise(20000, 10000, event.Handle(), &cookie), S_OK);
    // The first cookie handed out is 1, so the refused requests above used none up.
    EXPECT_EQ(cookie, 1u);
    // Thirty milliseconds go by on the host, ten times the 3 ms asked for, and the event stays
    // unset because the card's counter has not moved far enough.
    EXPECT_FALSE(event.Wait(30));
    // The advise is due at 20000 + 10000 = 30000 units, or 3 ms. Ninety-six samples at 48 kHz are
    // 2 ms, and the event is set from there on.
    board.Poke(28, board.Peek(28) + 96);
    EXPECT_TRUE(event.Wait(20'000)) << "a millisecond early";
    // An advise that has fired is gone by itself, so there is nothing left to cancel. The periodic
    // one below lasts until it is cancelled, hence S_OK there.
    EXPECT_EQ(clock->Unadvise(cookie), S_FALSE);

    const UniqueHandle semaphore(CreateSemaphoreW(nullptr, 0, 100, nullptr));
    const auto handle = reinterpret_cast<HSEMAPHORE>(semaphore.Get());
    EXPECT_EQ(clock->AdvisePeriodic(1, 0, handle, &cookie), E_INVALIDARG);
    ASSERT_EQ(clock->AdvisePeriodic(1, 100000, handle, &cookie), S_OK);
    EXPECT_EQ(WaitForSingleObject(semaphore.Get(), 20'000), WAIT_OBJECT_0);
    EXPECT_EQ(clock->Unadvise(cookie), S_OK);
}

TEST_F(Clock, RunSettlesOnAHostWhoseReadingsAreAlwaysFarApart) {
    ConnectVideo();
    filter->Pause();
    // Each request to the card moves the counter on by 96 samples, or 2 ms, so two readings in a
    // row are at least that far apart. A Run that insisted on two close readings would not return.
    board.Observe([&](const sim::Request&) { board.Poke(28, board.Peek(28) + 96); });
    EXPECT_EQ(filter->Run(0), S_OK);
    filter->Stop();
    // The hook is taken off before the fixture goes, so that no later request reaches it.
    board.Observe(nullptr);
}

}  // namespace
