// The selectors of the card's two capability queries, as ROW(name, value, the function that answers for a model).
// A few answers have two selectors, and the reserved ones answer false or 0.
#pragma once

#include <cstdint>

#include "foundation/codes/code_list.h"

// The list is expanded twice, into the enum below and into the switch of ModelAnswer in
// capabilities.cpp, so a new row gives both a selector and its answer. A value must not occur
// twice, or the switch would have two equal case labels, but a function may: 0 and 40 both ask
// ZYL4DeviceIsKnownModel. The reserved rows 23, 24 and 44 keep their numbers as known selectors,
// so a query for them succeeds. Rows are joined by backslashes, so a line comment inside the list
// would swallow the rows after it, and a new last row needs a backslash on the one before.
#define ZYL4_CAP_FLAG_CODES(ROW)                                              \
    ROW(kCapFlagKnownModel, 0, ZYL4DeviceIsKnownModel)                        \
    ROW(kCapFlagTrait1, 1, ZYL4DeviceTraitFlag1)                              \
    ROW(kCapFlagTrait2, 2, ZYL4DeviceTraitFlag2)                              \
    ROW(kCapFlagAncEngines, 3, ZYL4DeviceOffersAncEngines)                    \
    ROW(kCapFlagTrait4, 4, ZYL4DeviceTraitFlag4)                              \
    ROW(kCapFlag425Mux, 5, ZYL4DeviceOffers425Mux)                            \
    ROW(kCapFlagQuadFrames, 6, ZYL4DeviceOffersQuadFrames)                    \
    ROW(kCapFlagAESAudioIn, 7, ZYL4DeviceTraitFlag7)                          \
    ROW(kCapFlagAnalogAudioIn, 8, ZYL4DeviceOffersAnalogAudioIn)              \
    ROW(kCapFlagAnalogVideoIn, 9, ZYL4DeviceOffersAnalogVideoIn)              \
    ROW(kCapFlagAnalogVideoOut, 10, ZYL4DeviceOffersAnalogVideoOut)           \
    ROW(kCapFlagTrait11, 11, ZYL4DeviceTraitFlag11)                           \
    ROW(kCapFlagCapture, 12, ZYL4DeviceOffersCapture)                         \
    ROW(kCapFlagTrait13, 13, ZYL4DeviceTraitFlag13)                           \
    ROW(kCapFlagTrait14, 14, ZYL4DeviceTraitFlag14)                           \
    ROW(kCapFlagLTCOnReference, 15, ZYL4DeviceTraitFlag15)                    \
    ROW(kCapFlagTrait16, 16, ZYL4DeviceTraitFlag16)                           \
    ROW(kCapFlagIndependentChannels, 17, ZYL4DeviceOffersIndependentChannels) \
    ROW(kCapFlagAudioChannelMap, 18, ZYL4DeviceOffersAudioChannelMap)         \
    ROW(kCapFlagSDIInputStatusWords, 19, ZYL4DeviceOffersSDIInputStatusWords) \
    ROW(kCapFlagPlayout, 20, ZYL4DeviceOffersPlayout)                         \
    ROW(kCapFlagTrait21, 21, ZYL4DeviceTraitFlag21)                           \
    ROW(kCapFlagSerialPortSetup, 22, ZYL4DeviceOffersSerialPortSetup)         \
    ROW(kCapFlagReserved23, 23, ZYL4DeviceAnswersNever)                       \
    ROW(kCapFlagReserved24, 24, ZYL4DeviceAnswersNever)                       \
    ROW(kCapFlagTrait25, 25, ZYL4DeviceTraitFlag25)                           \
    ROW(kCapFlagSDIErrorCounters, 26, ZYL4DeviceOffersSDIErrorCounters)       \
    ROW(kCapFlagTrait27, 27, ZYL4DeviceTraitFlag27)                           \
    ROW(kCapFlagTrait28, 28, ZYL4DeviceTraitFlag28)                           \
    ROW(kCapFlagTrait29, 29, ZYL4DeviceTraitFlag29)                           \
    ROW(kCapFlagTrait30, 30, ZYL4DeviceTraitFlag30)                           \
    ROW(kCapFlagBidirectionalSDI, 31, ZYL4DeviceOffersBidirectionalSDI)       \
    ROW(kCapFlagTrait32, 32, ZYL4DeviceTraitFlag32)                           \
    ROW(kCapFlagTrait33, 33, ZYL4DeviceTraitFlag33)                           \
    ROW(kCapFlagTrait34, 34, ZYL4DeviceTraitFlag34)                           \
    ROW(kCapFlagBypassRelays, 35, ZYL4DeviceOffersBypassRelays)               \
    ROW(kCapFlagFlashLayout1, 36, ZYL4DeviceUsesFlashLayout1)                 \
    ROW(kCapFlagFlashLayout2, 37, ZYL4DeviceUsesFlashLayout2)                 \
    ROW(kCapFlagFlashLayout3, 38, ZYL4DeviceUsesFlashLayout3)                 \
    ROW(kCapFlagBoxUnit, 39, ZYL4DeviceIsBoxUnit)                             \
    ROW(kCapFlagKnownModelAgain, 40, ZYL4DeviceIsKnownModel)                  \
    ROW(kCapFlagFrameSizeOverride, 41, ZYL4DeviceOffersFrameSizeOverride)     \
    ROW(kCapFlagTrait42, 42, ZYL4DeviceTraitFlag42)                           \
    ROW(kCapFlagTrait43, 43, ZYL4DeviceTraitFlag43)                           \
    ROW(kCapFlagReserved44, 44, ZYL4DeviceAnswersNever)                       \
    ROW(kCapFlagAudioDelay, 45, ZYL4DeviceOffersAudioDelay)                   \
    ROW(kCapFlagHDMIHDROut, 46, ZYL4DeviceOffersHDMIHDROut)                   \
    ROW(kCapFlagJPEG2000, 47, ZYL4DeviceOffersJPEG2000)

