/*
 * Turns a failed call's result into readable text and shows it in a message box. ShowErrorBox
 * chooses the icon, looks up the system's text and lets ComposeErrorText join it to the caller's
 * message within the length limit.
 */
#include "pages/error_box.h"

#include <array>

#include "filter/com/interfaces.h"
#include "foundation/system/error_text.h"
#include "foundation/system/text.h"

namespace {

std::string SystemTextOf(HRESULT result) {
    // The meaning of codes in this facility depends on the interface, and DirectShow keeps its own
    // there. Those it does not know fall through to the system's text.
    if (HRESULT_FACILITY(result) == FACILITY_ITF) {
        std::array<char, kMaxErrorTextLength + 1> text{};
        if (AMGetErrorTextA(result, text.data(), kMaxErrorTextLength) != 0) return text.data();
    }
    return SystemMessageText(static_cast<uint32_t>(result));
}

std::string_view MissingLineEnd(std::string_view text) {
    return text.empty() || text.ends_with('\n') || text.ends_with('\r') ? "" : "\r\n";
}

}  // namespace

std::string ComposeErrorText(std::string_view message, HRESULT result, std::string systemText, const char* insert) {
    std::string text(message.substr(0, kMaxErrorTextLength));
    if (result == S_OK) return text;

    if (!text.empty() && !systemText.empty()) text += '\n';
    text += insert ? QORReplaceEvery(systemText, "%1", insert) : systemText;

    // The code must survive, so the text before it is shortened. The line end is checked anew
    // after each cut: a 16-character last line leaves room for 1005 characters and "\r\n".
    const std::string lastLine = "Error " + Hex0x(result);
    while (text.size() + MissingLineEnd(text).size() + lastLine.size() > kMaxErrorTextLength) text.pop_back();
    return Concat(text, MissingLineEnd(text), lastLine);
}

void ShowErrorBox(HWND owner, std::string_view message, const char* caption, HRESULT result, UINT type,
                  const char* insert) {
    // A success code other than S_OK, such as S_FALSE, gets the warning icon.
    if (type == 0 && result != S_OK) type = FAILED(result) ? MB_ICONERROR : MB_ICONWARNING;
    const std::string text = ComposeErrorText(message, result, SystemTextOf(result), insert);
    MessageBoxA(IsWindow(owner) ? owner : GetActiveWindow(), text.c_str(), caption, type);
}
