// The settings page's lists and check boxes.
#include <algorithm>

#include "tests/pages/page_fixture.h"
#include "tests/support/row_trace.h"

namespace {

class SettingsPage : public PageFixture {
protected:
    using PageFixture::PageFixture;

    void OpenAs(uint32_t model, int channel) {
        spy->replies["GetBoardID"].values = {static_cast<double>(model)};
        spy->replies["GetChannelNumber"].values = {static_cast<double>(channel)};
        Open();
    }

    bool Offers(int list, int value) const { return std::ranges::count(Values(list), value) != 0; }

    // Since the last call there has been exactly one message box, and it was about that.
    void ExpectOneBox(const std::string& message, const std::string& code) {
        const Texts boxes = board.MessageBoxes();
        ASSERT_EQ(boxes.size(), ++boxesSeen) << message;
        EXPECT_EQ(boxes.back().substr(0, boxes.back().find_first_of("\r\n")), message);
        EXPECT_TRUE(boxes.back().ends_with("\nError " + code)) << boxes.back();
    }

    size_t boxesSeen = 0;
};

// SDI, HDMI and analog outputs, and a 4K down-converter.
class SettingsPageWithAnalog : public SettingsPage {
protected:
    SettingsPageWithAnalog() : SettingsPage(CLSID_PPRenderFilter, 0x10518400) {}
};

TEST_F(SettingsPage, OpensOnTheCardAndItsSettingsWithoutChangingAny) {
    Open();
    Tick();
    EXPECT_EQ(spy->TakeChanges(), Texts{});
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);

