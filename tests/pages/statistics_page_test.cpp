/*
 * Opens the page and compares its list, cell by cell, with what a filter on a test graph or a
 * scripted spy reports. A test connects pins or fills spy->replies, opens the page, and calls Tick
 * to make it read again, so a changed reply shows after the next Tick. The fixture's helpers turn
 * the list's rows into text and find the shaded ones. Row numbers follow from the layout: 5 clock
 * rows, 7 video rows, then 13 for a connected audio pin or 1 for an unconnected one.
 */
#include <windows.h>
#include <commctrl.h>

#include <array>

#include "tests/pages/page_fixture.h"
#include "tests/support/row_trace.h"

namespace {

class StatisticsPage : public PageFixture {
protected:
    StatisticsPage() : PageFixture(CLSID_QZQualityPP) {}

    HWND List() const { return Item(300); }
    int RowCount() const { return ListView_GetItemCount(List()); }

    std::string Cell(int row, int column) const {
        // Starts zeroed, so a cell for which the list writes nothing reads as an empty string.
        std::array<char, 256> text{};
        ListView_GetItemText(List(), row, column, text.data(), text.size());
        return text.data();
    }

    // Each as "name|value 1|value 2".
    Texts Rows(int first, int last) const {
        Texts rows;
        for (int row = first; row <= last; ++row)
            rows.push_back(Concat(Cell(row, 0), '|', Cell(row, 1), '|', Cell(row, 2)));
        return rows;
    }

    // Sends the page the notification that the list would send while painting. The struct is the
    // caller's because the page answers through it too, with the colours.
    LRESULT Draw(NMLVCUSTOMDRAW& draw, DWORD stage) const {
        draw.nmcd.hdr = {List(), 300, static_cast<UINT>(NM_CUSTOMDRAW)};
        draw.nmcd.dwDrawStage = stage;
        return SendMessageA(window, WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&draw));
    }

