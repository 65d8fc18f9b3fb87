// The registers of the HDMI inputs and of the HDMI output with its HDR metadata.
#include <span>

#include "regdb/decoders/decoders.h"
#include "regdb/fields/hdmi_fields.h"
#include "regdb/register_expert.h"
#include "regdb/register_numbers.h"

namespace {

struct NamedOffset {
    uint32_t offset;
    std::string_view name;
};

// clang-format off
constexpr NamedOffset kInput1And2Registers[] = {
    {0x00, "reg_hdmiin4_videocontrol"},
    {0x01, "reg_hdmiin4_videodetect0"},
    {0x02, "reg_hdmiin4_videodetect1"},
    {0x03, "reg_hdmiin4_videodetect2"},
    {0x04, "reg_hdmiin4_videodetect3"},
    {0x05, "reg_hdmiin4_videodetect4"},
    {0x06, "reg_hdmiin4_videodetect5"},
    {0x07, "reg_hdmiin4_videodetect6"},
    {0x08, "reg_hdmiin4_videodetect7"},
    {0x09, "reg_hdmiin4_auxcontrol"},
    {0x0A, "reg_hdmiin4_receiverstatus"},
    {0x0B, "reg_hdmiin4_auxpacketignore0"},
    {0x0C, "reg_hdmiin4_auxpacketignore1"},
    {0x0D, "reg_hdmiin4_auxpacketignore2"},
    {0x0E, "reg_hdmiin4_auxpacketignore3"},
    {0x0F, "reg_hdmiin4_redrivercontrol"},
    {0x10, "reg_hdmiin4_refclockfrequency"},
    {0x11, "reg_hdmiin4_tmdsclockfrequency"},
    {0x12, "reg_hdmiin4_rxclockfrequency"},
    {0x13, "reg_hdmiin4_rxoversampling"},
    {0x14, "reg_hdmiin4_output_config"},
    {kHdmiInput1And2StatusOffset, "reg_hdmiin4_input_status"},
    {kHdmiInput1And2ControlOffset, "reg_hdmiin4_control"},
    {0x1E, "reg_hdmiin4_croplocation"},
    {0x1F, "reg_hdmiin4_pixelcontrol"},
};

constexpr NamedOffset kInput3And4Registers[] = {
    {0x00, "reg_hdmiin_i2c_control"},
    {0x01, "reg_hdmiin_i2c_data"},
    {0x02, "reg_hdmiin_video_setup"},
    {0x03, "reg_hdmiin_hsync_duration"},
    {0x04, "reg_hdmiin_h_active"},
    {0x05, "reg_hdmiin_vsync_duration_fld1"},
    {0x06, "reg_hdmiin_vsync_duration_fld2"},
    {0x07, "reg_hdmiin_v_active_fld1"},
    {0x08, "reg_hdmiin_v_active_fld2"},
    {0x09, "reg_hdmiin_video_status"},
    {0x0A, "reg_hdmiin_horizontal_data"},
    {0x0B, "reg_hdmiin_hblank_data0"},
    {0x0C, "reg_hdmiin_hblank_data1"},
    {0x0D, "reg_hdmiin_vertical_data_fld1"},
    {0x0E, "reg_hdmiin_vertical_data_fld2"},
    {0x0F, "reg_hdmiin_color_depth"},
    {0x12, "reg_hdmiin_output_config"},
    {kHdmiInput3And4StatusOffset, "reg_hdmiin_input_status"},
    {kHdmiInput3And4ControlOffset, "reg_hdmiin_control"},
};

constexpr NamedOffset kOutputRegisters[] = {
    {0x00, "reg_hdmiout4_videocontrol"},
    {0x01, "reg_hdmiout4_videosetup0"},
    {0x02, "reg_hdmiout4_videosetup1"},
    {0x03, "reg_hdmiout4_videosetup2"},
    {0x04, "reg_hdmiout4_videosetup3"},
    {0x05, "reg_hdmiout4_videosetup4"},
    {0x06, "reg_hdmiout4_videosetup5"},
    {0x07, "reg_hdmiout4_videosetup6"},
    {0x08, "reg_hdmiout4_videosetup7"},
    {0x09, "reg_hdmiout4_auxcontrol"},
    {0x0B, "reg_hdmiout4_audiocontrol"},
    {0x0F, "reg_hdmiout4_redrivercontrol"},
    {0x10, "reg_hdmiout4_refclockfrequency"},
    {0x11, "reg_hdmiout4_tmdsclockfrequency"},
    {0x12, "reg_hdmiout4_txclockfrequency"},
    {0x13, "reg_hdmiout4_fpllclockfrequency"},
    {0x14, "reg_hdmiout4_audio_cts1"},
    {0x15, "reg_hdmiout4_audio_cts2"},
    {0x16, "reg_hdmiout4_audio_cts3"},
    {0x17, "reg_hdmiout4_audio_cts4"},
    {0x18, "reg_hdmiout4_audio_n"},
    {0x1E, "reg_hdmiout4_croplocation"},
    {0x1F, "reg_hdmiout4_pixelcontrol"},
    {0x20, "reg_hdmiout4_i2ccontrol"},
    {0x21, "reg_hdmiout4_i2cedid"},
};
// clang-format on

struct Block {
    uint32_t base;
    std::span<const NamedOffset> registers;
    std::string_view directionClass;
    std::string_view channelClass;
};

// Two inputs of the same design also share their registers' names.
constexpr Block kBlocks[] = {
    {kHdmiInputBlocks[0], kInput1And2Registers, kRegClass_Input, kRegClass_Channel1},
    {kHdmiInputBlocks[1], kInput1And2Registers, kRegClass_Input, kRegClass_Channel2},
    {kHdmiInputBlocks[2], kInput3And4Registers, kRegClass_Input, kRegClass_Channel3},
    {kHdmiInputBlocks[3], kInput3And4Registers, kRegClass_Input, kRegClass_Channel4},
    {kHdmiOutputBlock, kOutputRegisters, kRegClass_Output, kRegClass_Channel1},
};

}  // namespace

