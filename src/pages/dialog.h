// The controls of a dialog, by their IDs.
#pragma once

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>

// An entry of a drop-down list. The value becomes its item data.
struct ListEntry {
    int value;
    const char* text;
};

// Does not own the window. Without one, every operation does nothing.
class Dialog {
public:
    static constexpr int kNoSelection = -1;

    Dialog() = default;
    explicit Dialog(HWND handle) : window(handle) {}

    HWND Window() const { return window; }
    HWND Item(int id) const { return GetDlgItem(window, id); }

    void Enable(int id, bool enabled) const { EnableWindow(Item(id), enabled); }
    void Show(int id, bool shown) const { ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE); }

    std::string Text(int id, size_t maxLength) const;
    void SetText(int id, const std::string& text) const { SetDlgItemTextA(window, id, text.c_str()); }

    bool IsChecked(int id) const { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) const { CheckDlgButton(window, id, checked ? BST_CHECKED : BST_UNCHECKED); }

    // Replaces what the drop-down list held.
    void FillList(int id, std::span<const ListEntry> entries) const;
    // The selection stays as it is when no entry has that value.
    void SelectComboByData(int id, int value) const;
    int SelectedValue(int id) const;
    bool IsDroppedDown(int id) const { return Send(id, CB_GETDROPPEDSTATE) != 0; }

    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendDlgItemMessageA(window, id, message, wParam, lParam);
    }
    LRESULT Send(int id, UINT message, WPARAM wParam, const void* data) const {
        return Send(id, message, wParam, reinterpret_cast<LPARAM>(data));
    }

private:
    HWND window = nullptr;
};
