// The card models, by the device ID that a card reports.
#pragma once

#include <cstdint>
#include <string>

// An opaque key: no part of the number is interpreted, and neighbouring values are unrelated models.
using ZYL4DeviceID = uint32_t;

// No device at all; what a closed driver interface reports.
constexpr ZYL4DeviceID DEVICE_ID_NONE = 0xFFFFFFFF;

constexpr ZYL4DeviceID DEVICE_ID_10244800 = 0x10244800;
constexpr ZYL4DeviceID DEVICE_ID_10266400 = 0x10266400;
constexpr ZYL4DeviceID DEVICE_ID_10266401 = 0x10266401;
constexpr ZYL4DeviceID DEVICE_ID_10280300 = 0x10280300;
constexpr ZYL4DeviceID DEVICE_ID_10293000 = 0x10293000;
constexpr ZYL4DeviceID DEVICE_ID_10294700 = 0x10294700;
constexpr ZYL4DeviceID DEVICE_ID_10294900 = 0x10294900;
constexpr ZYL4DeviceID DEVICE_ID_10322950 = 0x10322950;
constexpr ZYL4DeviceID DEVICE_ID_10352300 = 0x10352300;
constexpr ZYL4DeviceID DEVICE_ID_10378800 = 0x10378800;
constexpr ZYL4DeviceID DEVICE_ID_10402100 = 0x10402100;
constexpr ZYL4DeviceID DEVICE_ID_10416000 = 0x10416000;
constexpr ZYL4DeviceID DEVICE_ID_10478300 = 0x10478300;
constexpr ZYL4DeviceID DEVICE_ID_10478350 = 0x10478350;
constexpr ZYL4DeviceID DEVICE_ID_10518400 = 0x10518400;
constexpr ZYL4DeviceID DEVICE_ID_10518450 = 0x10518450;
constexpr ZYL4DeviceID DEVICE_ID_10538200 = 0x10538200;
constexpr ZYL4DeviceID DEVICE_ID_10565400 = 0x10565400;
constexpr ZYL4DeviceID DEVICE_ID_10634500 = 0x10634500;
constexpr ZYL4DeviceID DEVICE_ID_10646700 = 0x10646700;
constexpr ZYL4DeviceID DEVICE_ID_10646701 = 0x10646701;
constexpr ZYL4DeviceID DEVICE_ID_10646702 = 0x10646702;
constexpr ZYL4DeviceID DEVICE_ID_10646703 = 0x10646703;
constexpr ZYL4DeviceID DEVICE_ID_10646704 = 0x10646704;
constexpr ZYL4DeviceID DEVICE_ID_10646705 = 0x10646705;
constexpr ZYL4DeviceID DEVICE_ID_10646706 = 0x10646706;
constexpr ZYL4DeviceID DEVICE_ID_10668200 = 0x10668200;
constexpr ZYL4DeviceID DEVICE_ID_10710800 = 0x10710800;
constexpr ZYL4DeviceID DEVICE_ID_10710850 = 0x10710850;
constexpr ZYL4DeviceID DEVICE_ID_10710851 = 0x10710851;
constexpr ZYL4DeviceID DEVICE_ID_10756600 = 0x10756600;
constexpr ZYL4DeviceID DEVICE_ID_10767400 = 0x10767400;
constexpr ZYL4DeviceID DEVICE_ID_10798400 = 0x10798400;
constexpr ZYL4DeviceID DEVICE_ID_10798401 = 0x10798401;
constexpr ZYL4DeviceID DEVICE_ID_10798402 = 0x10798402;
constexpr ZYL4DeviceID DEVICE_ID_10832400 = 0x10832400;
constexpr ZYL4DeviceID DEVICE_ID_10832401 = 0x10832401;

// The model's name: "Model 10244800" in display form, "Model10244800" in compact form. DEVICE_ID_NONE gives
// "QOR Device" or "(Not Found)", any other unknown ID "Unknown" or "???".
std::string DeviceModelText(ZYL4DeviceID deviceID, bool displayForm);
