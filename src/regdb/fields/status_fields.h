// The fields of the status registers: the interrupt status of the inputs and outputs, what the inputs receive, the SDI
// inputs' link status and the reference select.
#pragma once

#include <string_view>

#include "regdb/register_families.h"
#include "regdb/register_field.h"

inline constexpr FlagTexts kStatusActiveOrInactive{"Active", "Inactive"};
inline constexpr std::string_view kReferenceGeometries[] = {"Unknown", "525", "625", "750",
                                                            "1125",    "N/A", "N/A", "N/A"};

// The vertical timing of an input or an output: whether it is in vertical blank, its field, and its interrupt.
struct VerticalStatusBits {
    RegisterField blank;
    RegisterField fieldId;
    RegisterField interrupt;
};

constexpr VerticalStatusBits VerticalStatusIn(uint32_t registerNumber, unsigned blank, unsigned interrupt) {
    return {RegisterBit(registerNumber, blank), RegisterBit(registerNumber, blank + 1),
            RegisterBit(registerNumber, interrupt)};
}

// The field ID is always the bit after the blank.
inline constexpr PerChannel<VerticalStatusBits> kOutputVerticalStatus{
    VerticalStatusIn(kRegStatus, 22, 31), VerticalStatusIn(kRegStatus, 4, 8),   VerticalStatusIn(kRegStatus, 2, 7),
    VerticalStatusIn(kRegStatus, 0, 6),   VerticalStatusIn(kRegStatus2, 8, 31), VerticalStatusIn(kRegStatus2, 6, 24),
    VerticalStatusIn(kRegStatus2, 4, 23), VerticalStatusIn(kRegStatus2, 2, 22),
};
inline constexpr PerChannel<VerticalStatusBits> kInputVerticalStatus{
    VerticalStatusIn(kRegStatus, 20, 30),  VerticalStatusIn(kRegStatus, 18, 29),  VerticalStatusIn(kRegStatus2, 20, 30),
    VerticalStatusIn(kRegStatus2, 18, 29), VerticalStatusIn(kRegStatus2, 16, 28), VerticalStatusIn(kRegStatus2, 14, 27),
    VerticalStatusIn(kRegStatus2, 12, 26), VerticalStatusIn(kRegStatus2, 10, 25),
};

// clang-format off

