/*
 * Checks how a controller takes, refuses, reports and saves its settings, against a simulated card
 * whose registers and memory can be read back. Values go in one at a time through SetProperty or
 * together as a ten-word image through Load, and the outcome is seen in the properties, in the
 * image that Save returns and in the sources routed to the outputs. Tests of a refusal take a
 * snapshot first and compare it afterwards. Each test makes its card before it opens a controller
 * on it, so the controller is destroyed first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "filter/com/com_ptr.h"
#include "tests/filter/playout/controller_fixture.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint32_t>;

// These literals have the top bit set, so they are unsigned and do not fit the signed HRESULT
// without the cast. For the same reason FAILED holds for each of them.
constexpr auto kReserved = static_cast<HRESULT>(0x8A7A0004);
constexpr auto kUnsupported = static_cast<HRESULT>(0x8A7A0006);
constexpr auto kNotStopped = static_cast<HRESULT>(0x80040224);

constexpr uint32_t kEverything = 0x10518400;  // four channels, HDMI, analog, 4K
constexpr uint32_t kPlain = 0x10293000;       // two SDI outputs and nothing else

// Properties 0 to 12.
Words SettingsOf(CDeviceWrap& controller) {
    // A value's index is its property's number, so the word at index 3 of an expected list is
    // property 3.
    Words values;
    for (uint32_t property = 0; property <= 12; ++property)
        values.push_back(Property(controller, QORRenProp{property}));
    return values;
}

// TRUE lets the stream free its memory on its last release, so the ComPtr is the only owner to
// care about. With no bytes the stream starts empty, ready for Save to write to.
ComPtr<IStream> StreamOf(std::span<const std::byte> bytes) {
    ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
    if (!bytes.empty()) stream->Write(bytes.data(), bytes.size(), nullptr);
    // A write leaves the position at the end, where a reader would find nothing.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    return stream;
}

// The elements go over as raw bytes, so images of words and of single bytes both work, whatever
// their length. The temporary stream lives until LoadSettings has returned.
template <typename T>
HRESULT Load(CDeviceWrap& controller, const std::vector<T>& image) {
    return controller.LoadSettings(StreamOf(std::as_bytes(std::span(image))).Get());
}

Words Save(CDeviceWrap& controller) {
    const ComPtr<IStream> stream = StreamOf({});
    EXPECT_EQ(controller.SaveSettings(stream.Get()), S_OK);
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    // Twice the ten words of an image, so that one that is too long shows up as extra words
    // instead of being cut to fit.
    Words image(20);
    ULONG size = 0;
    stream->Read(image.data(), 80, &size);
    // Rounds up, so a stray part of a word counts as well: 40 bytes give 10 words and 41 give 11.
    image.resize((size + 3) / 4);
    return image;
}

TEST(Properties, StartFromWhatTheBoardHas) {
    {
        sim::Card board(kEverything);
        // Set before the controller opens, because its settings are read straight after that.
        board.Poke(128, 9 << 21 | 2 << 13);
        EXPECT_EQ(SettingsOf(*OpenController(2)), (Words{0, 0, 0, 4, 2, 0, 0, 0, 0, 1, 0, 1, 0}));
    }
    const sim::Card board(0x10756600);
    EXPECT_EQ(SettingsOf(*OpenController(1)), (Words{0, 0, 0, 2, 15, 7, 0, 0, 0, 1, 0, 1, 0}));
}

// Each row is tried on the same controller and the settings are compared once at the end, so one
// value that slipped through would show. The rows that succeed name values already in force and
// must not write to the card either.
TEST(Properties, ARefusedValueChangesNothing) {
    sim::Card board(kPlain);
    const auto controller = RouteController(0, kMedia525i);
    const Words before = SettingsOf(*controller);
    const struct {
        uint32_t property;
        int32_t value;
        HRESULT result;
    } cases[] = {
        {2, 101, kUnsupported},
        {3, 4, kUnsupported},
        {3, 11, E_INVALIDARG},
        {3, 10, kReserved},
        {4, 1, kUnsupported},
        {4, -1, E_INVALIDARG},
        {6, 0, E_FAIL},
        {7, 1, kUnsupported},
        {9, 1, kUnsupported},
        {12, 1, E_FAIL},
        {13, 5, kUnsupported},
        {13, 19, E_INVALIDARG},
        {14, 1, E_INVALIDARG},
        {21, -1, E_INVALIDARG},
        {27, -1, E_INVALIDARG},
        // These are the values that there are already.
        {2, 0, S_OK},
        {3, 2, S_OK},
        {14, -1, S_OK},
        {21, 7, S_OK},
    };
    // Drops what routing wrote, so that the check of the writes covers these cases alone.
    board.ClearLog();
    for (const auto& c : cases) {
        EXPECT_EQ(controller->SetProperty(QORRenProp{c.property}, c.value, true), c.result) << "case " << &c - cases;
    }
    EXPECT_EQ(SettingsOf(*controller), before);
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});

    // Preparing the stream is enough to lock these properties; it need not have been started.
    ASSERT_TRUE(controller->InitCirculate());
    for (const uint32_t property : {0, 1, 8, 9, 13}) {
        EXPECT_EQ(controller->SetProperty(QORRenProp{property}, 0, true), kNotStopped) << property;
    }
}

// What feeds SDI 1 to 4, the analog output and HDMI: frame store 1 is source 8, frame store 2 15, frame store 4 37.
Words FedOutputs(const sim::Board& board) {
    // The shift binds before the mask, so HDMI's source is bits 16 to 23 of register 141. Zero
    // stands for an output that no frame store feeds.
    return {SourceOfSdi(board, 1), SourceOfSdi(board, 2),  SourceOfSdi(board, 3),
            SourceOfSdi(board, 4), board.Peek(138) & 0xFF, board.Peek(141) >> 16 & 0xFF};
}

// Each channel plays on the SDI output of its own number, where there is one.
TEST(Properties, EachChannelStartsOnItsOwnSdiOutput) {
    // The output's value is the channel's index plus 2: channel 3 starts on 5, which is SDI 4.
    // With a single SDI output, channel 1 falls back to 2, which is SDI 1.
    const struct {
        const char* name;
        uint32_t model;
        uint32_t channel;
        int32_t output;
        Words fed;  // empty for a channel without an audio system, which no filter plays
    } cases[] = {
        {"one SDI output", 0x10756600, 1, 2, {15, 0, 0, 0, 0, 0}},
        {"two SDI outputs, but the second channel still on SDI 1", 0x10352300, 1, 2, {}},
        {"one each", kEverything, 1, 3, {0, 15, 0, 0, 0, 0}},
        {"one each, the last", 0x10402100, 3, 5, {0, 0, 0, 37, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Card board(c.model);
        const auto controller = OpenController(c.channel);
        EXPECT_EQ(Property(*controller, QORRP_VideoOutput), c.output);
        if (c.fed.empty()) continue;
        ASSERT_EQ(controller->SetMediaFormat(kMedia625i, true), S_OK);
        EXPECT_EQ(FedOutputs(board), c.fed);
    }
}

// Every output that the route can drive: the first channel feeds every SDI output, a later one its own, and both the
// monitor outputs. A filter takes it only from a saved graph, since no other instance can be shown to leave it free.
TEST(Properties, OutputTenComesOnlyFromASavedGraph) {
    const struct {
        uint32_t channel;
        Words fed;
    } cases[] = {{0, {8, 8, 8, 8, 8, 8}}, {1, {0, 15, 0, 0, 15, 15}}};
    for (const auto& c : cases) {
        ROW_TRACE(c.channel);
        sim::Card board(kEverything);
        const auto controller = OpenController(c.channel);
        EXPECT_EQ(controller->SetProperty(QORRP_VideoOutput, 10, false), kReserved);
        // The fourth word is the output. The image may bring in the 10 that SetProperty has just
        // refused.
        ASSERT_EQ(Load(*controller, Words{kEverything, 3, 0, 10, 1, 0, 0, 0x00010000, 7, 1}), S_OK);
        EXPECT_EQ(Property(*controller, QORRP_VideoOutput), 10);
        // Accepted now only because 10 is already the value; after the move to another output
        // below, the same call is refused again.
        EXPECT_EQ(controller->SetProperty(QORRP_VideoOutput, 10, true), S_OK);

        ASSERT_EQ(controller->SetMediaFormat(kMedia625i, true), S_OK);
        EXPECT_EQ(FedOutputs(board), c.fed);
        ASSERT_EQ(controller->SetProperty(QORRP_VideoOutput, 2 + c.channel, true), S_OK);
        EXPECT_EQ(controller->SetProperty(QORRP_VideoOutput, 10, true), kReserved);
    }
}

TEST(Properties, AnActiveFlagThatCouldNotBeAppliedIsNotKept) {
    sim::Card board;
    const auto owner = RouteController(0, kMedia525i);
    const auto rival = OpenController(0);
    for (const QORRenProp flag : {QORRP_AudioActive, QORRP_CaptionsActive}) {
        ROW_TRACE(flag);
        EXPECT_EQ(rival->SetProperty(flag, 1, true), kReserved);
        // Asked twice on purpose: had the first refusal left the 1 in place, the second call would
        // find the value already there and could succeed.
        EXPECT_EQ(rival->SetProperty(flag, 1, true), kReserved);
        EXPECT_EQ(Property(*rival, flag), 0);
    }
}

TEST(Properties, FourKSettingsAreCheckedTogetherAndReroute) {
    sim::Card board(kEverything);
    const auto controller = RouteController(0, kMedia1080i5994);
    // With the 4K mode left at its starting value, this format alone makes the real mode 2. Mode 1
    // does not go with it and is refused, while mode 6 does.
    ASSERT_EQ(controller->SetProperty(QORRP_DefaultVideoFormat, 92, true), S_OK);
    EXPECT_EQ(Property(*controller, QORRP_Real4KMode), 2);
    EXPECT_EQ(controller->SetProperty(QORRP_4KMode, 1, true), kUnsupported);
    ASSERT_EQ(controller->SetProperty(QORRP_4KMode, 6, true), S_OK);
    EXPECT_EQ(Property(*controller, QORRP_Real4KMode), 6);
    // The route was made before these settings changed, so a new source here shows that setting
    // the property reroutes by itself, without another SetMediaFormat.
    EXPECT_EQ(SourceOfSdi(board, 1), 68u);
}

TEST(Properties, TheAnalogFormatReachesTheCardOnlyThroughItsRoute) {
    sim::Card board(kEverything);
    const auto controller = OpenController();
    ASSERT_EQ(controller->SetProperty(QORRP_AnalogVideoFormat, 5, true), S_OK);
    // No route leads to the analog output yet, so the value is only remembered.
    EXPECT_EQ(board.Peek(128), 0u);
    EXPECT_EQ(Property(*controller, QORRP_AnalogVideoFormat), 5);
    controller->SetMediaFormat(kMedia625i, false);
    // What is read back depends on the media format, not just on the value set: 5 reads as 8 with
    // 625i, and further down 14 reads as 1 with 525i.
    EXPECT_EQ(Property(*controller, QORRP_AnalogVideoFormat), 8);

    controller->SetMediaFormat(kMedia525i, false);
    ASSERT_EQ(controller->SetProperty(QORRP_VideoOutput, 0, true), S_OK);
    EXPECT_EQ(board.Peek(128), 2u << 21 | 2u << 13);
    ASSERT_EQ(controller->SetProperty(QORRP_AnalogVideoFormat, 14, false), S_OK);
    EXPECT_EQ(board.Peek(128), 8u << 21 | 2u << 13);
    EXPECT_EQ(Property(*controller, QORRP_AnalogVideoFormat), 1);

    board.FailWrite(128);
    EXPECT_EQ(controller->SetProperty(QORRP_AnalogVideoFormat, 3, false), E_FAIL);
    // Save gives the value as it was set, which the property does not. It is still 14, so the 3
    // whose register write failed was not kept.
    EXPECT_EQ(Save(*controller)[4], 14u);
}

TEST(Properties, BlackOnConnectionShowsBlackWhenItIsTurnedOn) {
    sim::Card board;
    const auto controller = OpenController();
    // Turned off first, so that setting the format leaves the frame memory at zero. Turning it on
    // must then write black, 0x80 for chroma and 0x10 for luma, at once and without a new format.
    controller->SetProperty(QORRP_BlackOnConnection, 0, true);
    controller->SetMediaFormat(kMedia525i, true);
    EXPECT_EQ(board.ReadMemory(0, 2), (Bytes{0, 0}));
    controller->SetProperty(QORRP_BlackOnConnection, 1, true);
    EXPECT_EQ(board.ReadMemory(0, 2), (Bytes{0x80, 0x10}));
}

TEST(Properties, ReportWhatTheCardSaysOrThatItSaysNothing) {
    sim::Card board;
    const auto controller = RouteController(1, {DS_FCC_YUY2, 1280, 720, 0, 200000});
    ASSERT_EQ(controller->SetProperty(QORRP_ReferenceSource, 7, false), S_OK);

    int32_t value = 0;
    BSTR serial = nullptr;
    ASSERT_EQ(controller->GetProperty(QORRP_SerialNumber, &value), S_OK);
    // The property passes a BSTR through the 32-bit value, so this relies on pointers of that
    // size. The caller owns the string and has to free it.
    std::memcpy(&serial, &value, sizeof serial);
    EXPECT_STREQ(serial, L"SIM0000A");
    SysFreeString(serial);
    EXPECT_EQ(Property(*controller, QORRP_ProgressivePicture), 1);
    EXPECT_EQ(controller->GetProperty(QORRenProp{27}, &value), E_INVALIDARG);
    EXPECT_EQ(controller->GetProperty(QORRP_VANC, nullptr), E_POINTER);

    // Property, value, and the value without an answer.
    const int32_t cases[][3] = {{13, 7, 19}, {14, 5, 32}, {15, 1, 20}, {16, 8, 0},
                                {17, 1, 16}, {19, 17, 0}, {20, 16, 0}};
    // The answers come first, since the card stays pulled from then on. A failed read still writes
    // to the value: it must hold the property's own invalid value, not what the last read left
    // there.
    for (const bool pulled : {false, true}) {
        ROW_TRACE(pulled);
        if (pulled) board.Pull();
        for (const auto& [property, answer, invalid] : cases) {
            ROW_TRACE(property, answer, invalid);
            EXPECT_EQ(controller->GetProperty(static_cast<QORRenProp>(property), &value), pulled ? E_FAIL : S_OK);
            EXPECT_EQ(value, pulled ? invalid : answer) << property;
        }
    }
    // The serial number differs from the properties above: without a card it gives S_FALSE, not
    // E_FAIL.
    EXPECT_EQ(controller->GetProperty(QORRP_SerialNumber, &value), S_FALSE);
    // Saving still works without the card, and the reference is then stored as 3, neither the 7
    // set above nor the invalid 19.
    EXPECT_EQ(Save(*controller)[1], 3u);
}

TEST(SavedSettings, LoadAndSaveTheSameImage) {
    sim::Card board(kEverything);
    const auto controller = OpenController();
    // Word 0 is the card's model, word 1 the reference, and words 2 to 5 are the properties of
    // those numbers. Words 6 and 7 pack properties 6 to 12, a byte each from the low end:
    // 0x00010100 gives 0, 1, 1, 0 for 6 to 9, and 0x00010001 gives 1, 0, 1 for 10 to 12. Words 8
    // and 9 are the caption types and whether CC1 is field 1.
    const Words image{kEverything, 2, 92, 10, 12, 4, 0x00010100, 0x00010001, 5, 0};
    ASSERT_EQ(Load(*controller, image), S_OK);

    EXPECT_EQ(SettingsOf(*controller), (Words{0, 0, 92, 10, 12, 4, 0, 1, 1, 0, 1, 0, 1}));
    EXPECT_EQ(controller->CaptionTypes(), 5u);
    EXPECT_FALSE(controller->IsCc1Field1());
    // The reference from word 1 has reached the card, in bits 10 and 11 of register 0.
    EXPECT_EQ(board.Peek(0) >> 10 & 3, 2u);
    EXPECT_EQ(ReservedBits(), 0u);
    EXPECT_EQ(Save(*controller), image);
}

TEST(SavedSettings, AreMadeToFitTheBoard) {
    // Values that the board cannot take are replaced and the load still succeeds. In the first row
    // format 101 becomes 0, output 1 becomes 3, the channel's own, and caption types 0xFF keep
    // their low three bits, 7. Any nonzero flag byte becomes 1, or 0 where the board lacks the
    // feature, so 0xFFFFFFFF ends as 0x00010000.
    const struct {
        Words loaded;
        Words kept;
    } cases[] = {
        {{kPlain, 3, 101, 1, 3, 2, 0xFFFFFFFF, 0x00FFFFFF, 0xFF, 7},
         {kPlain, 3, 0, 3, 15, 0, 0x00010000, 0x00010101, 7, 1}},
        {{kEverything, 3, 19, 11, 15, 7, 0x02000200, 0, 0, 0}, {kEverything, 3, 0, 3, 1, 0, 0x01000100, 0, 0, 0}},
        // A down-converter but no multiplexer.
        {{0x10798401, 3, 0, 1, 0, 0, 0x00000100, 0, 0, 0}, {0x10798401, 3, 0, 1, 15, 0, 0x00000100, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.loaded, c.kept);
        const sim::Card board(c.loaded[0]);
        const auto controller = OpenController(1);
        ASSERT_EQ(Load(*controller, c.loaded), S_OK);
        EXPECT_EQ(Save(*controller), c.kept);
    }
}

TEST(SavedSettings, AnIpCardKeepsItsReference) {
    sim::Card board(0x10646706);
    board.Poke(0x4001A, 0x80000000);
    const auto controller = OpenController();
    // The image asks for reference 1. The load succeeds all the same, but the property reads 3
    // afterwards.
    ASSERT_EQ(Load(*controller, Words{0x10646706, 1, 0, 2, 15, 0, 0, 0, 7, 1}), S_OK);
    EXPECT_EQ(Property(*controller, QORRP_ReferenceSource), 3);
}

TEST(SavedSettings, ARefusedImageChangesNothing) {
    sim::Card board(kEverything);
    const auto controller = OpenController();
    const Words before = Save(*controller);
    // An image from another model, then one that is a word short, then no stream at all.
    EXPECT_EQ(Load(*controller, Words{kPlain, 3, 2, 3, 1, 0, 0, 1, 0, 0}), E_FAIL);
    EXPECT_EQ(Load(*controller, Words{kEverything, 3, 2, 3, 1, 0, 0, 1, 0}), E_FAIL);
    EXPECT_EQ(controller->LoadSettings(nullptr), E_POINTER);
    EXPECT_EQ(Save(*controller), before);
}

// The stream has been read whole by then: only its caption choice is taken.
TEST(SavedSettings, ARefusedReferenceKeepsTheCaptionChoice) {
    const struct {
        const char* name;
        uint32_t reference;
        HRESULT result;
    } cases[] = {{"not on this card", 5, kUnsupported}, {"no reference at all", 25, E_INVALIDARG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Card board(kEverything);
        const auto controller = OpenController();
        Words expected = Save(*controller);
        EXPECT_EQ(Load(*controller, Words{kEverything, c.reference, 2, 3, 1, 0, 0, 1, 0xF9, 0}), c.result);
        // Of the caption types 0xF9 only the low three bits count, which leaves 1. The other words
        // stay as they were before the load, although the image held different ones.
        expected[8] = 1;
        expected[9] = 0;
        EXPECT_EQ(Save(*controller), expected);
    }
}

TEST(SavedSettings, WhateverLoadsCanBePlanned) {
    sim::Card board(kEverything);
    const auto controller = OpenController();
    const Words good{kEverything, 2, 92, 10, 12, 4, 0x00010100, 0x00010001, 5, 0};
    Mutator mutator(110);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        // The 40 bytes are the ten words of the good image. The controller is used again in each
        // round, so an accepted image also has to load over whatever the earlier ones left.
        if (FAILED(Load(*controller, mutator.Mutate({reinterpret_cast<const uint8_t*>(good.data()), 40})))) continue;
        ++loaded;
        const HRESULT result = controller->CheckMediaFormat(kMedia1080i5994, true);
        const bool analog4K = Property(*controller, QORRP_VideoOutput) == 0;
        // A plan may be refused as unsupported, but an invalid argument is accepted only when the
        // output is 0.
        EXPECT_TRUE(result == S_OK || result == kUnsupported || (result == E_INVALIDARG && analog4K)) << result;
    }
    // Keeps the test from passing on nothing, as it would if nearly every changed image were
    // refused.
    EXPECT_GT(loaded, 50);
}

TEST(SavedSettings, KeyModeSplitsAlphaMediaIntoFillAndKey) {
    sim::Card board(kPlain);
    const auto controller = OpenController();
    // The third byte of word 7 is property 12, the key mode. ARefusedValueChangesNothing shows
    // SetProperty refusing it on this same model, so here it comes from an image.
    ASSERT_EQ(Load(*controller, Words{kPlain, 3, 0, 2, 15, 0, 0, 0x00010000, 7, 1}), S_OK);
    ASSERT_EQ(controller->SetMediaFormat({DS_FCC_ARGB, 720, 576, 0x5, 400000}, true), S_OK);
    EXPECT_EQ(SourceOfSdi(board, 1), 5u);
    EXPECT_EQ(SourceOfSdi(board, 2), 14u);

    // Not while the card is shared.
    controller->ReleaseRoute();
    // The route is given up first, so that the neighbour's channel can take SDI 2. The fill then
    // still goes to SDI 1, but SDI 2 stays with frame store 2, source 15, instead of carrying the
    // key, source 14.
    const auto neighbour = RouteController(1, kMedia625i);
    ASSERT_EQ(controller->SetMediaFormat({DS_FCC_ARGB, 720, 576, 0x5, 400000}, true), S_OK);
    EXPECT_EQ(SourceOfSdi(board, 1), 5u);
    EXPECT_EQ(SourceOfSdi(board, 2), 15u);
}

}  // namespace
