/*
 * Drives CZYL4AxiSpiFlash against a simulated board and SPI chip and checks the register writes,
 * the commands the chip receives and the cells left behind. SpiRig joins board, chip and flash
 * object and drops the traffic of construction, so its tests start with empty logs. TakeAddressed
 * and TakeProgress each pick out one kind of traffic and clear their log, so successive calls see
 * successive operations. The last tests inject failed requests and slow chips and check that the
 * chip ends up deselected.
 */
#include "card/flash/axi_spi_flash.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "sim/flash/spi_flash.h"
#include "sim/simulator.h"
#include "tests/card/flash/flash_samples.h"
#include "tests/support/row_trace.h"

namespace {

using Commands = std::vector<Bytes>;
using Words = std::vector<uint32_t>;

constexpr uint32_t kAxiModel = 0x10710850;
// These registers of the core lie above the progress registers 10368 to 10370; TakeProgress relies
// on that to tell the two groups apart.
constexpr uint32_t kControl = 0xC0018;
constexpr uint32_t kTransmit = 0xC001A;
constexpr uint32_t kReceive = 0xC001B;
constexpr uint32_t kSelect = 0xC001C;

struct SpiRig {
    explicit SpiRig(uint8_t density = 0x19, uint8_t architecture = 0)
        : chip(board.Install<sim::SpiFlash>(density, architecture)) {
        // Constructing flash has already sent commands. One of them, 0x9F with seven more bytes,
        // is long enough for TakeAddressed to take it for a command with an address.
        chip.commands.clear();
        board.ClearLog();
    }

    // Code, address and number of further bytes of each command with an address, since the last call.
    std::vector<Words> TakeAddressed() {
        std::vector<Words> taken;
        for (const Bytes& command : std::exchange(chip.commands, {})) {
            // A code and four address bytes make 5, so lone codes and status reads such as 0x05
            // with two more bytes drop out.
            if (command.size() < 5) continue;
            const uint32_t address = command[1] << 24 | command[2] << 16 | command[3] << 8 | command[4];
            // For a 0x0C read the count includes one byte sent ahead of the data, so reading 256
            // bytes shows up as 257.
            taken.push_back({command[0], address, command.size() - 5});
        }
        return taken;
    }

    sim::RegisterWrites TakeProgress() {
        sim::RegisterWrites writes = board.Writes();
        std::erase_if(writes, [](const sim::RegisterWrite& write) { return write.reg >= kControl; });
        board.ClearLog();
        return writes;
    }

