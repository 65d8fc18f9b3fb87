// The colour look-up tables. All of them share one window of registers, which shows the bank that has host access.

#include <algorithm>

#include "card/card.h"
#include "card/channel_registers.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/control_fields.h"
#include "regdb/fields/lut_fields.h"

namespace {

// Loads colour tables into the card through the register window, reads them back and picks the
// bank that each table uses. A load checks its arguments, opens host access where the generation
// needs it, points the window at the bank, writes the planes and closes access again.
// WriteLutPlane, WriteLutPlanes and ReadLutPlanes choose no bank themselves: they act on whichever
// one the window shows, so a direct caller must set it first. Bank codes count through all the
// tables, two to a table.
constexpr uint32_t kBanksPerLut = 2;

// The window: three planes of registers, each of which holds two 10-bit entries.
constexpr std::array<uint32_t, 3> kPlaneRegisters{kLutPlane0, kLutPlane1, kLutPlane2};
// Register i of a plane carries entries 2i and 2i + 1, so a loop over this count meets each entry
// once.
constexpr uint32_t kRegistersPerPlane = kLutEntries / 2;
// The top of a 10-bit entry, 2^10 - 1. It is a double so that std::min can compare it with a value
// not yet converted.
constexpr double kLargestEntry = 1023;

// Generation 2 has a row of eight bits for each purpose.
constexpr PerChannel<RegisterField> V2ControlBits(const RegisterField& row) {
    PerChannel<RegisterField> fields;
    // Each table takes the bit at its own index, so the arrays built from a row are indexed by
    // table.
    for (unsigned lut = 0; lut < fields.size(); ++lut) fields[lut] = row.BitAt(lut);
    return fields;
}

constexpr auto kV2HostAccess = V2ControlBits(kLutV2HostAccess);
constexpr auto kV2HostBank = V2ControlBits(kLutV2HostBank);
constexpr auto kV2BankSelect = V2ControlBits(kLutV2BankSelect);

// Generation 1 has five tables at most: two pairs and a fifth.
constexpr std::array kV1BankSelect{kLutV1Lut1BankSelect, kLutV1Lut2BankSelect, kLutV1Lut3BankSelect,
                                   kLutV1Lut4BankSelect, kLutV1Lut5BankSelect};

// For each of those three, the field that picks the host's bank within it.
constexpr std::array kV1HostBank{kGlobalColorCorrection, kLutV1Pair2HostBank, kLutV1Lut5HostBank};
// Codes 0 to 3 belong to the first pair, 4 to 7 to the second, and 8 and 9 to the fifth table.
constexpr uint32_t kCodesPerPair = 2 * kBanksPerLut;
constexpr uint32_t kFifthLut = 4;

// Every channel but the first shares the second register.
constexpr PerChannel<uint32_t> kColorCorrectionRegisters{
    kRegCh1ColorCorrectioncontrol, kRegCh2ColorCorrectioncontrol, kRegCh2ColorCorrectioncontrol,
    kRegCh2ColorCorrectioncontrol, kRegCh2ColorCorrectioncontrol, kRegCh2ColorCorrectioncontrol,
    kRegCh2ColorCorrectioncontrol, kRegCh2ColorCorrectioncontrol,
};
// Channels 1 to 7 name one and the same field here: what is written for channel 1 is also what
// channel 5 reads.
constexpr auto kColorCorrectionBits0To9 = OnEach(kColorCorrectionRegisters, kLutV1Bits0To9);
constexpr auto kColorCorrectionBits17To18 = OnEach(kColorCorrectionRegisters, kLutV1Bits17To18);

bool IsGeneration2(const CZYL4Card& card) { return ZYL4DeviceLUTGeneration(card.OpenedDeviceID()) == 2; }

// One model has the fifth table without the third and the fourth.
bool HasFifthLut(ZYL4DeviceID device) {
    return ZYL4DeviceCountOfLUTs(device) == kFifthLut + 1 || device == DEVICE_ID_10478350;
}

uint32_t RoundToEntry(double value) {
    if (!(value > 0)) return 0;  // so written that it takes NaN too
    // Halves round up: 511.5 gives 512. The limit applies before the cast, because converting a
    // double too large for uint32_t is undefined.
    return static_cast<uint32_t>(std::min(value + 0.5, kLargestEntry));
}

// Register 3 takes entries 6 and 7. Nothing here checks the length, so the plane must hold
// kLutEntries values.
uint32_t PackEntries(const double* plane, uint32_t registerIndex) {
    const uint32_t even = RoundToEntry(plane[2 * registerIndex]);
    const uint32_t odd = RoundToEntry(plane[2 * registerIndex + 1]);
    return kLutEvenEntry.Placed(even) | kLutOddEntry.Placed(odd);
}

bool AreWholePlanes(std::span<const double> plane0, std::span<const double> plane1, std::span<const double> plane2) {
    // The shortest plane decides. Longer ones pass, and their surplus values are ignored.
    return std::min({plane0.size(), plane1.size(), plane2.size()}) >= kLutEntries;
}

bool WritePlane(CZYL4Card& card, uint32_t firstRegister, std::span<const double> plane) {
    for (uint32_t i = 0; i < kRegistersPerPlane; ++i) {
        // The first failed write ends the loop, which leaves the plane partly new and partly old.
        if (!card.WriteRegister(firstRegister + i, PackEntries(plane.data(), i))) return false;
    }
    return true;
}

// The plane must already have kLutEntries elements. The values are the stored whole numbers, so
// 100.4 once loaded comes back as 100.
bool ReadPlane(const CZYL4Card& card, uint32_t firstRegister, std::span<double> plane) {
    for (uint32_t i = 0; i < kRegistersPerPlane; ++i) {
        uint32_t word = 0;
        if (!card.ReadRegister(firstRegister + i, word)) return false;
        plane[2 * i] = kLutEvenEntry.ValueIn(word);
        plane[2 * i + 1] = kLutOddEntry.ValueIn(word);
    }
    return true;
}

// Runs `writePlanes` while the window shows that bank.
template <typename WritePlanes>
bool LoadBank(CZYL4Card& card, ZYL4ChannelCode channel, uint32_t bank, WritePlanes writePlanes) {
    if (CZYL4Card::IsBadChannel(channel) || bank >= kBanksPerLut) return false;
    // A card without tables counts as loaded, with no register touched.
    if (ZYL4DeviceCountOfLUTs(card.OpenedDeviceID()) == 0) return true;
    if (!card.SetLutV2HostAccess(true, channel)) return false;

    // Channel 3 with bank 1 gives code 7. The planes are written only once the window has moved,
    // or they would overwrite the bank it showed before.
    const bool loaded = card.SetLutHostAccessBank(channel * kBanksPerLut + bank) && writePlanes();
    // Access is closed after a failed load too. The result tells only how the load went.
    card.SetLutV2HostAccess(false, channel);
    return loaded;
}

}  // namespace

