// The settings page's Input and Output fields.
#include "pages/status_texts.h"

#include <dvdmedia.h>

#include "tests/pages/page_fixture.h"
#include "tests/support/row_trace.h"

namespace {

class StatusFields : public PageFixture {
protected:
    void Reconnect(const TestMediaType& type) {
        video.pin.DisconnectBoth();
        ConnectVideo(type);
        Tick();
    }

    // Gives the field's text after each tick, so that blinking shows as a text followed by an
    // empty one.
    Texts OutputOverTicks(int ticks) const {
        Texts texts;
        for (int tick = 0; tick < ticks; ++tick) {
            Tick();
            texts.push_back(Text(205));
        }
        return texts;
    }

    // Asks the page for the field's colours, as the field does when it paints.
    bool IsRed(int field) const {
        // A memory device context takes the place of the painting field's: the page sets its
        // colours on it, and they are read back below. The page must also return a real brush to
        // count as having answered.
        const HDC context = CreateCompatibleDC(nullptr);
        const LRESULT brush = SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                           reinterpret_cast<LPARAM>(Item(field)));
        const bool red = GetTextColor(context) == 0x0000FF && GetBkMode(context) == TRANSPARENT &&
                         GetObjectType(reinterpret_cast<HGDIOBJ>(brush)) == OBJ_BRUSH;
        DeleteDC(context);
        return red;
    }
};

TEST_F(StatusFields, InputDescribesTheVideoConnection) {
    ConnectAudio();
    Open();
    EXPECT_EQ(Text(204), "Not connected");

    TestMediaType tenBit = Video1080i5994();
    // A reference into the format block, so the changes below reach the type itself. The pixel
    // format's code stands both in the subtype and in this header, and the two must agree.
    BITMAPINFOHEADER& bitmap = reinterpret_cast<VIDEOINFOHEADER2*>(tenBit.format.data())->bmiHeader;
    tenBit.record.subtype.Data1 = bitmap.biCompression = DS_FCC_V210;
    // v210 packs 6 pixels into 16 bytes: 1920 / 6 * 16 = 5120 bytes a line.
    tenBit.record.lSampleSize = bitmap.biSizeImage = 5120 * 1080;
    bitmap.biBitCount = 20;

    // The rate is 10000000 units of 100 ns divided by the duration: 417083 gives 23.976, shown as
    // 23.98. A negative height shows without its sign, and a duration of 0 has its own text in
    // place of a division.
    const std::vector<std::pair<TestMediaType, std::string>> cases{
        {tenBit, "v210 1920x1080iT 29.97"},
        {VideoType(720, 486, 333667, kInterlacedLowerFirst), "UYVY 720x486iB 29.97"},
        {VideoType(720, -576, 400000, 0x4), "UYVY 720x576p 25.00"},
        {VideoType(720, 576, 417083), "UYVY 720x576p 23.98"},
        {VideoType(720, 576, 333333), "UYVY 720x576p 30.00"},
        {VideoType(720, 576, 333334), "UYVY 720x576p 30.00"},
        {VideoType(720, 576, 333340), "UYVY 720x576p 30.00"},
        {VideoType(720, 576, 1), "UYVY 720x576p 10000000.00"},
        {VideoType(720, 576, 0), "UYVY 720x576p (AvgTimePerFrame=0, FPS unknown)"},
        {InVideoInfoHeader(Video1080i5994()), "UYVY 1920x1080p 29.97"},  // says nothing of its scan
    };
    for (const auto& row : cases) {
        ROW_TRACE_AT(cases, row);
        const auto& [type, text] = row;
        Reconnect(type);
        EXPECT_EQ(Text(204), text);
    }
    video.pin.DisconnectBoth();
    Tick();
    EXPECT_EQ(Text(204), "Not connected");
}

// Calls InputText directly, with no page or connection. An unknown code gives FCC? and a code of 0
// gives UNK; a duration below zero is treated like 0.
TEST(InputText, CopesWithFormatsThatOurPinRefuses) {
    EXPECT_EQ(InputText({.fourcc = 0xE436EB7E, .width = 8, .height = 4, .frameDuration = 41667}), "RGB32 8x4p 240.00");
    EXPECT_EQ(InputText({.fourcc = 0x3231564E, .frameDuration = INT64_MAX}), "FCC? 0x0p 0.00");
    EXPECT_EQ(InputText({.frameDuration = -1}), "UNK 0x0p (AvgTimePerFrame=0, FPS unknown)");
    // 600.02 and 599.99 are each within one unit of 600.
    for (const int64_t duration : {16666, 16667}) EXPECT_EQ(InputText({.frameDuration = duration}), "UNK 0x0p 600.00");
}

