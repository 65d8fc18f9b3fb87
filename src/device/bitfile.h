// CZYL4Bitfile: reads the header of an FPGA configuration file, from disk or from the copy in a card's flash.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/models/device_id.h"

// An object is empty, parsed (from memory: the header is known) or open (from a file: its bytes can be read too).
class CZYL4Bitfile {
public:
    // Everything that is parsed lies within this many bytes of the start.
    static constexpr size_t kHeaderBytes = 183;

    // On failure GetLastError tells why.
    bool OpenBitfile(const std::string& path);
    // Parses a header held in memory; bytes that a short block lacks read as 0xFF. Answers the error text, which is
    // empty on success.
    std::string ParseHeaderBytes(const uint8_t* bytes, size_t byteCount);
    void CloseBitfile();
    void Init() { CloseBitfile(); }

    const std::string& GetDate() const { return date; }
    const std::string& GetTime() const { return time; }
    const std::string& GetDesignName() const { return designName; }
    const std::string& GetPartName() const { return partName; }
    const std::string& GetLastError() const { return lastError; }
    // -1 unless a header has been parsed.
    int32_t GetBitstreamByteCount() const;
    // -1 unless a file is open.
    int32_t FileByteCount() const;
    bool HeaderEndsWithSync() const;

    // These read from the start of the bitstream or of the file, and answer the number of bytes read: -1 when no file
    // is open or it ends early.
    int32_t ReadBitstreamBytes(uint8_t* buffer, int32_t maxBytes);
    int32_t ReadFileBytes(uint8_t* buffer, int32_t maxBytes);

    bool DeviceMatchesDesign(ZYL4DeviceID device) const;
    // DEVICE_ID_NONE for a design that no model has.
    ZYL4DeviceID GetDeviceIDForDesign() const;
    // Empty for a model without a design of its own.
    static std::string GetPrimaryDesignName(ZYL4DeviceID device);

    // Appends the identifier that `text` starts with to the design name.
    void StoreDesignName(const char* text);
    // Parses the header bytes that the object holds and answers the error text. `tailCount` is the number of them that
    // belong to the bitstream.
    std::string ParseHeader(int32_t& tailCount);

private:
    enum class State { Empty, Parsed, Open };

    int32_t ReadAt(uint32_t offset, uint8_t* buffer, int32_t count);

    std::ifstream file;
    std::vector<uint8_t> headerBytes;
    std::string date;
    std::string time;
    std::string designName;
    std::string partName;
    std::string lastError;
    uint32_t bitstreamStart = 0;
    uint32_t bitstreamLength = 0;
    uint32_t fileSize = 0;
    State state = State::Empty;
};
