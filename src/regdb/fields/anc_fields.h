// The fields of the ancillary extractors' and inserters' registers. All engines of a kind have the same block of
// registers, so a field is named by its place in the first engine's block.
#pragma once

#include <cstdint>
#include <string_view>

#include "regdb/register_blocks.h"
#include "regdb/register_field.h"

inline constexpr uint32_t kAncExtractorBlock = AncExtractorBaseRegisters[0];
inline constexpr uint32_t kAncInserterBlock = AncInserterBaseRegisters[0];
inline constexpr uint32_t kAncExtractorControl = kAncExtractorBlock + kExtractorControl;
inline constexpr uint32_t kAncInserterControl = kAncInserterBlock + kInserterControl;

// The engines keep most line numbers two to a register.
constexpr RegisterField AncLowLine(uint32_t registerNumber) { return RegisterBits(registerNumber, 0, 10); }
constexpr RegisterField AncHighLine(uint32_t registerNumber) { return RegisterBits(registerNumber, 16, 26); }

inline constexpr std::string_view kAncSynchronizations[] = {"field", "frame", "immediate", "unknown"};

// clang-format off

// The spaces that an engine reads or fills. The inserter's control register begins with the same bits.
inline constexpr ShownField kAncHancLumaEnable           = {RegisterBit(kAncExtractorControl, 0), "HANC Y enable: ", kYOrN};
inline constexpr ShownField kAncVancLumaEnable           = {RegisterBit(kAncExtractorControl, 4), "VANC Y enable: ", kYOrN};
inline constexpr ShownField kAncHancChromaEnable         = {RegisterBit(kAncExtractorControl, 8), "HANC C enable: ", kYOrN};
inline constexpr ShownField kAncVancChromaEnable         = {RegisterBit(kAncExtractorControl, 12), "VANC C enable: ", kYOrN};

// The extractors.
inline constexpr ShownField kAncExtractorProgressive     = {RegisterBit(kAncExtractorControl, 16), "Progressive video: ", kYOrN};
inline constexpr ShownField kAncExtractorSynchronise     = {RegisterBits(kAncExtractorControl, 24, 25), "Synchronize: ", {}, kAncSynchronizations};
inline constexpr ShownField kAncExtractorDisabled        = {RegisterBit(kAncExtractorControl, 28), "Memory writes: ", kDisabledOrEnabled};
inline constexpr ShownField kAncExtractorSdDemultiplex   = {RegisterBit(kAncExtractorControl, 30), "SD Y+C Demux: ", kEnabledOrDisabled};
inline constexpr ShownField kAncExtractorMetadataFromMsbs = {RegisterBit(kAncExtractorControl, 31), "Metadata from: ", {"LSBs", "MSBs"}};

inline constexpr ShownField kAncExtractorField1Cutoff    = {AncLowLine(kAncExtractorBlock + kExtractorCutoffLines), "F1 cutoff line: "};
inline constexpr ShownField kAncExtractorField2Cutoff    = {AncHighLine(kAncExtractorBlock + kExtractorCutoffLines), "F2 cutoff line: "};
// The total, field 1 and field 2 status registers hold a byte count alike; only the total has the overrun flag.
inline constexpr RegisterField kAncExtractorStatusBytes  = RegisterBits(kAncExtractorBlock + kExtractorTotalStatus, 0, 15);
inline constexpr ShownField kAncExtractorOverrun         = {RegisterBit(kAncExtractorBlock + kExtractorTotalStatus, 28), "Overrun: ", kYOrN};
inline constexpr ShownField kAncExtractorField1Blanking  = {AncLowLine(kAncExtractorBlock + kExtractorBlankingLines), "F1 VBL start line: "};
inline constexpr ShownField kAncExtractorField2Blanking  = {AncHighLine(kAncExtractorBlock + kExtractorBlankingLines), "F2 VBL start line: "};
inline constexpr RegisterField kAncExtractorLinesPerFrame = AncLowLine(kAncExtractorBlock + kExtractorLinesPerFrame);
inline constexpr ShownField kAncExtractorFieldIdRises    = {AncLowLine(kAncExtractorBlock + kExtractorFieldIdLines), "Field ID high on line: "};
inline constexpr ShownField kAncExtractorFieldIdFalls    = {AncHighLine(kAncExtractorBlock + kExtractorFieldIdLines), "Field ID low on line: "};
inline constexpr ShownField kAncExtractorField1AnalogStart = {AncLowLine(kAncExtractorBlock + kExtractorAnalogStartLines), "F1 analog start line: "};
inline constexpr ShownField kAncExtractorField2AnalogStart = {AncHighLine(kAncExtractorBlock + kExtractorAnalogStartLines), "F2 analog start line: "};
// The card writes the register whole, with nothing but this field.
inline constexpr RegisterField kAncExtractorActivePixels = RegisterBits(kAncExtractorBlock + kExtractorLineLength, 16, 26);

