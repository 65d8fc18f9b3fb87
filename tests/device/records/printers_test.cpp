#include "device/records/printers.h"

#include <gtest/gtest.h>

#include "device/event_types.h"
#include "foundation/system/text.h"
#include "regdb/register_expert.h"

namespace {

// Prints to a stream that is set up to spoil any number which is left to it.
template <class Record>
std::string Printed(const Record& record) {
    std::ostringstream out;
    out << std::hex << std::showbase << record;
    return out.str();
}

std::string AsSource(const ZYL4RegisterAccess& access) {
    std::ostringstream out;
    access.PrintAsSource(out);
    return out.str();
}

std::string AddressOf(const ZYL4HostBuffer& buffer) {
    return Hex(reinterpret_cast<uintptr_t>(buffer.Data()), 8) + "BAADF00D";
}

TEST(Printers, FramingShowsBadTags) {
    ZYL4MsgHeader header(0x646C6267, 120);
    header.tag = 0xAB;
    EXPECT_EQ(Printed(header), "[BAD-000000AB|BAD-646C6267 v0 vers=0 sz=120]");
    EXPECT_EQ(Printed(ZYL4MsgHeader(0x64626C67, 600)), "[ZYL4dblg v0 vers=0 sz=600]");
    EXPECT_EQ(Printed(ZYL4MsgTrailer{}), "[zyl4 rawVers=0x03C50402 clientSDK=15.5.1.2]");
    EXPECT_EQ(Printed(ZYL4MsgTrailer{~0u, 1}), "[BAD-00000001 rawVers=0xFFFFFFFF clientSDK=127.63.63.1023]");
}

TEST(Printers, BuffersWordsAndTimecodes) {
    const ZYL4HostBuffer owned(20);
    EXPECT_EQ(Printed(owned), "0X" + AddressOf(owned) + "/20");
    EXPECT_EQ(Printed(ZYL4HostBuffer()), "0x0000000000000000/0");
    EXPECT_EQ(Printed(std::vector<uint16_t>{0x3FF, 0xABCD}), "2 UWords: 03FF ABCD");
    EXPECT_EQ(Printed(ZYL4TimecodeMap{{ZYL4_TCINDEX_LTC1, {}}, {ZYL4_TCINDEX_SDI1, {0, 0xAB, 0xC0}}}),
              "2:[ZYL4_TCINDEX_SDI1 => {DBx0|LOxab|HIxc0},  ZYL4_TCINDEX_LTC1 => {invalid}]");
}

TEST(Printers, AccessesLeaveOutDefaults) {
    EXPECT_EQ(Printed(std::vector<ZYL4RegisterAccess>{{50, 5}, {50, 0xAB, 0xFF000, 12}}),
              "2 regs:\n[kRegBoardID|50: val=0x00000005]\n[kRegBoardID|50: val=0x000000AB msk=0x000FF000 shf=12]\n");
    EXPECT_EQ(AsSource({50, 5}), "theDevice.WriteRegister (kRegBoardID, 0x00000005);  // Reg 50");
    EXPECT_EQ(AsSource({50, 5, ~0u, 8}),
              "theDevice.WriteRegister (kRegBoardID, 0x00000005, 0xFFFFFFFF, 8);  // Reg 50");
    EXPECT_EQ(AsSource({9999, 5, 0xF}),
              "theDevice.WriteRegister (9999, 0x00000005, 0x0000000F);  // " + RegisterNameText(9999));
}

TEST(Printers, AWriteListNamesOnlyTheAccessesThatFailed) {
    ZYL4WriteRegsMsg write(std::vector<ZYL4RegisterAccess>{{0, 1}, {1, 2}, {50, 3}, {1, 4}});
    write.RecordFailure(9);
    write.RecordFailure(2);
    EXPECT_EQ(Printed(write), "[ZYL4regW v0 vers=0 sz=104], numRegs=4, inRegInfos=0X" + AddressOf(write.inRegInfos) +
                                  "/64, outNumFailures=2, outBadRegIndexes=0X" + AddressOf(write.outBadRegIndexes) +
                                  "/8, [zyl4 rawVers=0x03C50402 clientSDK=15.5.1.2]\n"
                                  "Bad 1:  [kRegBoardID|50: val=0x00000003]\n");
    EXPECT_TRUE(Printed(ZYL4WriteRegsMsg(std::vector<ZYL4RegisterAccess>{})).ends_with("15.5.1.2]"));
}

TEST(Printers, EventTypesHaveTheDriversNumbers) {
    const std::pair<uint32_t, std::string_view> names[] = {{0, "eOutput1"},  {12, "eGetIntCount"},
                                                           {24, "eInput3"},  {28, "eHDMIRxV2HotplugDetect"},
                                                           {40, "eOutput8"}, {41, ""}};
    for (const auto& [type, name] : names) EXPECT_EQ(InterruptTypeName(static_cast<ZYL4EventType>(type)), name);
}

}  // namespace
