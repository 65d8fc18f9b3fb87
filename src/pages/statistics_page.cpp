/*
 * Fills a three-column list view with figures that are read from the filter again on each timer
 * tick. PollStreams notes which audio pins are connected, BuildRows lays out rows to match, and
 * ShowValues then writes texts into them purely by row number. The three steps must therefore keep
 * that order and agree on streamConnected.
 */
#include "pages/statistics_page.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "filter/audio/channel_map.h"
#include "foundation/system/text.h"
#include "pages/dialog_ids.h"

namespace {

constexpr std::chrono::milliseconds kRefreshPeriod{300};
constexpr int kCellMargins = 12;  // pixels that the list keeps free beside a text
constexpr COLORREF kHeadingTextColor = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kHeadingBackColor = RGB(0xE0, 0xE0, 0xE0);

enum Column : int { kNameColumn, kValue1Column, kValue2Column };

void InsertColumn(const Dialog& dialog, Column index, std::string header, int width) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_CENTER;
    column.cx = width;
    column.pszText = header.data();
    dialog.Send(IDC_STATISTICS, LVM_INSERTCOLUMNA, index, &column);
}

int WidthForRowNames(const Dialog& dialog) {
    const auto widthOf = [&](const char* text) {
        return static_cast<int>(dialog.Send(IDC_STATISTICS, LVM_GETSTRINGWIDTHA, 0, text));
    };
    int widest = 0;
    for (const auto names : {ClockRowNames(), VideoRowNames(), AudioRowNames()})
        for (const char* name : names) widest = std::max(widest, widthOf(name));
    // The list measures the bare text in its own font, so the margins are added to keep the
    // longest name from being cut.
    return widest + kCellMargins;
}

// A row's item data tells whether it is a heading.
LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    // Without this answer the list would not send the item stage that follows.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || draw.nmcd.lItemlParam == 0) return CDRF_DODEFAULT;
    draw.clrText = kHeadingTextColor;
    draw.clrTextBk = kHeadingBackColor;
    return CDRF_NEWFONT;
}

}  // namespace

CQualityPP::CQualityPP() : PropertyPage(IDD_STATISTICS, IDS_STATISTICS_TITLE, kRefreshPeriod) {}

void CQualityPP::OnInitDialog() {
    dialog.Send(IDC_STATISTICS, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);

    RECT client{};
    GetClientRect(dialog.Item(IDC_STATISTICS), &client);
    // Room for a vertical scroll bar is kept from the start, so its appearance does not bring up a
    // horizontal one.
    const int width = client.right - GetSystemMetrics(SM_CXVSCROLL);
    const int nameWidth = std::max(width / 2, WidthForRowNames(dialog));
    const int valueWidth = (width - nameWidth) / 2;
    InsertColumn(dialog, kNameColumn, "Name of data", nameWidth);
    InsertColumn(dialog, kValue1Column, "Value 1", valueWidth);
    // The last column takes the odd pixel: with a width of 401 and names that fit in half of it,
    // the columns get 200, 100 and 101.
    InsertColumn(dialog, kValue2Column, "Value 2", width - nameWidth - valueWidth);
}

void CQualityPP::ShowFilter() {
    dialog.Enable(IDC_STATISTICS, static_cast<bool>(filter));
    if (!filter) {
        dialog.Send(IDC_STATISTICS, LVM_DELETEALLITEMS);
        return;
    }
    PollStreams();
    // Built whatever the poll returned, since the list may be empty or still hold the rows of
    // another filter.
    BuildRows();
    ShowValues();
}

void CQualityPP::OnTimer() {
    // The rows have to match streamConnected again before ShowValues counts through them.
    if (PollStreams()) BuildRows();
    ShowValues();
}

std::optional<LRESULT> CQualityPP::OnMessage(UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (message != WM_NOTIFY) return std::nullopt;
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom != IDC_STATISTICS || header.code != static_cast<UINT>(NM_CUSTOMDRAW)) return std::nullopt;
    return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
}

// A filter that keeps failing never says where its pins end, hence the bound.
bool CQualityPP::PollStreams() {
    std::vector<bool> connected;
    for (int pin = 0; pin < int{kMaxAudioInputs}; ++pin) {
        int rate = 0;
        int channels = 0;
        // The rate and the channel count are not used. The result alone matters: the end marker
        // stops the loop, S_OK means connected, and other results mean a pin without a connection.
        const HRESULT result = filter.Call(&IQORRenderStat::GetAudioStat, QORRS_Aud_In_Props, pin, &rate, &channels);
        if (result == VFW_S_NO_MORE_ITEMS) break;
        connected.push_back(result == S_OK);
    }
    // Compares the old vector with the new one, so a pin that is added, removed or changes its
    // connection yields true.
    return std::exchange(streamConnected, connected) != connected;
}

void CQualityPP::BuildRows() const {
    dialog.Send(IDC_STATISTICS, LVM_DELETEALLITEMS);
    AppendGroup("Reference Clock", ClockRowNames());
    AppendGroup("Video stream", VideoRowNames());
    for (size_t pin = 0; pin < streamConnected.size(); ++pin) {
        const std::string heading = Concat("Audio stream ", pin);
        if (streamConnected[pin]) {
            AppendGroup(heading, AudioRowNames());
        } else {
            // A pin without a connection takes just this one row. Its text is written once, and
            // ShowValues leaves it alone.
            SetCell(AppendRow(heading, /*isHeading*/ true), kValue1Column, "Not connected");
        }
    }
}

void CQualityPP::AppendGroup(const std::string& heading, std::span<const char* const> names) const {
    AppendRow(heading, /*isHeading*/ true);
    for (const char* name : names) AppendRow(name, /*isHeading*/ false);
}

int CQualityPP::AppendRow(std::string name, bool isHeading) const {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(dialog.Send(IDC_STATISTICS, LVM_GETITEMCOUNT));
    item.pszText = name.data();
    item.lParam = isHeading;
    dialog.Send(IDC_STATISTICS, LVM_INSERTITEMA, 0, &item);
    return item.iItem;
}

void CQualityPP::ShowValues() const {
    // The clock group has 4 rows and the video group 6, so their headings are rows 0 and 5, and
    // the first audio heading is row 12.
    int headingRow = ShowGroup(0, ReadClockRows(filter));
    headingRow = ShowGroup(headingRow, ReadVideoRows(filter));
    for (size_t pin = 0; pin < streamConnected.size(); ++pin) {
        std::vector<RowValues> rows;
        // For an unconnected pin rows stays empty, so ShowGroup steps over the heading only. After
        // a failed read the values gathered so far are shown, and later streams keep their texts.
        const bool complete = !streamConnected[pin] || ReadAudioRows(filter, static_cast<int>(pin), rows);
        headingRow = ShowGroup(headingRow, rows);
        if (!complete) break;
    }
}

int CQualityPP::ShowGroup(int headingRow, std::span<const RowValues> rows) const {
    int row = headingRow + 1;
    for (const auto& [value1, value2] : rows) {
        if (value1) SetCell(row, kValue1Column, *value1);
        if (value2) SetCell(row, kValue2Column, *value2);
        ++row;
    }
    return row;
}

void CQualityPP::SetCell(int row, int column, std::string text) const {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iSubItem = column;
    item.pszText = text.data();
    dialog.Send(IDC_STATISTICS, LVM_SETITEMTEXTA, row, &item);
}
