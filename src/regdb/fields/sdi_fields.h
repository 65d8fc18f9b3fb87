// The fields of the SDI connectors' registers: output control, direction, the receivers' error counters and the bypass
// relays.
#pragma once

#include <array>
#include <string_view>

#include "regdb/register_blocks.h"
#include "regdb/register_families.h"
#include "regdb/register_field.h"

inline constexpr std::string_view kSdiOutputStandards[] = {"1080i", "720p", "480i", "576i", "1080p", "1556i", "6", "7"};
inline constexpr FlagTexts kSdiThruOrBypassed{"Thru Device", "Device Bypassed"};

// clang-format off

// An SDI output's control register; the fields are named in the first output's.
inline constexpr ShownField kSdiOutStandard            = {RegisterBits(kRegSDIOut1Control, 0, 2), "Video Standard : ", {}, kSdiOutputStandards};
inline constexpr ShownField kSdiOut2Kx1080             = {RegisterBit(kRegSDIOut1Control, 3), "2Kx1080 mode: ", {"2048x1080", "1920x1080"}};
inline constexpr ShownField kSdiOutHBlankRgbSmpte      = {RegisterBit(kRegSDIOut1Control, 7), "HBlank RGB Range: Black=", {"0x40", "0x04"}};
inline constexpr ShownField kSdiOut6G                  = {RegisterBit(kRegSDIOut1Control, 16), "6G enalbe: ", kYOrN};
inline constexpr ShownField kSdiOut12G                 = {RegisterBit(kRegSDIOut1Control, 17), "12G enable: ", kYOrN};
// Bits 22 and 23 have accessors of their own and no documented meaning.
inline constexpr RegisterField kSdiOutBit22            = RegisterBit(kRegSDIOut1Control, 22);
inline constexpr RegisterField kSdiOutBit23            = RegisterBit(kRegSDIOut1Control, 23);
inline constexpr ShownField kSdiOut3G                  = {RegisterBit(kRegSDIOut1Control, 24), "3G enable: ", kYOrN};
inline constexpr ShownField kSdiOutLevelB              = {RegisterBit(kRegSDIOut1Control, 25), "3G mode: ", {"b", "a"}};
inline constexpr ShownField kSdiOutVpidInsert          = {RegisterBit(kRegSDIOut1Control, 26), "VPID insert enable: ", kYOrN};
inline constexpr ShownField kSdiOutVpidOverwrite       = {RegisterBit(kRegSDIOut1Control, 27), "VPID overwrite enable: ", kYOrN};
// The first two outputs also have accessors for the top byte whole.
inline constexpr RegisterField kSdiOutHighByte         = RegisterBits(kRegSDIOut1Control, 24, 31);

// clang-format on

// The audio system, from 0, that feeds each of an output's two data streams. Its three bits lie apart; they are listed
// most significant first.
using SdiStreamSystemBits = std::array<RegisterField, 3>;
inline constexpr SdiStreamSystemBits kSdiOutStream1System{
    RegisterBit(kRegSDIOut1Control, 18), RegisterBit(kRegSDIOut1Control, 28), RegisterBit(kRegSDIOut1Control, 30)};
inline constexpr SdiStreamSystemBits kSdiOutStream2System{
    RegisterBit(kRegSDIOut1Control, 19), RegisterBit(kRegSDIOut1Control, 29), RegisterBit(kRegSDIOut1Control, 31)};

// Whether each bidirectional connector transmits.
inline constexpr PerChannel<RegisterField> kSdiTransmit{
    RegisterBit(kRegSDITransmitControl, 28), RegisterBit(kRegSDITransmitControl, 29),
    RegisterBit(kRegSDITransmitControl, 30), RegisterBit(kRegSDITransmitControl, 31),
    RegisterBit(kRegSDITransmitControl, 24), RegisterBit(kRegSDITransmitControl, 25),
    RegisterBit(kRegSDITransmitControl, 26), RegisterBit(kRegSDITransmitControl, 27),
};

// clang-format off

// A receiver's registers, named in the first receiver's block. The card reads the lock count as sixteen bits; the
// register's is fifteen.
inline constexpr uint32_t kSdiReceiverStatus           = SdiReceiverBaseRegisters[0] + kReceiverStatus;
inline constexpr uint32_t kSdiReceiverCrcErrorCount    = SdiReceiverBaseRegisters[0] + kReceiverCrcErrorCount;
inline constexpr ShownField kSdiReceiverLockCount      = {RegisterBits(kSdiReceiverStatus, 0, 14), "Lock Count: "};
inline constexpr RegisterField kSdiReceiverLockCount16 = RegisterBits(kSdiReceiverStatus, 0, 15);
inline constexpr ShownField kSdiReceiverLocked         = {RegisterBit(kSdiReceiverStatus, 16), "Locked: ", kYOrN};
inline constexpr ShownField kSdiReceiverLinkAVpidValid = {RegisterBit(kSdiReceiverStatus, 20), "Link A VID Valid: ", kYOrN};
inline constexpr ShownField kSdiReceiverLinkBVpidValid = {RegisterBit(kSdiReceiverStatus, 21), "Link B VID Valid: ", kYOrN};
inline constexpr ShownField kSdiReceiverTrsError       = {RegisterBit(kSdiReceiverStatus, 24), "TRS Error Detected: ", kYOrN};
inline constexpr ShownField kSdiReceiverLinkACrcErrors = {RegisterBits(kSdiReceiverCrcErrorCount, 0, 15), "Link A: "};
inline constexpr ShownField kSdiReceiverLinkBCrcErrors = {RegisterBits(kSdiReceiverCrcErrorCount, 16, 31), "Link B: "};

// The bypass relays, in pairs of connectors, and their watchdog.
inline constexpr ShownField kSdiRelay12Control         = {RegisterBit(kRegSDIWatchdogControlStatus, 0), "SDI1-SDI2 Relay Control: ", kSdiThruOrBypassed};
inline constexpr ShownField kSdiRelay34Control         = {RegisterBit(kRegSDIWatchdogControlStatus, 1), "SDI3-SDI4 Relay Control: ", kSdiThruOrBypassed};
inline constexpr ShownField kSdiRelay12Watchdog        = {RegisterBit(kRegSDIWatchdogControlStatus, 4), "SDI1-SDI2 Relay Watchdog: ", kEnabledOrDisabled};
inline constexpr ShownField kSdiRelay34Watchdog        = {RegisterBit(kRegSDIWatchdogControlStatus, 5), "SDI3-SDI4 Relay Watchdog: ", kEnabledOrDisabled};
inline constexpr ShownField kSdiRelay12Position        = {RegisterBit(kRegSDIWatchdogControlStatus, 8), "SDI1-SDI2 Relay Position: ", kSdiThruOrBypassed};
inline constexpr ShownField kSdiRelay34Position        = {RegisterBit(kRegSDIWatchdogControlStatus, 9), "SDI3-SDI4 Relay Position: ", kSdiThruOrBypassed};
inline constexpr ShownField kSdiWatchdogStatus         = {RegisterBit(kRegSDIWatchdogControlStatus, 12), "Watchdog Timer Status: ", kSdiThruOrBypassed};

// clang-format on
