#include "tests/pages/page_fixture.h"

#include <array>
#include <stdexcept>

PageFixture::PageFixture(const CLSID& pageClass, uint32_t model)
    : FilterFixture(model),
      frame(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 640, 720, nullptr, nullptr, nullptr, nullptr)) {
    if (!frame) throw std::runtime_error("there is no display");
    CreatePage(pageClass);
}

PageFixture::~PageFixture() { DestroyWindow(frame); }

void PageFixture::CreatePage(const CLSID& pageClass) {
    if (server.Create(pageClass, IID_IPropertyPage, page.PutVoid()) != S_OK) throw std::runtime_error("no such page");
    EXPECT_EQ(page->SetPageSite(site.Get()), S_OK);
}

void PageFixture::SetObject(IUnknown* object) { EXPECT_EQ(page->SetObjects(1, &object), S_OK); }

void PageFixture::Activate() {
    PROPPAGEINFO info{};
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    CoTaskMemFree(info.pszTitle);
    const RECT bounds{0, 0, info.size.cx, info.size.cy};
    ASSERT_EQ(page->Deactivate(), S_OK);
    ASSERT_EQ(page->Activate(frame, &bounds, FALSE), S_OK);
    ASSERT_EQ(page->Show(SW_SHOW), S_OK);
    window = GetWindow(frame, GW_CHILD);
}

void PageFixture::Open() {
    page->Deactivate();
    SetObject(spy->Identity());
    Activate();
}

std::string PageFixture::Text(int id) const {
    std::array<char, 256> text{};
    GetDlgItemTextA(window, id, text.data(), text.size());
    return text.data();
}

PageFixture::Numbers PageFixture::Those(bool (PageFixture::*predicate)(int) const, int first, int last) const {
    Numbers found;
    for (int id = first; id <= last; ++id) {
        if (Item(id) && (this->*predicate)(id)) found.push_back(id);
    }
    return found;
}

PageFixture::Texts PageFixture::Entries(int list) const {
    Texts entries;
    std::array<char, 256> text{};
    while (SendMessageA(Item(list), CB_GETLBTEXT, entries.size(), reinterpret_cast<LPARAM>(text.data())) != CB_ERR) {
        entries.emplace_back(text.data());
    }
    return entries;
}

PageFixture::Numbers PageFixture::Values(int list) const {
    Numbers values(SendMessageA(Item(list), CB_GETCOUNT, 0, 0));
    for (size_t index = 0; index < values.size(); ++index)
        values[index] = SendMessageA(Item(list), CB_GETITEMDATA, index, 0);
    return values;
}

void PageFixture::Choose(int list, const char* entry) const {
    const LRESULT index = SendMessageA(Item(list), CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(entry));
    ASSERT_NE(index, CB_ERR) << entry;
    SendMessageA(Item(list), CB_SETCURSEL, index, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(list)));
}

void PageFixture::ConnectAudioPin(int number, WORD channels) {
    const std::wstring name = L"Aud " + std::to_wstring(number);
    ASSERT_EQ(Connect(source->AddPin(), name.c_str(), AudioType(channels)), S_OK);
}
