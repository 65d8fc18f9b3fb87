// Requests that start with the interface GUID, a property number and a direction; and sized messages.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

#include "sim/driver/handlers.h"

namespace sim {
namespace {

constexpr size_t kPropertyAt = 16;
constexpr size_t kFlagsAt = 20;

enum Flags : uint32_t { kGet = 1, kSet = 2, kGetOrSet = 3 };

bool IsGet(const Request& request) { return request.U32(kFlagsAt) == kGet; }

uint8_t* PointerAt(const Request& request, size_t offset) {
    return reinterpret_cast<uint8_t*>(uintptr_t{request.U32(offset)});
}

bool ServeRegister(const Call& call) {
    constexpr size_t kRegisterAt = 24, kValueAt = 28, kMaskAt = 32, kShiftAt = 36;
    Request& request = call.request;
    const RegisterWrite access{request.U32(kRegisterAt), request.U32(kValueAt), request.U32(kMaskAt),
                               request.U32(kShiftAt)};
    if (!IsGet(request)) return call.device.WriteRegister(access);
    const auto value = call.device.ReadRegister(access.reg, access.mask, access.shift);
    if (value) request.SetU32(kValueAt, *value);
    return value.has_value();
}

std::span<std::byte> Region(Device& device, uint32_t region) {
    constexpr size_t kMappedRegisters = 0x10000;
    switch (region) {
        case 0: {
            std::scoped_lock lock(device.backplane);
            device.state->digests.ForgetAllForGood();
            return std::as_writable_bytes(device.memory.Aperture());
        }
        case 1: return std::as_writable_bytes(std::span(device.state->registers.words).first(kMappedRegisters));
        case 2: return std::as_writable_bytes(std::span(device.state->region2));
        default: return {};
    }
}

bool ServeMap(const Call& call) {
    constexpr size_t kAddressAt = 24, kSizeAt = 28, kRegionAt = 32;
    Request& request = call.request;
    const OpenFiles::Holding mapping{call.file, OpenFiles::Kind::kMapping, request.U8(kRegionAt)};
    const auto region = Region(call.device, mapping.key);
    if (region.empty()) return false;
    const auto address = reinterpret_cast<uintptr_t>(region.data());
    if (!IsGet(request)) return request.U32(kAddressAt) == address && call.device.files.Release(mapping);
    call.device.files.Hold(mapping);
    request.SetU32(kAddressAt, address);
    request.SetU32(kSizeAt, region.size());
    return true;
}

// Interrupts need no enabling here, so only the type is checked.
bool ServeInterrupt(const Call& call) {
    constexpr size_t kTypeAt = 28;
    return call.request.U32(kTypeAt) < EventTable::kTypeCount;
}

bool ServeSubscription(const Call& call) {
    constexpr size_t kEventAt = 24, kTypeAt = 28, kCountAt = 32;
    constexpr uint32_t kCountQuery = 12;
    Request& request = call.request;
    const uint32_t type = request.U32(kTypeAt);
    const HANDLE event = PointerAt(request, kEventAt);
    const OpenFiles::Holding holding{call.file, OpenFiles::Kind::kEvent, request.U32(kEventAt), type};

    std::scoped_lock lock(call.device.backplane);
    EventTable& events = call.device.state->events;
    if (!IsGet(request)) return events.Unsubscribe(call.file, type, event) && call.device.files.Release(holding);
    if (type == kCountQuery && !event) {
        const uint32_t countedType = request.U32(kCountAt);
        if (countedType >= EventTable::kTypeCount) return false;
        request.SetU32(kCountAt, events.TimesRaised(countedType));
        return true;
    }
    if (!events.Subscribe(call.file, type, event)) return false;
    call.device.files.Hold(holding);
    return true;
}

// The plain and the segmented request share these offsets.
constexpr size_t kDmaEngineAt = 24, kDmaHostAt = 28, kDmaFrameAt = 32, kDmaBytesAt = 36, kDmaOffsetAt = 40;

bool MoveSegments(const Call& call, uint32_t segments, uint32_t hostPitch, uint32_t cardPitch) {
    const Request& request = call.request;
    FrameMemory& memory = call.device.memory;
    uint8_t* host = PointerAt(request, kDmaHostAt);
    const uint32_t bytes = request.U32(kDmaBytesAt);
    const uint64_t address = Board(call.device).FrameAddress(request.U32(kDmaFrameAt)) + request.U32(kDmaOffsetAt);
    if (!host || bytes == 0 || segments == 0) return false;
    if (!memory.Contains(address, uint64_t{segments - 1} * cardPitch + bytes)) return false;
    for (uint32_t i = 0; i < segments; ++i) {
        const std::span segment(host + size_t{i} * hostPitch, bytes);
        if (IsGet(request)) {
            memory.Read(address + uint64_t{i} * cardPitch, segment);
        } else {
            call.device.WriteMemory(address + uint64_t{i} * cardPitch, segment);
        }
    }
    return true;
}

// Engine 0 moves nothing: a read locks the buffer's pages and a write of no bytes unlocks them.
bool ServeDma(const Call& call) {
    const Request& request = call.request;
    if (request.U32(kDmaEngineAt) != 0) return MoveSegments(call, 1, 0, 0);
    const OpenFiles::Holding buffer{call.file, OpenFiles::Kind::kLockedBuffer, request.U32(kDmaHostAt)};
    const uint32_t bytes = request.U32(kDmaBytesAt);
    if (!IsGet(request)) return bytes == 0 && call.device.files.Release(buffer);
    if (buffer.key == 0 || bytes == 0) return false;
    call.device.files.Hold(buffer);
    return true;
}

bool ServeSegmentedDma(const Call& call) {
    constexpr size_t kSegmentsAt = 56, kHostPitchAt = 60, kCardPitchAt = 64;
    const Request& request = call.request;
    return MoveSegments(call, request.U32(kSegmentsAt), request.U32(kHostPitchAt), request.U32(kCardPitchAt));
}

// A query is told where the frame lies on the bus. There is no peer to send to, so a transfer moves nothing.
bool ServePeerDma(const Call& call) {
    constexpr size_t kChannelAt = 28, kFrameAt = 32, kOffsetAt = 36, kBusAddressAt = 56;
    Request& request = call.request;
    const uint32_t channel = request.U32(kChannelAt);
    if (channel >= kChannelCount) return false;
    if (!IsGet(request)) return true;
    const uint64_t address = Board(call.device).FrameAddress(request.U32(kFrameAt), channel) + request.U32(kOffsetAt);
    request.SetU32(kBusAddressAt, static_cast<uint32_t>(address));
    request.SetU32(kBusAddressAt + 4, static_cast<uint32_t>(address >> 32));
    return true;
}

bool ServeBitfileInfo(const Call& call) {
    constexpr size_t kRecordAt = 24, kSizeAt = 8, kDateAt = 16, kTimeAt = 32, kDesignAt = 48, kPartAt = 152;
    const auto record = std::span(call.request.bytes).subspan(kRecordAt);
    const auto setText = [&](size_t offset, std::string_view text) { std::ranges::copy(text, &record[offset]); };
    std::ranges::fill(record, 0);
    call.request.SetU32(kRecordAt + kSizeAt, record.size());
    setText(kDateAt, "2020/01/31");
    setText(kTimeAt, "12:34:56");
    setText(kDesignAt, "simulated.bit");
    setText(kPartAt, "sim");
    return true;
}

// The payload means nothing to this driver, and comes back as it went.
bool ServeSizedMessage(const Request& request) {
    constexpr size_t kSizeAt = 4, kHeaderBytes = 24;
    const size_t size = request.bytes.size();
    return size >= kHeaderBytes && request.U32(kSizeAt) == size && request.outputBytes == size;
}

struct Property {
    uint32_t code;
    uint32_t inputBytes;
    uint32_t outputBytes;
    Flags flags;
    bool (*serve)(const Call&);
};

constexpr Property kProperties[] = {
    {kRegisterRequest, 40, 40, kGetOrSet, ServeRegister},
    {kMapRequest, 40, 40, kGetOrSet, ServeMap},
    {kInterruptRequest, 32, 32, kGetOrSet, ServeInterrupt},
    {kDmaRequest, 64, 64, kGetOrSet, ServeDma},
    {kControlRequest, 56, 56, kSet, ServeControl},
    {kStatusQueryRequest, 112, 112, kGet, ServeStatusQuery},
    {kFrameQueryRequest, 168, 168, kGet, ServeOpaqueCommand},
    {kBlockTransferRequest, 336, 160, kGet, ServeOpaqueCommand},
    {kSubscriptionRequest, 40, 40, kGetOrSet, ServeSubscription},
    {kBlockTransfer3Request, 856, 160, kGet, ServeOpaqueCommand},
    {kSegmentedDmaRequest, 72, 72, kGetOrSet, ServeSegmentedDma},
    {kBlockTransfer4Request, 888, 160, kGet, ServeOpaqueCommand},
    {kFrameQuery2Request, 208, 208, kGet, ServeOpaqueCommand},
    {kTaskRequest, 208, 208, kSet, ServeOpaqueCommand},
    {kBitfileInfoRequest, 1136, 1136, kGet, ServeBitfileInfo},
    {kExtendedInitRequest, 88, 88, kSet, ServeExtendedInit},
    {kPeerDmaRequest, 80, 80, kGetOrSet, ServePeerDma},
};

bool IsWellFormed(const Request& request, const Property& property) {
    if (request.bytes.size() != property.inputBytes || request.outputBytes != property.outputBytes) return false;
    const uint32_t flags = request.U32(kFlagsAt);
    return std::memcmp(request.bytes.data(), &kInterfaceGuid, sizeof kInterfaceGuid) == 0 &&
           request.U32(kPropertyAt) == (request.code - kRegisterRequest) / 4 && (flags == kGet || flags == kSet) &&
           (flags & property.flags) != 0;
}

}  // namespace

bool ServeProperty(const Call& call) {
    if (call.request.code == kSizedMessageRequest) return ServeSizedMessage(call.request);
    const auto property = std::ranges::find(kProperties, call.request.code, &Property::code);
    return property != std::end(kProperties) && IsWellFormed(call.request, *property) && property->serve(call);
}

}  // namespace sim
