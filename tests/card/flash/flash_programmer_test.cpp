/*
 * Takes CZYL4TeskFlashProgram through attach, load and write on a simulated chip and checks the
 * thrown texts, the commands sent and the resulting cells. ProgrammerRig attaches on construction;
 * Load must then succeed before Write has a file to program. Write erases the block, programs it
 * and verifies it, reporting through the progress registers. Several tests plant data in the
 * neighbouring image, because damage there could leave a card with no image to start from.
 */
#include "card/flash/flash_programmer.h"

#include <filesystem>
#include <functional>

#include "sim/flash/register_flash.h"
#include "sim/flash/spi_flash.h"
#include "sim/simulator.h"
#include "tests/card/flash/flash_samples.h"
#include "tests/support/row_trace.h"
#include "tests/support/temp_file.h"

namespace {

using Chip = sim::RegisterFlash::Chip;
using Command = sim::RegisterFlash::Command;
using Words = std::vector<uint32_t>;

constexpr uint32_t kUnbankedModel = 0x10402100;  // main image at 0, fail-safe image at 8 MB
constexpr uint32_t kTwoBankModel = 0x10798400;   // two banks for each image

// Turns a thrown text into a return value, with an empty string for success. Exceptions of other
// types pass through and fail the test.
std::string ThrownBy(const std::function<void()>& call) {
    try {
        call();
        return "";
    } catch (const char* text) {
        return text;
    }
}

// Megabytes take millions of register accesses, so this one can go to the chip without passing through the driver.
struct Programmer : CZYL4TeskFlashProgram {
    // While direct is null the call takes the normal way through the driver. Tests set direct
    // after attaching and loading, so the shortcut covers just the long write.
    bool WriteRegister(uint32_t reg, uint32_t value, uint32_t mask, uint32_t shift) override {
        if (!direct) return CZYL4TeskFlashProgram::WriteRegister(reg, value, mask, shift);
        direct->Write(reg, value, mask);
        return true;
    }
    bool ReadRegister(uint32_t reg, uint32_t& value, uint32_t mask, uint32_t shift) const override {
        if (!direct) return CZYL4TeskFlashProgram::ReadRegister(reg, value, mask, shift);
        value = direct->Read(reg).value_or(0);
        return true;
    }

    sim::RegisterFlash* direct = nullptr;
};

struct ProgrammerRig {
    explicit ProgrammerRig(uint32_t model = kUnbankedModel, const Chip& part = sim::RegisterFlash::k16Megabytes,
                           bool quiet = true)
        : board(model), chip(board.Install<sim::RegisterFlash>(part)) {
        // The result is kept instead of asserted, because some tests need a rig whose attach
        // fails.
        attached = programmer.AttachToDevice(0, 0);
        if (quiet) programmer.SuppressProgressOutput();
    }

    // Both answer the text thrown.
    std::string Load(const Bytes& bitfile, uint32_t block = 0) {
        const TempFile file(bitfile);
        return ThrownBy([&] { programmer.LoadBitfile(file.Path(), FlashBlock{block}); });
    }
    std::string Write(bool fullVerify = false) {
        return ThrownBy([&] { programmer.WriteBitfileToFlash(fullVerify); });
    }

    // Gives the values in the order written. The log still holds the writes made while the rig
    // attached.
    Words ValuesWrittenTo(uint32_t reg) const {
        Words values;
        for (const sim::RegisterWrite& write : board.Writes()) {
            if (write.reg == reg) values.push_back(write.value);
        }
        return values;
    }

