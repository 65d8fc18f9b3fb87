#include "pages/error_box.h"

#include <gtest/gtest.h>

#include "filter/com/interfaces.h"
#include "foundation/system/error_text.h"
#include "sim/simulator.h"

namespace {

TEST(ErrorBox, PutsMessageSystemTextAndCodeOnTheirOwnLines) {
    const struct {
        const char* message;
        HRESULT result;
        const char* systemText;
        const char* insert;
        const char* expected;
    } cases[] = {
        {"No", S_OK, "Fine", nullptr, "No"},
        {"No", E_FAIL, "Bad.\r\n", nullptr, "No\nBad.\r\nError 0x80004005"},
        {"No", S_FALSE, "Bad %1", nullptr, "No\nBad %1\r\nError 0x1"},
        {"No %1", S_FALSE, "%1 is not %1", "a%1", "No %1\na%1 is not a%1\r\nError 0x1"},
        {"No", E_FAIL, "", nullptr, "No\r\nError 0x80004005"},
        {"", E_FAIL, "Bad\r", nullptr, "Bad\rError 0x80004005"},
        {"", E_FAIL, "", nullptr, "Error 0x80004005"},
    };
    for (const auto& c : cases) EXPECT_EQ(ComposeErrorText(c.message, c.result, c.systemText, c.insert), c.expected);
}

TEST(ErrorBox, CutsALongTextButKeepsTheCode) {
    const std::string tooLong(2000, 'x');
    const std::string lastLine = "\r\nError 0x80004005";
    EXPECT_EQ(ComposeErrorText("No", E_FAIL, tooLong), "No\n" + std::string(1002, 'x') + lastLine);
    EXPECT_EQ(ComposeErrorText("No", E_FAIL, "%1", tooLong.c_str()), "No\n" + std::string(1002, 'x') + lastLine);
    EXPECT_EQ(ComposeErrorText(tooLong, E_FAIL, "Bad"), std::string(1005, 'x') + lastLine);
    EXPECT_EQ(ComposeErrorText(tooLong, S_OK, ""), std::string(1023, 'x'));
}

TEST(ErrorBox, TakesTheTextAndIconThatSuitTheResult) {
    const sim::Card board;
    const auto show = [&](HRESULT result, UINT type) {
        ShowErrorBox(reinterpret_cast<HWND>(0x7FFE0), "No", "Caption", result, type);
        return board.LastMessageBoxStyle().type;
    };
    EXPECT_EQ(show(E_ACCESSDENIED, 0), 0x10u);
    EXPECT_EQ(show(VFW_E_NOT_STOPPED, MB_YESNO), 4u);
    EXPECT_EQ(show(S_FALSE, 0), 0x30u);
    EXPECT_EQ(show(S_OK, 0), 0u);
    EXPECT_EQ(board.LastMessageBoxStyle().owner, GetActiveWindow()) << "the given owner is no window";

    char directShowText[MAX_ERROR_TEXT_LEN];
    ASSERT_NE(AMGetErrorTextA(VFW_E_NOT_STOPPED, directShowText, sizeof directShowText), 0u);
    ASSERT_NE(SystemMessageText(E_ACCESSDENIED), "");
    EXPECT_EQ(board.MessageBoxes().at(0), "No\n" + SystemMessageText(E_ACCESSDENIED) + "Error 0x80070005");
    EXPECT_TRUE(board.MessageBoxes().at(1).starts_with(std::string("No\n") + directShowText));
}

}  // namespace
