// The processing blocks of the card's FPGA, as the routing sees them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/codes/code_list.h"

#define ZYL4_WIDGET_CODES(ROW)                           \
    ROW(ZYL4_WgtFrameBuffer1, 0, "FB1")                  \
    ROW(ZYL4_WgtFrameBuffer2, 1, "FB2")                  \
    ROW(ZYL4_WgtFrameBuffer3, 2, "FB3")                  \
    ROW(ZYL4_WgtFrameBuffer4, 3, "FB4")                  \
    ROW(ZYL4_WgtCSC1, 4, "CSC1")                         \
    ROW(ZYL4_WgtCSC2, 5, "CSC2")                         \
    ROW(ZYL4_WgtLUT1, 6, "LUT1")                         \
    ROW(ZYL4_WgtLUT2, 7, "LUT2")                         \
    ROW(ZYL4_WgtFrameSync1, 8, "FS1")                    \
    ROW(ZYL4_WgtFrameSync2, 9, "FS2")                    \
    ROW(ZYL4_WgtSDIIn1, 10, "SDIIn1")                    \
    ROW(ZYL4_WgtSDIIn2, 11, "SDIIn2")                    \
    ROW(ZYL4_Wgt3GSDIIn1, 12, "3GSDIIn1")                \
    ROW(ZYL4_Wgt3GSDIIn2, 13, "3GSDIIn2")                \
    ROW(ZYL4_Wgt3GSDIIn3, 14, "3GSDIIn3")                \
    ROW(ZYL4_Wgt3GSDIIn4, 15, "3GSDIIn4")                \
    ROW(ZYL4_WgtSDIOut1, 16, "SDIOut1")                  \
    ROW(ZYL4_WgtSDIOut2, 17, "SDIOut2")                  \
    ROW(ZYL4_WgtSDIOut3, 18, "SDIOut3")                  \
    ROW(ZYL4_WgtSDIOut4, 19, "SDIOut4")                  \
    ROW(ZYL4_Wgt3GSDIOut1, 20, "3GSDIOut1")              \
    ROW(ZYL4_Wgt3GSDIOut2, 21, "3GSDIOut2")              \
    ROW(ZYL4_Wgt3GSDIOut3, 22, "3GSDIOut3")              \
    ROW(ZYL4_Wgt3GSDIOut4, 23, "3GSDIOut4")              \
    ROW(ZYL4_WgtDualLinkIn1, 24, "DLIn1")                \
    ROW(ZYL4_WgtDualLinkV2In1, 25, "DLv2In1")            \
    ROW(ZYL4_WgtDualLinkV2In2, 26, "DLv2In2")            \
    ROW(ZYL4_WgtDualLinkOut1, 27, "DLOut1")              \
    ROW(ZYL4_WgtDualLinkOut2, 28, "DLOut2")              \
    ROW(ZYL4_WgtDualLinkV2Out1, 29, "DLv2Out1")          \
    ROW(ZYL4_WgtDualLinkV2Out2, 30, "DLv2Out2")          \
    ROW(ZYL4_WgtAnalogIn1, 31, "AnlgIn1")                \
    ROW(ZYL4_WgtAnalogOut1, 32, "AnlgOut1")              \
    ROW(ZYL4_WgtAnalogCompositeOut1, 33, "AnlgCompOut1") \
    ROW(ZYL4_WgtHDMIIn1, 34, "HDMIIn1")                  \
    ROW(ZYL4_WgtHDMIOut1, 35, "HDMIOut1")                \
    ROW(ZYL4_WgtUpDownConverter1, 36, "UDC1")            \
    ROW(ZYL4_WgtUpDownConverter2, 37, "UDC2")            \
    ROW(ZYL4_WgtMixer1, 38, "Mixer1")                    \
    ROW(ZYL4_WgtCompression1, 39, "Compress1")           \
    ROW(ZYL4_WgtProcAmp1, 40, "ProcAmp1")                \
    ROW(ZYL4_WgtWaterMarker1, 41, "WaterMrkr1")          \
    ROW(ZYL4_WgtWaterMarker2, 42, "WaterMrkr2")          \
    ROW(ZYL4_WgtIICT1, 43, "IICT1")                      \
    ROW(ZYL4_WgtIICT2, 44, "IICT2")                      \
    ROW(ZYL4_WgtTestPattern1, 45, "TestPat1")            \
    ROW(ZYL4_WgtGenLock, 46, "GenLock")                  \
    ROW(ZYL4_WgtDCIMixer1, 47, "DCIMixer1")              \
    ROW(ZYL4_WgtMixer2, 48, "Mixer2")                    \
    ROW(ZYL4_WgtStereoCompressor, 49, "StereoComp")      \
    ROW(ZYL4_WgtLUT3, 50, "LUT3")                        \
    ROW(ZYL4_WgtLUT4, 51, "LUT4")                        \
    ROW(ZYL4_WgtDualLinkV2In3, 52, "DLv2In3")            \
    ROW(ZYL4_WgtDualLinkV2In4, 53, "DLv2In4")            \
    ROW(ZYL4_WgtDualLinkV2Out3, 54, "DLv2Out3")          \
    ROW(ZYL4_WgtDualLinkV2Out4, 55, "DLv2Out4")          \
    ROW(ZYL4_WgtCSC3, 56, "CSC3")                        \
    ROW(ZYL4_WgtCSC4, 57, "CSC4")                        \
    ROW(ZYL4_WgtHDMIIn1v2, 58, "HDMIv2In1")              \
    ROW(ZYL4_WgtHDMIOut1v2, 59, "HDMIv2Out1")            \
    ROW(ZYL4_WgtSDIMonOut1, 60, "SDIMonOut1")            \
    ROW(ZYL4_WgtCSC5, 61, "CSC5")                        \
    ROW(ZYL4_WgtLUT5, 62, "LUT5")                        \
    ROW(ZYL4_WgtDualLinkV2Out5, 63, "DLv2Out5")          \
    ROW(ZYL4_Wgt4KDownConverter, 64, "4KDC")             \
    ROW(ZYL4_Wgt3GSDIIn5, 65, "3GSDIIn5")                \
    ROW(ZYL4_Wgt3GSDIIn6, 66, "3GSDIIn6")                \
    ROW(ZYL4_Wgt3GSDIIn7, 67, "3GSDIIn7")                \
    ROW(ZYL4_Wgt3GSDIIn8, 68, "3GSDIIn8")                \
    ROW(ZYL4_Wgt3GSDIOut5, 69, "3GSDIOut5")              \
    ROW(ZYL4_Wgt3GSDIOut6, 70, "3GSDIOut6")              \
    ROW(ZYL4_Wgt3GSDIOut7, 71, "3GSDIOut7")              \
    ROW(ZYL4_Wgt3GSDIOut8, 72, "3GSDIOut8")              \
    ROW(ZYL4_WgtDualLinkV2In5, 73, "DLv2In5")            \
    ROW(ZYL4_WgtDualLinkV2In6, 74, "DLv2In6")            \
    ROW(ZYL4_WgtDualLinkV2In7, 75, "DLv2In7")            \
    ROW(ZYL4_WgtDualLinkV2In8, 76, "DLv2In8")            \
    ROW(ZYL4_WgtDualLinkV2Out6, 77, "DLv2Out6")          \
    ROW(ZYL4_WgtDualLinkV2Out7, 78, "DLv2Out7")          \
    ROW(ZYL4_WgtDualLinkV2Out8, 79, "DLv2Out8")          \
    ROW(ZYL4_WgtCSC6, 80, "CSC6")                        \
    ROW(ZYL4_WgtCSC7, 81, "CSC7")                        \
    ROW(ZYL4_WgtCSC8, 82, "CSC8")                        \
    ROW(ZYL4_WgtLUT6, 83, "LUT6")                        \
    ROW(ZYL4_WgtLUT7, 84, "LUT7")                        \
    ROW(ZYL4_WgtLUT8, 85, "LUT8")                        \
    ROW(ZYL4_WgtMixer3, 86, "Mixer3")                    \
    ROW(ZYL4_WgtMixer4, 87, "Mixer4")                    \
    ROW(ZYL4_WgtFrameBuffer5, 88, "FB5")                 \
    ROW(ZYL4_WgtFrameBuffer6, 89, "FB6")                 \
    ROW(ZYL4_WgtFrameBuffer7, 90, "FB7")                 \
    ROW(ZYL4_WgtFrameBuffer8, 91, "FB8")                 \
    ROW(ZYL4_WgtHDMIIn1v3, 92, "HDMIv3In1")              \
    ROW(ZYL4_WgtHDMIOut1v3, 93, "HDMIv3Out1")            \
    ROW(ZYL4_Wgt425Mux1, 94, "425Mux1")                  \
    ROW(ZYL4_Wgt425Mux2, 95, "425Mux2")                  \
    ROW(ZYL4_Wgt425Mux3, 96, "425Mux3")                  \
    ROW(ZYL4_Wgt425Mux4, 97, "425Mux4")                  \
    ROW(ZYL4_Wgt12GSDIIn1, 98, "12GSDIIn1")              \
    ROW(ZYL4_Wgt12GSDIIn2, 99, "12GSDIIn2")              \
    ROW(ZYL4_Wgt12GSDIIn3, 100, "12GSDIIn3")             \
    ROW(ZYL4_Wgt12GSDIIn4, 101, "12GSDIIn4")             \
    ROW(ZYL4_Wgt12GSDIOut1, 102, "12GSDIOut1")           \
    ROW(ZYL4_Wgt12GSDIOut2, 103, "12GSDIOut2")           \
    ROW(ZYL4_Wgt12GSDIOut3, 104, "12GSDIOut3")           \
    ROW(ZYL4_Wgt12GSDIOut4, 105, "12GSDIOut4")           \
    ROW(ZYL4_WgtHDMIIn1v4, 106, "HDMIv4In1")             \
    ROW(ZYL4_WgtHDMIIn2v4, 107, "HDMIv4In2")             \
    ROW(ZYL4_WgtHDMIIn3v4, 108, "HDMIv4In3")             \
    ROW(ZYL4_WgtHDMIIn4v4, 109, "HDMIv4In4")             \
    ROW(ZYL4_WgtHDMIOut1v4, 110, "HDMIv4Out1")

// A block has one code per generation, and a family's members are not always consecutive.
enum ZYL4WidgetCode : uint32_t { ZYL4_WIDGET_CODES(ZYL4_ENUMERATOR) ZYL4_WIDGET_INVALID = 111 };

constexpr uint32_t kWidgetCount = ZYL4_WIDGET_INVALID;

constexpr bool IsValidWidget(ZYL4WidgetCode widget) { return widget < ZYL4_WIDGET_INVALID; }

// The invalid widget is "???" in both forms.
std::string WidgetCodeText(ZYL4WidgetCode value, bool displayForm);
