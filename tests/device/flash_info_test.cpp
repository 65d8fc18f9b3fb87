// The IP readiness tests, and what the driver interface reads from flash.
#include <cstring>

#include "device/records/device_info.h"
#include "foundation/models/capabilities.h"
#include "tests/device/bitfile_image.h"
#include "tests/device/local_device.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kIpModel = 0x10646706;
constexpr uint32_t kPackageAddress = 0x1F40000;

// The read and bank commands of the flash controller, over a chip that is erased but for one block.
class ReadOnlyFlash : public sim::RegisterModel {
public:
    std::optional<uint32_t> Read(uint32_t reg) override {
        if (reg == 58) return polls++ < busyPolls ? 0x100 : 0;
        if (reg == 61) return polls > busyPolls ? data : 0;
        return std::nullopt;
    }

    bool Write(uint32_t reg, uint32_t bits, uint32_t /*mask*/) override {
        if (reg == 59) address = bits;
        if (reg != 58) return false;

        polls = 0;
        if (bits == 0x17) bank = address;
        for (uint32_t i = 0; bits == 0x0B && i < 4; ++i) {
            const uint32_t offset = (bank << 24) + address + i - start;
            data = data >> 8 | (offset < contents.size() ? contents[offset] : 0xFFu) << 24;
        }
        return true;
    }

    void Hold(uint32_t at, const auto& bytes) {
        start = at;
        contents.assign(bytes.begin(), bytes.end());
    }

    uint32_t busyPolls = 1;
    uint32_t bank = 0;

private:
    uint32_t start = 0;
    Bytes contents;
    uint32_t address = 0;
    uint32_t data = 0;
    uint32_t polls = 0;
};

template <class Interface = CZYL4WinDriverInterface>
struct FlashCard {
    explicit FlashCard(uint32_t model) : board(model) {
        board.Poke(0x40002, 1);
        board.Poke(0x40004, 2);
        board.Poke(0x40005, 1);
        EXPECT_TRUE(device.Open(0));
    }

    sim::Card board;
    ReadOnlyFlash& flash = board.Install<ReadOnlyFlash>();
    Interface device;
};

Texts FieldsOf(const ZYL4FlashPackageInfo& info) {
    return {info.packageField0, info.packageField1, info.packageField2, info.packageField3};
}

TEST(IpReadiness, FollowsTheControllersRegisters) {
    FlashCard card(kIpModel);
    const struct {
        uint32_t state, uptime, version;
        bool running, valid;
    } cases[] = {{1, 2, 4, true, true}, {1, 2, 3, true, false}, {1, 1, 4, false, true}, {2, 9, 4, false, true}};
    for (const auto& [state, uptime, version, running, valid] : cases) {
        ROW_TRACE(state, uptime, version, running, valid);
        card.board.Poke(0x40005, state);
        card.board.Poke(0x40004, uptime);
        card.board.Poke(0x4000C, version);
        EXPECT_EQ(card.device.IsIpControllerRunning(), running);
        EXPECT_EQ(card.device.IsIpControllerValid(), valid);
        EXPECT_EQ(card.device.IsIpDeviceReady(false), running);
        EXPECT_EQ(card.device.IsIpDeviceReady(true), running && valid);
    }
    card.board.FailRead(0x4000C);
    EXPECT_FALSE(card.device.IsIpControllerValid());

    card.board.Poke(50, 0x10538200);
    EXPECT_FALSE(card.device.HasIpInterface() || card.device.IsIpControllerRunning());
    EXPECT_TRUE(card.device.IsIpDeviceReady(true) && card.device.IsIpControllerValid());
}

TEST(FlashBitfile, FillsTheRecordAndCutsLongTexts) {
    FlashCard card(0x10538200);
    card.flash.Hold(0, BitfileImage().Bytes());
    ZYL4BitfileInfo info{.driverWord0 = 9, .driverWord1 = 9, .fpgaSelector = 9};
    ASSERT_TRUE(card.device.DriverGetBitFileInformation(info));
    EXPECT_EQ((Texts{info.designName, info.partName, info.dateText, info.timeText}),
              (Texts{"abc_1.bit", "7k325tffg900", "2026/03/14", "09:26:53"}));
    EXPECT_EQ((Words{info.driverWord0, info.driverWord1, info.structSize, info.bitstreamBytes, info.bitfileType,
                     info.fpgaSelector}),
              (Words{0, 0, 1108, 8, 41, 0}));

    const std::string tooLong(16, 'x');
    card.flash.Hold(0, BitfileImage{std::string(97, 'n'), tooLong, tooLong, tooLong}.Bytes());
    ASSERT_TRUE(card.device.DriverGetBitFileInformation(info));
    const std::string cut(15, 'x');
    EXPECT_EQ((Texts{info.designName, info.partName, info.dateText, info.timeText}),
              (Texts{std::string(97, 'n') + ".b", cut, cut, cut}));
}