    sim::Card board;
    sim::RegisterFlash& chip;
    Programmer programmer;
    bool attached = false;
};

TEST(FlashProgrammer, AttachesOnlyToAKnownChipOnAKnownCard) {
    {
        ProgrammerRig rig(0x10710850, sim::RegisterFlash::k64Megabytes);
        const auto& spiChip = rig.board.Install<sim::SpiFlash>();
        EXPECT_TRUE(rig.programmer.AttachToDevice(0, 2));
        // The second argument of AttachToDevice ends up in the field of register 0 under mask
        // 0x30000.
        EXPECT_EQ(rig.board.Writes().back(), (sim::RegisterWrite{0, 2, 0x30000, 16}));
        // On this model attaching also sets up the SPI chip, which was installed after the rig had
        // attached for the first time.
        EXPECT_EQ(spiChip.bankRegister, 0x80);
        EXPECT_EQ(rig.board.OpenHandles(), 2u);

        rig.board.FailRead(58);
        EXPECT_FALSE(rig.programmer.AttachToDevice(0, 0));
        EXPECT_FALSE(rig.programmer.AttachToDevice(1, 0));
    }
    // First an unknown chip on a known card, then a known chip on an unknown card.
    for (const auto& [model, id] : {std::pair{kUnbankedModel, 0xFFFFFFu}, std::pair{0x12345678u, 0x202018u}}) {
        ROW_TRACE(model, id);
        ProgrammerRig rig(model, {id, 0x1000000, 0x40000});
        EXPECT_FALSE(rig.attached);
        EXPECT_EQ(rig.Load(BitfileOfSize(200)), "Device Not Recognized");
        // The device is unrecognized here too, so the check for a loaded file comes before the
        // check of the device.
        EXPECT_EQ(rig.Write(), "Bit File not Open");
        EXPECT_EQ(rig.ValuesWrittenTo(0), Words{});
    }
}

TEST(FlashProgrammer, RefusesABadFileBeforeAnyEraseAndForgetsTheLastOne) {
    ProgrammerRig rig;
    const Bytes good = BitfileOfSize(200);
    Bytes wrongKey = good;
    // Index 13 is the last of the 14 leading bytes that a sound file must have.
    wrongKey[13] = 'b';
    const std::pair<std::function<std::string()>, const char*> cases[] = {
        {[&] { return rig.Load(good, 3); }, "Invalid block number"},
        {[&] { return ThrownBy([&] { rig.programmer.LoadBitfile("missing.bit", kFlashBlockMain); }); },
         "Bit file can't be opened"},
        {[&] { return rig.Load({}); }, "Can't Parse Header"},
        {[&] { return rig.Load(wrongKey); }, "Can't Parse Header"},
        {[&] { return rig.Load(Bytes(good.begin(), good.end() - 1)); }, "Can't Parse Header"},
        {[&] { return rig.Load(BitfileOfSize(0x800001)); }, "Bit file is too large"},
        {[&] { return rig.Load(BitfileOfSize(0x7C0001), 1); }, "Bit file is too large"},
    };
    // A sound file is loaded before each bad one, so the failing Write proves that the earlier
    // file was dropped and cannot be programmed by mistake.
    for (const auto& [load, text] : cases) {
        ROW_TRACE(text);
        ASSERT_EQ(rig.Load(good), "");
        EXPECT_EQ(load(), text);
        EXPECT_EQ(rig.Write(), "Bit File not Open") << text;
    }

    ASSERT_EQ(rig.Load(good), "");
    // Attaching reads register 61. When that fails the loaded file is kept, but the device no
    // longer counts as recognized.
    rig.board.FailRead(61);
    ASSERT_FALSE(rig.programmer.AttachToDevice(0, 0));
    EXPECT_EQ(rig.Write(), "Device Not Recognized");
    rig.programmer.Close();
    EXPECT_EQ(rig.Write(), "Board Can't be opened");
    // 0x06 precedes an erase or a program, so its absence shows that none of the refused calls
    // touched the cells.
    EXPECT_EQ(rig.chip.Sent(0x06), Words{});
}

TEST(FlashProgrammer, TheAutomaticBlockFollowsThePath) {
    const Bytes bitfile = BitfileOfSize(200);
    for (const auto& [suffix, address, state] :
         {std::tuple{"_fs_.bit", 0x800000u, 2u}, std::tuple{"_fs.bit", 0u, 0u}}) {
        ROW_TRACE(suffix, address, state);
        ProgrammerRig rig;
        const TempFile file(bitfile);
        const std::string path = file.Path() + suffix;
        std::filesystem::rename(file.Path(), path);
        EXPECT_EQ(ThrownBy([&] { rig.programmer.LoadBitfile(path, kFlashBlockAutomatic); }), "");
        // Gives the file back the name that TempFile knows. The write that follows therefore works
        // from what LoadBitfile has taken in, not from the path.
        std::filesystem::rename(path, file.Path());

        EXPECT_EQ(rig.Write(), "");
        EXPECT_EQ(rig.chip.cells.Read(address, 200), bitfile);
        EXPECT_EQ(rig.chip.Sent(0xD8).front(), address);
        EXPECT_EQ(rig.chip.Sent(0x17), Words{});
        // The erase state depends on the block, 0 for main and 2 for fail-safe; programming is 3
        // and verifying 4 for both.
        EXPECT_EQ(rig.ValuesWrittenTo(10370), (Words{state, 3, 4}));
    }
}

TEST(FlashProgrammer, ReportsProgressAndAsksForAReload) {
    ProgrammerRig rig(0x10538200, sim::RegisterFlash::k64Megabytes, /*quiet*/ false);
    ASSERT_EQ(rig.Load(BitfileOfSize(512)), "");
    std::string erasing;
    Words steps;
    for (uint32_t sector = 0; sector < 64; ++sector) {
        erasing += "Erase status: " + std::to_string(sector * 100 / 64) + "%\r";
        steps.push_back(sector);
    }
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(rig.Write(), ""); }),
              erasing + "Erase status: 100%             \n"
                        "Program status: 0%\rProgram status: 33%\rProgram status: 66%\r"
                        "Program status: 100%                  \n"
                        "Program verify: 0%\rProgram verify: 49%\rProgram verify: 99%\r"
                        "Program verify: 100%                    \n");
    // 512 bytes are 2 pages and 128 words, and the totals are one higher: 3 and 129. Hence 1 of 3
    // prints 33%, and 64 of 129 prints 49%.
    steps.insert(steps.end(), {64, 0, 1, 2, 0, 64, 128});
    EXPECT_EQ(rig.ValuesWrittenTo(10369), steps);
    EXPECT_EQ(rig.ValuesWrittenTo(10368), (Words{64, 3, 129}));
    // The request for a reload comes last, once the verify has passed.
    EXPECT_EQ(rig.board.Writes().back(), (sim::RegisterWrite{63, 1, 0x100, 8}));
}