    EXPECT_EQ(Text(201), "Device 0:0");
    EXPECT_EQ(Text(202), "SIM0000A");
    EXPECT_EQ(Text(203), "273908224");
    EXPECT_EQ(Entries(211), (Texts{"SDI 1", "SDI 2", "SDI 3", "SDI 4", "SDI 5", "SDI 6", "SDI 7", "SDI 8"}));
    EXPECT_EQ(Values(211), (Numbers{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Values(212), (Numbers{0, 2, 3, 4, 5}));
    EXPECT_EQ(Values(213), (Numbers{0, 1, 2, 6, 7, 8, 9, 10, 11, 3}));
    const Texts formats = Entries(210);
    ASSERT_EQ(formats.size(), 61u);
    EXPECT_EQ(Texts(formats.begin(), formats.begin() + 3), (Texts{"Auto", "525 59.94", "525psf 29.97"}));
    EXPECT_EQ((Texts{Text(210), Text(211), Text(212)}), (Texts{"Auto", "SDI 1", "Auto"}));
    EXPECT_EQ(Shown(210, 215), (Numbers{210, 211, 212, 213}));
    EXPECT_EQ(Enabled(220, 234), (Numbers{220, 222, 223, 224, 225, 230, 231, 232, 233, 234}));
}

TEST_F(SettingsPage, OpensOnWhatWasSetBefore) {
    const ComPtr settings = As<IQORRenderFilter>();
    const std::initializer_list<HRESULT> results = {settings->ReserveBoard(0),
                                                    settings->SetVANC(1),
                                                    settings->SetHDMIOutDownConvert(1),
                                                    settings->SetFieldsChanged(1),
                                                    settings->SetBlackOnConnection(0),
                                                    settings->SetProgressiveMode(0),
                                                    settings->SetClosedCaptionCarrier(0),
                                                    settings->SetClosedCaptionTypes(0, 0, 1, 0),
                                                    settings->SetDefaultVideoFormat(17),
                                                    settings->Set4KMode(DS_4K_Square4Wire),
                                                    settings->SetReferenceSource(6),
                                                    As<IQORTarvex>()->SetVideoOutput(6)};
    for (const HRESULT result : results) {
        ROW_TRACE_AT(results, result);
        ASSERT_EQ(result, S_OK);
    }
    Open();
    EXPECT_EQ(Checked(220, 234), (Numbers{221, 222, 223, 225, 234}));
    EXPECT_EQ((Texts{Text(210), Text(211), Text(212), Text(213)}),
              (Texts{"720p 50.00", "SDI 5", "Square 4-Wire", "SDI 3"}));
    EXPECT_FALSE(IsEnabled(225));
}

TEST_F(SettingsPage, OffersWhatTheModelCanDoOnThatChannel) {
    const struct {
        uint32_t model;
        int channel;
        Numbers outputs;
        bool offers4K;
        bool downConverts;
    } cases[] = {
        {0x10538200, 1, {3}, false, true},           {0x10538200, 2, {4}, true, true},
        {0x10402100, 0, {2, 3, 4, 5}, true, false},  {0x10402100, 2, {4}, false, false},
        {0x10294700, 0, {2, 3, 1, 0}, false, false}, {0x10294700, 1, {3}, false, false},
        {0x10416000, 1, {}, false, false},           {0x10767400, 0, {}, true, true},
    };
    spy->replies["GetHDMIOutDownConvert"].values = {1};
    for (const auto& c : cases) {
        SCOPED_TRACE(Concat(Hex(c.model), ':', c.channel));
        OpenAs(c.model, c.channel);
        EXPECT_EQ(Values(211), c.outputs);
        EXPECT_EQ(Offers(210, 85), c.offers4K);
        EXPECT_EQ(IsEnabled(212), c.offers4K);
        EXPECT_EQ(IsEnabled(222), c.downConverts);
        EXPECT_EQ(IsChecked(222), c.downConverts);
    }

    OpenAs(0x10767400, 0);
    EXPECT_TRUE(Offers(213, 5));
    EXPECT_FALSE(Offers(213, 16)) << "only the first HDMI input is offered";
    OpenAs(0x10798401, 1);
    EXPECT_TRUE(Offers(210, 352)) << "8K is offered on any channel";
}

TEST_F(SettingsPageWithAnalog, SendsEachChangeAtOnce) {
    ASSERT_EQ(As<IQORRenderFilter>()->SetClosedCaptionTypes(0, 0, 0, 0), S_OK);
    Open();
    EnableWindow(Item(221), TRUE);
    for (const int box : {220, 221, 222, 223, 224, 225, 225, 230, 233, 231, 232, 234}) Click(box);
    EXPECT_EQ(spy->TakeChanges(), (Texts{"ReserveBoard(0)", "SetVANC(1)", "SetHDMIOutDownConvert(1)",
                                         "SetFieldsChanged(1)", "SetBlackOnConnection(0)", "SetProgressiveMode(0)",
                                         "SetProgressiveMode(1)", "SetClosedCaptionCarrier(0)",
                                         "SetClosedCaptionTypes(0, 1, 0, 0)", "SetClosedCaptionTypes(0, 1, 0, 1)",
                                         "SetClosedCaptionTypes(1, 1, 0, 1)", "SetClosedCaptionTypes(1, 1, 1, 1)"}));

    Choose(212, "4K Quarter 1-Wire");
    Choose(213, "SDI 4");
    Choose(211, "HDMI");
    Choose(210, "1080p 50.00a");
    EXPECT_FALSE(IsEnabled(225));
    Choose(210, "Auto");
    EXPECT_TRUE(IsEnabled(225));
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(213, CBN_DROPDOWN), 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(223, BN_SETFOCUS), 0);
    EXPECT_EQ(spy->TakeChanges(), (Texts{"Set4KMode(6)", "SetReferenceSource(7)", "SetVideoOutput(1)",
                                         "SetDefaultVideoFormat(23)", "SetDefaultVideoFormat(0)"}));
    EXPECT_EQ(board.MessageBoxes(), Texts{});
    EXPECT_EQ(site->notices, Numbers{});
}

TEST_F(SettingsPage, ExplainsWhyTheReferenceCannotChangeWhilePlaying) {
    ASSERT_EQ(As<IQORRenderFilter>()->SetReferenceSource(3), S_OK);
    ConnectVideo();
    Start();
    Open();
    Choose(213, "SDI 2");
    ExpectOneBox("Reference Source can not be changed", "0x80040224");
    const sim::MessageBoxStyle style = board.LastMessageBoxStyle();
    EXPECT_EQ(style.caption, "QOR Tarvex");
    EXPECT_EQ(style.owner, window);
    EXPECT_EQ(style.type, 0x10u);
    EXPECT_EQ(Text(213), "Free Run");
}

TEST_F(SettingsPageWithAnalog, ReportsARefusalAndShowsWhatTheFilterHolds) {
    const struct {
        int control;
        const char* entry;
        const char* method;
        const char* message;
    } cases[] = {
        {210, "720p 50.00", "SetDefaultVideoFormat", "Default video format can not be changed"},
        {211, "ANALOG", "SetVideoOutput", "Video output can not be changed"},
        {212, "2SI 4-Wire", "Set4KMode", "4K mode can not be changed"},
        {215, "720p RGB", "SetAnalogVideoFormat", "Analog video format can not be changed"},
        {220, nullptr, "ReserveBoard", "Device can not be reserved - another instance using it already"},
        {221, nullptr, "SetVANC", "VANC geometry can't be changed"},
        {222, nullptr, "SetHDMIOutDownConvert", "Can't use 4K Down Converter"},
        {225, nullptr, "SetProgressiveMode", "Progressive/psf mode can't be changed"},
        {230, nullptr, "SetClosedCaptionCarrier", "Can't change Closed Caption carrier"},
        {231, nullptr, "SetClosedCaptionTypes", "Can't change Closed Caption types"},
        {233, nullptr, "SetClosedCaptionTypes", "Can't change Closed Caption types"},
    };
    Open();
    EnableWindow(Item(221), TRUE);
    const auto state = [&](int control) { return std::tuple(Text(control), Checked(220, 234), Enabled(210, 234)); };
    for (const auto& c : cases) {
        const auto before = state(c.control);
        spy->replies = {{c.method, {S_FALSE}}};
        c.entry ? Choose(c.control, c.entry) : Click(c.control);
        ExpectOneBox(c.message, "0x1");
        EXPECT_EQ(state(c.control), before) << c.control;
    }

    spy->replies = {{"SetFieldsChanged", {E_FAIL}}, {"SetBlackOnConnection", {E_FAIL}}};
    Click(223);
    Click(224);
    EXPECT_EQ(Checked(223, 224), Numbers{223});
    EXPECT_EQ(board.MessageBoxes().size(), boxesSeen);
}

TEST_F(SettingsPageWithAnalog, TheAnalogFormatGoesWithTheAnalogOutput) {
    Open();
    EXPECT_EQ(Shown(214, 215), (Numbers{214, 215}));
    EXPECT_EQ(Values(215), (Numbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 14, 9, 12}));
    EXPECT_FALSE(IsEnabled(215));

