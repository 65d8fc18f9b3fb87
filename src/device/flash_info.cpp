// What CZYL4DriverInterface reads from a card's flash: the bitfile header and the package text.
#include <algorithm>
#include <array>
#include <sstream>

#include "device/bitfile.h"
#include "device/driver_interface.h"
#include "device/flash_codes.h"
#include "device/ip_registers.h"
#include "device/records/device_info.h"
#include "device/remote/transactions.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/bits.h"
#include "foundation/system/text.h"
#include "regdb/register_numbers.h"

namespace {

constexpr int kMaxBusyPolls = 1000;

constexpr uint32_t kHeaderBank = 0;
constexpr uint32_t kHeaderAddress = 0;
constexpr uint32_t kPackageBank = 1;
constexpr uint32_t kPackageAddress = 0xF40000;

using FlashPage = std::array<uint8_t, kFlashPageBytes>;

struct BitfileType {
    ZYL4DeviceID device;
    uint32_t code;
};

constexpr BitfileType kBitfileTypes[] = {
    {DEVICE_ID_10244800, 22}, {DEVICE_ID_10266400, 27}, {DEVICE_ID_10266401, 61}, {DEVICE_ID_10280300, 28},
    {DEVICE_ID_10293000, 23}, {DEVICE_ID_10294700, 24}, {DEVICE_ID_10294900, 29}, {DEVICE_ID_10322950, 30},
    {DEVICE_ID_10352300, 31}, {DEVICE_ID_10378800, 32}, {DEVICE_ID_10402100, 33}, {DEVICE_ID_10416000, 35},
    {DEVICE_ID_10478300, 37}, {DEVICE_ID_10478350, 38}, {DEVICE_ID_10518400, 39}, {DEVICE_ID_10518450, 40},
    {DEVICE_ID_10538200, 41}, {DEVICE_ID_10565400, 42}, {DEVICE_ID_10634500, 43}, {DEVICE_ID_10646700, 44},
    {DEVICE_ID_10646701, 45}, {DEVICE_ID_10646702, 46}, {DEVICE_ID_10646703, 47}, {DEVICE_ID_10646704, 48},
    {DEVICE_ID_10646705, 49}, {DEVICE_ID_10646706, 53}, {DEVICE_ID_10668200, 61}, {DEVICE_ID_10710800, 50},
    {DEVICE_ID_10710850, 51}, {DEVICE_ID_10710851, 52}, {DEVICE_ID_10756600, 54}, {DEVICE_ID_10767400, 55},
    {DEVICE_ID_10798400, 56}, {DEVICE_ID_10798401, 57}, {DEVICE_ID_10798402, 59}, {DEVICE_ID_10832400, 58},
    {DEVICE_ID_10832401, 60},
};

uint32_t BitfileTypeOf(ZYL4DeviceID device) {
    const BitfileType* type = std::ranges::find(kBitfileTypes, device, &BitfileType::device);
    return type != std::end(kBitfileTypes) ? type->code : 0;
}

bool RunFlashCommand(CZYL4DriverInterface& device, uint32_t command, uint32_t address) {
    if (!device.WriteRegister(kRegWulnxFlashAddress, address)) return false;
    if (!device.WriteRegister(kRegWulnxFlashControlStatus, command)) return false;

    for (int poll = 0; poll < kMaxBusyPolls; ++poll) {
        uint32_t status = 0;
        if (!device.ReadRegister(kRegWulnxFlashControlStatus, status)) return false;
        if ((status & kFlashBusy) == 0) return true;
    }
    return false;
}

bool SelectFlashBank(CZYL4DriverInterface& device, uint32_t bank) {
    return RunFlashCommand(device, kFlashSelectBankCommand, bank);
}

bool ReadFlashPage(CZYL4DriverInterface& device, uint32_t address, FlashPage& page) {
    for (uint32_t offset = 0; offset < page.size(); offset += sizeof(uint32_t)) {
        uint32_t word = 0;
        if (!RunFlashCommand(device, kFlashReadCommand, address + offset)) return false;
        if (!device.ReadRegister(kRegWulnxFlashDOUT, word)) return false;
        StoreLittleEndian<uint32_t>(&page[offset], word);
    }
    return true;
}

// Cuts the text so that it ends inside the field, and fills the rest with NULs.
void CopyToField(std::span<char> field, const std::string& text) {
    QORCopyBounded(field.data(), text.c_str(), field.size(), field.size());
}

bool ParsePackageText(const std::string& text, ZYL4FlashPackageInfo& info) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, ' ');) {
        if (!word.empty()) words.push_back(word);
    }
    if (words.size() < 8) return false;

    info = {words[4], words[7], words[1], words[2].substr(0, words[2].find('\n'))};
    return true;
}

}  // namespace

bool CZYL4DriverInterface::DriverGetBitFileInformation(ZYL4BitfileInfo& info, uint32_t selector) {
    if (IsRemoteConnection()) {
        return ZYL4DriverGetBitFileInformationRemote(nubSocket, remoteHandle, nubProtocolVersion, info, selector) ==
               kNubSuccess;
    }
    if (!ZYL4DeviceIsKnownModel(_boardID)) return false;

    info.driverWord0 = 0;
    info.driverWord1 = 0;
    info.structSize = sizeof(info);
    info.bitfileType = BitfileTypeOf(_boardID);
    info.fpgaSelector = 0;
    if (!ReadFlashBitfileHeader(info)) return false;

    CopyToField(info.designName, std::string(info.designName) + ".bit");
    return true;
}

bool CZYL4DriverInterface::ReadFlashBitfileHeader(ZYL4BitfileInfo& info) {
    if (!IsIpDeviceReady()) return false;
    if (ZYL4DeviceUsesFlashLayout3(_boardID) && ReadRegisterOrZero(kRegIpFlashAccess) != kIpFlashAccessible) {
        return false;
    }
    if (HasBankedFlash(_boardID) && !SelectFlashBank(*this, kHeaderBank)) return false;

    FlashPage page{};
    CZYL4Bitfile bitfile;
    if (!ReadFlashPage(*this, kHeaderAddress, page)) return false;
    if (!bitfile.ParseHeaderBytes(page.data(), page.size()).empty()) return false;

    CopyToField(info.dateText, bitfile.GetDate());
    CopyToField(info.timeText, bitfile.GetTime());
    CopyToField(info.designName, bitfile.GetDesignName());
    CopyToField(info.partName, bitfile.GetPartName());
    info.bitstreamBytes = static_cast<uint32_t>(bitfile.GetBitstreamByteCount());
    return true;
}

bool CZYL4DriverInterface::ReadFlashPackageInfo(ZYL4FlashPackageInfo& info) {
    if (!IsIpDeviceReady() || !IsIpVideoDevice()) return false;

    ZYL4DeviceID device = DEVICE_ID_NONE;
    if (!ReadRegister(kRegBoardID, device)) return false;

    FlashPage page{};
    const bool wasRead = HasAxiSpiFlash(device)
                             ? ReadAxiFlashPackage(page)
                             : SelectFlashBank(*this, kPackageBank) && ReadFlashPage(*this, kPackageAddress, page);
    return wasRead && ParsePackageText(std::string(page.begin(), std::ranges::find(page, 0)), info);
}

bool CZYL4DriverInterface::HasAxiSpiFlash(ZYL4DeviceID /*device*/) const { return false; }

bool CZYL4DriverInterface::ReadAxiFlashPackage(std::span<uint8_t> /*bytes*/) { return false; }
