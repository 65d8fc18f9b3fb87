// The registers through which the embedded controller of an IP card is controlled and reports its state.
#pragma once

#include <cstdint>

constexpr uint32_t kRegIpControl = 0x40000;

constexpr uint32_t kRegIpFlashAccess = 0x40002;
constexpr uint32_t kIpFlashAccessible = 1;

constexpr uint32_t kRegIpControllerUptime = 0x40004;

constexpr uint32_t kRegIpControllerState = 0x40005;
constexpr uint32_t kIpControllerStateRunning = 1;

constexpr uint32_t kRegIpWord4000B = 0x4000B;

constexpr uint32_t kRegIpInterfaceVersion = 0x4000C;
constexpr uint32_t kIpInterfaceVersion = 4;
