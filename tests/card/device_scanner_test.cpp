/*
 * Checks the scan that opens the cards in index order and records what each can do, on a simulated
 * machine with one or more boards. The scan skips a board that opens without naming its model, but
 * ends at the first one that can't be opened. The list is filled at construction or later on
 * request, and the tests compare it with literal values.
 */
#include "card/device_scanner.h"

#include "tests/card/card_fixture.h"

namespace {

using Words = std::vector<uint32_t>;

TEST(DeviceScanner, ListsEveryCardThatNamesItsModel) {
    // The middle board gives no usable model, so the third board has index 2 but position 1 in the
    // list.
    sim::Machine machine({0x10538200, 0xFFFFFFFF, 0x10478300});
    machine[0].Poke(24, 1 << 21);
    machine[2].Poke(267, 1 << 19);
    machine[2].Poke(54, 0x11111111);
    machine[2].Poke(55, 0x22222222);

    CZYL4DeviceScanner scanner(true);
    EXPECT_EQ(machine.OpenHandles(), 0u);
    ASSERT_EQ(scanner.DeviceCount(), 2u);

    ZYL4ScannedDevice device;
    EXPECT_TRUE(scanner.CopyDeviceAt(0, device));
    EXPECT_EQ(device.label, "Model10538200 - 0");
    EXPECT_EQ(device.audioSources, (Words{0x69736469, 0x69616573}));

    // The mismatch makes the call answer false, yet the device is filled in, as the checks below
    // show. Position 2 is past the end and leaves it as it was.
    EXPECT_FALSE(scanner.CopyDeviceAt(1, device)) << "its index is not its position";
    EXPECT_FALSE(scanner.CopyDeviceAt(2, device));
    EXPECT_EQ(device.deviceID, 0x10478300u);
    EXPECT_EQ(device.deviceIndex, 2u);
    EXPECT_EQ(device.label, "Model 10478300 - 2");
    // Register 55 gives the high half and register 54 the low half.
    EXPECT_EQ(device.serialNumber, 0x2222222211111111u);
    EXPECT_EQ(device.sdiOutputCount, 5);
    EXPECT_EQ(device.audioSystemCount, 4);
    EXPECT_TRUE(device.quadFrames && device.ancEngines && device.independentChannels && !device.ipVideo);
    EXPECT_EQ(device.sampleRates, (Words{48000, 96000}));
    EXPECT_EQ(device.channelCounts, Words{8});
    EXPECT_EQ(device.bitsPerSample, Words{32});
    EXPECT_EQ(device.audioSources, (Words{0x69736469, 0x69616C67}));
    EXPECT_EQ(device.audioDestinations, Words{0x6F757420});
}

TEST(DeviceScanner, ScansWhenAskedAndStopsAtAGap) {
    sim::Machine machine({0x10538200, 0x10565400, 0x10518400});
    CZYL4DeviceScanner scanner(false);
    EXPECT_FALSE(scanner.HasDeviceID(0x10518400, false));
    EXPECT_TRUE(scanner.HasDeviceID(0x10518400, true));

    CZYL4DeviceScanner copy(false);
    // The second CopyFrom copies the object onto itself, which must not empty the list.
    copy.CopyFrom(scanner).CopyFrom(copy);
    std::swap(copy.DeviceList().front(), copy.DeviceList().back());
    copy.SortByIndex();
    EXPECT_EQ(copy.DeviceList(), scanner.DeviceList());

    // The second open fails, so the scan stops with one device and doesn't reach the third board.
    machine.FailCall("CreateFileA", 2);
    scanner.Rescan();
    EXPECT_EQ(scanner.DeviceCount(), 1u);
}

TEST(DeviceScanner, AnUnknownModelHasNoAudioAndNoFormats) {
    sim::Card board(0x12345678);
    const CZYL4DeviceScanner scanner(true);
    ASSERT_EQ(scanner.DeviceCount(), 1u);
    EXPECT_TRUE(scanner.DeviceList()[0].sampleRates.empty());

    // The set starts with an entry to show that the call empties it. An unknown model counts as
    // success with no formats.
    std::set<ZYL4VideoFormatCode> formats{ZYL4_FORMAT_1080i_5000};
    EXPECT_TRUE(CZYL4DeviceScanner::AcceptedVideoFormats(0x12345678, formats));
    EXPECT_TRUE(formats.empty());
}

}  // namespace
