/*
 * Checks how SDI registers turn into text and how far that text depends on the device model.
 * Layout answers carry the bit numbers behind each line, while Decode answers are the bare lines,
 * picked by index where only a few matter. A model without a feature answers with no lines or with
 * one line saying so, depending on the register, and both forms are pinned. One test hands label
 * and value pairs straight to the printer, with no register involved.
 */
#include <gtest/gtest.h>

#include "regdb/decoders/label_value_pairs.h"
#include "regdb/watchdog_kick.h"
#include "tests/regdb/decoders/decoding.h"
#include "tests/support/row_trace.h"

namespace {

// Has bypass relays, but gives no lines for the receiver error registers.
constexpr ZYL4DeviceID kModelWithRelays = DEVICE_ID_10402100;
// The reverse of the model above, so each one is the negative case for the other's registers.
constexpr ZYL4DeviceID kModelWithErrorCounters = DEVICE_ID_10538200;

}  // namespace

TEST(SdiDecoders, OutputControl) {
    // The audio source numbers are gathered from scattered bits, lowest first, and count from 1.
    // In 0x92080086, bits 18, 28 and 30 are 0, 1, 0, which makes 2 and so Subsystem 3; bits 19, 29
    // and 31 are 1, 0, 1, which makes 5 and so Subsystem 6.
    EXPECT_EQ(Layout(477, 0x92080086), (Lines{
                                           "[0-2] Video Standard : 6",
                                           "[3] 2Kx1080 mode: 1920x1080",
                                           "[7] HBlank RGB Range: Black=0x40",
                                           "[17] 12G enable: N",
                                           "[16] 6G enalbe: N",
                                           "[24] 3G enable: N",
                                           "[25] 3G mode: b",
                                           "[26] VPID insert enable: N",
                                           "[27] VPID overwrite enable: N",
                                           "[18,28,30] DS 1 audio source: Subsystem 3",
                                           "[19,29,31] DS 2 audio source: Subsystem 6",
                                       }));
}

TEST(SdiDecoders, TransmitControlHasALineForEachConnector) {
    // Connectors 1-4 use bits 28-31, but connector 5 starts again at bit 24, so the bit order is
    // not the connector order.
    EXPECT_EQ(Layout(256, 0x10000000, DEVICE_ID_10478300), (Lines{
                                                               "[28] SDI 1: Output/Transmit",
                                                               "[29] SDI 2: Input/Receive",
                                                               "[30] SDI 3: Input/Receive",
                                                               "[31] SDI 4: Input/Receive",
                                                               "[24] SDI 5: Input/Receive",
                                                           }));
    EXPECT_EQ(Layout(256, 0, DEVICE_ID_10538200).back(), "[27] SDI 8: Input/Receive");
    EXPECT_EQ(Decode(256, 0, DEVICE_ID_10244800), Lines{"(Bi-directional SDI not supported)"});
}

TEST(SdiDecoders, InputPayloadIdentifiersAreByteReversed) {
    const Lines lines = Decode(234, 0x89CA0001);
    // An assertion, since the indexing below would run past the end of a shorter answer.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[1], "Standard: 1080 3G Level A");
    EXPECT_EQ(lines[5], "Picture Rate: 59.94");
    EXPECT_EQ(lines[7], "Sampling: YCbCr 4:2:2");
    EXPECT_EQ(lines[9], "Bit Depth: 10");
    // Register 188 holds the same identifier with its bytes in the opposite order: 89 CA 00 01
    // becomes 01 00 CA 89. Fed in the order of register 234, it gives no lines at all.
    EXPECT_EQ(Decode(188, 0x0100CA89), lines);
    EXPECT_EQ(Decode(188, 0x89CA0001), Lines{});
}

TEST(SdiDecoders, LabelsGetTheSeparatorTheyLack) {
    TextStream text;
    // An empty label drops its value but keeps its line, hence the leading line break. A label
    // ending in a colon gains a blank, one ending in a blank gains nothing, and one ending in a
    // letter gains both colon and blank.
    PrintLabelValuePairs(text, {{"", "lost"}, {"colon:", "1"}, {"blank ", "2"}, {"letter", "3"}});
    EXPECT_EQ(text.str(), "\ncolon: 1\nblank 2\nletter: 3");
}

TEST(SdiDecoders, ReceiverErrors) {
    // Bit 15 is set as well, yet the count stays 32767, since it covers bits 0-14 only.
    EXPECT_EQ(Layout(2104, 0x0011FFFF, kModelWithErrorCounters), (Lines{
                                                                     "[0-14] Lock Count: 32767",
                                                                     "[16] Locked: Y",
                                                                     "[20] Link A VID Valid: Y",
                                                                     "[21] Link B VID Valid: N",
                                                                     "[24] TRS Error Detected: N",
                                                                 }));
    EXPECT_EQ(Layout(2049, 0x00030002, kModelWithErrorCounters), (Lines{"[0-15] Link A: 2", "[16-31] Link B: 3"}));
    for (uint32_t number : {2048, 2049}) EXPECT_EQ(Decode(number, 1, kModelWithRelays), Lines{});
}

TEST(SdiDecoders, RelaysAndWatchdog) {
    // 0x0121 sets bits 0, 5 and 8. A clear control, position or status bit means bypassed, so a
    // value of zero reads as bypassed, not as absent.
    EXPECT_EQ(Layout(310, 0x0121, kModelWithRelays), (Lines{
                                                         "[0] SDI1-SDI2 Relay Control: Thru Device",
                                                         "[1] SDI3-SDI4 Relay Control: Device Bypassed",
                                                         "[4] SDI1-SDI2 Relay Watchdog: Disabled",
                                                         "[5] SDI3-SDI4 Relay Watchdog: Enabled",
                                                         "[8] SDI1-SDI2 Relay Position: Thru Device",
                                                         "[9] SDI3-SDI4 Relay Position: Device Bypassed",
                                                         "[12] Watchdog Timer Status: Device Bypassed",
                                                     }));
    // 4294967295 ticks of 8 ns are 34359738360 ns, or about 34359.7 ms; the largest count shows
    // that the product is not cut to 32 bits.
    EXPECT_EQ(Decode(311, 0xFFFFFFFF, kModelWithRelays), (Lines{
                                                             "Watchdog Timeout [8-ns ticks]: 0xFFFFFFFF (4294967295)",
                                                             "Watchdog Timeout [usec]: 3.43597e+07",
                                                             "Watchdog Timeout [msec]: 34359.7",
                                                         }));

    const std::string word1 = Hex0x(kWatchdogKick1Word, 8);
    // Each kick register expects its own word. The first word is normal in register 312, but in
    // 313 the answer names the second word instead.
    EXPECT_EQ(Decode(312, kWatchdogKick1Word, kModelWithRelays), Lines{word1 + " (Normal)"});
    EXPECT_EQ(Decode(313, kWatchdogKick1Word, kModelWithRelays),
              Lines{word1 + " (Not expected, should be " + Hex0x(kWatchdogKick2Word, 8) + ")"});

    for (uint32_t number = 310; number <= 313; ++number) {
        ROW_TRACE(number);
        EXPECT_EQ(Decode(number, 0, kModelWithErrorCounters), Lines{"(SDI bypass relays not supported)"});
    }
}