TEST_F(StatusFields, VancIsOfferedForATallYCbCrRaster) {
    // Switched on before the page opens, so that an unchecked box below shows the raster's refusal
    // and not the setting.
    ASSERT_EQ(As<IQORRenderFilter>()->SetVANC(TRUE), S_OK);
    Open();
    const struct {
        int width;
        int height;
        bool possible;
    } cases[] = {{1920, 1112, true}, {1920, 1080, false}, {1920, -1120, true}, {1920, 1121, false}, {1296, 740, false}};
    for (const auto& c : cases) {
        Reconnect(VideoType(c.width, c.height, 400000));
        EXPECT_EQ(IsEnabled(221), c.possible) << c.height;
        EXPECT_EQ(IsChecked(221), c.possible) << c.height;
    }

    // It is the output's colour space that counts.
    spy->replies["GetColorSpace"].values = {DS_FCC_V210};
    // The last connection of the loop, 1296x740, was refused as UYVY and is accepted once the
    // output reports v210.
    Tick();
    EXPECT_TRUE(IsEnabled(221));
    spy->replies["GetColorSpace"].values = {DS_FCC_ARGB};
    // The 1920x1112 that the loop accepted is refused when the output is ARGB.
    Reconnect(VideoType(1920, 1112, 400000));
    EXPECT_FALSE(IsEnabled(221));
}

TEST_F(StatusFields, OutputDescribesWhatTheCardPlays) {
    ASSERT_EQ(As<IQORRenderFilter>()->ReserveBoard(0), S_OK);
    ConnectVideo();
    Start();
    Open();
    EXPECT_EQ(OutputOverTicks(2), Texts(2, "UYVY 625 50.00"));
    // The selection tells whether the page wrote the field again: setting even the same text would
    // clear it.
    SendMessageA(Item(205), EM_SETSEL, 0, 4);
    Tick();
    EXPECT_EQ(SendMessageA(Item(205), EM_GETSEL, 0, 0), MAKELRESULT(0, 4));

    // Fills the width and height; the other two out-parameters of GetOutputProps stay as the page
    // set them.
    spy->replies["GetOutputProps"].values = {1920, 1112};
    for (const auto& [format, name] : std::map<int, std::string>{{0, "UNKNOWN"},
                                                                 {18, "1080p 50.00b"},
                                                                 {66, "1556psf 2K 23.98"},
                                                                 {213, "FORMAT_???"},
                                                                 {415, "FORMAT_???"}}) {
        ROW_TRACE(format, name);
        spy->replies["GetVideoFormat"].values = {static_cast<double>(format)};
        EXPECT_EQ(OutputOverTicks(1), Texts{"UYVY " + name + " [1920x1112]"});
    }
}

TEST_F(StatusFields, OutputBlinksRedWhileTheCardRunsAnotherFormatThanTheChosenOne) {
    const std::string playing = "UYVY 625 50.00";
    ConnectVideo();
    Start();
    Open();

    spy->replies["GetDefaultVideoFormat"].values = {37};
    EXPECT_EQ(OutputOverTicks(2), Texts(2, playing)) << "the segmented twin looks the same";
    EXPECT_FALSE(IsRed(205));

    // The second round shows that the alarm, once cleared, starts again with the text visible.
    for (int round = 0; round < 2; ++round) {
        spy->replies["GetDefaultVideoFormat"].values = {1};
        EXPECT_EQ(OutputOverTicks(3), (Texts{playing, "", playing}));
        EXPECT_TRUE(IsRed(205));
        EXPECT_FALSE(IsRed(204));

        spy->replies.clear();
        EXPECT_EQ(OutputOverTicks(2), Texts(2, playing));
        EXPECT_FALSE(IsRed(205));
    }

    spy->replies["GetDefaultVideoFormat"].values = {1};
    // Stopping doesn't end the alarm; the click on 220 does, though the scripted default still
    // differs.
    ASSERT_EQ(filter->Stop(), S_OK);
    EXPECT_EQ(OutputOverTicks(2), (Texts{playing, ""}));
    Click(220);
    EXPECT_EQ(OutputOverTicks(2), Texts(2, playing + " (Unbound state)"));
    EXPECT_FALSE(IsRed(205));
}

TEST_F(StatusFields, OutputBlinksTheCodeOfAFailedRead) {
    ConnectVideo();
    Open();
    for (const char* getter : {"GetVideoFormat", "GetOutputProps"}) {
        // Replacing the whole map takes back the earlier getter's failure, so the second round
        // tests its own. E_FAIL is 0x80004005.
        spy->replies = {{getter, {E_FAIL}}};
        EXPECT_EQ(OutputOverTicks(2), (Texts{"Error 0x80004005", ""}));
        EXPECT_TRUE(IsRed(205));
    }
}

}  // namespace