// A type of its own, so that the selector picks the matching overload of ModelAnswer and
// FindCapabilityRegister. The fixed underlying type lets a caller cast any 32-bit number to it:
// 48, one past the last row, is a legal value that matches no case, and QueryBoolCapability then
// returns false. The enum is unscoped, so its names share the surrounding scope with those of the
// count selectors, and a name may stand in one list only.
enum ZYL4CapFlagCode : uint32_t { ZYL4_CAP_FLAG_CODES(ZYL4_ENUMERATOR) };

// Works as the flag list does, with functions whose results are returned as uint32_t. Not all of
// the answers are counts: some are sizes, generations or a register number. The function in a row
// gives the model's part of the answer, and for kCapCountAudioSystems QueryNumericCapability adds
// 1 when the card reports a mixer, so a model with 8 systems then answers 9. Row 26 uses the same
// function as the reserved flags, whose false becomes 0 here. Rows 22 and 31 share one function,
// as do 20 and 37, so a change to either function shows under two selectors.
#define ZYL4_CAP_COUNT_CODES(ROW)                                              \
    ROW(kCapCountFrameMemoryBytes, 0, ZYL4DeviceFrameMemoryBytes)              \
    ROW(kCapCountTrait1, 1, ZYL4DeviceTraitCount1)                             \
    ROW(kCapCountTrait2, 2, ZYL4DeviceTraitCount2)                             \
    ROW(kCapCountHDMIGeneration, 3, ZYL4DeviceHDMIGeneration)                  \
    ROW(kCapCountLUTGeneration, 4, ZYL4DeviceLUTGeneration)                    \
    ROW(kCapCountAudioChannelLimit, 5, ZYL4DeviceAudioChannelLimit)            \
    ROW(kCapCountTopRegisterNumber, 6, ZYL4DeviceTopRegisterNumber)            \
    ROW(kCapCountTrait7, 7, ZYL4DeviceTraitCount7)                             \
    ROW(kCapCountTrait8, 8, ZYL4DeviceTraitCount8)                             \
    ROW(kCapCountVideoChannels, 9, ZYL4DeviceCountOfVideoChannels)             \
    ROW(kCapCountTrait10, 10, ZYL4DeviceTraitCount10)                          \
    ROW(kCapCountConverterKind, 11, ZYL4DeviceTraitCount11)                    \
    ROW(kCapCount4KDownConverters, 12, ZYL4DeviceTraitCount12)                 \
    ROW(kCapCountAESAudioIn, 13, ZYL4DeviceCountOfAESAudioIn)                  \
    ROW(kCapCountAESAudioOut, 14, ZYL4DeviceCountOfAESAudioOut)                \
    ROW(kCapCountAnalogAudioIn, 15, ZYL4DeviceCountOfAnalogAudioIn)            \
    ROW(kCapCountAnalogAudioOut, 16, ZYL4DeviceCountOfAnalogAudioOut)          \
    ROW(kCapCountAnalogVideoIn, 17, ZYL4DeviceCountOfAnalogVideoIn)            \
    ROW(kCapCountAnalogVideoOut, 18, ZYL4DeviceCountOfAnalogVideoOut)          \
    ROW(kCapCountAudioSystems, 19, ZYL4DeviceCountOfAudioSystems)              \
    ROW(kCapCountTrait20, 20, ZYL4DeviceTraitCount20)                          \
    ROW(kCapCountCSCs, 21, ZYL4DeviceCountOfCSCs)                              \
    ROW(kCapCountUpDownConverters, 22, ZYL4DeviceCountOfUpDownConverters)      \
    ROW(kCapCountEmbeddedAudioIn, 23, ZYL4DeviceCountOfEmbeddedAudioIn)        \
    ROW(kCapCountEmbeddedAudioOut, 24, ZYL4DeviceCountOfEmbeddedAudioOut)      \
    ROW(kCapCountFrameStores, 25, ZYL4DeviceCountOfFrameStores)                \
    ROW(kCapCountReserved26, 26, ZYL4DeviceAnswersNever)                       \
    ROW(kCapCountHDMIAudioIn, 27, ZYL4DeviceCountOfHDMIAudioIn)                \
    ROW(kCapCountHDMIAudioOut, 28, ZYL4DeviceCountOfHDMIAudioOut)              \
    ROW(kCapCountHDMIIn, 29, ZYL4DeviceCountOfHDMIIn)                          \
    ROW(kCapCountHDMIOut, 30, ZYL4DeviceCountOfHDMIOut)                        \
    ROW(kCapCountUpDownConvertersAgain, 31, ZYL4DeviceCountOfUpDownConverters) \
    ROW(kCapCountLUTs, 32, ZYL4DeviceCountOfLUTs)                              \
    ROW(kCapCountMixers, 33, ZYL4DeviceCountOfMixers)                          \
    ROW(kCapCountTrait34, 34, ZYL4DeviceTraitCount34)                          \
    ROW(kCapCountReferenceInputs, 35, ZYL4DeviceTraitCount35)                  \
    ROW(kCapCountSerialPorts, 36, ZYL4DeviceCountOfSerialPorts)                \
    ROW(kCapCountTrait20Again, 37, ZYL4DeviceTraitCount20)                     \
    ROW(kCapCountSDIIn, 38, ZYL4DeviceCountOfSDIIn)                            \
    ROW(kCapCountSDIOut, 39, ZYL4DeviceCountOfSDIOut)                          \
    ROW(kCapCountTrait40, 40, ZYL4DeviceTraitCount40)                          \
    ROW(kCapCountTrait41, 41, ZYL4DeviceTraitCount41)                          \
    ROW(kCapCountLTCIn, 42, ZYL4DeviceCountOfLTCIn)                            \
    ROW(kCapCountLTCOut, 43, ZYL4DeviceCountOfLTCOut)

// Its numbers overlap those of the flag selectors: 5 is kCapFlag425Mux there and
// kCapCountAudioChannelLimit here. A bare number therefore says nothing until it is cast to one of
// the two types, and the cast decides which table answers. The rows run from 0 to 43, and a number
// above that makes QueryNumericCapability return false with an answer of 0. Callers may hold these
// numbers as plain integers, so a new selector belongs at the end, where it moves none of the
// others.
enum ZYL4CapCountCode : uint32_t { ZYL4_CAP_COUNT_CODES(ZYL4_ENUMERATOR) };
