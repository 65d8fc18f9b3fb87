/*
 * Turns timecode text into the packed RP188 words and back into normal text, over the frame
 * formats. Parsing, carrying and packing are checked together, since the words come from the
 * normalised time and the flags. Setting a time again replaces the old one, even when the new text
 * cannot be read.
 */
#include "foundation/time/rp188.h"

#include <gtest/gtest.h>

#include "foundation/system/text.h"
#include "tests/support/row_trace.h"

namespace {

// The DBB, low and high words.
std::string WordsOf(const CRP188& timecode) {
    ZYL4TimecodeWords words;
    // A statement of its own, because the words must be filled before the arguments of `Concat`
    // read them.
    const bool valid = timecode.CopyRP188Words(words);
    return Concat(valid ? "" : "invalid ", Hex(words.dbb), ' ', Hex(words.low, 8), ' ', Hex(words.high, 8));
}

TEST(RP188, BuildsWordsFromText) {
    const struct {
        const char* text;
        uint32_t format;
        // Excess frames carry upwards, and a day wraps to zero. Drop-frame formats skip the first
        // numbers of a minute unless it divides by ten: 00:01:00:00 becomes ;02 in format 4, and
        // 00:01:00:03 becomes ;04 in format 8.
        const char* normalText;
        // Each decimal digit has its own field: 58 seconds and 23 frames give 05080203 in the low
        // word, before the format's bits. From 48 frames up the frame number is halved and the odd
        // one flagged, so 47 is stored as 23 plus a bit.
        const char* words;
    } cases[] = {
        {"01:02:03:04", 3, "01:02:03:04", "0 30030004 00010002"},
        {"23.59.58.23", 1, "23:59:58:23", "0 25480203 02030509"},
        {"00:00:00:25", 2, "00:00:01:00", "0 20510000 00000000"},
        {"23:59:59:30", 3, "00:00:00:00", "0 30000000 00000000"},
        {"00:01:00:00", 4, "00:01:00;02", "0 30000402 00000001"},
        {"00:10:00:00", 4, "00:10:00;00", "0 30000400 00000100"},
        {"00:00:00:47", 5, "00:00:00:47", "0 58000203 00000000"},
        {"00:00:00:75", 6, "00:00:01:25", "0 50010102 08000000"},
        {"00:00:59:59", 7, "00:00:59:59", "0 6D090209 00000000"},
        {"00:01:00:03", 8, "00:01:00;04", "0 60000402 00000001"},
        {"00:00:00:31", 0, "00:00:01:01", "0 00010001 00000000"},
        {"00:00:00:31", 9, "00:00:01:01", "0 00010001 00000000"},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.text, c.format, c.normalText, c.words);
        const CRP188 timecode(c.text, CRP188Format{c.format});
        EXPECT_EQ(timecode.Text(), c.normalText);
        EXPECT_EQ(WordsOf(timecode), c.words) << c.text << " in format " << c.format;
    }
}

TEST(RP188, UnreadableTextLeavesNoTimecode) {
    for (const char* text : {"", "01:02:03", "01:02:03:4", "0x:02:03:04", "01:02:03:-4", "01: 2:03:04"}) {
        EXPECT_EQ(WordsOf(CRP188(text, RP188_FORMAT_30DF)), "invalid 0 00000000 00000000") << text;
    }
    CRP188 timecode("01:02:03:04", RP188_FORMAT_30);
    // The timecode was valid until now, so the result shows that unreadable text discards the
    // earlier time.
    timecode.SetTimecodeText("");
    EXPECT_EQ(WordsOf(timecode), "invalid 0 00000000 00000000");
}

TEST(RP188, FlagsMoveInThe25Family) {
    const auto flagged = [](CRP188Format format, uint32_t field, bool flag0, bool flag1, bool flag2) {
        CRP188 timecode("00:00:00:00", format);
        timecode.SetFieldId(field);
        timecode.SetBinaryGroupFlags(flag0, flag1, flag2);
        return WordsOf(timecode);
    };
    EXPECT_EQ(flagged(RP188_FORMAT_30, 0, true, false, false), "0 30000000 00000800");
    EXPECT_EQ(flagged(RP188_FORMAT_30, 1, false, true, true), "0 38000000 0C000000");
    // In the 25 family flag 0 takes the low-word bit 08000000 that marks the field in the 30
    // family; the field mark moves to the high word.
    EXPECT_EQ(flagged(RP188_FORMAT_25, 0, true, false, false), "0 28500000 00000000");
    EXPECT_EQ(flagged(RP188_FORMAT_25, 1, false, true, true), "0 20500000 0C000800");
}

TEST(RP188, SettingTheTimeAgainKeepsTheFormatAndClearsTheFlags) {
    CRP188 timecode("00:00:00:01", RP188_FORMAT_25);
    timecode.MarkDropFrame(true);
    timecode.MarkColorFrame(true);
    // Drop frame adds 400 and colour frame 800 to the low word, beside the single frame.
    EXPECT_EQ(WordsOf(timecode), "0 20500C01 00000000");
    timecode.SetTimecodeText(timecode.Text());
    EXPECT_EQ(WordsOf(timecode), "0 20500001 00000000");
    // The arguments run from frames to hours: 26 frames carry one second, which rolls 59 seconds
    // and then 119 minutes over, and 47 + 2 hours leave 1 after whole days.
    timecode.SetTimecodeParts(26, 59, 119, 47);
    EXPECT_EQ(timecode.Text(), "01:00:00:01");
}

}  // namespace