TEST(FlashProgrammer, AFullVerifySeesEveryWordAndStopsAtTheSecondError) {
    ProgrammerRig rig(0x10538200, sim::RegisterFlash::k64Megabytes, /*quiet*/ false);
    ASSERT_EQ(rig.Load(BitfileOfSize(1000)), "");
    // These words lie inside the first page but not at its start, so a quick verify cannot see
    // them.
    rig.chip.badWords = {4, 8, 12};
    const std::string printed = PrintedBy([&] { EXPECT_EQ(rig.Write(true), "Program Didn't Verify"); });
    EXPECT_TRUE(printed.ends_with("\nProgram verify: 0%\rError 1 E(F00FF00F),R(F00FF00E)\n"
                                  "Error 2 E(0000F00F),R(0000F00E)\nProgram verify failed: 0%\n"))
        << printed;
    // A full verify reads word by word and stops at the second error, so word 12 is not reached.
    EXPECT_EQ(rig.chip.Sent(0x0B), (Words{0, 4, 8}));
    EXPECT_EQ(rig.ValuesWrittenTo(63), Words{});

    rig.programmer.SuppressProgressOutput();
    // The failed verify has kept the file loaded, and the quick verify passes because it reads
    // just the start of each page.
    EXPECT_EQ(rig.Write(false), "");
}

TEST(FlashProgrammer, GoesOnInTheSecondBankOfEitherImage) {
    // 300 bytes more than one bank of 16 MB holds, so programming has to switch banks on the way.
    const Bytes bitfile = BitfileOfSize(0x1000000 + 300);
    for (const uint32_t block : {0, 1}) {
        ROW_TRACE(block);
        ProgrammerRig rig(kTwoBankModel, sim::RegisterFlash::k64Megabytes);
        const uint32_t start = block * 0x2000000;
        // The fail-safe block ends 0x40000 early, and the erase must leave that last part of the
        // chip alone.
        const uint32_t end = start + 0x2000000 - block * 0x40000;
        for (const uint32_t address : {start - 1, start + 0x1000000, end - 1, end})
            rig.chip.cells.Store(address, Bytes{0});
        ASSERT_EQ(rig.Load(bitfile, block), "");
        rig.programmer.direct = &rig.chip;
        EXPECT_EQ(rig.Write(), "");

        // Compared inside EXPECT_TRUE so that a failure does not print 16 MB of bytes.
        EXPECT_TRUE(rig.chip.cells.Read(start, bitfile.size()) == bitfile);
        EXPECT_EQ(rig.chip.cells.At(start - 1), 0);
        EXPECT_EQ(rig.chip.cells.Read(end - 1, 2), (Bytes{0xFF, 0}));
        const uint32_t first = 2 * block, second = first + 1;
        // Erase, program and verify each visit both banks and return to bank 0; one more 0 follows
        // at the end.
        EXPECT_EQ(rig.chip.Sent(0x17), (Words{first, second, 0, first, second, 0, first, second, 0, 0}));
        EXPECT_EQ(rig.chip.Sent(0x0B).back(), 256u);
    }
}