// The status register's other interrupts and flags.
// Bits 0 to 3 have an accessor of their own, for the two outputs' blank and field bits together.
inline constexpr RegisterField kStatusLowNibble          = RegisterBits(kRegStatus, 0, 3);
inline constexpr ShownField kStatusUartInterrupt         = {RegisterBit(kRegStatus, 9), "Generic UART Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusAuxVertical           = {RegisterBit(kRegStatus, 12), "Aux Vertical Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusI2c2Interrupt         = {RegisterBit(kRegStatus, 13), "I2C 2 Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusI2c1Interrupt         = {RegisterBit(kRegStatus, 14), "I2C 1 Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusUart1RxInterrupt      = {RegisterBit(kRegStatus, 15), "Uart 1 Rx Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusChunkRateInterrupt    = {RegisterBit(kRegStatus, 16), "Chunk Rate Interrupt: ", kStatusActiveOrInactive};
// Where the LTC status register is missing.
inline constexpr ShownField kStatusLtcIn1Present         = {RegisterBit(kRegStatus, 17), "LTC In 1 Present: ", kYOrN};
inline constexpr ShownField kStatusUart1TxInterrupt      = {RegisterBit(kRegStatus, 24), "Uart 1 Tx Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusWrapRateInterrupt     = {RegisterBit(kRegStatus, 25), "Wrap Rate Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusUart2TxInterrupt      = {RegisterBit(kRegStatus, 26), "Uart 2 Tx Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusAudioOutWrapInterrupt = {RegisterBit(kRegStatus, 27), "Audio Out Wrap Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatusAudio50HzInterrupt    = {RegisterBit(kRegStatus, 28), "Audio 50Hz Interrupt: ", kStatusActiveOrInactive};

inline constexpr ShownField kStatus2HdmiHotPlug          = {RegisterBit(kRegStatus2, 0), "HDMI In Hot-Plug Detect Interrupt: ", kStatusActiveOrInactive};
inline constexpr ShownField kStatus2HdmiChip             = {RegisterBit(kRegStatus2, 1), "HDMI In Chip Interrupt: ", kStatusActiveOrInactive};

// What two SDI inputs receive: each has a byte, the first the low one, and the top bits of its rate and geometry codes
// at the register's top, the first input's first. Named for the first input of the first register.
inline constexpr RegisterField kInputRasterRate          = RegisterBits(kRegInputStatus, 0, 2);
// Bit 3 of each byte has an accessor of its own and no documented meaning.
inline constexpr RegisterField kInputRasterBit3          = RegisterBit(kRegInputStatus, 3);
inline constexpr RegisterField kInputRasterGeometry      = RegisterBits(kRegInputStatus, 4, 6);
inline constexpr RegisterField kInputRasterProgressive   = RegisterBit(kRegInputStatus, 7);
inline constexpr RegisterField kInputRasterRateHigh      = RegisterBit(kRegInputStatus, 28);
inline constexpr RegisterField kInputRasterGeometryHigh  = RegisterBit(kRegInputStatus, 30);
// How far the second input's fields lie from the first's.
inline constexpr unsigned kInputRasterByteStep           = 8;
inline constexpr unsigned kInputRasterHighBitStep        = 1;

// The first input status register also describes the reference.
inline constexpr RegisterField kReferenceRate            = RegisterBits(kRegInputStatus, 16, 19);
inline constexpr ShownField kReferenceGeometry           = {RegisterBits(kRegInputStatus, 20, 22), "Reference Geometry: ", {}, kReferenceGeometries};
inline constexpr ShownField kReferenceProgressive        = {RegisterBit(kRegInputStatus, 23), "Reference Scan Mode: ", kProgressiveOrInterlaced};

// The analog input's status, and the HDMI input's, share their signal, rate and standard fields.
inline constexpr RegisterField kAnalogInSignalPresent    = RegisterBit(kRegAnalogInputStatus, 0);
inline constexpr RegisterField kAnalogInComposite50Hz    = RegisterBit(kRegAnalogInputStatus, 15);
inline constexpr RegisterField kAnalogInCompositePresent = RegisterBit(kRegAnalogInputStatus, 16);
inline constexpr RegisterField kAnalogInComposite625     = RegisterBit(kRegAnalogInputStatus, 18);
inline constexpr RegisterField kAnalogInStandard         = RegisterBits(kRegAnalogInputStatus, 24, 26);
inline constexpr RegisterField kAnalogInRate             = RegisterBits(kRegAnalogInputStatus, 28, 31);

// An SDI input's link status byte, named for the first input's. Bit 2 is the one control among them.
inline constexpr RegisterField kSdiInIs3G                = RegisterBit(kRegSDIInput3GStatus, 0);
inline constexpr RegisterField kSdiInLevelB              = RegisterBit(kRegSDIInput3GStatus, 1);
inline constexpr RegisterField kSdiInLevelBToA           = RegisterBit(kRegSDIInput3GStatus, 2);
inline constexpr RegisterField kSdiInVpidAValid          = RegisterBit(kRegSDIInput3GStatus, 4);
inline constexpr RegisterField kSdiInVpidBValid          = RegisterBit(kRegSDIInput3GStatus, 5);
inline constexpr RegisterField kSdiInIs6G                = RegisterBit(kRegSDIInput3GStatus, 6);
inline constexpr RegisterField kSdiInIs12G               = RegisterBit(kRegSDIInput3GStatus, 7);

// The reference select register's LTC and connector controls.
inline constexpr ShownField kSyncConnectorCarriesLtc     = {RegisterBit(kRegSync1ReferenceSelect, 4), "BNC Select(Qend): ", {"LTCIn1", "Ref"}};
inline constexpr ShownField kSyncConnectorCarriesReference = {RegisterBit(kRegSync1ReferenceSelect, 5), "Ref BNC (Murra): ", kEnabledOrDisabled};
inline constexpr ShownField kSyncLtcPresent              = {RegisterBit(kRegSync1ReferenceSelect, 6), "LTC Present (also Reg 21): ", kYOrN};
inline constexpr ShownField kSyncLtcEmbeddedOut          = {RegisterBit(kRegSync1ReferenceSelect, 7), "LTC Emb Out Enable: ", kYOrN};
inline constexpr ShownField kSyncLtcEmbeddedIn           = {RegisterBit(kRegSync1ReferenceSelect, 8), "LTC Emb In Enable: ", kYOrN};
inline constexpr ShownField kSyncLtcEmbeddedInReceived   = {RegisterBit(kRegSync1ReferenceSelect, 9), "LTC Emb In Received: ", kYOrN};
inline constexpr ShownField kSyncLtcOutFromRegisters     = {RegisterBit(kRegSync1ReferenceSelect, 10), "LTC BNC Out Source: ", {"E-E", "Reg112/113"}};

// clang-format on

// Each SDI input's link status byte.
inline constexpr PerChannel<RegisterField> kSdiInputStatusBytes{
    RegisterBits(kRegSDIInput3GStatus, 0, 7),       RegisterBits(kRegSDIInput3GStatus, 8, 15),
    RegisterBits(kRegSDIInput3GStatus2, 0, 7),      RegisterBits(kRegSDIInput3GStatus2, 8, 15),
    RegisterBits(kRegSDI5678Input3GStatus, 0, 7),   RegisterBits(kRegSDI5678Input3GStatus, 8, 15),
    RegisterBits(kRegSDI5678Input3GStatus, 16, 23), RegisterBits(kRegSDI5678Input3GStatus, 24, 31),
};

// The same bit of every input's byte, given the first input's.
constexpr PerChannel<RegisterField> SdiInputStatusBit(const RegisterField& firstInputBit) {
    PerChannel<RegisterField> fields = kSdiInputStatusBytes;
    for (RegisterField& field : fields) field = field.BitAt(firstInputBit.shift);
    return fields;
}
