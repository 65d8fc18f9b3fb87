// What the product asked of the driver, as raw bytes, and the codes that tell one request from another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

namespace sim {

// The driver's I/O control codes.
inline constexpr uint32_t kRegisterRequest = 0x221800;
inline constexpr uint32_t kMapRequest = 0x221808;
inline constexpr uint32_t kInterruptRequest = 0x22180C;
inline constexpr uint32_t kDmaRequest = 0x221814;
inline constexpr uint32_t kControlRequest = 0x221818;
inline constexpr uint32_t kStatusQueryRequest = 0x22181C;
inline constexpr uint32_t kFrameQueryRequest = 0x221820;
inline constexpr uint32_t kBlockTransferRequest = 0x221824;
inline constexpr uint32_t kSubscriptionRequest = 0x22182C;
inline constexpr uint32_t kBlockTransfer3Request = 0x221830;
inline constexpr uint32_t kSegmentedDmaRequest = 0x221834;
inline constexpr uint32_t kBlockTransfer4Request = 0x221838;
inline constexpr uint32_t kFrameQuery2Request = 0x22183C;
inline constexpr uint32_t kTaskRequest = 0x221840;
inline constexpr uint32_t kBitfileInfoRequest = 0x221844;
inline constexpr uint32_t kExtendedInitRequest = 0x221848;
inline constexpr uint32_t kPeerDmaRequest = 0x22184C;
inline constexpr uint32_t kMessageRequest = 0x221850;
inline constexpr uint32_t kSizedMessageRequest = 0x221854;

// One DeviceIoControl call. The accessors throw std::out_of_range for an offset beyond the bytes.
struct Request {
    uint32_t code = 0;
    std::vector<uint8_t> bytes;  // The input buffer.
    uint32_t outputBytes = 0;    // The size of the output buffer; a hook may lower it to give a short answer.
    bool succeeded = false;      // Set once the request has been answered.

    uint8_t U8(size_t offset) const { return bytes.at(offset); }
    uint32_t U32(size_t offset) const;
    std::vector<uint32_t> Words(size_t offset, size_t count) const;
    void SetU32(size_t offset, uint32_t value);

    // Whether this is a driver message of the type, such as "xfer".
    bool IsMessage(std::string_view type) const;

    // The caller's memory that the buffer descriptor at `offset` refers to. Valid only while the call lasts.
    std::span<uint8_t> Buffer(size_t offset) const;
};

// What a hook decides about a request.
enum class Verdict {
    kServe,    // The driver serves it as usual.
    kSucceed,  // It succeeds unserved, and its bytes, as the hook left them, are the answer.
    kFail,
};

// One register write as it was asked for, alone or in a 'regW' or 'bnkS' message.
struct RegisterWrite {
    uint32_t reg = 0;
    uint32_t value = 0;
    uint32_t mask = 0xFFFFFFFF;
    uint32_t shift = 0;

    bool operator==(const RegisterWrite&) const = default;
};

using RegisterWrites = std::vector<RegisterWrite>;

std::ostream& operator<<(std::ostream& out, const RegisterWrite& write);

}  // namespace sim