    // Members are built in this order. The chip has to be on the board before flash is
    // constructed, because that constructor already talks to it.
    sim::Card board{kAxiModel};
    sim::SpiFlash& chip;
    CZYL4AxiSpiFlash flash{0, false};
};

TEST(AxiSpiFlash, SetsFourByteAddressesAndIdentifiesTheChipOfItsOwnBoard) {
    sim::Machine machine({kAxiModel, 0x10710851});
    auto& chip = machine[1].Install<sim::SpiFlash>(0x18, 1);
    // A low bit that is already set shows that the constructor reads the register with 0x16 and
    // adds 0x80 to it: 0x17 carries 0x81, not 0x80.
    chip.bankRegister = 0x01;
    {
        const CZYL4AxiSpiFlash flash(1, false);
        EXPECT_EQ(chip.commands,
                  (Commands{{0x16, 0, 0}, {0x17, 0x81}, {0x9F, 0, 0, 0, 0, 0, 0, 0}, {0x35, 0, 0}, {0x05, 0, 0}}));
        EXPECT_TRUE(machine[0].Writes().empty());

        Words starts, lengths;
        for (uint32_t region = 0; region < 8; ++region) {
            starts.push_back(flash.RegionStart(region));
            lengths.push_back(flash.RegionLength(region));
        }
        // Density 0x18 means 1 << 24 bytes, which is the length of region 6, the whole chip.
        // Region 7 does not exist and answers start 0xFFFFFFFF with length 0.
        EXPECT_EQ(starts, (Words{0, 0x100000, 0x1F00000, 0x1F40000, 0x1F80000, 0x1FC0000, 0, 0xFFFFFFFF}));
        EXPECT_EQ(lengths, (Words{0x80000, 0xC00000, 0x40000, 0x40000, 0x40000, 0x40000, 0x1000000, 0}));
    }
    // The flash object went out of scope with the block above, so its handle must be closed by
    // now.
    EXPECT_EQ(machine.OpenHandles(), 0u);
}

TEST(AxiSpiFlash, DrivesTheCoreOneRegisterAtATime) {
    SpiRig rig;
    // With no busy polls the erase needs a single status read, which keeps the expected sequence
    // fixed.
    rig.chip.busyPolls = 0;
    ASSERT_TRUE(rig.flash.EraseRange(0x01020304, 1));

    // A code without further bytes is queued first and the chip selected afterwards. The longer
    // commands below select the chip first and then send byte by byte.
    const auto alone = [](uint32_t code) {
        return sim::RegisterWrites{{kControl, 0x186}, {kTransmit, code}, {kSelect, 0},
                                   {kControl, 0x086}, {kSelect, 1},      {kControl, 0x186}};
    };
    sim::RegisterWrites expected = alone(0x06);
    for (const Words& bytes : {Words{0xDC, 1, 2, 3, 4}, Words{0x05, 0, 0}}) {
        expected.insert(expected.end(), {{kControl, 0xE6}, {kSelect, 0}});
        for (const uint32_t byte : bytes) expected.push_back({kTransmit, byte});
        expected.push_back({kSelect, 1});
    }
    std::ranges::copy(alone(0x04), std::back_inserter(expected));
    EXPECT_EQ(rig.board.Writes(), expected);

    const Words reads = rig.board.Reads();
    EXPECT_EQ(std::ranges::count(reads, kReceive), 5 + 2);
    EXPECT_EQ(std::ranges::count(reads, kControl), 4);
    // The total fits one read of register 50 for each of the 26 writes, 7 receive reads and 4
    // control reads, 37 in all.
    EXPECT_EQ(std::ranges::count(reads, 50u), std::ssize(expected) + 7 + 4);
}

TEST(AxiSpiFlash, ErasesWritesReadsAndVerifies) {
    SpiRig rig;
    const Bytes data = CountingBytes(600);
    rig.chip.cells.Store(0x100000, Bytes(700, 0));
    ASSERT_TRUE(rig.flash.EraseRange(0x100000, 600));
    // The count of 1000 exceeds the data and is cut to its 600 bytes, which go out as pages of
    // 256, 256 and 88.
    ASSERT_TRUE(rig.flash.WriteBytes(0x100000, data, 1000));
    EXPECT_EQ(
        rig.TakeAddressed(),
        (std::vector<Words>{{0xDC, 0x100000, 0}, {0x12, 0x100000, 256}, {0x12, 0x100100, 256}, {0x12, 0x100200, 88}}));
    EXPECT_EQ(rig.chip.cells.Read(0x100000, 600), data);
    EXPECT_EQ(rig.chip.cells.At(0x100000 + 600), 0xFF);

    Bytes read(data.begin(), data.begin() + 10);
    // ReadBytes appends: the 10 bytes already in the vector stay, and the 590 read from offset 10
    // complete the data.
    ASSERT_TRUE(rig.flash.ReadBytes(0x10000A, read, 590));
    EXPECT_EQ(read, data);
    EXPECT_EQ(rig.TakeAddressed(),
              (std::vector<Words>{{0x0C, 0x10000A, 257}, {0x0C, 0x10010A, 257}, {0x0C, 0x10020A, 79}}));

    EXPECT_TRUE(rig.flash.VerifyBytes(0x100000, data));
    // Changes one bit in the last byte of the range, so a comparison that ended early would pass.
    rig.chip.cells.Store(0x100000 + 599, Bytes{static_cast<uint8_t>(data[599] ^ 4)});
    EXPECT_EQ(PrintedBy([&] { EXPECT_FALSE(rig.flash.VerifyBytes(0x100000, data)); }), "");
    EXPECT_FALSE(rig.chip.IsSelected() || rig.chip.IsWriteEnabled());
}

TEST(AxiSpiFlash, ProgramsExactlyTheCountFromAnyAddress) {
    SpiRig rig;
    for (const uint32_t address : {0x1000, 0x20F0}) {
        ROW_TRACE(address);
        ASSERT_TRUE(rig.flash.WriteBytes(address, CountingBytes(600), 300));
        EXPECT_EQ(rig.chip.cells.Read(address, 300), CountingBytes(300));
        // A page program that runs past the end of its page wraps round to the start of it, so the
        // bytes before the range are checked as well as those after it.
        EXPECT_EQ(rig.chip.cells.Read(address - 256, 256), Bytes(256, 0xFF));
        EXPECT_EQ(rig.chip.cells.Read(address + 300, 256), Bytes(256, 0xFF));
    }
}

TEST(AxiSpiFlash, ErasesTheSectorsThatHoldTheRange) {
    const struct {
        uint8_t architecture;
        uint32_t start, length;
        std::vector<Words> commands;
        uint32_t erasedFrom, erasedTo;
    } cases[] = {
        {0, 0x1F00000, 0x40000, {{0xDC, 0x1F00000, 0}}, 0x1F00000, 0x1F40000},
        {0, 0x7FFFF, 2, {{0xDC, 0x7FFFF, 0}, {0xDC, 0x80000, 0}}, 0x40000, 0xC0000},
        {0, 0x1000, 0x2000, {{0xDC, 0x1000, 0}}, 0, 0x40000},
        {1, 0x20000, 0x10000, {{0xDC, 0x20000, 0}}, 0x20000, 0x30000},
        {1,
         0x1E800,
         0x11801,
         {{0x21, 0x1E800, 0}, {0x21, 0x1F000, 0}, {0xDC, 0x20000, 0}, {0xDC, 0x30000, 0}},
         0x1E000,
         0x40000},
    };
    // Architecture 1 has 4 KB sectors, erased with 0x21, below 0x20000 and 64 KB sectors from
    // there on. The last row ends with byte 0x30000, so that single byte brings in a fourth erase.
    for (const auto& [architecture, start, length, commands, from, to] : cases) {
        SCOPED_TRACE(start);
        SpiRig rig(0x19, architecture);
        // Puts a zero on each side of both edges. Afterwards the inner one must read 0xFF and the
        // outer one must still be 0.
        for (const uint32_t edge : {from, to}) rig.chip.cells.Store(edge - 1, Bytes{0, 0});
        EXPECT_TRUE(rig.flash.EraseRange(start, length));
        EXPECT_EQ(rig.TakeAddressed(), commands);
        EXPECT_EQ(rig.chip.cells.Read(from - 1, 2), (Bytes{0, 0xFF}));
        EXPECT_EQ(rig.chip.cells.Read(to - 1, 2), (Bytes{0xFF, 0}));
    }
}

TEST(AxiSpiFlash, ErasesNothingForAnEmptyOrImpossibleRangeOrAnUnknownChip) {
    {
        SpiRig rig;
        EXPECT_EQ(rig.flash.RegionLength(6), 0x2000000u);
        EXPECT_TRUE(rig.flash.EraseRange(0, 0));
        // Start plus length overflows 32 bits here, and the range must be refused before a request
        // reaches the board.
        EXPECT_FALSE(rig.flash.EraseRange(0xFFFFFFFF, 2));
        EXPECT_TRUE(rig.board.Requests().empty());
    }
    SpiRig unknown(0x55, 7);
    EXPECT_EQ(unknown.flash.RegionLength(6), 0u);
    EXPECT_FALSE(unknown.flash.EraseRange(0x100000, 0x40000));
    // An unknown chip has length 0, so this range is empty, yet it fails where a known chip
    // accepts an empty range.
    EXPECT_FALSE(unknown.flash.EraseRange(0, unknown.flash.RegionLength(6)));
    EXPECT_TRUE(unknown.board.Requests().empty());
}

TEST(AxiSpiFlash, ReportsProgress) {
    SpiRig rig;
    const auto progress = [](uint32_t state, uint32_t total, const Words& steps) {
        // An operation first writes its state, its total and a zero count, then repeats the state
        // before each new count.
        sim::RegisterWrites writes{{10370, state}, {10368, total}, {10369, 0}};
        for (const uint32_t done : steps) writes.insert(writes.end(), {{10370, state}, {10369, done}});
        return writes;
    };
    Bytes bytes;
    // The start address selects the states: 6, 7 and 8 for erase, write and read just below
    // 0x100000, and 9, 10 and 11 at 0x100000.
    for (const auto& [address, erasing] : {std::pair{0xFFF00u, 6u}, std::pair{0x100000u, 9u}}) {
        ROW_TRACE(address, erasing);
        rig.flash.EraseRange(address, 0x80001);
        // Both ranges touch three 256 KB sectors, but the total is one less than that. An erase of
        // one sector therefore has nothing to report, as the empty output below shows.
        EXPECT_EQ(rig.TakeProgress(), progress(erasing, 2, {1, 2}));
        rig.flash.WriteBytes(address, Bytes(300, 0xFF), 999);
        EXPECT_EQ(rig.TakeProgress(), progress(erasing + 1, 300, {256, 300}));
        rig.flash.ReadBytes(address, bytes, 257);
        EXPECT_EQ(rig.TakeProgress(), progress(erasing + 2, 257, {256, 257}));
    }

    rig.flash.SetVerboseOutput(true);
    EXPECT_EQ(PrintedBy([&] { rig.flash.EraseRange(0, 1); }), "");
    EXPECT_EQ(PrintedBy([&] { rig.flash.ReadBytes(0, bytes, 0); }), "Verify status: 100%   \n");
    EXPECT_EQ(PrintedBy([&] { rig.flash.EraseRange(0, 0xC0000); }),
              "Erase status: 50%   \rErase status: 100%   \rErase status: 100%   \n");
    // The first step is one page of 256 bytes, and 256 * 100 / 300 rounds down to 85.
    EXPECT_EQ(PrintedBy([&] { rig.flash.WriteBytes(0, Bytes(300, 0xFF), 300); }),
              "Program status: 85%   \rProgram status: 100%   \rProgram status: 100%   \n");
    EXPECT_EQ(PrintedBy([&] {
                  // The cells read 0xFF, so indexes 1, 3 and 4 differ. The first is spelled out
                  // and the other two are merely counted.
                  rig.flash.VerifyBytes(0, {0xFF, 0x0A, 0xFF, 1, 2});
              }),
              "Verify status: 100%   \rVerify status: 100%   \n"
              "Verifying write of: 5 bytes, failed at byte index: 1, byte written to device should be: 0x0a, "
              "byte read back from device is: 0xff.\nThere are 2 other mismatches after this.\n");
}

TEST(AxiSpiFlash, LeavesAMissingOrOtherCardAlone) {
    sim::Card board(0x10710800);
    // Index 0 is a board of another model and index 1 has no board. Even verifying nothing must
    // fail, so success cannot be mistaken for a usable flash.
    for (const uint16_t index : {0, 1}) {
        ROW_TRACE(index);
        CZYL4AxiSpiFlash flash(index, false);
        Bytes bytes;
        EXPECT_FALSE(flash.ReadBytes(0, bytes, 1));
        EXPECT_FALSE(flash.WriteBytes(0, {1}, 1));
        EXPECT_FALSE(flash.EraseRange(0, 1));
        EXPECT_FALSE(flash.VerifyBytes(0, {}));
    }
    EXPECT_TRUE(board.Writes().empty());
}

TEST(AxiSpiFlash, AnyFailedAccessFailsTheOperationAndLeavesTheBusUsable) {
    SpiRig rig;
    rig.chip.busyPolls = 0;
    rig.board.SetLogging(false);
    Bytes bytes;
    const std::function<bool()> operations[] = {
        [&] { return rig.flash.ReadBytes(0, bytes, 2); },
        [&] { return rig.flash.VerifyBytes(0, {0xFF}); },
        [&] {
            return rig.flash.WriteBytes(0x40000, {1, 2}, 2);
        },
        [&] { return rig.flash.EraseRange(0x7FFFF, 2); },
    };
    uint32_t probe = 0x1000;
    for (const auto& operation : operations) {
        ROW_TRACE_AT(operations, operation);
        // Fails the first request, then the second and so on, until a run ends before the fault is
        // reached. That run must succeed, and it ends the loop.
        for (uint32_t nth = 1;; ++nth) {
            rig.board.FailRequest(nth);
            const bool succeeded = operation();
            const bool struck = rig.board.FaultsStruck() != 0;
            rig.board.Heal();
            ASSERT_EQ(succeeded, !struck) << nth;
            ASSERT_FALSE(rig.chip.IsSelected()) << nth;
            if (!struck) break;

            // Writes to a fresh address each time, because programming cannot restore bits that an
            // earlier round cleared. A bus left in mid-command would spoil this write.
            ASSERT_TRUE(rig.flash.WriteBytes(++probe, {0x5A}, 1));
            ASSERT_EQ(rig.chip.cells.At(probe), 0x5A) << nth;
        }
    }
}

TEST(AxiSpiFlash, GivesUpOnAChipThatStaysBusyForMinutes) {
    using namespace std::chrono_literals;
    SpiRig rig;
    rig.board.SetTimePerRequest(1s);
    rig.chip.busyPolls = 15;  // About four minutes.
    EXPECT_TRUE(rig.flash.EraseRange(0, 1));
    // At the pace of the case above, this many polls would take hours, so the wait has to end by
    // itself.
    rig.chip.busyPolls = 1000;
    EXPECT_FALSE(rig.flash.EraseRange(0, 1));
    EXPECT_FALSE(rig.chip.IsSelected());
}

}  // namespace
