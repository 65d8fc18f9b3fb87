// A page of the built DLL in a frame of our own, worked as a user would. Controls go by their raw numbers.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include <string>
#include <vector>

#include "tests/pages/spy_filter.h"
#include "tests/system/filter_fixture.h"

class RecordingSite final : public ComObject<IPropertyPageSite> {
public:
    STDMETHODIMP OnStatusChange(DWORD flags) override {
        notices.push_back(static_cast<int>(flags));
        return S_OK;
    }
    STDMETHODIMP GetLocaleID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

    std::vector<int> notices;

private:
    void* FindInterface(REFIID id) override { return InterfaceTable<IPropertyPageSite>::Find(this, id); }
};

class PageFixture : public FilterFixture {
protected:
    using Texts = std::vector<std::string>;

    explicit PageFixture(const CLSID& pageClass = CLSID_PPRenderFilter, uint32_t model = sim::kDefaultModel);
    ~PageFixture() override;

    void CreatePage(const CLSID& pageClass);
    void SetObject(IUnknown* object);
    // With a new window, at the size that the page asks for.
    void Activate();
    // On the spy, and so on the filter.
    void Open();
    void Tick() const { SendMessageA(window, WM_TIMER, 1, 0); }

    HWND Item(int id) const { return GetDlgItem(window, id); }
    std::string Text(int id) const;
    bool IsEnabled(int id) const { return IsWindowEnabled(Item(id)); }
    bool IsShown(int id) const { return (GetWindowLongA(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool IsChecked(int id) const { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
    // Those of the controls from `first` to `last` of which that is true.
    Numbers Those(bool (PageFixture::*predicate)(int) const, int first, int last) const;
    Numbers Enabled(int first, int last) const { return Those(&PageFixture::IsEnabled, first, last); }
    Numbers Shown(int first, int last) const { return Those(&PageFixture::IsShown, first, last); }
    Numbers Checked(int first, int last) const { return Those(&PageFixture::IsChecked, first, last); }

    Texts Entries(int list) const;
    Numbers Values(int list) const;

    void Click(int button) const { SendMessageA(Item(button), BM_CLICK, 0, 0); }
    void Choose(int list, const char* entry) const;
    void Type(int edit, const char* text) const { SetWindowTextA(Item(edit), text); }

    // Pins are named from 1, though the pages count them from 0.
    void ConnectAudioPin(int number, WORD channels);

    HWND frame;  // hidden: on a display without a window manager, closing a visible one takes seconds
    HWND window = nullptr;
    ComPtr<SpyFilter> spy = MakeComObject<SpyFilter>(filter.Get());
    ComPtr<RecordingSite> site = MakeComObject<RecordingSite>();
    ComPtr<IPropertyPage> page;
};