    Choose(211, "ANALOG");
    EXPECT_TRUE(IsEnabled(215));
    Choose(215, "525 Composite US");
    Open();
    EXPECT_TRUE(IsEnabled(215));
    Choose(211, "SDI 2");
    EXPECT_FALSE(IsEnabled(215));
    EXPECT_EQ(spy->TakeChanges(),
              (Texts{"SetVideoOutput(0)", "SetAnalogVideoFormat(1)", "SetAnalogVideoFormat(4)", "SetVideoOutput(3)"}));

    spy->replies["SetAnalogVideoFormat"] = {E_FAIL};
    Choose(211, "ANALOG");
    ExpectOneBox("Selected analog video format can not be set", "0x80004005");

    // The filter adapts the format to the video, but an open list is the user's.
    const std::string before = Text(215);
    ConnectVideo(Video720p50());
    SendMessageA(Item(215), CB_SHOWDROPDOWN, TRUE, 0);
    Tick();
    EXPECT_EQ(Text(215), before);
    SendMessageA(Item(215), CB_SHOWDROPDOWN, FALSE, 0);
    Tick();
    EXPECT_EQ(Text(215), "720p SMPTE");
}

TEST_F(SettingsPage, NoticesALostReservation) {
    Open();
    Tick();
    EXPECT_TRUE(IsChecked(220));
    ASSERT_EQ(As<IQORRenderFilter>()->ReserveBoard(0), S_OK);
    Tick();
    EXPECT_FALSE(IsChecked(220));
}

TEST_F(SettingsPage, TakesMissingInterfacesAndFailingGettersInItsStride) {
    spy->missingInterfaces = {IID_IQORTarvex, IID_IQORRenderAudio, IID_IBaseFilter};
    for (const char* getter : {"GetSerialNumber", "GetClosedCaptionCarrier", "GetClosedCaptionTypes",
                               "GetProgressiveMode", "GetBlackOnConnection", "GetReferenceSource"}) {
        spy->replies[getter] = {E_FAIL};
    }
    ConnectVideo();
    Open();
    EXPECT_EQ((Texts{Text(202), Text(204), Text(211), Text(213), Text(240)}),
              (Texts{"", "Not connected", "", "External", "Audio mapping (6 channels)"}));
    EXPECT_EQ(Checked(220, 234), (Numbers{220, 225, 230}));

    Choose(211, "SDI 2");
    ExpectOneBox("Video output can not be changed", "0x80004002");
    Click(241);
    EXPECT_EQ(page->Apply(), S_OK);
}

TEST_F(SettingsPage, AReusedPageDrivesOnlyItsNewFilter) {
    const ComPtr other = MakeComObject<SpyFilter>(CreateFilter(3).Get());
    for (const bool whileOpen : {false, true}) {
        ROW_TRACE(whileOpen);
        Open();
        Type(250, "7:7");
        if (!whileOpen) page->Deactivate();
        SetObject(other->Identity());
        if (!whileOpen) Activate();

        EXPECT_EQ(Text(201), "Device 0:3");
        EXPECT_EQ(Text(250), "");
        EXPECT_EQ(page->IsPageDirty(), S_FALSE);
        Click(223);
        page->Apply();
        EXPECT_EQ(other->TakeChanges(), Texts{whileOpen ? "SetFieldsChanged(0)" : "SetFieldsChanged(1)"});
        EXPECT_EQ(spy->TakeChanges(), Texts{});
    }
}