bool CZYL4Card::LoadLutTable(const double* table, ZYL4ChannelCode channel, uint32_t bank) {
    // The pointer carries no length: the table must hold kLutEntries values, which go to all three
    // planes alike.
    return table && LoadBank(*this, channel, bank, [&] { return WriteLutPlane(table); });
}

bool CZYL4Card::LoadLutTables(std::span<const double> plane0, std::span<const double> plane1,
                              std::span<const double> plane2, ZYL4ChannelCode channel, uint32_t bank) {
    // The sizes are checked before host access opens, so a short plane leaves the card as it was.
    return AreWholePlanes(plane0, plane1, plane2) &&
           LoadBank(*this, channel, bank, [&] { return WriteLutPlanes(plane0, plane1, plane2); });
}

bool CZYL4Card::WriteLutPlane(const double* table) {
    if (!table) return false;
    for (uint32_t i = 0; i < kRegistersPerPlane; ++i) {
        const uint32_t word = PackEntries(table, i);
        for (const uint32_t firstRegister : kPlaneRegisters) {
            if (!WriteRegister(firstRegister + i, word)) return false;
        }
    }
    return true;
}

bool CZYL4Card::WriteLutPlanes(std::span<const double> plane0, std::span<const double> plane1,
                               std::span<const double> plane2) {
    return AreWholePlanes(plane0, plane1, plane2) && WritePlane(*this, kPlaneRegisters[0], plane0) &&
           WritePlane(*this, kPlaneRegisters[1], plane1) && WritePlane(*this, kPlaneRegisters[2], plane2);
}

bool CZYL4Card::ReadLutPlanes(std::vector<double>& plane0, std::vector<double>& plane1,
                              std::vector<double>& plane2) const {
    // ReadPlane indexes without growing the vectors, so they get their full size first. They keep
    // that size even when a read fails.
    for (std::vector<double>* plane : {&plane0, &plane1, &plane2}) plane->resize(kLutEntries);
    return ReadPlane(*this, kPlaneRegisters[0], plane0) && ReadPlane(*this, kPlaneRegisters[1], plane1) &&
           ReadPlane(*this, kPlaneRegisters[2], plane2);
}

