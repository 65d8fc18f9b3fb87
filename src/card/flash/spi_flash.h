// CZYL4SpiFlash: a serial NOR flash that is read, programmed and erased by byte address.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t kSpiRegionPackageInfo = 3;
constexpr uint32_t kSpiRegionWholeFlash = 6;
constexpr uint32_t kNoSpiRegionStart = 0xFFFFFFFF;

// An operation stops at its first failure and undoes nothing. It publishes its progress in the card's flash progress
// registers and, when verbose, on standard output. Nothing keeps two users of one flash apart.
class CZYL4SpiFlash {
public:
    explicit CZYL4SpiFlash(bool verboseOutput) : verbose(verboseOutput) {}
    virtual ~CZYL4SpiFlash() = default;

    // Appends to `bytes`.
    virtual bool ReadBytes(uint32_t address, std::vector<uint8_t>& bytes, uint32_t count) = 0;
    // Programs at most `count` of the bytes. Programming only clears bits, so the range must have been erased.
    virtual bool WriteBytes(uint32_t address, const std::vector<uint8_t>& bytes, uint32_t count) = 0;
    // Erases the whole of every sector that the range touches.
    virtual bool EraseRange(uint32_t start, uint32_t length) = 0;
    virtual bool VerifyBytes(uint32_t address, const std::vector<uint8_t>& expected) = 0;

    // A region that does not exist has length 0 and starts at kNoSpiRegionStart.
    virtual uint32_t RegionLength(uint32_t region) const = 0;
    virtual uint32_t RegionStart(uint32_t region) const = 0;

    void SetVerboseOutput(bool verboseOutput) { verbose = verboseOutput; }
    bool GetVerboseOutput() const { return verbose; }

private:
    bool verbose;
};
