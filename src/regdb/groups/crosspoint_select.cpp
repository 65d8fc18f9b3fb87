// The crosspoint-select registers of the routing matrix, and their decoder.
#include <array>

#include "regdb/decoders/decoders.h"
#include "regdb/register_expert.h"
#include "regdb/register_numbers.h"

namespace {

struct SelectRegister {
    uint32_t number;
    std::array<ZYL4InputXptCode, kCrosspointLaneCount> lanes;
};

constexpr ZYL4InputXptCode kNoInput = ZYL4_INPUT_CROSSPOINT_INVALID;

// The irregular order is the hardware's. Group 31 serves no input, so it is not a routing register.
constexpr SelectRegister kSelectRegisters[] = {
    {kRegXptSelectGroup1,
     {ZYL4_XptLUT1Input, ZYL4_XptCSC1VidInput, ZYL4_XptConversionModInput, ZYL4_XptCompressionModInput}},
    {kRegXptSelectGroup2,
     {ZYL4_XptFrameBuffer1Input, ZYL4_XptFrameSync1Input, ZYL4_XptFrameSync2Input, ZYL4_XptDualLinkOut1Input}},
    {kRegXptSelectGroup3, {ZYL4_XptAnalogOutInput, ZYL4_XptSDIOut1Input, ZYL4_XptSDIOut2Input, ZYL4_XptCSC1KeyInput}},
    {kRegXptSelectGroup4,
     {ZYL4_XptMixer1FGVidInput, ZYL4_XptMixer1FGKeyInput, ZYL4_XptMixer1BGVidInput, ZYL4_XptMixer1BGKeyInput}},
    {kRegXptSelectGroup5, {ZYL4_XptFrameBuffer2Input, ZYL4_XptLUT2Input, ZYL4_XptCSC2VidInput, ZYL4_XptCSC2KeyInput}},
    {kRegXptSelectGroup6,
     {ZYL4_XptWaterMarker1Input, ZYL4_XptIICT1Input, ZYL4_XptHDMIOutInput, ZYL4_XptConversionMod2Input}},
    {kRegXptSelectGroup7, {ZYL4_XptWaterMarker2Input, ZYL4_XptIICT2Input, ZYL4_XptDualLinkOut2Input, kNoInput}},
    {kRegXptSelectGroup8, {ZYL4_XptSDIOut3Input, ZYL4_XptSDIOut4Input, ZYL4_XptSDIOut5Input, kNoInput}},
    {kRegXptSelectGroup9,
     {ZYL4_XptMixer2FGVidInput, ZYL4_XptMixer2FGKeyInput, ZYL4_XptMixer2BGVidInput, ZYL4_XptMixer2BGKeyInput}},
    {kRegXptSelectGroup10, {ZYL4_XptSDIOut1InputDS2, ZYL4_XptSDIOut2InputDS2, kNoInput, kNoInput}},
    {kRegXptSelectGroup11,
     {ZYL4_XptDualLinkIn1Input, ZYL4_XptDualLinkIn1DSInput, ZYL4_XptDualLinkIn2Input, ZYL4_XptDualLinkIn2DSInput}},
    {kRegXptSelectGroup12, {ZYL4_XptLUT3Input, ZYL4_XptLUT4Input, ZYL4_XptLUT5Input, kNoInput}},
    {kRegXptSelectGroup13, {ZYL4_XptFrameBuffer3Input, kNoInput, ZYL4_XptFrameBuffer4Input, kNoInput}},
    {kRegXptSelectGroup14, {kNoInput, ZYL4_XptSDIOut3InputDS2, ZYL4_XptSDIOut5InputDS2, ZYL4_XptSDIOut4InputDS2}},
    {kRegXptSelectGroup15,
     {ZYL4_XptDualLinkIn3Input, ZYL4_XptDualLinkIn3DSInput, ZYL4_XptDualLinkIn4Input, ZYL4_XptDualLinkIn4DSInput}},
    {kRegXptSelectGroup16, {ZYL4_XptDualLinkOut3Input, ZYL4_XptDualLinkOut4Input, ZYL4_XptDualLinkOut5Input, kNoInput}},
    {kRegXptSelectGroup17, {ZYL4_XptCSC3VidInput, ZYL4_XptCSC3KeyInput, ZYL4_XptCSC4VidInput, ZYL4_XptCSC4KeyInput}},
    {kRegXptSelectGroup18, {ZYL4_XptCSC5VidInput, ZYL4_XptCSC5KeyInput, kNoInput, kNoInput}},
    {kRegXptSelectGroup19, {ZYL4_Xpt4KDCQ1Input, ZYL4_Xpt4KDCQ2Input, ZYL4_Xpt4KDCQ3Input, ZYL4_Xpt4KDCQ4Input}},
    {kRegXptSelectGroup20, {kNoInput, ZYL4_XptHDMIOutQ2Input, ZYL4_XptHDMIOutQ3Input, ZYL4_XptHDMIOutQ4Input}},
    {kRegXptSelectGroup21,
     {ZYL4_XptFrameBuffer5Input, ZYL4_XptFrameBuffer6Input, ZYL4_XptFrameBuffer7Input, ZYL4_XptFrameBuffer8Input}},
    {kRegXptSelectGroup22,
     {ZYL4_XptSDIOut6Input, ZYL4_XptSDIOut6InputDS2, ZYL4_XptSDIOut7Input, ZYL4_XptSDIOut7InputDS2}},
    {kRegXptSelectGroup23, {ZYL4_XptCSC7VidInput, ZYL4_XptCSC7KeyInput, ZYL4_XptCSC8VidInput, ZYL4_XptCSC8KeyInput}},
    {kRegXptSelectGroup24, {ZYL4_XptLUT6Input, ZYL4_XptLUT7Input, ZYL4_XptLUT8Input, kNoInput}},
    {kRegXptSelectGroup25,
     {ZYL4_XptDualLinkIn5Input, ZYL4_XptDualLinkIn5DSInput, ZYL4_XptDualLinkIn6Input, ZYL4_XptDualLinkIn6DSInput}},
    {kRegXptSelectGroup26,
     {ZYL4_XptDualLinkIn7Input, ZYL4_XptDualLinkIn7DSInput, ZYL4_XptDualLinkIn8Input, ZYL4_XptDualLinkIn8DSInput}},
    {kRegXptSelectGroup27, {ZYL4_XptDualLinkOut6Input, ZYL4_XptDualLinkOut7Input, ZYL4_XptDualLinkOut8Input, kNoInput}},
    {kRegXptSelectGroup28,
     {ZYL4_XptMixer3FGVidInput, ZYL4_XptMixer3FGKeyInput, ZYL4_XptMixer3BGVidInput, ZYL4_XptMixer3BGKeyInput}},
    {kRegXptSelectGroup29,
     {ZYL4_XptMixer4FGVidInput, ZYL4_XptMixer4FGKeyInput, ZYL4_XptMixer4BGVidInput, ZYL4_XptMixer4BGKeyInput}},
    {kRegXptSelectGroup30, {ZYL4_XptSDIOut8Input, ZYL4_XptSDIOut8InputDS2, ZYL4_XptCSC6VidInput, ZYL4_XptCSC6KeyInput}},
    {kRegXptSelectGroup32,
     {ZYL4_Xpt425Mux1AInput, ZYL4_Xpt425Mux1BInput, ZYL4_Xpt425Mux2AInput, ZYL4_Xpt425Mux2BInput}},
    {kRegXptSelectGroup33,
     {ZYL4_Xpt425Mux3AInput, ZYL4_Xpt425Mux3BInput, ZYL4_Xpt425Mux4AInput, ZYL4_Xpt425Mux4BInput}},
    {kRegXptSelectGroup34,
     {ZYL4_XptFrameBuffer1BInput, ZYL4_XptFrameBuffer2BInput, ZYL4_XptFrameBuffer3BInput, ZYL4_XptFrameBuffer4BInput}},
    {kRegXptSelectGroup35,
     {ZYL4_XptFrameBuffer5BInput, ZYL4_XptFrameBuffer6BInput, ZYL4_XptFrameBuffer7BInput, ZYL4_XptFrameBuffer8BInput}},
};

}  // namespace

