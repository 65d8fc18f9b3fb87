/*
 * Checks how FlashLayout divides a flash chip into blocks for a given card model and chip ID. Find
 * picks a layout or answers nothing; ExtentOf, BankOf and BytesOf then describe a block by base,
 * sectors, bank and size. The tables pin these values, since a wrong one would let the erase of
 * one image reach another.
 */
#include "card/flash/flash_layout.h"

#include <gtest/gtest.h>

#include <vector>
#include "tests/support/row_trace.h"

namespace {

using Words = std::vector<uint32_t>;

// Block 2 is left out because it has no place of its own; the order here is the column order of
// the tables below.
constexpr FlashBlock kPlaces[] = {FlashBlock{0}, FlashBlock{1}, FlashBlock{3}, FlashBlock{4},
                                  FlashBlock{5}, FlashBlock{6}, FlashBlock{7}};

TEST(FlashLayout, DividesTheChipByModel) {
    const struct {
        uint32_t model, flashID;
        Words bases, sectors, banks;  // Of blocks 0, 1 and 3 to 7.
    } cases[] = {
        {0x10402100, 0x012018, {0, 0x800000, 0, 0, 0xFE0000, 0, 0}, {128, 124, 0, 0, 1, 1, 1}, {}},
        {0x10538200,
         0x010220,
         {0, 0, 0, 0, 0xF80000, 0xF40000, 0xF00000},
         {64, 61, 64, 64, 1, 1, 1},
         {0, 1, 2, 3, 1, 1, 1}},
        {0x10538200,
         0x010219,
         {0, 0, 0, 0, 0xFE0000, 0xFD0000, 0xFC0000},
         {256, 252, 0, 0, 1, 1, 1},
         {0, 1, 2, 3, 1, 1, 1}},
        {0x10646706,
         0x010220,
         {0, 0, 0, 0, 0xF80000, 0xF40000, 0xF00000},
         {64, 60, 64, 64, 1, 1, 1},
         {0, 1, 2, 3, 1, 1, 1}},
        {0x10798400, 0x9D6019, {0, 0, 0, 0, 0, 0, 0}, {512, 508, 0, 0, 1, 1, 1}, {0, 2, 2, 3, 1, 1, 1}},
        {0x10244800, 0xC22018, {0, 0xC00000, 0, 0, 0xF80000, 0, 0}, {16, 15, 0, 0, 1, 1, 1}, {}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << expected.model << ' ' << expected.flashID);
        const FlashLayout layout = FlashLayout::Find(expected.model, expected.flashID).value();
        Words bases, sectors, banks;
        for (const FlashBlock block : kPlaces) {
            bases.push_back(layout.ExtentOf(block).base);
            sectors.push_back(layout.ExtentOf(block).sectors);
            if (layout.UsesBanks()) banks.push_back(layout.BankOf(block).value());
        }
        EXPECT_EQ(bases, expected.bases);
        EXPECT_EQ(sectors, expected.sectors);
        EXPECT_EQ(banks, expected.banks);
        for (const FlashBlock other : {FlashBlock{2}, FlashBlock{8}}) {
            ROW_TRACE(other);
            // A block number without a place falls back to the extent of the main block but has no
            // bank, so callers must check the number before they erase.
            EXPECT_EQ(layout.ExtentOf(other), layout.ExtentOf(kFlashBlockMain));
            EXPECT_FALSE(layout.BankOf(other));
        }
    }
}

TEST(FlashLayout, NoChipMakesOneImageReachTheOther) {
    const struct {
        uint32_t model;
        // A fail-safe size of 0 means that the chip has no room for that image. Elsewhere the two
        // sizes must fit side by side: 12288 and 3840 KB stay within 16 MB.
        Words mainKilobytes, failSafeKilobytes;  // For chips of 16, 32 and 64 MB.
    } cases[] = {
        {0x10402100, {8192, 8192, 8192}, {7936, 7936, 7936}},  {0x10244800, {4096, 8192, 12288}, {4032, 3840, 3840}},
        {0x10538200, {8192, 16384, 16384}, {0, 16128, 16128}}, {0x10646706, {4096, 8192, 16384}, {0, 7936, 16128}},
        {0x10798400, {8192, 16384, 32768}, {0, 0, 32512}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << expected.model);
        Words mainKilobytes, failSafeKilobytes;
        for (const uint32_t id : {0x012018, 0x010219, 0x9D6019}) {
            const FlashLayout layout = FlashLayout::Find(expected.model, id).value();
            mainKilobytes.push_back(layout.BytesOf(kFlashBlockMain) / 1024);
            failSafeKilobytes.push_back(layout.BytesOf(kFlashBlockFailSafe) / 1024);
        }
        EXPECT_EQ(mainKilobytes, expected.mainKilobytes);
        EXPECT_EQ(failSafeKilobytes, expected.failSafeKilobytes);
    }
}

TEST(FlashLayout, KnowsEightChipsAndOnlyKnownModels) {
    Words sectorKilobytes, chipMegabytes, spareKilobytes;
    for (const uint32_t id : {0x010220, 0x010219, 0x012018, 0x202018, 0x9D6019, 0xC22018, 0xC84018, 0xEF4018}) {
        const FlashLayout layout = FlashLayout::Find(0x10798400, id).value();
        sectorKilobytes.push_back(layout.SectorSize() / 1024);
        // For this model the main image takes half the chip, so twice its size gives the capacity.
        chipMegabytes.push_back(2 * layout.BytesOf(kFlashBlockMain) >> 20);
        // The fail-safe image stops 256 KB short of its 8 MB whatever the sector size: 124 sectors
        // of 64 KB make 7936 KB, and 8192 - 7936 is 256.
        spareKilobytes.push_back(8192 - FlashLayout::Find(0x10402100, id).value().BytesOf(kFlashBlockFailSafe) / 1024);
    }
    EXPECT_EQ(sectorKilobytes, (Words{256, 64, 64, 256, 64, 256, 64, 64}));
    EXPECT_EQ(chipMegabytes, (Words{64, 32, 16, 16, 64, 16, 16, 16}));
    EXPECT_EQ(spareKilobytes, Words(8, 256));

    EXPECT_FALSE(FlashLayout::Find(0x10798400, 0xFFFFFF));
    EXPECT_FALSE(FlashLayout::Find(0x12345678, 0x010220));
}

}  // namespace
