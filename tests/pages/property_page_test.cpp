// What both pages owe to a property frame, and their registration.
#include <windows.h>
#include <commctrl.h>

#include "filter/com/class_ids.h"
#include "tests/filter/support/registry.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/row_trace.h"

namespace {

struct PageFacts {
    CLSID classId;
    std::wstring title;
    SIZE dialogUnits;
    size_t controls;
    std::wstring description;
    std::wstring progId;
};

void PrintTo(const PageFacts& facts, std::ostream* stream) { *stream << testing::PrintToString(facts.title); }

class EitherPage : public PageFixture, public testing::WithParamInterface<PageFacts> {
protected:
    EitherPage() : PageFixture(GetParam().classId) {}

    static RECT BoundsIn(HWND parent, HWND child) {
        RECT bounds{};
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    }

    // Both pages show whether a pin is connected.
    bool ShowsTheConnections() const {
        return Item(300) ? ListView_GetItemCount(Item(300)) > 13 : Text(204).starts_with("UYVY");
    }
};

INSTANTIATE_TEST_SUITE_P(Pages, EitherPage,
                         testing::Values(PageFacts{__uuidof(PPRenderFilter),
                                                   L"Settings",
                                                   {236, 318},
                                                   68,
                                                   L"QOR Tarvex Settings",
                                                   L"QORTarvexLib.PPRenderFilter"},
                                         PageFacts{__uuidof(QZQualityPP),
                                                   L"Quality",
                                                   {274, 254},
                                                   1,
                                                   L"Quality Property Page",
                                                   L"QORRendererLib.QualityPP"}));

TEST_P(EitherPage, ReportsItsTitleAndASizeThatHoldsAllControls) {
    PROPPAGEINFO info;
    memset(&info, 0xFF, sizeof info);
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(info.cb, sizeof info);
    EXPECT_EQ(info.pszTitle, GetParam().title);
    EXPECT_EQ(info.pszDocString, nullptr);
    EXPECT_EQ(info.pszHelpFile, nullptr);
    CoTaskMemFree(info.pszTitle);

    Open();
    RECT whole{0, 0, GetParam().dialogUnits.cx, GetParam().dialogUnits.cy};
    MapDialogRect(window, &whole);
    EXPECT_EQ(info.size.cx, whole.right);
    EXPECT_EQ(info.size.cy, whole.bottom);

    size_t controls = 0;
    for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT), ++controls) {
        const RECT bounds = BoundsIn(window, control);
        EXPECT_TRUE(PtInRect(&whole, {bounds.left, bounds.top}) && PtInRect(&whole, {bounds.right, bounds.bottom}))
            << GetDlgCtrlID(control);
    }
    EXPECT_EQ(controls, GetParam().controls);
}

TEST_P(EitherPage, FollowsTheFrameAndRefusesCallsOutOfTurn) {
    const RECT bounds{10, 20, 310, 420};
    EXPECT_EQ(page->Show(SW_SHOW), E_UNEXPECTED);
    EXPECT_EQ(page->Move(&bounds), E_UNEXPECTED);
    EXPECT_EQ(page->SetPageSite(site.Get()), E_UNEXPECTED);
    const std::initializer_list<HRESULT> results = {page->Activate(frame, nullptr, FALSE), page->Move(nullptr),
                                                    page->GetPageInfo(nullptr), page->SetObjects(1, nullptr),
                                                    page->TranslateAccelerator(nullptr)};
    for (const HRESULT result : results) {
        ROW_TRACE_AT(results, result);
        EXPECT_EQ(result, E_POINTER);
    }

    Open();
    ASSERT_EQ(page->Move(&bounds), S_OK);
    const RECT moved = BoundsIn(frame, window);
    EXPECT_TRUE(EqualRect(&moved, &bounds));
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
    ASSERT_EQ(page->Show(SW_HIDE), S_OK);
    EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);

    SetWindowLongA(window, GWL_EXSTYLE, 0);
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE), WS_EX_CONTROLPARENT);
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(site->notices, Numbers{});
}