// Loading a bank does not call this, so a caller who wants the table to use the new bank must
// select it as well.
bool CZYL4Card::SetLutBankSelect(uint32_t lut, uint32_t bank) {
    if (IsBadChannel(lut)) return false;
    return IsGeneration2(*this) ? SetLutV2BankSelect(lut, bank) : WriteField(kV1BankSelect, lut, bank);
}

bool CZYL4Card::GetLutBankSelect(uint32_t lut, uint32_t& bank) const {
    if (IsBadChannel(lut)) return false;
    return IsGeneration2(*this) ? GetLutV2BankSelect(lut, bank) : ReadField(kV1BankSelect, lut, bank);
}

bool CZYL4Card::SetLutHostAccessBank(uint32_t code) {
    if (IsGeneration2(*this)) return SetLutV2HostAccessBank(code);
    const uint32_t lut = code / kBanksPerLut;
    if (lut > kFifthLut) return false;

    const uint32_t group = code / kCodesPerPair;
    bool reached = false;
    if (lut == kFifthLut) {
        // The fifth table has its own access flag instead of a group, so the group and the first
        // pair's bank go to 0 before the flag is set.
        reached = SetLutHostAccessGroup(0) && WriteField(kV1HostBank[0], 0) && WriteField(kLutV1Lut5HostAccess, true);
    } else {
        // The flag must be off before a pair is chosen. Cards without the fifth table skip that
        // write.
        const bool leftFifthLut = !HasFifthLut(_boardID) || WriteField(kLutV1Lut5HostAccess, false);
        reached = leftFifthLut && SetLutHostAccessGroup(group);
    }
    // Code 6 is table 3, bank 0: group 1, and 6 % 4 = 2 in that group's field. Code 9 puts 1 in
    // the fifth table's field.
    return reached && WriteField(kV1HostBank, group, code % kCodesPerPair);
}

bool CZYL4Card::GetLutHostAccessBank(uint32_t& code, uint32_t lut) const {
    if (IsBadChannel(lut)) return false;
    if (IsGeneration2(*this)) return GetLutV2HostAccessBank(code, lut);

    const uint32_t group = lut * kBanksPerLut / kCodesPerPair;
    if (lut > kFifthLut || !ReadField(kV1HostBank, group, code)) return false;
    // A pair shares one field, so tables 2 and 3 get the same answer, which may name a bank of
    // either. A field value of 2 in group 1 gives code 6.
    code += group * kCodesPerPair;
    return true;
}

bool CZYL4Card::SetLutHostAccessGroup(uint32_t group) { return WriteField(kLutV1HostAccessGroup, group); }
bool CZYL4Card::GetLutHostAccessGroup(uint32_t& group) const { return ReadField(kLutV1HostAccessGroup, group); }

bool CZYL4Card::SetLutV2HostAccess(bool enable, uint32_t lut) {
    if (IsBadChannel(lut)) return false;
    // Generation 1 has no such bit, and succeeds without a write so that LoadBank can call this on
    // any card.
    return !IsGeneration2(*this) || WriteField(kV2HostAccess, lut, enable);
}

bool CZYL4Card::SetLutV2HostAccessBank(uint32_t code) {
    return WriteField(kV2HostBank, code / kBanksPerLut, code % kBanksPerLut);
}

bool CZYL4Card::GetLutV2HostAccessBank(uint32_t& code, uint32_t lut) const {
    if (!ReadField(kV2HostBank, lut, code)) return false;
    // Undoes the split made in SetLutV2HostAccessBank: bank 1 of table 3 becomes code 7 again.
    code += lut * kBanksPerLut;
    return true;
}

bool CZYL4Card::SetLutV2BankSelect(uint32_t lut, uint32_t bank) { return WriteField(kV2BankSelect, lut, bank); }
bool CZYL4Card::GetLutV2BankSelect(uint32_t lut, uint32_t& bank) const { return ReadField(kV2BankSelect, lut, bank); }

bool CZYL4Card::SetColorCorrectionBits0To9(ZYL4ChannelCode channel, uint32_t value) {
    return WriteField(kColorCorrectionBits0To9, channel, value);
}

bool CZYL4Card::GetColorCorrectionBits0To9(ZYL4ChannelCode channel, uint32_t& value) const {
    return ReadField(kColorCorrectionBits0To9, channel, value);
}

bool CZYL4Card::SetColorCorrectionBits17To18(ZYL4ChannelCode channel, uint32_t value) {
    return WriteField(kColorCorrectionBits17To18, channel, value);
}

bool CZYL4Card::GetColorCorrectionBits17To18(ZYL4ChannelCode channel, uint32_t& value) const {
    return ReadField(kColorCorrectionBits17To18, channel, value);
}