    // Asks about every row as the list does when it paints.
    Numbers ShadedRows() const {
        Numbers shaded;
        for (int row = 0; row < RowCount(); ++row) {
            ROW_TRACE(row);
            LVITEMA item{};
            // The row's own data is fetched from the list, since a real custom draw carries it in
            // lItemlParam and the page may go by it.
            item.mask = LVIF_PARAM;
            item.iItem = row;
            SendMessageA(List(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            NMLVCUSTOMDRAW draw{};
            draw.nmcd.lItemlParam = item.lParam;
            // Without this answer to the first stage the list would not ask about single rows, and
            // no shading would appear.
            EXPECT_EQ(Draw(draw, CDDS_PREPAINT), CDRF_NOTIFYITEMDRAW);
            EXPECT_EQ(Draw(draw, CDDS_ITEMPOSTPAINT), CDRF_DODEFAULT);
            if (Draw(draw, CDDS_ITEMPREPAINT) == CDRF_DODEFAULT) continue;
            EXPECT_EQ(draw.clrText, 0x202020u);
            EXPECT_EQ(draw.clrTextBk, 0xE0E0E0u);
            shaded.push_back(row);
        }
        return shaded;
    }
};

TEST_F(StatisticsPage, HasThreeColumnsThatShowEveryNameWholeAndLeaveRoomForAScrollBar) {
    ConnectAudio();
    Open();
    RECT client{};
    GetClientRect(List(), &client);
    const int width = client.right - GetSystemMetrics(SM_CXVSCROLL);
    Texts headers;
    Numbers widths;
    std::array<char, 64> text{};
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text.data();
    column.cchTextMax = text.size();
    // The next column's index is the number of headers so far; the message fails past the last
    // column, which ends the loop.
    while (SendMessageA(List(), LVM_GETCOLUMNA, headers.size(), reinterpret_cast<LPARAM>(&column))) {
        headers.emplace_back(text.data());
        widths.push_back(column.cx);
    }
    ASSERT_EQ(headers, (Texts{"Name of data", "Value 1", "Value 2"}));
    EXPECT_EQ(widths[0] + widths[1] + widths[2], width);
    EXPECT_NEAR(widths[1], widths[2], 1);
    EXPECT_GE(widths[0], width / 2);
    EXPECT_GT(widths[1], ListView_GetStringWidth(List(), "Not connected"));
    // Fits the column to its longest text, so that its new width is the least that shows the names
    // whole. The widths noted above are from before this.
    ListView_SetColumnWidth(List(), 0, LVSCW_AUTOSIZE);
    EXPECT_GE(widths[0], ListView_GetColumnWidth(List(), 0));
    EXPECT_EQ(SendMessageA(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0x21);
}

TEST_F(StatisticsPage, RebuildsItsRowsOnlyWhenTheAudioPinsChange) {
    ConnectAudio();
    ConnectAudioPin(2, 6);
    // Leaves a gap: pin 0 free, pin 1 connected, and a free one after it. Rows 0 to 11 are clock
    // and video, 12 is the free pin, 13 to 25 the connected one and 26 the last, which makes 27.
    audio.pin.DisconnectBoth();
    Open();
    EXPECT_EQ(RowCount(), 27);
    EXPECT_EQ(ShadedRows(), (Numbers{0, 5, 12, 13, 26}));
    EXPECT_EQ(Rows(12, 14),
              (Texts{"Audio stream 0|Not connected|", "Audio stream 1||", "Properties [freq][N chan]|48000 Hz|6"}));
    EXPECT_EQ(Rows(26, 26), Texts{"Audio stream 2|Not connected|"});

    // The selection serves as a mark: rows that were deleted and added again would have lost it.
    ListView_SetItemState(List(), 14, LVIS_SELECTED, LVIS_SELECTED);
    Tick();
    EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_SELECTED), 14);

    // Pin 0 now takes 13 rows instead of 1, so 27 becomes 39 and the later headings move down by
    // 12, from 13 and 26 to 25 and 38.
    ConnectAudio();
    Tick();
    EXPECT_EQ(RowCount(), 39);
    EXPECT_EQ(ShadedRows(), (Numbers{0, 5, 12, 25, 38}));
    EXPECT_EQ((Texts{Cell(13, 2), Cell(26, 2)}), (Texts{"2", "6"}));
}

TEST_F(StatisticsPage, FollowsAPlayingFilter) {
    ConnectVideo();
    ConnectAudio();
    Open();
    EXPECT_EQ(Cell(6, 1), "0");
    Cue();
    // Five samples of 40 ms give the 0.200 sec expected below.
    audio.Deliver(5);
    Run();
    Play(4);
    Tick();
    int frames = 0;
    ASSERT_EQ(As<IQualProp>()->get_FramesDrawn(&frames), S_OK);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(Cell(6, 1), Dec(frames));
    EXPECT_EQ(Rows(14, 14), Texts{"Input data [dur][num DS smp]|0.200 sec|5"});
}

TEST_F(StatisticsPage, ShowsEachFigureInItsOwnCell) {
    ConnectAudio();
    // Clock reading 1 is a slope and an offset in milliseconds. The deviation per hour is slope
    // times 3600000 plus offset, cut toward zero: 3.6 + 2 = 5.6 shows as 5 ms. The current
    // difference is rounded instead, so -2.5 shows as -3 ms.
    spy->replies = {
        {"GetClockStat(0)", {S_OK, {-2.5}}},  {"GetClockStat(1)", {S_OK, {0.000001, 2}}},
        {"get_FramesDrawn", {S_OK, {1500}}},  {"get_FramesDroppedInRenderer", {S_OK, {3}}},
        {"get_AvgFrameRate", {S_OK, {2505}}}, {"get_Jitter", {S_OK, {4}}},
        {"get_AvgSyncOffset", {S_OK, {-5}}},  {"get_DevSyncOffset", {S_OK, {6}}},
    };
    // The last digits tell which kind a cell came from: 1004 and 504 belong to kind 4. The rows
    // don't follow the order of the kinds, and the Desynch row joins 1006 of kind 6 with 1007 and
    // 507 of kind 7. Fullness is a quotient: 503 / 1003 gives 50 %.
    for (int kind = 0; kind <= 13; ++kind) {
        spy->replies[Concat("GetAudioStat(", kind, ", 0)")].values = {1000.0 + kind, 500.0 + kind};
    }
    Open();
    EXPECT_EQ(Rows(0, 24), (Texts{
                               "Reference Clock||",
                               "Type of Reference Clock|Own|",
                               "Current difference|-3 ms|",
                               "LSQ line coeffs|1e-06|2.00 ms",
                               "Deviation per hour|5 ms|",
                               "Video stream||",
                               "Frames played|1500|",
                               "Frames dropped in Renderer|3|",
                               "Average frame rate achieved|25.05|",
                               "Jitter (std dev frame time)|4 ms|",
                               "Average sync offset|-5 ms|",
                               "Std dev sync offset|6 ms|",
                               "Audio stream 0||",
                               "Properties [freq][N chan]|1000 Hz|500",
                               "Input data [dur][num DS smp]|1.001 sec|501",
                               "DS sample dur [alloc][last]|1002 ms|502 ms",
                               "Buffer fullness [%][dur]|50 %|503 ms",
                               "Clock deviation [src/dev-1][src-dev]|0.001|513 ms",
                               "Gap before first in [dur][num out]|1011 ms|511",
                               "Breaks [dur][num]|1012 ms|512",
                               "Desynch [curr][range]|1006 ms|1007 -:- 507 ms",
                               "In removs [dur][num]|1004 ms|504",
                               "In adds [dur][num]|1005 ms|505",
                               "Out removs [dur][num]|1008 ms|508",
                               "Out adds [dur][num]|1009 ms|509",
                           }));

    // A size of 0 must give 0 % and not a division by zero; 2 / 3 is rounded up to 67 %.
    for (const auto& [size, text] : std::map<double, std::string>{{0, "0 %"}, {3, "67 %"}}) {
        ROW_TRACE(size, text);
        spy->replies["GetAudioStat(3, 0)"].values = {size, 2};
        Tick();
        EXPECT_EQ(Cell(16, 1), text);
    }
}

// The slope changes from short notation to five decimals between 0.0001 and 0.0002 in size, the
// offset from two decimals to an exponent between 999.994 and 1000. A drift too large for an int
// stops at 2147483647: 1000.5 * 3600000 is about 3.6e9.
TEST_F(StatisticsPage, ChoosesTheNotationOfTheClockLineByItsSize) {
    const struct {
        SpyFilter::Reply reply;
        Texts differenceSlopeOffsetAndDrift;
    } cases[] = {
        {{S_OK, {0.00005, 999.994}}, {"0 ms", "5e-05", "999.99 ms", "1179 ms"}},
        {{S_OK, {-0.0001, -1000}}, {"0 ms", "-0.0001", "-1e+03 ms", "-1360 ms"}},
        {{S_OK, {0.0002, 1500.5}}, {"0 ms", "0.00020", "1.5e+03 ms", "2220 ms"}},
        {{S_OK, {1000.5, 0}}, {"1001 ms", "1000.50000", "0.00 ms", "2147483647 ms"}},
        {{S_FALSE, {7, 7}}, {"0", "0.0", "0.0", "0"}},
    };
    Open();
    for (const auto& c : cases) {
        ROW_TRACE_AT(cases, c);
        // The bare name answers both clock readings, so the first value serves as the difference
        // and as the slope. The S_FALSE case follows filled ones and so shows that old text gives
        // way to zeros.
        spy->replies["GetClockStat"] = c.reply;
        Tick();
        EXPECT_EQ((Texts{Cell(2, 1), Cell(3, 1), Cell(3, 2), Cell(4, 1)}), c.differenceSlopeOffsetAndDrift);
    }
}

TEST_F(StatisticsPage, TellsWhoseClockTheGraphUses) {
    Open();
    // The missing list is replaced on each call, so what one case hides is back for the next.
    const auto typeWith = [&](IReferenceClock* clock, std::vector<IID> missing = {}) {
        EXPECT_EQ(filter->SetSyncSource(clock), S_OK);
        spy->missingInterfaces = std::move(missing);
        Tick();
        return Cell(1, 1);
    };
    const ComPtr systemClock = CreateInstance<IReferenceClock>(CLSID_SystemClock);
    EXPECT_EQ(typeWith(systemClock.Get()), "External");
    EXPECT_EQ(typeWith(systemClock.Get(), {IID_IReferenceClock}), "Unknown");
    EXPECT_EQ(typeWith(nullptr, {IID_IReferenceClock}), "Not set");
    EXPECT_EQ(typeWith(nullptr, {IID_IBaseFilter}), "Unknown");
}

TEST_F(StatisticsPage, AFailedAudioFigureLeavesAllLaterOnesAsTheyWere) {
    ConnectAudio();
    ConnectAudioPin(2, 6);
    // The reply for pin 2 ends the enumeration, leaving two pins; its key wins over the general
    // one.
    spy->replies = {{"GetAudioStat", {S_OK, {1, 1}}}, {"GetAudioStat(0, 2)", {VFW_S_NO_MORE_ITEMS}}};
    Open();
    spy->replies["GetAudioStat"].values = {2, 2};
    // S_FALSE is a success code, yet the page takes it as a failure. Kind 6 was read before it and
    // shows 2 ms, while the rest of the Desynch row, the row after it and the second pin keep
    // their 1.
    spy->replies["GetAudioStat(7, 0)"] = {S_FALSE};
    Tick();
    EXPECT_EQ(Rows(19, 21), (Texts{"Breaks [dur][num]|2 ms|2", "Desynch [curr][range]|2 ms|1 -:- 1 ms",
                                   "In removs [dur][num]|1 ms|1"}));
    EXPECT_EQ(Cell(26, 1), "1 Hz");
}

TEST_F(StatisticsPage, StopsAtTheLastPossiblePinOfAFilterThatKeepsFailing) {
    spy->replies["GetAudioStat"] = {E_FAIL};
    Open();
    // A failing pin takes one row, so the list ends at 12 fixed rows and 64 pins, with 75 as its
    // last row.
    EXPECT_EQ(RowCount(), 12 + 64);

    spy->missingInterfaces = {IID_IQORRenderStat, __uuidof(IQualProp)};
    Open();
    EXPECT_EQ(RowCount(), 12 + 64);
    EXPECT_EQ((Texts{Cell(2, 1), Cell(8, 1), Cell(75, 1)}), (Texts{"0", "0.00", "Not connected"}));
}

// A file source delivers a picture as soon as one of its buffers comes back. The worker gives a picture back once it
// has handed it to the card at its frame time, so that the source's buffers, the allocator's reported count and the
// two that it keeps besides, then hold the pictures of the coming frames: the newest arrives that many frames, less
// the one just sent, before its time stamp. Each picture's offset is cut to whole milliseconds toward zero, and the
// average rounded up by half a millisecond.
struct WellPlayedCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    TestMediaType type;
    REFERENCE_TIME frameDuration;
    long buffers;  // that the source asks of the allocator; 0 takes the pin's wish of one
    const char* rate;
    const char* syncOffset;
};

