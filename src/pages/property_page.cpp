/*
 * Runs a property page as a modeless child dialog inside the frame's window. Activate creates the
 * dialog, whose procedure finds the page through a pointer kept in the window and passes messages
 * to Dispatch, which handles the shared ones and leaves the rest to the derived page. SetObjects
 * and the dialog's start both lead to FollowFilter, which shows the filter and restarts the
 * polling timer. DetachWindow cuts the tie between page and window, whichever of the two goes
 * first.
 */
#include "pages/property_page.h"

#include <commctrl.h>

#include <string_view>
#include <utility>

#include "filter/com/errors.h"
#include "filter/com/names.h"

namespace {

constexpr UINT_PTR kTimerId = 1;

std::wstring_view StringResource(int id) {
    // Given no buffer, the system points into the resource itself.
    const wchar_t* text = nullptr;
    // The text in the resource need not end in a null, so the returned length is what bounds it. A
    // missing string gives length 0.
    const int length = LoadStringW(CQORTarvexModule::Handle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return {text, static_cast<size_t>(length)};
}

HWND CreateFromTemplate(int id, HWND parent, DLGPROC procedure, void* page) {
    // A control's window class must be registered before a template that uses it is created, or
    // the creation fails.
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    return CreateDialogParamW(CQORTarvexModule::Handle(), MAKEINTRESOURCEW(id), parent, procedure,
                              reinterpret_cast<LPARAM>(page));
}

// Pixels depend on the font and the display, so a lifeless copy of the dialog is measured.
HRESULT MeasureTemplate(int id, SIZE& size) {
    // A message-only parent keeps the copy off the screen. With no dialog procedure, none of the
    // page's code runs for it.
    const HWND host = CreateWindowW(L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!host) return LastErrorResult();
    const HWND copy = CreateFromTemplate(id, host, nullptr, nullptr);
    RECT bounds{};
    // The error is taken before DestroyWindow, which could overwrite it. Destroying the host also
    // destroys the copy, its child.
    const HRESULT result = copy && GetClientRect(copy, &bounds) ? S_OK : LastErrorResult();
    DestroyWindow(host);
    size = {bounds.right, bounds.bottom};
    return result;
}

// Without this style the frame's Tab key would skip the page's controls.
LRESULT KeepControlParentStyle(int which, STYLESTRUCT& styles) {
    if (which != GWL_EXSTYLE) return 1;
    styles.styleNew |= WS_EX_CONTROLPARENT;
    return 0;
}

// A dialog procedure returns the result of these two messages, and leaves any other in the window.
INT_PTR DialogAnswer(HWND window, UINT message, LRESULT result) {
    if (message == WM_INITDIALOG || message == WM_CTLCOLORSTATIC) return result;
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

bool IsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace

PropertyPage::PropertyPage(int dialogResource, int titleResource, std::chrono::milliseconds timerPeriod)
    : dialogId(dialogResource), titleId(titleResource), period(timerPeriod) {}

// The window holds a plain pointer to the page, so it must not outlive it. The call is qualified
// because the derived part is already gone here.
PropertyPage::~PropertyPage() { PropertyPage::Deactivate(); }

STDMETHODIMP PropertyPage::SetPageSite(IPropertyPageSite* newSite) {
    // A new site is accepted only after a null has released the old one.
    if (newSite && site) return E_UNEXPECTED;
    site = newSite;
    return S_OK;
}

STDMETHODIMP PropertyPage::Activate(HWND parent, const RECT* bounds, BOOL /*modal*/) {
    if (!bounds) return E_POINTER;
    // WM_INITDIALOG arrives during creation and sets the dialog, so Move already finds its window.
    // A page that is already active is only moved.
    if (!dialog.Window() && !CreateFromTemplate(dialogId, parent, DialogProcedure, this)) return LastErrorResult();
    return Move(bounds);
}

STDMETHODIMP PropertyPage::Deactivate() {
    // Detached first, so the WM_DESTROY that follows no longer reaches the page.
    if (dialog.Window()) DestroyWindow(DetachWindow());
    return S_OK;
}

STDMETHODIMP PropertyPage::GetPageInfo(PROPPAGEINFO* info) {
    if (!info) return E_POINTER;
    *info = {};
    info->cb = sizeof *info;
    if (const HRESULT result = MeasureTemplate(dialogId, info->size); FAILED(result)) return result;
    return CopyToTaskMemory(StringResource(titleId), &info->pszTitle);
}

STDMETHODIMP PropertyPage::SetObjects(ULONG count, IUnknown** objects) {
    if (count != 0 && !objects) return E_POINTER;
    return ExceptionBarrier([&] {
        filter = FilterLink(count != 0 ? objects[0] : nullptr);
        dirty = false;
        // Must come before FollowFilter, or the page would show what it remembers of the old
        // filter.
        ForgetFilter();
        if (dialog.Window()) FollowFilter();
        return S_OK;
    });
}

STDMETHODIMP PropertyPage::Show(UINT command) {
    if (!dialog.Window()) return E_UNEXPECTED;
    ShowWindow(dialog.Window(), static_cast<int>(command));
    return S_OK;
}

STDMETHODIMP PropertyPage::Move(const RECT* bounds) {
    if (!bounds) return E_POINTER;
    if (!dialog.Window()) return E_UNEXPECTED;
    const auto [left, top, right, bottom] = *bounds;
    MoveWindow(dialog.Window(), left, top, right - left, bottom - top, /*repaint*/ TRUE);
    return S_OK;
}

STDMETHODIMP PropertyPage::Apply() {
    return ExceptionBarrier([&] {
        OnApply();
        // Reached only when OnApply returns: if it throws, the page stays dirty and can be applied
        // again.
        SetDirty(false);
        return S_OK;
    });
}

STDMETHODIMP PropertyPage::TranslateAccelerator(MSG* message) {
    if (!message) return E_POINTER;
    // Only keyboard and mouse messages are offered to the dialog. S_FALSE leaves the message to
    // the frame.
    const bool handled =
        dialog.Window() && IsInputMessage(message->message) && IsDialogMessageW(dialog.Window(), message);
    return handled ? S_OK : S_FALSE;
}

void PropertyPage::SetDirty(bool isDirty) {
    // The new value is stored even without a site; the site is told only when it differs from the
    // old one.
    if (std::exchange(dirty, isDirty) == isDirty || !site) return;
    site->OnStatusChange(isDirty ? PROPPAGESTATUS_DIRTY : 0);
}

INT_PTR CALLBACK PropertyPage::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no pointer yet and
        // are answered with FALSE below, as are those after DetachWindow.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<PropertyPage*>(lParam)->dialog = Dialog(window);
    }
    // The frame may release the page while a handler waits in a message box.
    const ComPtr page(reinterpret_cast<PropertyPage*>(GetWindowLongPtrW(window, DWLP_USER)));
    if (!page) return FALSE;

    INT_PTR answer = FALSE;
    ExceptionBarrier([&] {
        if (const auto result = page->Dispatch(message, wParam, lParam))
            answer = DialogAnswer(window, message, *result);
        return S_OK;
    });
    return answer;
}

std::optional<LRESULT> PropertyPage::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog();
            FollowFilter();
            return TRUE;
        case WM_TIMER:
            // KillTimer does not remove a WM_TIMER that is already in the queue, so one may still
            // arrive after the filter has gone.
            if (filter) OnTimer();
            return 0;
        case WM_DESTROY:  // along with the frame's window
            DetachWindow();
            return 0;
        case WM_STYLECHANGING:
            return KeepControlParentStyle(static_cast<int>(wParam), *reinterpret_cast<STYLESTRUCT*>(lParam));
        default: return OnMessage(message, wParam, lParam);
    }
}

void PropertyPage::FollowFilter() {
    // The timer stands still while the controls are filled, and the first poll comes a full period
    // after that.
    KillTimer(dialog.Window(), kTimerId);
    ShowFilter();
    if (filter) SetTimer(dialog.Window(), kTimerId, static_cast<UINT>(period.count()), nullptr);
}

HWND PropertyPage::DetachWindow() {
    // The member is emptied before anything else, so from here on the page's own calls on the
    // dialog have no window to act on.
    const HWND window = std::exchange(dialog, {}).Window();
    KillTimer(window, kTimerId);
    SetWindowLongPtrW(window, DWLP_USER, 0);
    return window;
}
