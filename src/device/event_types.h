// The events that the driver raises for a card's interrupts, and their names.
#pragma once

#include <cstdint>
#include <string_view>

// The driver numbers the events from 0 in this order.
#define ZYL4_EVENT_TYPES(EVENT)   \
    EVENT(eOutput1)               \
    EVENT(eInterruptMask)         \
    EVENT(eInput1)                \
    EVENT(eInput2)                \
    EVENT(eAudio)                 \
    EVENT(eAudioInWrap)           \
    EVENT(eAudioOutWrap)          \
    EVENT(eDMA1)                  \
    EVENT(eDMA2)                  \
    EVENT(eDMA3)                  \
    EVENT(eDMA4)                  \
    EVENT(eChangeEvent)           \
    EVENT(eGetIntCount)           \
    EVENT(eWrapRate)              \
    EVENT(eUart1Tx)               \
    EVENT(eUart1Rx)               \
    EVENT(eAuxVerticalInterrupt)  \
    EVENT(ePushButtonChange)      \
    EVENT(eLowPower)              \
    EVENT(eDisplayFIFO)           \
    EVENT(eSATAChange)            \
    EVENT(eTemp1High)             \
    EVENT(eTemp2High)             \
    EVENT(ePowerButtonChange)     \
    EVENT(eInput3)                \
    EVENT(eInput4)                \
    EVENT(eUart2Tx)               \
    EVENT(eUart2Rx)               \
    EVENT(eHDMIRxV2HotplugDetect) \
    EVENT(eInput5)                \
    EVENT(eInput6)                \
    EVENT(eInput7)                \
    EVENT(eInput8)                \
    EVENT(eInterruptMask2)        \
    EVENT(eOutput2)               \
    EVENT(eOutput3)               \
    EVENT(eOutput4)               \
    EVENT(eOutput5)               \
    EVENT(eOutput6)               \
    EVENT(eOutput7)               \
    EVENT(eOutput8)

enum ZYL4EventType : uint32_t {
#define ZYL4_EVENT_ENUMERATOR(name) name,
    ZYL4_EVENT_TYPES(ZYL4_EVENT_ENUMERATOR)
#undef ZYL4_EVENT_ENUMERATOR
};

constexpr uint32_t kEventTypeCount = eOutput8 + 1;
static_assert(kEventTypeCount == 41);

constexpr bool IsValidEventType(ZYL4EventType type) { return type < kEventTypeCount; }

// The enumerator's name; empty for a number that is no event type.
std::string_view InterruptTypeName(ZYL4EventType type);