TEST(FlashProgrammer, AFileThatFillsItsBlockLeavesTheNextImageIntact) {
    // The file has exactly the 0x800000 bytes of its block, so one page or sector too many would
    // land in the fail-safe image.
    ProgrammerRig rig;
    rig.chip.cells.Store(0x800000, CountingBytes(256));
    ASSERT_EQ(rig.Load(BitfileOfSize(0x800000)), "");
    rig.programmer.direct = &rig.chip;
    EXPECT_EQ(rig.Write(), "");
    EXPECT_EQ(rig.chip.cells.Read(0x800000, 256), CountingBytes(256));
}

TEST(FlashProgrammer, AChipOfAnUnexpectedSizeCostsNeitherImage) {
    const Bytes bitfile = BitfileOfSize(200);
    const Bytes other = CountingBytes(256);
    for (const auto& [block, address, otherAddress] : {std::array{0u, 0u, 0x800000u}, {1u, 0x800000u, 0u}}) {
        ROW_TRACE(block, address, otherAddress);
        // This model keeps its images at 0 and 8 MB even on a 64 MB chip with other sector sizes.
        ProgrammerRig rig(kUnbankedModel, sim::RegisterFlash::k64Megabytes);
        rig.chip.cells.Store(otherAddress, other);
        ASSERT_EQ(rig.Load(bitfile, block), "");
        EXPECT_EQ(rig.Write(), "");
        EXPECT_EQ(rig.chip.cells.Read(address, bitfile.size()), bitfile);
        EXPECT_EQ(rig.chip.cells.Read(otherAddress, other.size()), other);
    }
    ProgrammerRig rig(kTwoBankModel, sim::RegisterFlash::k16Megabytes);
    // The 16 MB chip leaves this model no room for a fail-safe image, so even 200 bytes are too
    // many.
    EXPECT_EQ(rig.Load(bitfile, 1), "Bit file is too large");
}

TEST(FlashProgrammer, StopsAtAFailedAccessToTheControllerButNotToTheProgressRegisters) {
    const struct {
        uint32_t reg;
        bool onRead;
        size_t erased;
    } cases[] = {{59, false, 1}, {58, false, 0}, {58, true, 0}, {60, false, 32}, {61, true, 32}, {10369, false, 32}};
    for (const auto& [reg, onRead, erased] : cases) {
        SCOPED_TRACE(reg);
        ProgrammerRig rig;
        ASSERT_EQ(rig.Load(BitfileOfSize(300)), "");
        // Set after the load, so attaching has already used these registers without a fault.
        onRead ? rig.board.FailRead(reg, 1) : rig.board.FailWrite(reg, 1);
        EXPECT_EQ(rig.Write(), reg == 10369 ? "" : "Flash Not Responding");
        EXPECT_EQ(rig.chip.Sent(0xD8).size(), erased);
    }
}

TEST(FlashProgrammer, GivesUpOnAChipThatStaysBusyForMinutes) {
    using namespace std::chrono_literals;
    ProgrammerRig rig;
    ASSERT_EQ(rig.Load(BitfileOfSize(200)), "");
    rig.board.SetTimePerRequest(60s);
    rig.chip.busyPolls = 4;
    EXPECT_EQ(rig.Write(), "");
    // Each poll takes at least one request of 60 seconds, so waiting for all of them would last
    // more than 16 hours.
    rig.chip.busyPolls = 1000;
    EXPECT_EQ(rig.Write(), "Flash Not Responding");
}

}  // namespace
