/*
 * Turns driver messages and their parts into text for logs and diagnostics. The operators build on
 * one another: a write message prints its header, host buffers and trailer through their own
 * operators, and a register list prints its entries through the single-access one. Tags and type
 * codes are checked as they are printed, so a damaged message still prints, with the wrong code
 * visible.
 */
#include "device/records/printers.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

#include "foundation/system/text.h"
#include "regdb/register_expert.h"

namespace {

// TypeText marks a type that is absent from this list as bad, so a new message type must be added
// here to print by its characters.
constexpr uint32_t kKnownMessageTypes[] = {
    kMsgTypeCirculateStatus, kMsgTypeCirculateTransfer, kMsgTypeTransferResult, kMsgTypeCirculateTask,
    kMsgTypeStamp,           kMsgTypeReadRegs,          kMsgTypeWriteRegs,      kMsgTypeSdiInputStats,
    kMsgTypeBankSelectRegs,  kMsgTypeTaggedData,        kMsgTypeDebugLog,       kMsgTypeLockBuffer,
};

// Storing the code big-endian puts its top byte first, so 0x41424344 reads "ABCD" whatever the
// host's byte order.
std::string CharactersOf(uint32_t code) {
    uint8_t characters[4];
    StoreBigEndian<uint32_t>(characters, code);
    return {std::begin(characters), std::end(characters)};
}

// A wrong tag is shown in hex because its bytes may not be printable: 0x12 gives "BAD-00000012".
std::string TagText(uint32_t tag, uint32_t expected) {
    return tag == expected ? CharactersOf(tag) : "BAD-" + Hex(tag, 8);
}

// The bar divides a bad type from the tag, which the header prints directly before it.
std::string TypeText(uint32_t type) {
    return std::ranges::count(kKnownMessageTypes, type) != 0 ? CharactersOf(type) : "|BAD-" + Hex(type, 8);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const DriverVersion& version) {
    return out << Concat(version.major, ".", version.minor, ".", version.point, ".", version.build);
}

std::ostream& operator<<(std::ostream& out, const ZYL4MsgHeader& header) {
    return out << Concat("[", TagText(header.tag, kMsgHeaderTag), TypeText(header.type), " v", header.headerVersion,
                         " vers=", header.version, " sz=", header.sizeInBytes, "]");
}

std::ostream& operator<<(std::ostream& out, const ZYL4MsgTrailer& trailer) {
    return out << "[" << TagText(trailer.tag, kMsgTrailerTag) << " rawVers=" << Hex0x(trailer.clientVersion, 8)
               << " clientSDK=" << DriverVersion::FromWord(trailer.clientVersion) << "]";
}

// The case of the X tells who owns the memory: "0X" for a block that the buffer owns, "0x" for one
// that it only refers to.
std::ostream& operator<<(std::ostream& out, const ZYL4HostBuffer& buffer) {
    return out << (buffer.OwnsMemory() ? "0X" : "0x") << Hex(buffer.address, 16) << "/" << Dec(buffer.byteCount);
}

std::ostream& operator<<(std::ostream& out, const ZYL4RegisterAccess& access) {
    out << "[" << RegisterNameText(access.registerNumber) << "|" << Dec(access.registerNumber)
        << ": val=" << Hex0x(access.value, 8);
    // Mask and shift appear only when they differ from their defaults, so a line without them
    // means a whole, unshifted register.
    if (access.mask != kWholeRegister) out << " msk=" << Hex0x(access.mask, 8);
    if (access.shift != 0) out << " shf=" << Dec(access.shift);
    return out << "]";
}

std::ostream& ZYL4RegisterAccess::PrintAsSource(std::ostream& out) const {
    const std::string name = RegisterNameText(registerNumber);
    // A register name that contains a space cannot stand as an argument in source code. The number
    // then takes its place, and the name moves to the trailing remark.
    const bool isIdentifier = name.find(' ') == std::string::npos;

    out << "theDevice.WriteRegister (" << (isIdentifier ? name : Dec(registerNumber)) << ", " << Hex0x(value, 8);
    // A shift is the fourth argument, so it needs the mask before it even when that is all ones.
    if (mask != kWholeRegister || shift != 0) out << ", " << Hex0x(mask, 8);
    if (shift != 0) out << ", " << Dec(shift);
    return out << ");  // " << (isIdentifier ? "Reg " + Dec(registerNumber) : name);
}

std::ostream& operator<<(std::ostream& out, const std::vector<ZYL4RegisterAccess>& accesses) {
    out << Dec(accesses.size()) << " regs:\n";
    for (const ZYL4RegisterAccess& access : accesses) out << access << "\n";
    return out;
}

std::ostream& operator<<(std::ostream& out, const std::vector<uint16_t>& words) {
    out << Dec(words.size()) << " UWords: ";
    const char* separator = "";
    // The exchange yields the empty separator once and a space from then on, so words 1 and 2
    // print as "0001 0002" with no space at either end.
    for (const uint16_t word : words) out << std::exchange(separator, " ") << Hex(word, 4);
    return out;
}

std::ostream& operator<<(std::ostream& out, const ZYL4TimecodeWords& timecode) {
    if (!timecode.IsValid()) return out << "{invalid}";
    return out << "{DBx" << HexLower(timecode.dbb) << "|LOx" << HexLower(timecode.low) << "|HIx"
               << HexLower(timecode.high) << "}";
}

std::ostream& operator<<(std::ostream& out, const ZYL4TimecodeMap& timecodes) {
    out << Dec(timecodes.size()) << ":[";
    const char* separator = "";
    for (const auto& [index, timecode] : timecodes) {
        out << std::exchange(separator, ",  ") << TcIndexCodeText(index, false) << " => " << timecode;
    }
    return out << "]";
}

std::ostream& operator<<(std::ostream& out, const ZYL4WriteRegsMsg& message) {
    out << message.header << ", numRegs=" << Dec(message.numRegs) << ", inRegInfos=" << message.inRegInfos
        << ", outNumFailures=" << Dec(message.outNumFailures) << ", outBadRegIndexes=" << message.outBadRegIndexes
        << ", " << message.trailer;

    const auto accesses = message.inRegInfos.Elements<ZYL4RegisterAccess>();
    const auto badIndexes = message.outBadRegIndexes.Elements<uint16_t>();
    // Without both the accesses and the failure indexes there is nothing to look up, so the text
    // ends after the summary, with no line break.
    if (accesses.empty() || badIndexes.empty()) return out;

    out << "\n";
    // The failure count can exceed the room for indexes, as RecordFailure goes on counting when
    // the block is full. With 5 failures and 3 slots, the loop stops after 3.
    for (size_t i = 0; i < std::min<size_t>(message.outNumFailures, badIndexes.size()); ++i) {
        // An index outside the access list is skipped rather than followed. The number printed is
        // the position among the failures; the access itself names the register.
        if (badIndexes[i] < accesses.size()) out << "Bad " << Dec(i) << ":  " << accesses[badIndexes[i]] << "\n";
    }
    return out;
}
