/*
 * Checks parity and baud rate of the serial ports, two fields that share one control register per
 * port. Setters must leave the other bits alone, and getters must give a defined value even when
 * they fail. Port 1 is refused on the default rig, and on the model used last it can be read but
 * not set.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

TEST(SerialPorts, ParityIsTwoBits) {
    const struct {
        uint32_t before;
        SerialParity parity;
        uint32_t after;
    } cases[] = {
        {0x11000, SerialParity::kNone, 0x13000},
        {0x13001, SerialParity::kOdd, 0x10001},
        {0x12001, SerialParity::kEven, 0x11001},
    };
    CardOnBoard rig;
    SerialParity found{};
    for (const auto& [before, parity, after] : cases) {
        ROW_TRACE(before, parity, after);
        rig.board.Poke(72, before);
        EXPECT_TRUE(rig.card.SetSerialPortParity(0, parity));
        EXPECT_EQ(rig.board.Peek(72), after);
        EXPECT_TRUE(rig.card.GetSerialPortParity(0, found));
        EXPECT_EQ(found, parity);
    }
    rig.ExpectFailWithEachRequest(
        {CARD_CALL(SetSerialPortParity(0, SerialParity::kOdd)), CARD_CALL(GetSerialPortParity(0, found))});
    EXPECT_EQ(found, SerialParity::kInvalid);
    rig.ExpectRefused({CARD_CALL(SetSerialPortParity(0, Code{3})), CARD_CALL(SetSerialPortParity(1, Code{0}))});
}

TEST(SerialPorts, ThereAreThreeBaudRates) {
    CardOnBoard rig;
    uint32_t found = 0;
    for (const auto& [baud, code] : {std::pair{9600u, 2u}, {19200, 1}, {38400, 0}}) {
        ROW_TRACE(baud, code);
        EXPECT_TRUE(rig.card.SetSerialPortBaudRate(0, baud));
        EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{72, code, 0x70000, 16}}));
        EXPECT_TRUE(rig.card.GetSerialPortBaudRate(0, found));
        EXPECT_EQ(found, baud);
    }
    // Code 3 has no rate, so the getter fails and gives 0 rather than the last rate found.
    rig.board.Poke(72, 0x30000);
    EXPECT_FALSE(rig.card.GetSerialPortBaudRate(0, found));
    EXPECT_EQ(found, 0u);
    rig.ExpectRefused({CARD_CALL(SetSerialPortBaudRate(0, 57600)), CARD_CALL(GetSerialPortBaudRate(1, found))});
}

TEST(SerialPorts, AFixedPortReadsAsOddAnd38400) {
    CardOnBoard rig(0x10402100);
    // Code 2 in bits 16 to 18 would mean 9600 on port 0, yet the fixed port still reports 38400.
    rig.board.Poke(246, 0x22000);
    SerialParity parity{};
    uint32_t baud = 0;
    EXPECT_TRUE(rig.card.GetSerialPortParity(1, parity) && rig.card.GetSerialPortBaudRate(1, baud));
    EXPECT_EQ(parity, SerialParity::kOdd);
    EXPECT_EQ(baud, 38400u);
    rig.ExpectRefused({CARD_CALL(SetSerialPortParity(1, parity)), CARD_CALL(SetSerialPortBaudRate(1, baud))});
}

}  // namespace