void RegisterExpert::SetupHDMIRegisters() {
    AddRegister(kRegHDMIOutControl, {}, kDecoder<DecodeHDMIOutputControl>, kAccessReadWrite,
                {kRegClass_HDMI, kRegClass_Output, kRegClass_Channel1});
    AddRegister(kRegHDMIInputStatus, {}, kDecoder<DecodeHDMIInputStatus>, kAccessReadWrite,
                {kRegClass_HDMI, kRegClass_Input, kRegClass_Channel1});
    AddRegister(kRegHDMIInputControl, {}, kDecoder<DecodeHDMIInputControl>, kAccessReadWrite,
                {kRegClass_HDMI, kRegClass_Input, kRegClass_Channel1});

    const auto hdrClasses = {kRegClass_HDMI, kRegClass_Output, kRegClass_HDR};
    for (uint32_t number = kRegHDMIHDRGreenPrimary; number <= kRegHDMIHDRLightLevel; ++number) {
        AddRegister(number, {}, kDecoder<DecodeHDMIOutHDRPrimary>, kAccessReadWrite, hdrClasses);
    }
    AddRegister(kRegHDMIHDRControl, {}, kDecoder<DecodeHDMIOutHDRControl>, kAccessReadWrite, hdrClasses);

    for (uint32_t number = kRegHDMIV2I2C1Control; number <= kRegHDMIV2i2c2Data; ++number) {
        AddRegister(number, {}, kDecoder<Decoder>, kAccessReadWrite, {kRegClass_HDMI, kRegClass_Input});
    }

    for (const Block& block : kBlocks) {
        for (const auto& [offset, name] : block.registers) {
            AddRegister(block.base + offset, name, kDecoder<Decoder>, kAccessReadWrite,
                        {kRegClass_HDMI, block.directionClass, block.channelClass});
        }
    }
}
