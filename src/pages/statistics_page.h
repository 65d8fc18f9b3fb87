// The "Quality" page: a live list of the filter's clock, video and audio statistics.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pages/property_page.h"
#include "pages/statistics_rows.h"

// Rows are rebuilt only when the audio pins change, so a refresh keeps the selection and the scroll position.
class CQualityPP final : public PropertyPage {
public:
    CQualityPP();

private:
    void OnInitDialog() override;
    void ShowFilter() override;
    void OnTimer() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the audio pins have changed since the last poll.
    bool PollStreams();
    void BuildRows() const;
    void AppendGroup(const std::string& heading, std::span<const char* const> names) const;
    // Returns the number of the new row.
    int AppendRow(std::string name, bool isHeading) const;

    void ShowValues() const;
    // Fills the rows under a heading, and returns the number of the next heading's row.
    int ShowGroup(int headingRow, std::span<const RowValues> rows) const;
    void SetCell(int row, int column, std::string text) const;

    std::vector<bool> streamConnected;  // by audio pin
};
