// The "Audio mapping" group of the settings page: a copy of the filter's channel map, edited as "pin:channel" texts.
#pragma once

#include <cstdint>
#include <string>

#include "filter/audio/channel_map.h"
#include "pages/dialog.h"
#include "pages/filter_link.h"

// The copy outlives the page's window, so edits survive a visit to another page.
class AudioMapEditor {
public:
    AudioMapEditor(const Dialog& pageDialog, const FilterLink& pageFilter) : dialog(pageDialog), filter(pageFilter) {}

    // Drops the copy. The next Show reads it anew.
    void Forget();

    // Shows an edit for each of the board's channels.
    void Show();
    void Hide() const;

    // Handles what the group's controls report and ignores all else. True when the copy has changed.
    bool OnCommand(int control, int notification);

    // Sends a changed copy and shows what the filter made of it: an entry that it refuses stays as it was.
    void Apply();

private:
    enum class State { kUnread, kInStep, kEdited };

    void Read();
    std::string EntryText(uint32_t boardChannel) const;
    void WriteEdit(uint32_t boardChannel, const std::string& text);
    void ParseEntry(uint32_t boardChannel);
    void MapSequentially();

    const Dialog& dialog;
    const FilterLink& filter;
    ChannelMap map;
    State state = State::kUnread;
    bool writing = false;  // an edit reports our own texts as changes too
};