// The inserters.
inline constexpr ShownField kAncInserterField1Bytes      = {RegisterBits(kAncInserterBlock + kInserterFieldBytes, 0, 15), "F1 byte count: "};
inline constexpr ShownField kAncInserterField2Bytes      = {RegisterBits(kAncInserterBlock + kInserterFieldBytes, 16, 31), "F2 byte count: "};
inline constexpr ShownField kAncInserterPayloadLuma      = {RegisterBit(kAncInserterControl, 16), "Payload Y insert: ", kYOrN};
inline constexpr ShownField kAncInserterPayloadChroma    = {RegisterBit(kAncInserterControl, 17), "Payload C insert: ", kYOrN};
inline constexpr ShownField kAncInserterPayloadField1    = {RegisterBit(kAncInserterControl, 20), "Payload F1 insert: ", kYOrN};
inline constexpr ShownField kAncInserterPayloadField2    = {RegisterBit(kAncInserterControl, 21), "Payload F2 insert: ", kYOrN};
inline constexpr ShownField kAncInserterProgressive      = {RegisterBit(kAncInserterControl, 24), "Progressive video: ", kYOrN};
inline constexpr ShownField kAncInserterDisabled         = {RegisterBit(kAncInserterControl, 28), "Memory reads: ", kDisabledOrEnabled};
inline constexpr ShownField kAncInserterSdPacketSplit    = {RegisterBit(kAncInserterControl, 31), "SD Packet Split: ", kEnabledOrDisabled};
inline constexpr ShownField kAncInserterHancPixelDelay   = {RegisterBits(kAncInserterBlock + kInserterPixelDelay, 0, 9), "HANC pixel delay: "};
inline constexpr ShownField kAncInserterVancPixelDelay   = {RegisterBits(kAncInserterBlock + kInserterPixelDelay, 16, 26), "VANC pixel delay: "};
inline constexpr ShownField kAncInserterField1FirstActive = {AncLowLine(kAncInserterBlock + kInserterActiveStart), "F1 first active line: "};
inline constexpr ShownField kAncInserterField2FirstActive = {AncHighLine(kAncInserterBlock + kInserterActiveStart), "F2 first active line: "};
// 2048 active pixels are stored as 0.
inline constexpr ShownField kAncInserterActivePixels     = {RegisterBits(kAncInserterBlock + kInserterPixelsPerLine, 0, 10), "Active line length: "};
inline constexpr ShownField kAncInserterTotalPixels      = {RegisterBits(kAncInserterBlock + kInserterPixelsPerLine, 16, 27), "Total line length: "};
inline constexpr RegisterField kAncInserterLinesPerFrame = AncLowLine(kAncInserterBlock + kInserterLinesPerFrame);
inline constexpr ShownField kAncInserterFieldIdRises     = {AncLowLine(kAncInserterBlock + kInserterFieldIdLines), "Field ID high on line: "};
inline constexpr ShownField kAncInserterFieldIdFalls     = {AncHighLine(kAncInserterBlock + kInserterFieldIdLines), "Field ID low on line: "};
// The card writes the register whole.
inline constexpr ShownField kAncInserterField1ChromaBlankStart = {AncLowLine(kAncInserterBlock + kInserterChromaBlankLines), "F1 chroma blnk start line: "};
inline constexpr ShownField kAncInserterField2ChromaBlankStart = {AncHighLine(kAncInserterBlock + kInserterChromaBlankLines), "F2 chroma blnk start line: "};

// clang-format on
