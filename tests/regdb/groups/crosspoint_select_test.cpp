/*
 * Checks the tie between input crosspoint codes and the byte lanes of the select registers, in
 * both directions, and the text decoded from such a register.
 */
#include <gtest/gtest.h>

#include "regdb/register_expert.h"
#include "tests/support/row_trace.h"

TEST(CrosspointSelect, EveryInputWithALaneRoundTrips) {
    std::set<int> withoutLane;
    uint32_t checksum = 0;
    for (int code = 1; code <= 132; ++code) {
        ROW_TRACE(code);
        const auto input = static_cast<ZYL4InputXptCode>(code);
        uint32_t number = 0;
        uint32_t lane = 0;
        if (RegisterExpert::FindCrosspointSelectRegister(input, number, lane)) {
            EXPECT_EQ(RegisterExpert::InputCrosspointOfLane(number, lane), input);
            // A round trip alone would pass if both directions shared a wrong place. The sum pins
            // the places too: 4 * number + lane is distinct for each register and lane from 0 to
            // 3.
            checksum += code * (4 * number + lane);
        } else {
            // The bitwise AND is all ones only if both outputs were set to 0xFFFFFFFF.
            EXPECT_EQ(number & lane, 0xFFFFFFFF);
            withoutLane.insert(code);
        }
    }
    EXPECT_EQ(withoutLane, (std::set{41, 42, 43, 44, 119, 120, 121, 122, 126, 130}));
    EXPECT_EQ(checksum, 9733898u);
    // A lane without an input and a lane number past 3 both give -1.
    EXPECT_EQ(RegisterExpert::InputCrosspointOfLane(263, 1), -1);
    EXPECT_EQ(RegisterExpert::InputCrosspointOfLane(136, 4), -1);
}

TEST(CrosspointSelect, RoutingClassLeavesOutGroup31) {
    const std::set<uint32_t> expected = {136, 137, 138, 139, 140, 141, 163, 164, 191, 193, 250, 251,
                                         263, 264, 301, 302, 303, 352, 356, 357, 400, 401, 402, 403,
                                         404, 405, 406, 407, 408, 409, 506, 507, 508, 509};
    EXPECT_EQ(RegisterExpert::ListRegistersInClass("kRegClass_Routing"), expected);
}

TEST(CrosspointSelect, DecoderGivesEveryLaneALine) {
    EXPECT_EQ(RegisterExpert::DecodeRegisterValue(251, 0x0801, DEVICE_ID_NONE),
              "ZYL4_XptSDIOut1InputDS2 <== ZYL4_XptSDIIn1\nZYL4_XptSDIOut2InputDS2 <== ZYL4_XptFrameBuffer1YUV\n\n");
    // Lane 0 has no input, so its byte 0x01 is ignored and its line stays empty. Lane 1 holds 3,
    // which has no name, so nothing follows the arrow.
    EXPECT_EQ(RegisterExpert::DecodeRegisterValue(357, 0x88000301, DEVICE_ID_NONE),
              "\nZYL4_XptHDMIOutQ2Input <== \nZYL4_XptHDMIOutQ3Input <== ZYL4_XptBlack\n"
              "ZYL4_XptHDMIOutQ4Input <== ZYL4_XptFrameBuffer1RGB");
}