TEST(FlashBitfile, EveryModelHasItsTypeAndItsPreamble) {
    sim::Card board;

    board.Poke(0x40004, 2);
    board.Poke(0x40005, 1);
    board.Poke(0x40002, 0);
    board.FailRead(58);
    OpenedUpInterface device;
    ASSERT_TRUE(device.Open(0));

    uint32_t typeSum = 0;
    for (const ZYL4DeviceID model : DeviceIDsWithFeatures(kAllDevices)) {
        ROW_TRACE(model);
        board.Poke(50, model);
        board.ClearLog();
        device._boardID = model;
        ZYL4BitfileInfo info;
        EXPECT_FALSE(device.DriverGetBitFileInformation(info));
        EXPECT_EQ(info.structSize, 1108u);
        typeSum += info.bitfileType;

        const bool isBanked = ZYL4DeviceUsesFlashLayout2(model) || ZYL4DeviceUsesFlashLayout4(model);
        const sim::RegisterWrites firstCommand{{59, 0}, {58, isBanked ? 23u : 11u}};
        EXPECT_EQ(board.Writes(), ZYL4DeviceUsesFlashLayout3(model) ? sim::RegisterWrites{} : firstCommand) << model;
    }
    EXPECT_EQ(typeSum, 1600u);
}

TEST(FlashBitfile, FailsOnABusyChipAFailedAccessOrAnErasedHeader) {
    FlashCard card(kIpModel);
    ZYL4BitfileInfo info;
    EXPECT_FALSE(card.device.DriverGetBitFileInformation(info));
    EXPECT_EQ(info.bitfileType, 53u);
    EXPECT_STREQ(info.designName, "");

    card.flash.Hold(0, BitfileImage().Bytes());
    card.flash.bank = 1;
    ASSERT_TRUE(card.device.ReadFlashBitfileHeader(info));
    for (const uint32_t reg : {58, 59}) {
        card.board.FailWrite(reg, 64);
        EXPECT_FALSE(card.device.ReadFlashBitfileHeader(info)) << reg;
        card.board.Heal();
    }
    card.board.FailRead(61, 63);
    EXPECT_FALSE(card.device.ReadFlashBitfileHeader(info));
    card.board.Heal();

    card.flash.busyPolls = 1000;
    card.board.ClearLog();
    EXPECT_FALSE(card.device.ReadFlashBitfileHeader(info));
    EXPECT_EQ(std::ranges::count(card.board.Reads(), 58u), 1000);

    card.flash.busyPolls = 0;
    card.board.Poke(0x40005, 0);
    EXPECT_FALSE(card.device.ReadFlashBitfileHeader(info));
}

TEST(FlashPackage, IsReadFromBank1OfAnIpCard) {
    using namespace std::string_literals;
    FlashCard card(kIpModel);
    ZYL4FlashPackageInfo info;
    card.flash.Hold(kPackageAddress, "w0 w1  w2\nmore w3 w4 w5 w6 w7\0w8"s);
    ASSERT_TRUE(card.device.ReadFlashPackageInfo(info));
    EXPECT_EQ(FieldsOf(info), (Texts{"w4", "w7", "w1", "w2"}));

    card.flash.Hold(kPackageAddress, "0 1 2 3 4 5 6 " + std::string(300, 'x'));
    ASSERT_TRUE(card.device.ReadFlashPackageInfo(info));
    EXPECT_EQ(info.packageField1, std::string(256 - 14, 'x'));

    card.board.Poke(50, 0x10538200);
    EXPECT_FALSE(card.device.ReadFlashPackageInfo(info));
    card.board.Poke(50, kIpModel);
    card.flash.Hold(kPackageAddress, "0 1 2 3 4 5 6\0 7"s);
    EXPECT_FALSE(card.device.ReadFlashPackageInfo(info));
}

TEST(FlashPackage, ComesThroughTheCardsHookForAnAxiFlash) {
    struct AxiInterface : CZYL4WinDriverInterface {
        bool HasAxiSpiFlash(ZYL4DeviceID model) const override { return model == 0x10710850; }
        bool ReadAxiFlashPackage(std::span<uint8_t> bytes) override {
            EXPECT_EQ(bytes.size(), 256u);
            std::memcpy(bytes.data(), "a b c d e f g h", 16);
            return readable;
        }
        bool readable = true;
    };
    FlashCard<AxiInterface> card(0x10710850);
    ZYL4FlashPackageInfo info;
    ASSERT_TRUE(card.device.ReadFlashPackageInfo(info));
    EXPECT_EQ(FieldsOf(info), (Texts{"e", "h", "b", "c"}));
    card.device.readable = false;
    EXPECT_FALSE(card.device.ReadFlashPackageInfo(info));
    EXPECT_TRUE(card.board.Writes().empty());
}

TEST(FlashBitfile, SurvivesDamagedContents) {
    FlashCard card(kIpModel);
    card.board.SetLogging(false);
    card.flash.busyPolls = 0;
    const Bytes header = BitfileImage().Bytes();
    const std::string_view text = "w0 w1 w2\n w3 w4 w5 w6 w7 w8";
    Mutator mutator(103);
    for (int round = 0; round < 40; ++round) {
        const GuardedBuffer memory(sizeof(ZYL4BitfileInfo));
        auto& info = *new (memory.data()) ZYL4BitfileInfo;
        card.flash.Hold(0, mutator.Mutate(header));
        card.device.DriverGetBitFileInformation(info);
        EXPECT_EQ(info.dateText[15] | info.timeText[15] | info.designName[99] | info.partName[15], 0);

        ZYL4FlashPackageInfo package;
        card.flash.Hold(kPackageAddress, mutator.Mutate(Bytes(text.begin(), text.end())));
        card.device.ReadFlashPackageInfo(package);
        for (const std::string& field : FieldsOf(package)) EXPECT_LT(field.size(), 256u);
    }
}

}  // namespace
