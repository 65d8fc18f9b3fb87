/*
 * Moves text and drop-down entries between the page's code and the controls, which hold all the
 * state. Lists are addressed by item data, not by position.
 */
#include "pages/dialog.h"

std::string Dialog::Text(int id, size_t maxLength) const {
    std::string text(maxLength + 1, '\0');
    // The call returns the length without the terminator, for which the buffer has one extra
    // character. A missing control gives 0 and so an empty string.
    text.resize(GetDlgItemTextA(window, id, text.data(), static_cast<int>(text.size())));
    return text;
}

void Dialog::FillList(int id, std::span<const ListEntry> entries) const {
    Send(id, CB_RESETCONTENT);
    for (const ListEntry& entry : entries) {
        const LRESULT index = Send(id, CB_ADDSTRING, 0, entry.text);
        // A sorted list may insert anywhere, so the value goes to the index returned; a negative
        // one means that the entry was not added.
        if (index >= 0) Send(id, CB_SETITEMDATA, index, entry.value);
    }
}

void Dialog::SelectComboByData(int id, int value) const {
    const LRESULT count = Send(id, CB_GETCOUNT);
    for (LRESULT index = 0; index < count; ++index) {
        if (Send(id, CB_GETITEMDATA, index) != value) continue;
        if (Send(id, CB_GETCURSEL) != index) Send(id, CB_SETCURSEL, index);
        return;
    }
}

int Dialog::SelectedValue(int id) const {
    const LRESULT index = Send(id, CB_GETCURSEL);
    return index == CB_ERR ? kNoSelection : static_cast<int>(Send(id, CB_GETITEMDATA, index));
}
