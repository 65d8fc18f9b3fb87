/*
 * Checks number formatting, in-place edits, bounded copying and joining by comparing whole
 * strings, so padding and terminators count too. One test swaps the process-wide locale and puts
 * it back before it checks anything.
 */
#include "foundation/system/text.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/system/status.h"

namespace {

struct GroupedDigits : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream that followed this locale would write 1234567 as 1.234.567
    // and 0.5 as 0,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(Text, IgnoresTheHostsLocale) {
    // The new locale owns the facet and deletes it with its last copy.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupedDigits));
    const std::string text = Concat(1234567, ' ', 0.5, ' ', Fixed(1234.5, 2, 8));
    std::locale::global(previous);
    // Two spaces before 1234.50: one is the separator, the other pads seven characters to the
    // width of eight.
    EXPECT_EQ(text, "1234567 0.5  1234.50");
}

TEST(Text, FormatsNumbers) {
    EXPECT_EQ(Hex(0), "0");
    EXPECT_EQ(Hex(0xABCDE, 4), "ABCDE");
    // A negative value keeps the width of its own type: four digits for 16 bits, not eight.
    EXPECT_EQ(Hex(int16_t{-2}), "FFFE");
    EXPECT_EQ(Hex(QOR_STATUS_FAIL), "FFFFFFFF");
    EXPECT_EQ(HexLower(0xFEDCBA9876543210), "fedcba9876543210");
    EXPECT_EQ(Hex0x(uint8_t{0xAB}, 4), "0x00AB");
    EXPECT_EQ(Dec(uint8_t{65}), "65");
    EXPECT_EQ(Dec(7, 2), "07");
    EXPECT_EQ(Dec(-7, 3, ' '), " -7");
    EXPECT_EQ(PadRight("ab", 4) + PadRight("cde", 2), "ab  cde");
}

TEST(Text, LowersOnlyCapitalLetters) {
    // `@` and `[` are the ASCII neighbours of `A` and `Z`, so a range off by one would change
    // them.
    std::string text = "@AZ[Reg_HDMI-In1\xC4";
    EXPECT_EQ(QORLowerInPlace(text), "@az[reg_hdmi-in1\xC4");
}

TEST(Text, ReplacesWithoutSearchingInsertedText) {
    const auto replaced = [](std::string text, const char* search, const char* replacement) {
        return QORReplaceEvery(text, search, replacement);
    };
    // Searching the inserted text again would find a new match each time and never end.
    EXPECT_EQ(replaced("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replaced("a----b--c", "--", ""), "abc");
    EXPECT_EQ(replaced("abc", "", "x"), "abc");
}

TEST(Text, BoundedCopyPadsAndTerminates) {
    using namespace std::string_literals;
    const auto copied = [](const char* source, size_t count, size_t size) {
        // The filler shows which bytes the copy left untouched.
        std::string destination = "######";
        EXPECT_EQ(QORCopyBounded(destination.data(), source, count, size), destination.data());
        return destination;
    };
    EXPECT_EQ(copied("abcdefgh", 10, 4), "abc\0##"s);
    EXPECT_EQ(copied("abcdefgh", 2, 6), "ab\0###"s);
    // The copy pads with zeros up to `count` and then terminates: one letter, two zeros of padding
    // and the terminator. When `size` is smaller it sets the limit, as in the first case.
    EXPECT_EQ(copied("a", 3, 6), "a\0\0\0##"s);
    EXPECT_EQ(copied("a", 3, 1), "\0#####"s);
    EXPECT_EQ(copied("a", 3, 0), "######");
    // A size above 2^31 is refused like zero, with nothing written.
    EXPECT_EQ(copied("a", 3, 0x80000001), "######");
    EXPECT_EQ(QORCopyBounded(nullptr, "a", 1, 2), nullptr);
}

TEST(Text, JoinsWithCommas) {
    const auto joined = [](const std::vector<std::string>& items) {
        TextStream stream;
        WriteCommaSeparated(stream, items);
        return stream.str();
    };
    EXPECT_EQ(joined({}), "");
    EXPECT_EQ(joined({"A"}), "A");
    // The comma depends on an item's position, not its text, so an empty first item still gets one
    // after it.
    EXPECT_EQ(joined({"", "B", "C"}), ", B, C");
}

}  // namespace
