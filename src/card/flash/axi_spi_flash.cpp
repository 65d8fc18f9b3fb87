#include "card/flash/axi_spi_flash.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "card/flash/busy_wait.h"
#include "device/flash_codes.h"
#include "foundation/system/bits.h"
#include "regdb/register_numbers.h"

namespace {

// The chip's commands. Those that take an address take four bytes of it.
constexpr uint8_t kWriteDisable = 0x04;
constexpr uint8_t kReadStatus = 0x05;
constexpr uint8_t kWriteEnable = 0x06;
constexpr uint8_t kFastRead = 0x0C;
constexpr uint8_t kProgramPage = 0x12;
constexpr uint8_t kReadBankRegister = 0x16;
constexpr uint8_t kWriteBankRegister = 0x17;
constexpr uint8_t kEraseParameterSector = 0x21;
constexpr uint8_t kReadConfiguration = 0x35;
constexpr uint8_t kReadIdentification = 0x9F;
constexpr uint8_t kEraseSector = 0xDC;

constexpr uint8_t kStatusWriteInProgress = BitMask(0);
constexpr uint8_t kBankFourByteAddresses = BitMask(7);

constexpr uint32_t kIdentificationBytes = 6;
constexpr size_t kDensityByte = 2;
constexpr size_t kSectorArchitectureByte = 4;

struct Region {
    uint32_t start;
    uint32_t length;
};

constexpr std::array<Region, kSpiRegionWholeFlash> kRegions{{
    {0, 0x80000},
    {0x100000, 0xC00000},
    {0x1F00000, 0x40000},
    {0x1F40000, 0x40000},
    {0x1F80000, 0x40000},
    {0x1FC0000, 0x40000},
}};

uint32_t FlashSizeOf(uint8_t density) {
    switch (density) {
        case 0x18: return 0x1000000;
        case 0x19: return 0x2000000;
        default: return 0;
    }
}

uint32_t SectorSizeOf(uint8_t architecture) {
    switch (architecture) {
        case 0: return 0x40000;
        case 1: return 0x10000;
        default: return 0;
    }
}

// A chip with small sectors starts with 32 still smaller parameter sectors.
class SectorMap {
public:
    explicit SectorMap(uint32_t sectorSize)
        : size(sectorSize), parameterSectors(sectorSize > kParameterAreaBytes ? 0 : kParameterSectors) {}

    uint32_t IndexOf(uint32_t address) const {
        return address < UniformStart() ? address / kParameterSectorBytes
                                        : parameterSectors + (address - UniformStart()) / size;
    }
    uint32_t StartOf(uint32_t index) const {
        return index < parameterSectors ? index * kParameterSectorBytes
                                        : UniformStart() + (index - parameterSectors) * size;
    }
    uint8_t EraseCommandOf(uint32_t index) const {
        return index < parameterSectors ? kEraseParameterSector : kEraseSector;
    }

private:
    static constexpr uint32_t kParameterSectors = 32;
    static constexpr uint32_t kParameterSectorBytes = 0x1000;
    static constexpr uint32_t kParameterAreaBytes = kParameterSectors * kParameterSectorBytes;

    uint32_t UniformStart() const { return parameterSectors * kParameterSectorBytes; }

    uint32_t size;
    uint32_t parameterSectors;
};

struct Operation {
    const char* name;
    FlashState lowState;
    FlashState highState;
};

constexpr Operation kErasing{"Erase", kFlashStateEraseLow, kFlashStateEraseHigh};
constexpr Operation kProgramming{"Program", kFlashStateProgramLow, kFlashStateProgramHigh};
constexpr Operation kReading{"Verify", kFlashStateVerifyLow, kFlashStateVerifyHigh};
constexpr uint32_t kFirstHighAddress = 0x100000;

// Tells other processes, and standard output when verbose, how far one operation has come.
class Progress {
public:
    Progress(CZYL4Card& owner, bool print, const Operation& operation, uint32_t address, uint32_t amount)
        : card(owner),
          verbose(print),
          name(operation.name),
          state(address < kFirstHighAddress ? operation.lowState : operation.highState),
          total(amount) {}

    bool Begin() {
        return card.WriteRegister(kVRegFlashState, state) && card.WriteRegister(kVRegFlashSize, total) &&
               card.WriteRegister(kVRegFlashStatus, 0);
    }

    bool Reach(uint32_t done) {
        const auto percent = static_cast<uint32_t>(static_cast<double>(done) / total * 100);
        if (verbose && percent != printedPercent) {
            std::printf("%s status: %u%%   \r", name, percent);
            std::fflush(stdout);
            printedPercent = percent;
        }
        return card.WriteRegister(kVRegFlashState, state) && card.WriteRegister(kVRegFlashStatus, done);
    }

    void Finish() const {
        if (verbose) std::printf("%s status: 100%%   \n", name);
    }

private:
    CZYL4Card& card;
    bool verbose;
    const char* name;
    FlashState state;
    uint32_t total;
    uint32_t printedPercent = 0;
};

std::array<uint8_t, 5> WithAddress(uint8_t command, uint32_t address) {
    std::array<uint8_t, 5> bytes{command};
    StoreBigEndian<uint32_t>(&bytes[1], address);
    return bytes;
}

void PrintMismatch(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& found) {
    const size_t first = std::ranges::mismatch(expected, found).in1 - expected.begin();
    size_t others = 0;
    for (size_t i = first + 1; i < expected.size(); ++i) others += expected[i] != found[i];

    std::printf("Verifying write of: %zu bytes, failed at byte index: %zu, byte written to device should be: 0x%02x, "
                "byte read back from device is: 0x%02x.\nThere are %zu other mismatches after this.\n",
                expected.size(), first, expected[first], found[first], others);
}

}  // namespace