// A closed list changes its selection on each arrow key, and the page sends each one.
TEST_F(SettingsPageWithAnalog, EachStepThroughAListIsSentAtOnce) {
    Open();
    SetFocus(Item(210));
    SendMessageA(Item(210), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(Item(210), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(spy->TakeChanges(), (Texts{"SetDefaultVideoFormat(32)", "SetDefaultVideoFormat(36)"}));
    EXPECT_EQ(Text(210), "525psf 29.97");
}

TEST_F(SettingsPage, TheTabKeyMovesThroughTheControls) {
    Open();
    SetFocus(Item(250));
    MSG message{};
    message.hwnd = Item(250);
    message.message = WM_KEYDOWN;
    message.wParam = VK_TAB;
    EXPECT_EQ(page->TranslateAccelerator(&message), S_OK);
    EXPECT_EQ(GetFocus(), Item(251));
    message.message = WM_USER;
    EXPECT_EQ(page->TranslateAccelerator(&message), S_FALSE);
}

// The names on the page, and what each drives: a check box by its own text, a list by the label before it. Every box
// is clicked twice, so that each row finds the filter as the page opened on it.
TEST_F(SettingsPageWithAnalog, EachLabelDrivesItsMethod) {
    const struct {
        const char* label;
        const char* entry;  // to choose in a list; a check box is clicked
        Texts changes;
    } cases[] = {
        {"Video Format", "720p 50.00", {"SetDefaultVideoFormat(17)"}},
        {"Video output", "SDI 2", {"SetVideoOutput(3)"}},
        {"4K Mode", "4K Quarter 1-Wire", {"Set4KMode(6)"}},
        {"Reference Source", "SDI 4", {"SetReferenceSource(7)"}},
        {"Analog Output Format", "525 Composite US", {"SetAnalogVideoFormat(4)"}},
        {"Reserve Widgets On Connect", nullptr, {"ReserveBoard(0)", "ReserveBoard(1)"}},
        {"Enable VANC output", nullptr, {"SetVANC(1)", "SetVANC(0)"}},
        {"HDMI Out 4K Down Convert", nullptr, {"SetHDMIOutDownConvert(1)", "SetHDMIOutDownConvert(0)"}},
        {"Change fields", nullptr, {"SetFieldsChanged(1)", "SetFieldsChanged(0)"}},
        {"Black Output On Connect", nullptr, {"SetBlackOnConnection(0)", "SetBlackOnConnection(1)"}},
        {"PSF Format", nullptr, {"SetProgressiveMode(0)", "SetProgressiveMode(1)"}},
        {"Use Anc inserter", nullptr, {"SetClosedCaptionCarrier(0)", "SetClosedCaptionCarrier(1)"}},
        {"Put data from CC1 to Field1",
         nullptr,
         {"SetClosedCaptionTypes(1, 1, 1, 0)", "SetClosedCaptionTypes(1, 1, 1, 1)"}},
        {"Line21", nullptr, {"SetClosedCaptionTypes(0, 1, 1, 1)", "SetClosedCaptionTypes(1, 1, 1, 1)"}},
        {"708", nullptr, {"SetClosedCaptionTypes(1, 0, 1, 1)", "SetClosedCaptionTypes(1, 1, 1, 1)"}},
        {"608", nullptr, {"SetClosedCaptionTypes(1, 1, 0, 1)", "SetClosedCaptionTypes(1, 1, 1, 1)"}},
    };
    Open();
    EnableWindow(Item(221), TRUE);
    EXPECT_EQ(Checked(220, 234), (Numbers{220, 224, 230, 231, 232, 233, 234}));
    for (const auto& [label, entry, changes] : cases) {
        ROW_TRACE(label);
        const HWND named = FindWindowExA(window, nullptr, entry ? "Static" : "Button", label);
        ASSERT_NE(named, nullptr);
        const int control = GetDlgCtrlID(entry ? GetWindow(named, GW_HWNDNEXT) : named);
        if (entry) {
            Choose(control, entry);
        } else {
            Click(control);
            Click(control);
        }
        EXPECT_EQ(spy->TakeChanges(), changes);
    }
    EXPECT_EQ(board.MessageBoxes(), Texts{});
}

}  // namespace
