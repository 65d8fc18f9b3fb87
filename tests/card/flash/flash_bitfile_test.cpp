/*
 * Checks the parsing of bit files, both from memory through FlashBitfileHeader::Parse and from a
 * stream through FlashBitfile::Read. Parse answers an empty optional for a bad file, while Read
 * throws a text. Sound samples are altered by length, position, truncation and random change to
 * find where acceptance ends.
 */
#include "card/flash/flash_bitfile.h"

#include <sstream>

#include "tests/card/flash/flash_samples.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"

namespace {

std::optional<FlashBitfileHeader> ParseGuarded(std::span<const uint8_t> file) {
    const GuardedBuffer guarded(file);
    return FlashBitfileHeader::Parse({guarded.data(), guarded.size()});
}

TEST(FlashBitfile, ReadsAHeaderOfAnyLength) {
    // 404 characters do not fit a length of one byte.
    const std::string design = "top;" + std::string(400, 'x');
    const auto header = ParseGuarded(BitfileImage{.design = design}.Bytes());
    ASSERT_TRUE(header);
    EXPECT_EQ((std::vector{header->designName, header->partName, header->date, header->time}),
              (std::vector<std::string>{design, "7k325tffg900", "2026/03/14", "09:26:53"}));
    EXPECT_EQ(header->bitstreamLength, 8u);
}

TEST(FlashBitfile, NeedsTheSyncWordWithin1000PositionsOfTheLength) {
    for (const size_t position : {4, 999, 1000}) {
        BitfileImage image;
        // The sample has its sync word at position 4 already, so position - 4 zeros move it to the
        // wanted place.
        image.bitstream.insert(image.bitstream.begin(), position - 4, 0);
        EXPECT_EQ(ParseGuarded(image.Bytes()).has_value(), position < 1000) << position;
    }
}

TEST(FlashBitfile, RefusesAFileThatIsCutAnywhere) {
    const Bytes good = BitfileOfSize(120);
    ASSERT_TRUE(ParseGuarded(good));
    for (size_t size = 0; size < good.size(); ++size) EXPECT_FALSE(ParseGuarded(std::span(good).first(size))) << size;
}

TEST(FlashBitfile, RefusesAShortReadAndASizeThatNoFlashHolds) {
    const Bytes good = BitfileOfSize(120);
    const auto errorFor = [&](uint64_t fileSize) -> std::string {
        std::istringstream stream(std::string(good.begin(), good.end()));
        try {
            FlashBitfile::Read(stream, fileSize);
            return "";
        } catch (const char* text) {
            return text;
        }
    };
    EXPECT_EQ(errorFor(120), "");
    EXPECT_EQ(errorFor(121), "Bit file can't be opened");
    // Cut to 32 bits this size would be 120, the true one, so the check has to be made on all 64
    // bits.
    EXPECT_EQ(errorFor(0x100000000 + 120), "Bit file is too large");
}

TEST(FlashBitfile, SurvivesMutatedFiles) {
    const Bytes good = BitfileOfSize(120);
    Mutator mutator(41);
    int accepted = 0;
    constexpr int kRounds = 5000;
    for (int round = 0; round < kRounds; ++round) {
        const Bytes mutated = mutator.Mutate(good);
        const auto header = ParseGuarded(mutated);
        if (!header) continue;
        ++accepted;
        // An accepted file must still have its first 14 bytes intact, and its lengths must fit
        // inside it.
        ASSERT_TRUE(std::equal(good.begin(), good.begin() + 14, mutated.begin())) << round;
        ASSERT_LT(header->designName.size() + header->bitstreamLength, mutated.size()) << round;
    }
    // Both outcomes have to occur, or the loop would have tested just one side of the parser.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, kRounds);
}

}  // namespace
