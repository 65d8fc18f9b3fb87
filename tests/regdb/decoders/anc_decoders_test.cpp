/*
 * Decodes register words with Layout and compares the lines it gives, in order. Layout takes a
 * register number and a 32-bit value, and a line starts with the bits it was read from, in
 * brackets. The number picks the labels and field widths, and the value fills them in. The first
 * two tests take one control register each, bit by bit, and the last goes through offsets within
 * two blocks.
 */
#include <gtest/gtest.h>

#include "tests/regdb/decoders/decoding.h"

// 0x82000010 sets bits 4, 25 and 31. Bits 24-25 then hold 2, which reads as immediate; bit 28
// works the other way round, so its 0 reads as Enabled.
TEST(AncDecoders, ExtractorControl) {
    EXPECT_EQ(Layout(4544, 0x82000010), (Lines{
                                            "[0] HANC Y enable: N",
                                            "[4] VANC Y enable: Y",
                                            "[8] HANC C enable: N",
                                            "[12] VANC C enable: N",
                                            "[16] Progressive video: N",
                                            "[24-25] Synchronize: immediate",
                                            "[28] Memory writes: Enabled",
                                            "[30] SD Y+C Demux: Disabled",
                                            "[31] Metadata from: LSBs",
                                        }));
}

// 0x90020001 sets bits 0, 17, 28 and 31. The 1 in bit 28 disables the memory reads, while the 1 in
// bit 31 enables the packet split.
TEST(AncDecoders, InserterControl) {
    EXPECT_EQ(Layout(5057, 0x90020001), (Lines{
                                            "[0] HANC Y enable: Y",
                                            "[4] VANC Y enable: N",
                                            "[8] HANC C enable: N",
                                            "[12] VANC C enable: N",
                                            "[16] Payload Y insert: N",
                                            "[17] Payload C insert: Y",
                                            "[20] Payload F1 insert: N",
                                            "[21] Payload F2 insert: N",
                                            "[24] Progressive video: N",
                                            "[28] Memory reads: Disabled",
                                            "[31] SD Packet Split: Enabled",
                                        }));
}

TEST(AncDecoders, TheOffsetInTheBlockPicksLabelsAndWidths) {
    constexpr uint32_t kExtractor2 = 4160;
    constexpr uint32_t kInserter2 = 4672;
    const std::pair<uint32_t, Lines> cases[] = {
        {kExtractor2 + 5, {"[0-10] F1 cutoff line: 20", "[16-26] F2 cutoff line: 583"}},
        {kExtractor2 + 6, {"[0-15] Total bytes: 20", "[28] Overrun: N"}},
        {kExtractor2 + 7, {"[0-15] Total F1 bytes: 20", "[28] Overrun: N"}},
        {kExtractor2 + 8, {"[0-15] Total F2 bytes: 20", "[28] Overrun: N"}},
        {kExtractor2 + 9, {"[0-10] F1 VBL start line: 20", "[16-26] F2 VBL start line: 583"}},
        {kExtractor2 + 11, {"[0-10] Field ID high on line: 20", "[16-26] Field ID low on line: 583"}},
        {kExtractor2 + 16, {"[0-31] Ignoring DIDs 14, 00, 47, 02"}},
        {kExtractor2 + 17, {"[0-10] F1 analog start line: 20", "[16-26] F2 analog start line: 583"}},
        {kExtractor2 + 20, {"[] Each 1 bit specifies capturing F1 C line as analog, else digital"}},
        {kInserter2 + 0, {"[0-15] F1 byte count: 20", "[16-31] F2 byte count: 583"}},
        {kInserter2 + 4, {"[0-9] HANC pixel delay: 20", "[16-26] VANC pixel delay: 583"}},
        {kInserter2 + 5, {"[0-10] F1 first active line: 20", "[16-26] F2 first active line: 583"}},
        {kInserter2 + 6, {"[0-10] Active line length: 20", "[16-27] Total line length: 583"}},
        {kInserter2 + 8, {"[0-10] Field ID high on line: 20", "[16-26] Field ID low on line: 583"}},
        {kInserter2 + 11, {"[0-10] F1 chroma blnk start line: 20", "[16-26] F2 chroma blnk start line: 583"}},
        {kInserter2 + 13, {"[] Each 1 bit specifies if chroma in F2 should be blanked or passed thru"}},
    };
    // 20 goes to the low half and 583 to the high half. 583 is below 1024, so it fits the high
    // fields whole and leaves the Overrun bit 28 clear. As bytes, low first and in hex, the word
    // is 14, 00, 47, 02, which gives the line of DIDs. Lines starting with [] show nothing of the
    // value.
    for (const auto& [number, lines] : cases) EXPECT_EQ(Layout(number, 583 << 16 | 20), lines) << number;
}
