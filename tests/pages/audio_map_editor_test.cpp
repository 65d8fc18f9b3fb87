// The settings page's audio map.
#include "tests/pages/page_fixture.h"
#include "tests/support/row_trace.h"

namespace {

// The sixteen edits have the control numbers 250 to 265, one for each board channel, and show
// "pin:channel" or nothing. The spy records the calls that reach the filter.
class AudioMap : public PageFixture {
protected:
    Texts Edits() const {
        Texts texts;
        for (int edit = 250; edit <= 265; ++edit) texts.push_back(Text(edit));
        return texts;
    }

    // Has to run before Open for the page to show the mapping.
    void MapStereo() {
        for (const int channel : {0, 1}) ASSERT_EQ(As<IQORRenderAudio>()->SetChannelMap(channel, 0, channel), S_OK);
    }

    static Texts Sixteen(Texts first) {
        // Unmapped channels show empty edits, so short lists are padded with empty texts.
        first.resize(16);
        return first;
    }
};

TEST_F(AudioMap, AnEditWaitsForApply) {
    MapStereo();
    Open();
    EXPECT_EQ(Edits(), Sixteen({"0:0", "0:1"}));
    EXPECT_EQ(page->Apply(), S_OK);

    Type(252, "a3");
    // A second change to a page that is already dirty must not send a second notice.
    Type(252, "a3 x1");
    EXPECT_EQ(site->notices, Numbers{PROPPAGESTATUS_DIRTY});
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    Activate();
    EXPECT_EQ(Text(252), "3:1") << "a visit to another page keeps the edit";
    EXPECT_EQ(spy->TakeChanges(), Texts{});

    EXPECT_EQ(page->Apply(), S_OK);
    Texts calls{"SetChannelMap(0, 0, 0)", "SetChannelMap(1, 0, 1)", "SetChannelMap(2, 3, 1)"};
    while (calls.size() < 16) calls.push_back(Concat("SetChannelMap(", calls.size(), ", -1, 0)"));
    // Apply sends all sixteen channels, not just the changed one; an empty edit goes out as pin
    // -1.
    EXPECT_EQ(spy->TakeChanges(), calls);
    EXPECT_EQ(Edits(), Sixteen({"0:0", "0:1", "3:1"}));
    EXPECT_EQ(site->notices, (Numbers{PROPPAGESTATUS_DIRTY, 0}));

    // Leaving an edit rewrites its text, which must not count as a change by the user.
    SetFocus(Item(252));
    SetFocus(Item(253));
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(spy->TakeChanges(), Texts{});
}

TEST_F(AudioMap, LeavingAnEditShowsHowItWasRead) {
    Open();
    // The first two runs of digits count and the rest is separator, so a minus sign is dropped.
    // Large numbers stop at 2147483647. Just 31 characters are read: 29 blanks leave room for "12"
    // of "123".
    for (const auto& [typed, read] : std::map<std::string, std::string>{
             {"5", "5:0"},
             {" 007 / 12 / 9", "7:12"},
             {"-3:-1", "3:1"},
             {"\xE9 3\xE9 1", "3:1"},
             {"4294967297:99999999999999999999", "2147483647:2147483647"},
             {std::string(29, ' ') + "123", "12:0"},
             {"", ""},
             {"none", ""},
             {"\xE9", ""},
         }) {
        SetFocus(Item(265));
        Type(265, typed.c_str());
        SetFocus(Item(250));
        EXPECT_EQ(Text(265), read) << typed;
    }
}

TEST_F(AudioMap, AnEntryThatTheFilterRefusesStaysAsItWas) {
    MapStereo();
    Open();
    // This is 2^32 + 1. Wrapping to 32 bits would turn it into pin 1, which the filter might
    // accept.
    Type(250, "4294967297");
    Type(251, "");
    Type(252, "1:32");
    Type(253, "63:31");
    // Refused entries do not fail Apply; the edits simply return to what the filter holds.
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(Edits(), Sixteen({"0:0", "", "", "63:31"}));
    EXPECT_EQ(board.MessageBoxes(), Texts{});
}

TEST_F(AudioMap, SequentialMapShowsOnlyAfterApply) {
    ConnectAudioPin(1, 2);
    ConnectAudioPin(2, 8);
    // A mapping beyond the ten connected channels, which the sequential map must clear.
    ASSERT_EQ(As<IQORRenderAudio>()->SetChannelMap(15, 1, 1), S_OK);
    Open();
    const Texts before = Edits();
    Click(241);
    EXPECT_EQ(Edits(), before);
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    page->Apply();
    EXPECT_EQ(Edits(), Sixteen({"0:0", "0:1", "1:0", "1:1", "1:2", "1:3", "1:4", "1:5", "1:6", "1:7"}));

    // Pin 0 reports a failure and is skipped despite its count of 2. Pin 1 fills the first eight
    // edits, and pin 63 offers 32 channels of which eight still fit.
    spy->replies = {{"NumChannels(0)", {E_FAIL, {2}}}, {"NumChannels(63)", {S_OK, {32}}}};
    Click(241);
    page->Apply();
    EXPECT_EQ((Texts{Text(250), Text(258), Text(265)}), (Texts{"1:0", "63:0", "63:7"}));
}

TEST_F(AudioMap, ShowsAnEditForEachChannelOfTheBoard) {
    // A failed query falls back to 6 channels and ignores the value beside it, while a successful
    // 0 is taken as it is. With 40 channels the caption tells the full number, but there are just
    // 16 edits.
    const struct {
        SpyFilter::Reply reply;
        const char* caption;
        size_t edits;
    } cases[] = {
        {{S_OK, {8}}, "Audio mapping (8 channels)", 8},
        {{E_FAIL, {8}}, "Audio mapping (6 channels)", 6},
        {{S_OK, {0}}, "Audio mapping (0 channels)", 0},
        {{S_OK, {40}}, "Audio mapping (40 channels)", 16},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.caption);
        spy->replies["NumBoardAudioChannels"] = c.reply;
        Open();
        EXPECT_EQ(Text(240), c.caption);
        EXPECT_EQ(Shown(250, 265).size(), c.edits);
        EXPECT_EQ(Shown(270, 285).size(), c.edits);
    }
}

TEST_F(AudioMap, CountsTheChannelsAgainWhenAReservedOutputChanges) {
    ASSERT_EQ(As<IQORRenderFilter>()->ReserveBoard(0), S_OK);
    Open();
    // Each call raises the reported count by one, so the shown edits can match it just when the
    // page has asked again since the action.
    auto countFollows = [&, channels = 0](const std::function<void()>& action) mutable {
        spy->replies["NumBoardAudioChannels"].values = {static_cast<double>(++channels)};
        action();
        Tick();
        return std::ssize(Shown(250, 265)) == channels;
    };
    // Connecting video and a plain tick leave the old count standing; the click on 220 and the
    // disconnection make the page count anew.
    EXPECT_FALSE(countFollows([&] { ConnectVideo(); }));
    EXPECT_TRUE(countFollows([&] { Click(220); }));
    EXPECT_FALSE(countFollows([] {}));
    EXPECT_TRUE(countFollows([&] { video.pin.DisconnectBoth(); }));
}

}  // namespace