void RegisterExpert::SetupCrosspointSelectRegisters() {
    for (const SelectRegister& select : kSelectRegisters) AddCrosspointSelectRegister(select.number, select.lanes);
}

void RegisterExpert::AddCrosspointSelectRegister(uint32_t number,
                                                 std::span<const ZYL4InputXptCode, kCrosspointLaneCount> lanes) {
    AddRegister(number, {}, kDecoder<DecodeXptGroupReg>, kAccessReadWrite, {kRegClass_Routing});
    for (uint32_t lane = 0; lane < kCrosspointLaneCount; ++lane) {
        if (lanes[lane] == kNoInput) continue;
        XptRegInfoToInpXptsMap.try_emplace({number, lane}, lanes[lane]);
        InpXptsToXptRegInfoMap.try_emplace(lanes[lane], number, lane);
    }
}

// One line for each lane; a lane that serves no input leaves its line empty.
std::string RegisterExpert::DecodeXptGroupReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    std::string text;
    for (uint32_t lane = 0; lane < kCrosspointLaneCount; ++lane) {
        if (lane > 0) text += '\n';
        const ZYL4InputXptCode input = InputCrosspointOfLane(number, lane);
        if (input == kNoInput) continue;
        const auto output = static_cast<ZYL4OutputXptCode>(CrosspointLaneValue(value, lane));
        text += InputXptCodeText(input, false) + " <== " + OutputXptCodeText(output, false);
    }
    return text;
}
