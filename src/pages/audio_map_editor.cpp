/*
 * Holds an editable copy of the filter's channel map and carries it between the filter and a row
 * of text edits. Show reads the map if the copy is unread and fills the edits; typing or the
 * sequential button then changes only the copy, and OnCommand marks it as edited. Apply sends an
 * edited copy back to the filter and reads it again. The state tells Show whether to read and
 * Apply whether there is anything to send.
 */
#include "pages/audio_map_editor.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "foundation/system/text.h"
#include "pages/dialog_ids.h"

namespace {

constexpr size_t kMaxEntryLength = 31;

// What every model has, for a filter that cannot say.
constexpr int kFewestBoardChannels = 6;

int EditOf(uint32_t boardChannel) { return IDC_MAP_EDIT + static_cast<int>(boardChannel); }
int LabelOf(uint32_t boardChannel) { return IDC_MAP_LABEL + static_cast<int>(boardChannel); }

// Takes the next run of digits off the text. One that is too long must not wrap round to a real pin or channel.
std::optional<int32_t> TakeNumber(std::string_view& text) {
    // Everything before the first digit is skipped, so "2:5" yields 2 and leaves ":5", and the
    // next call yields 5. A minus sign is skipped too: "-3" reads as 3.
    const size_t start = text.find_first_of("0123456789");
    if (start == std::string_view::npos) return std::nullopt;
    // On overflow from_chars leaves the number as it was but still moves past all the digits, so
    // INT32_MAX comes back and the rest of the text parses as usual.
    int32_t number = INT32_MAX;
    const char* end = text.data() + text.size();
    text = {std::from_chars(text.data() + start, end, number).ptr, end};
    return number;
}

}  // namespace

void AudioMapEditor::Forget() {
    map = {};
    state = State::kUnread;
}

void AudioMapEditor::Show() {
    if (state == State::kUnread) Read();

    int count = 0;
    if (FAILED(filter.Call(&IQORRenderAudio::NumBoardAudioChannels, &count))) count = kFewestBoardChannels;
    dialog.SetText(IDC_AUDIO_MAP, Concat("Audio mapping (", count, " channels)"));
    dialog.Show(IDC_AUDIO_MAP, true);
    dialog.Show(IDC_SEQUENTIAL_MAP, true);

    for (uint32_t boardChannel = 0; boardChannel < kMaxBoardChannels; ++boardChannel) {
        // The count is signed and the index is not; cmp_less compares their true values, so a
        // negative count shows no edits.
        const bool exists = std::cmp_less(boardChannel, count);
        dialog.Show(EditOf(boardChannel), exists);
        dialog.Show(LabelOf(boardChannel), exists);
        WriteEdit(boardChannel, exists ? EntryText(boardChannel) : "");
    }
}

void AudioMapEditor::Hide() const {
    dialog.Show(IDC_AUDIO_MAP, false);
    dialog.Show(IDC_SEQUENTIAL_MAP, false);
    for (uint32_t boardChannel = 0; boardChannel < kMaxBoardChannels; ++boardChannel) {
        dialog.Show(EditOf(boardChannel), false);
    }
}

bool AudioMapEditor::OnCommand(int control, int notification) {
    // Setting an edit's text sends EN_CHANGE before SetText returns. Without this check, Show
    // would parse its own output and mark the copy as edited.
    if (writing) return false;

    // An ID below the first edit wraps round to a huge unsigned number, so the one comparison
    // below rejects both sides of the range.
    const auto boardChannel = static_cast<uint32_t>(control - IDC_MAP_EDIT);
    const bool isEdit = boardChannel < kMaxBoardChannels;
    if (isEdit && notification == EN_CHANGE) {
        ParseEntry(boardChannel);
    } else if (control == IDC_SEQUENTIAL_MAP && notification == BN_CLICKED && filter) {
        MapSequentially();
    } else {
        // Leaving an edit replaces the typed text with what the copy holds. That changes nothing
        // in the map, so the result is still false.
        if (isEdit && notification == EN_KILLFOCUS) WriteEdit(boardChannel, EntryText(boardChannel));
        return false;
    }
    state = State::kEdited;
    return true;
}

void AudioMapEditor::Apply() {
    if (state != State::kEdited || !filter) return;
    for (uint32_t boardChannel = 0; boardChannel < kMaxBoardChannels; ++boardChannel) {
        filter.Call(&IQORRenderAudio::SetChannelMap, static_cast<int>(boardChannel), map.mapPin[boardChannel],
                    map.mapChannel[boardChannel]);
    }
    // Read also puts the state in step, so Show fills the edits from this reading and does not
    // read a second time.
    Read();
    Show();
}

void AudioMapEditor::Read() {
    // Cleared first, so that no entry of the old copy lingers where the filter does not answer.
    map = {};
    for (uint32_t boardChannel = 0; boardChannel < kMaxBoardChannels; ++boardChannel) {
        filter.Call(&IQORRenderAudio::GetChannelMap, static_cast<int>(boardChannel), &map.mapPin[boardChannel],
                    &map.mapChannel[boardChannel]);
    }
    state = State::kInStep;
}

std::string AudioMapEditor::EntryText(uint32_t boardChannel) const {
    const int32_t pin = map.mapPin[boardChannel];
    return pin < 0 ? "" : Concat(pin, ':', map.mapChannel[boardChannel]);
}

void AudioMapEditor::WriteEdit(uint32_t boardChannel, const std::string& text) {
    writing = true;
    dialog.SetText(EditOf(boardChannel), text);
    writing = false;
}

void AudioMapEditor::ParseEntry(uint32_t boardChannel) {
    const std::string text = dialog.Text(EditOf(boardChannel), kMaxEntryLength);
    std::string_view rest = text;
    // The pin must be taken before the channel, as each call shortens the text. Text without
    // digits gives no pin, and a lone "3" means channel 0 of pin 3.
    const int32_t pin = TakeNumber(rest).value_or(ChannelMap::kNoPin);
    map.Assign(boardChannel, pin, TakeNumber(rest).value_or(0));
}

// The edits show the new map only once it has been applied.
void AudioMapEditor::MapSequentially() {
    map = {};
    uint32_t boardChannel = 0;
    for (int pin = 0; pin < int{kMaxAudioInputs} && boardChannel < kMaxBoardChannels; ++pin) {
        int count = 0;
        // A pin that cannot tell its channels uses up no board channel. With 2 channels on pin 0
        // and 6 on pin 1, board channels 0 to 1 get pin 0 and 2 to 7 get pin 1.
        if (FAILED(filter.Call(&IQORRenderAudio::NumChannels, pin, &count))) continue;
        for (int channel = 0; channel < count && boardChannel < kMaxBoardChannels; ++channel) {
            map.Assign(boardChannel++, pin, channel);
        }
    }
}