void PrintTo(const WellPlayedCase& c, std::ostream* out) { *out << c.name; }

class StatisticsPageOfAGraphInStep : public StatisticsPage, public testing::WithParamInterface<WellPlayedCase> {};

TEST_P(StatisticsPageOfAGraphInStep, ShowsTheQueuesLeadAndNoFault) {
    const WellPlayedCase& c = GetParam();
    video.frameDuration = c.frameDuration;
    // Has to be set before connecting, because the pins agree on the buffers then.
    video.pin.bufferCount = c.buffers;
    ASSERT_EQ(Connect(video.pin, L"Vid", c.type), S_OK);
    ConnectAudio();
    Open();
    Cue();
    audio.TopUp();
    // Counts the pictures that fill the queue before the run. The queue stays as full during play,
    // so the number played equals the number delivered since then.
    const int cued = video.next;
    Run();
    for (int frame = 0; frame < 50; ++frame) {
        video.TopUp();
        audio.TopUp();
        ASSERT_TRUE(board.StepInLockstep());
    }
    Tick();
    EXPECT_EQ(Rows(1, 11), (Texts{
                               "Type of Reference Clock|Own|",
                               "Current difference|0 ms|",
                               "LSQ line coeffs|0|0.00 ms",
                               "Deviation per hour|0 ms|",
                               "Video stream||",
                               Concat("Frames played|", video.next - cued, '|'),
                               "Frames dropped in Renderer|0|",
                               Concat("Average frame rate achieved|", c.rate, '|'),
                               "Jitter (std dev frame time)|0 ms|",
                               Concat("Average sync offset|", c.syncOffset, '|'),
                               "Std dev sync offset|0 ms|",
                           }));
    EXPECT_EQ(Rows(13, 13), Texts{"Properties [freq][N chan]|48000 Hz|2"});
    EXPECT_EQ(Rows(17, 24), (Texts{
                                "Clock deviation [src/dev-1][src-dev]|0|0 ms",
                                "Gap before first in [dur][num out]|0 ms|0",
                                "Breaks [dur][num]|0 ms|0",
                                "Desynch [curr][range]|0 ms|0 -:- 0 ms",
                                "In removs [dur][num]|0 ms|0",
                                "In adds [dur][num]|0 ms|0",
                                "Out removs [dur][num]|0 ms|0",
                                "Out adds [dur][num]|0 ms|0",
                            }));
}

const WellPlayedCase kWellPlayed[] = {
    {"Interlaced1080At25", VideoType(1920, 1080, 400000, kInterlacedUpperFirst), 400000, 0, "25.00", "-79 ms"},
    {"Interlaced1080At25WithFourBuffers", VideoType(1920, 1080, 400000, kInterlacedUpperFirst), 400000, 4, "25.00",
     "-199 ms"},
    {"Progressive720At50", Video720p50(), 200000, 0, "50.00", "-39 ms"},
    {"Interlaced1080At2997", Video1080i5994(), 333667, 0, "29.97", "-65 ms"},
};
INSTANTIATE_TEST_SUITE_P(, StatisticsPageOfAGraphInStep, testing::ValuesIn(kWellPlayed),
                         [](const testing::TestParamInfo<WellPlayedCase>& info) { return info.param.name; });

}  // namespace
