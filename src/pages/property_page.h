// What the two property pages share: IPropertyPage on a child dialog that polls the filter.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include <chrono>
#include <optional>

#include "filter/com/com_object.h"
#include "pages/dialog.h"
#include "pages/filter_link.h"

// Apartment threaded: a page lives on the thread of its frame and takes no locks.
class PropertyPage : public ComObject<IPropertyPage> {
public:
    STDMETHODIMP SetPageSite(IPropertyPageSite* newSite) override;
    STDMETHODIMP Activate(HWND parent, const RECT* bounds, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    // Only the first object counts. Changes that were not applied are dropped, and an open page turns to the new one.
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(const RECT* bounds) override;
    STDMETHODIMP IsPageDirty() override { return dirty ? S_OK : S_FALSE; }
    STDMETHODIMP Apply() override;
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* message) override;

protected:
    PropertyPage(int dialogResource, int titleResource, std::chrono::milliseconds timerPeriod);
    ~PropertyPage() override;

    // Once for each window, before ShowFilter.
    virtual void OnInitDialog() {}
    // Sets every control from the filter, or to the state without one.
    virtual void ShowFilter() = 0;
    // Drops what the page remembers of a filter that has been replaced.
    virtual void ForgetFilter() {}
    // The timer runs while the page is open on a filter.
    virtual void OnTimer() = 0;
    virtual void OnApply() {}
    // The result of any other message, or nothing to leave it to the system.
    virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Tells the site when that is a change.
    void SetDirty(bool isDirty);

    Dialog dialog;
    FilterLink filter;

private:
    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void* FindInterface(REFIID id) override { return InterfaceTable<IPropertyPage>::Find(this, id); }
    std::optional<LRESULT> Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void FollowFilter();
    // Stops the timer and all further messages, and returns the window.
    HWND DetachWindow();

    const int dialogId;
    const int titleId;
    const std::chrono::milliseconds period;
    ComPtr<IPropertyPageSite> site;
    bool dirty = false;
};
