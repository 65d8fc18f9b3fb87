// Before anything that includes windows.h.
#include "tests/device/remote/nub_server.h"

#include "device/records/device_info.h"
#include "sim/flash/register_flash.h"
#include "sim/flash/spi_flash.h"
#include "tests/card/card_fixture.h"
#include "tests/card/flash/flash_samples.h"
#include "tests/support/temp_file.h"

namespace {

using Command = sim::RegisterFlash::Command;
using Words = std::vector<uint32_t>;

TEST(ProgramFlashFromBitfile, ErasesProgramsVerifiesAndLocksTheMainBlock) {
    CardOnBoard rig(0x10798400);
    auto& chip = rig.board.Install<sim::RegisterFlash>();
    // Stale zeros just behind the 1000-byte file, in the last byte of the main block and in the
    // first byte after it. The first two must be erased and the third must survive.
    for (const uint32_t address : {0x3E8, 0x1FFFFFF, 0x2000000}) chip.cells.Store(address, Bytes{0});
    rig.board.Poke(0, 0xF0000);
    const Bytes bitfile = BitfileOfSize(1000);
    const TempFile file(bitfile);
    EXPECT_EQ(PrintedBy([&] { EXPECT_TRUE(rig.card.ProgramFlashFromBitfile(file.Path(), false, true)); }), "");

    Words addresses, banks;
    for (uint32_t sector = 0; sector < 128; ++sector) {
        // The chip has 256 KB sectors, 64 to a bank of 16 MB. In the second bank the low 24 bits
        // start again at 0 under a top byte of 0xFF, and the bank register tells the halves apart.
        addresses.push_back(sector < 64 ? sector * 0x40000 : 0xFF000000 + (sector - 64) * 0x40000);
        banks.push_back(sector / 64);
    }
    EXPECT_EQ(chip.Sent(0xD8), addresses);
    EXPECT_EQ(chip.Sent(0xD8, &Command::bank), banks);
    EXPECT_EQ(chip.Sent(0x02), (Words{0, 256, 512, 768}));
    EXPECT_EQ(chip.Sent(0x0B), (Words{0, 256, 512, 768}));
    // The status 0x9C is written after the verify has passed; a failed verify further down leaves
    // the chip at 0x1C.
    EXPECT_EQ(chip.Sent(0x01, &Command::data), (Words{0, 0x1C, 0x9C}));
    EXPECT_EQ(chip.Sent(0x17), (Words{0, 1, 0, 0, 0, 0, 0, 0}));

    EXPECT_EQ(chip.cells.Read(0, 1000), bitfile);
    EXPECT_EQ(chip.cells.Read(1000, 24), Bytes(24, 0xFF));
    EXPECT_EQ(chip.cells.Read(0x1FFFFFF, 2), (Bytes{0xFF, 0}));
    EXPECT_EQ(chip.status, 0x9Cu);
    // Attaching clears the field under mask 0x30000 and must keep the neighbouring bits, so
    // 0xF0000 becomes 0xC0000.
    EXPECT_EQ(rig.board.Peek(0), 0xC0000u);
    // The remaining handle is the card's own; the one used for programming is closed again.
    EXPECT_EQ(rig.board.OpenHandles(), 1u);

    // The quick verify reads one word at the start of each page, so the bad word has to sit at
    // such an address. The error names it by word index: 256 / 4 is 64.
    chip.badWords = {256};
    EXPECT_EQ(PrintedBy([&] { EXPECT_FALSE(rig.card.ProgramFlashFromBitfile(file.Path(), false, true)); }),
              "Error 64 E(A4A3A2A1),R(A4A3A2A0)\n");
    EXPECT_EQ((Words{chip.status, chip.bank}), (Words{0x1C, 0}));
}

TEST(ProgramFlashFromBitfile, PreparesAnIpCardOnlyWhenAskedAndOnlyForASoundFile) {
    const struct {
        uint32_t model;
        bool prepare;
        size_t missingBytes;
        Words registers;
    } cases[] = {
        {0x10710851, true, 0, {2, 1}}, {0x10646706, true, 0, {1, 1}},  {0x10646701, true, 0, {7, 1}},
        {0x10538200, true, 0, {7, 7}}, {0x10646706, false, 0, {7, 7}}, {0x10646706, true, 1, {7, 7}},
    };
    const Bytes bitfile = BitfileOfSize(200);
    for (const auto& [model, prepare, missingBytes, registers] : cases) {
        SCOPED_TRACE(model);
        CardOnBoard rig(model);
        rig.board.Install<sim::RegisterFlash>();
        rig.board.Install<sim::SpiFlash>();
        // 7 marks a register as untouched, so a row of {7, 7} expects no preparation at all.
        rig.board.Poke(0x40000, 7);
        rig.board.Poke(0x40002, 7);
        // Dropping the last byte makes the file unsound, and the registers must then stay as they
        // were even though preparation was asked for.
        const TempFile file(Bytes(bitfile.begin(), bitfile.end() - missingBytes));
        EXPECT_EQ(rig.card.ProgramFlashFromBitfile(file.Path(), prepare, true), missingBytes == 0);
        EXPECT_EQ(rig.PeekBlock(0x40000, {0, 2}), registers);
    }
}

TEST(ProgramFlashFromBitfile, NeedsAnAttachedProgrammer) {
    CardOnBoard rig;
    auto& chip = rig.board.Install<sim::RegisterFlash>();
    const TempFile file(BitfileOfSize(200));
    // Attaching writes register 0, so this fault stops the work before a write enable, 0x06, is
    // sent.
    rig.board.FailWrite(0);
    EXPECT_FALSE(rig.card.ProgramFlashFromBitfile(file.Path(), false, true));
    EXPECT_TRUE(chip.Sent(0x06).empty());
}

TEST(CardFlash, AClosedOrRemoteCardNeverReachesTheLocalOne) {
    sim::Card board(0x10710850);
    board.Install<sim::RegisterFlash>();
    const TempFile file(BitfileOfSize(200));
    struct Card : CZYL4Card {
        using CZYL4Card::ReadAxiFlashPackage;
    };
    NubServer server;
    // The remote card reports the model of the local board, so a check of the model alone would
    // let the call through to the wrong one.
    server.registerValue = 0x10710850;
    Card closed, remote;
    ASSERT_TRUE(remote.Open(0, server.Host()));

    for (Card* card : {&closed, &remote}) {
        Bytes package(256);
        EXPECT_FALSE(card->ProgramFlashFromBitfile(file.Path(), true, true));
        EXPECT_FALSE(card->ReadAxiFlashPackage(package));
    }
    EXPECT_TRUE(board.Requests().empty());
}

TEST(CardFlash, ReadsThePackageTextOfAnAxiFlash) {
    CardOnBoard rig(0x10710851);
    auto& chip = rig.board.Install<sim::SpiFlash>();
    const char text[] = "w0 w1 w2\n w3 w4 w5 w6 w7";
    // This is the start of region 3. The range includes the terminating zero of the text.
    chip.cells.Store(0x1F40000, Bytes(std::begin(text), std::end(text)));

    ZYL4FlashPackageInfo info;
    EXPECT_EQ(PrintedBy([&] { EXPECT_TRUE(rig.card.ReadFlashPackageInfo(info)); }), "");
    // The words are numbered by position, which shows that the fields take words 4, 7, 1 and 2,
    // and that a newline followed by a space separates just once.
    EXPECT_EQ(info.packageField0 + info.packageField1 + info.packageField2 + info.packageField3, "w4w7w1w2");
    rig.board.FailRead(0xC001B, 200);
    EXPECT_FALSE(rig.card.ReadFlashPackageInfo(info));
}

}  // namespace
