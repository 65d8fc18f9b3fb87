/*
 * Checks the decoders for the system monitor, bitfile date and time, CPLD version and DMA
 * registers. Layout covers text and bit positions, while limits and invalid codes are checked line
 * by line with Decode.
 */
#include <gtest/gtest.h>

#include "tests/regdb/decoders/decoding.h"

TEST(DeviceDecoders, SystemMonitor) {
    // The two lowest voltage bits are lost in the rounding here.
    EXPECT_EQ(Layout(119, 341u << 22 | 565u << 6), (Lines{
                                                       "[6-15] Die Temperature:  4.92 Celcius  (40.86 Fahrenheit",
                                                       "[24-31] Core Voltage:  1.00 Volts DC",
                                                   }));
    EXPECT_EQ(Decode(119, 0).at(0), "Die Temperature: -273.15 Celcius  (-459.67 Fahrenheit");
}

TEST(DeviceDecoders, ImplausibleDatesAndTimesShowRaw) {
    // Dates and times hold one decimal digit per nibble, so 0x20161231 is 12/31/2016. Each raw row
    // breaks one part: year 2015, month 13 or 0, day 32 or 0, hour 24, minute 60, second 60. The
    // top byte of the time is ignored, as the FF row shows.
    const std::tuple<uint32_t, uint32_t, const char*> cases[] = {
        {88, 0x20161231, "Bitfile Date: 12/31/2016"}, {88, 0x20151231, "Bitfile Date: 0x20151231"},
        {88, 0x20161301, "Bitfile Date: 0x20161301"}, {88, 0x20160001, "Bitfile Date: 0x20160001"},
        {88, 0x20160132, "Bitfile Date: 0x20160132"}, {88, 0x20160100, "Bitfile Date: 0x20160100"},
        {89, 0xFF235908, "Bitfile Time: 23:59:08"},   {89, 0x00240000, "Bitfile Time: 0x00240000"},
        {89, 0x00006000, "Bitfile Time: 0x00006000"}, {89, 0x00000060, "Bitfile Time: 0x00000060"},
    };
    for (const auto& [number, value, line] : cases) EXPECT_EQ(Decode(number, value), Lines{line});
}

TEST(DeviceDecoders, CpldVersion) {
    EXPECT_EQ(Layout(63, 0x12),
              (Lines{"[0-1] CPLD Version: 2", "[4] Failsafe Bitfile Loaded: Yes", "[8] Force Reload: N"}));
}

TEST(DeviceDecoders, DmaControl) {
    // Gen and lanes are one nibble each: 0x38 in bits 16-23 is Gen 3 with 8 lanes.
    EXPECT_EQ(Layout(48, 0x08382A80), (Lines{
                                          "[27] DMA 1 Int Active?: Y",
                                          "[28] DMA 2 Int Active?: N",
                                          "[29] DMA 3 Int Active?: N",
                                          "[30] DMA 4 Int Active?: N",
                                          "[31] Bus Error Int Active?: N",
                                          "[27] DMA 1 Busy?: Y",
                                          "[28] DMA 2 Busy?: N",
                                          "[29] DMA 3 Busy?: N",
                                          "[30] DMA 4 Busy?: N",
                                          "[7] Strap: Installed",
                                          "[8-15] Firmware Rev: 0x2A (42)",
                                          "[20-23] Gen: 3",
                                          "[16-19] Lanes: 8",
                                      }));
    EXPECT_EQ(Decode(48, 0).at(11), "Gen: 0 <invalid>");
    // Both nibbles are judged separately, so 0x49 yields two invalid lines.
    EXPECT_EQ(Decode(48, 0x00490000).at(11), "Gen: 4 <invalid>");
    EXPECT_EQ(Decode(48, 0x00490000).at(12), "Lanes: 9 <invalid>");
}

TEST(DeviceDecoders, DmaInterruptControl) {
    // Enable bits start at bit 0 and active bits at bit 27, both in the order DMA 1 to 4, then bus
    // error.
    EXPECT_EQ(Layout(49, 0x80000002), (Lines{
                                          "[0] DMA 1 Enabled?: N",
                                          "[1] DMA 2 Enabled?: Y",
                                          "[2] DMA 3 Enabled?: N",
                                          "[3] DMA 4 Enabled?: N",
                                          "[4] Bus Error Enabled?: N",
                                          "[27] DMA 1 Active?: N",
                                          "[28] DMA 2 Active?: N",
                                          "[29] DMA 3 Active?: N",
                                          "[30] DMA 4 Active?: N",
                                          "[31] Bus Error: Y",
                                      }));
}