TEST_P(EitherPage, PollsOnItsOwnTimerAndLeavesNothingBehind) {
    const ComPtr<IPin> pin = FindPin(*filter, L"Vid");
    const auto references = [&] {
        return std::vector{ReferenceCount(spy->Identity()), ReferenceCount(filter.Get()), ReferenceCount(pin.Get()),
                           ReferenceCount(site.Get())};
    };
    page.Reset();
    const std::vector before = references();
    CreatePage(GetParam().classId);
    Open();
    ASSERT_FALSE(ShowsTheConnections());

    ConnectVideo();
    ConnectAudio();
    EXPECT_TRUE(Eventually([&] {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
        return ShowsTheConnections();
    }));
    EXPECT_EQ(spy->TakeChanges(), Texts{});

    video.pin.DisconnectBoth();
    audio.pin.DisconnectBoth();
    ASSERT_EQ(page->Deactivate(), S_OK);
    EXPECT_FALSE(IsWindow(window));
    page.Reset();
    EXPECT_EQ(references(), before);
}

TEST_P(EitherPage, OutlivesItsWindowButNotTheReverse) {
    Open();
    DestroyWindow(window);
    EXPECT_EQ(page->Show(SW_SHOW), E_UNEXPECTED);

    Activate();
    ASSERT_TRUE(IsWindow(window));
    page.Reset();
    EXPECT_FALSE(IsWindow(window));
}

TEST_P(EitherPage, IsDisabledAndIdleWithoutAFilter) {
    const auto expectIdle = [&] {
        EXPECT_FALSE(KillTimer(window, 1)) << "a timer runs";
        Tick();
        EXPECT_EQ(Enabled(210, 213), Numbers{});
        EXPECT_EQ(Enabled(220, 234), Numbers{});
        EXPECT_EQ(Shown(214, 215), Numbers{});
        EXPECT_EQ(Shown(240, 265), Numbers{});
        EXPECT_EQ(Text(203), "");
        EXPECT_EQ(Enabled(300, 300), Numbers{});
        EXPECT_EQ(ListView_GetItemCount(Item(300)), 0);
        EXPECT_EQ(page->Apply(), S_OK);
    };
    Activate();
    expectIdle();
    for (IUnknown* object : {static_cast<IUnknown*>(nullptr), source->Identity()}) {
        Open();
        SetObject(object);
        expectIdle();
    }
    Open();
    ASSERT_EQ(page->SetObjects(0, nullptr), S_OK);
    expectIdle();
    EXPECT_EQ(ReferenceCount(spy->Identity()), 1u);
}

TEST_P(EitherPage, IsRegisteredWithTheServer) {
    const std::wstring classId = FormatGuidText(GetParam().classId);
    const std::wstring key = L"CLSID\\" + classId;
    const std::wstring& progId = GetParam().progId;
    ASSERT_EQ(server.Register(), S_OK);
    for (const auto& [path, text] : std::map<std::wstring, std::wstring>{
             {key, GetParam().description},
             {key + L"\\ProgID", progId + L".1"},
             {key + L"\\VersionIndependentProgID", progId},
             {key + L"\\TypeLib", FormatGuidText(LIBID_QORTarvexLib)},
             {key + L"\\Version", L"1.0"},
             {progId + L"\\CLSID", classId},
             {progId + L"\\CurVer", progId + L".1"},
             {progId + L".1\\CLSID", classId},
         }) {
        ROW_TRACE(path, text);
        EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, path), text);
    }
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_TRUE(RegistryText(HKEY_CLASSES_ROOT, key + L"\\InprocServer32").value_or(L"").ends_with(L"\\tarvex.dll"));

    ASSERT_EQ(server.Unregister(), S_OK);
    for (const std::wstring& path : {key, progId, progId + L".1"}) {
        ROW_TRACE(path);
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, path));
    }
}

}  // namespace