CZYL4AxiSpiFlash::CZYL4AxiSpiFlash(uint16_t deviceIndex, bool verboseOutput) : CZYL4SpiFlash(verboseOutput) {
    card.Open(deviceIndex);
    if (!IsUsable()) return;

    UseFourByteAddresses();
    Identify();
    ReadChipRegister(kReadConfiguration);
    ReadChipRegister(kReadStatus);
}

bool CZYL4AxiSpiFlash::HandlesDevice(ZYL4DeviceID device) {
    return device == DEVICE_ID_10710850 || device == DEVICE_ID_10710851;
}

bool CZYL4AxiSpiFlash::ReadBytes(uint32_t address, std::vector<uint8_t>& bytes, uint32_t count) {
    Progress progress(card, GetVerboseOutput(), kReading, address, count);
    if (!IsUsable() || !progress.Begin()) return false;

    for (uint32_t done = 0; done < count;) {
        const uint32_t length = std::min(count - done, kFlashPageBytes);
        if (!core.Receive(WithAddress(kFastRead, address + done), bytes, length) || !WaitForCompletion()) return false;
        done += length;
        if (!progress.Reach(done)) return false;
    }
    progress.Finish();
    return true;
}

bool CZYL4AxiSpiFlash::WriteBytes(uint32_t address, const std::vector<uint8_t>& bytes, uint32_t count) {
    const uint32_t total = std::min<size_t>(count, bytes.size());
    Progress progress(card, GetVerboseOutput(), kProgramming, address, total);
    if (!IsUsable() || !progress.Begin()) return false;

    for (uint32_t done = 0; done < total;) {
        // Bytes sent past the end of a page would wrap round to its start.
        const uint32_t length = std::min(total - done, kFlashPageBytes - (address + done) % kFlashPageBytes);
        if (!Modify(kProgramPage, address + done, std::span(bytes).subspan(done, length))) return false;
        done += length;
        if (!progress.Reach(done)) return false;
    }
    progress.Finish();
    return true;
}

bool CZYL4AxiSpiFlash::EraseRange(uint32_t start, uint32_t length) {
    if (!IsUsable() || sectorSize == 0) return false;
    if (length == 0) return true;
    const uint32_t lastAddress = start + (length - 1);
    if (lastAddress < start) return false;

    const SectorMap sectors(sectorSize);
    const uint32_t first = sectors.IndexOf(start);
    const uint32_t last = sectors.IndexOf(lastAddress);
    // Any address within a sector stands for it.
    if (!Modify(sectors.EraseCommandOf(first), start)) return false;
    if (last == first) return true;

    Progress progress(card, GetVerboseOutput(), kErasing, start, last - first);
    if (!progress.Begin()) return false;
    for (uint32_t sector = first + 1; sector <= last; ++sector) {
        if (!Modify(sectors.EraseCommandOf(sector), sectors.StartOf(sector))) return false;
        if (!progress.Reach(sector - first)) return false;
    }
    progress.Finish();
    return true;
}

bool CZYL4AxiSpiFlash::VerifyBytes(uint32_t address, const std::vector<uint8_t>& expected) {
    std::vector<uint8_t> found;
    if (!ReadBytes(address, found, expected.size())) return false;
    if (found == expected) return true;

    if (GetVerboseOutput()) PrintMismatch(expected, found);
    return false;
}

uint32_t CZYL4AxiSpiFlash::RegionLength(uint32_t region) const {
    if (region == kSpiRegionWholeFlash) return flashSize;
    return region < kRegions.size() ? kRegions[region].length : 0;
}

uint32_t CZYL4AxiSpiFlash::RegionStart(uint32_t region) const {
    if (region == kSpiRegionWholeFlash) return 0;
    return region < kRegions.size() ? kRegions[region].start : kNoSpiRegionStart;
}

bool CZYL4AxiSpiFlash::IsUsable() const { return card.IsDeviceOpen() && HandlesDevice(card.OpenedDeviceID()); }

void CZYL4AxiSpiFlash::UseFourByteAddresses() {
    if (!core.Reset()) return;
    if (const auto bank = ReadChipRegister(kReadBankRegister)) {
        core.Send(std::array{kWriteBankRegister}, std::array{static_cast<uint8_t>(*bank | kBankFourByteAddresses)});
    }
}

void CZYL4AxiSpiFlash::Identify() {
    std::vector<uint8_t> identification;
    if (!core.Receive(std::array{kReadIdentification}, identification, kIdentificationBytes)) return;
    flashSize = FlashSizeOf(identification[kDensityByte]);
    sectorSize = SectorSizeOf(identification[kSectorArchitectureByte]);
}

std::optional<uint8_t> CZYL4AxiSpiFlash::ReadChipRegister(uint8_t command) {
    std::vector<uint8_t> answer;
    if (!core.Receive(std::array{command}, answer, 1)) return std::nullopt;
    return answer.front();
}

bool CZYL4AxiSpiFlash::WaitForCompletion() {
    return WaitUntilFlashIsReady([this](bool& busy) {
        const auto status = ReadChipRegister(kReadStatus);
        busy = status && (*status & kStatusWriteInProgress);
        return status.has_value();
    });
}

bool CZYL4AxiSpiFlash::Modify(uint8_t command, uint32_t address, std::span<const uint8_t> data) {
    // Even a command that failed half way is waited for: it may have started the chip, which ignores all else then.
    const bool completed = core.SendAlone(kWriteEnable) &&
                           AllSucceeded({core.Send(WithAddress(command, address), data), WaitForCompletion()});
    return core.SendAlone(kWriteDisable) && completed;
}
