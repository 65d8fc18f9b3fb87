// The property requests of the kernel driver, byte for byte. Each is both the input and the output of one
// DeviceIoControl call.
#pragma once

#include <windows.h>
#include <winioctl.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "device/records/device_info.h"
#include "device/records/register_access.h"

// The class of the device interface that the driver registers for each card; set it here for real hardware.
inline constexpr GUID kDriverInterfaceGuid{
    0x6B1F3C52, 0x9A47, 0x4E0D, {0xB3, 0xC8, 0x5D, 0x27, 0xE4, 0x1A, 0x90, 0xF6}};

enum class Property : uint32_t {
    Register = 0,
    MapMemory = 2,
    Interrupt = 3,
    Dma = 5,
    CirculateControl = 6,
    CirculateStatus = 7,
    CirculateFrame = 8,
    CirculateTransfer = 9,
    Subscription = 11,
    CirculateTransferWithBlock3 = 12,
    SegmentedDma = 13,
    CirculateTransferWithBlock4 = 14,
    CirculateFrameExtended = 15,
    CirculateCaptureTask = 16,
    BitfileInfo = 17,
    CirculateExtendedInit = 18,
    PeerToPeerDma = 19,
    // These two have a control code only: the caller's record is the whole request.
    Message = 20,
    SizedMessage = 21,
};

constexpr uint32_t ControlCodeOf(Property property) {
    return CTL_CODE(FILE_DEVICE_UNKNOWN, 0x600 + static_cast<uint32_t>(property), METHOD_BUFFERED, FILE_ANY_ACCESS);
}
static_assert(ControlCodeOf(Property::Register) == 0x221800);

// Get also stands for read, map, enable and subscribe, and Set for their opposites.
enum class Verb : uint32_t { Get = 1, Set = 2 };

constexpr Verb GetIf(bool condition) { return condition ? Verb::Get : Verb::Set; }

struct PropertyHeader {
    constexpr PropertyHeader(Property id, Verb flags) : property(id), verb(flags) {}

    GUID interfaceGuid = kDriverInterfaceGuid;
    Property property;
    Verb verb;
};
static_assert(sizeof(PropertyHeader) == 24);

template <size_t count>
using RawBytes = std::array<uint8_t, count>;

struct RegisterRequest {
    PropertyHeader header;
    ZYL4RegisterAccess access;
};
static_assert(sizeof(RegisterRequest) == 40);

enum class MemoryRegion : uint8_t { FrameBuffers = 0, Region1 = 1, Region2 = 2 };

struct MapMemoryRequest {
    PropertyHeader header;
    void* address = nullptr;
    uint32_t size = 0;
    MemoryRegion region;
    RawBytes<7> unused{};
};
static_assert(sizeof(MapMemoryRequest) == 40);

struct InterruptRequest {
    PropertyHeader header;
    uint32_t unused = 0;
    uint32_t eventType;
};
static_assert(sizeof(InterruptRequest) == 32);

struct SubscriptionRequest {
    PropertyHeader header;
    HANDLE event = nullptr;
    uint32_t eventType;
    uint32_t argument = 0;
    uint32_t unused = 0;
};
static_assert(sizeof(SubscriptionRequest) == 40);

struct DmaRange {
    uint32_t engine;
    void* hostMemory;
    uint32_t frame;
    uint32_t byteCount;
    uint32_t offset;
    RawBytes<12> unused{};
};

struct DmaSegments {
    uint32_t count;
    uint32_t hostPitch;
    uint32_t cardPitch;
};

struct DmaRequest {
    PropertyHeader header;
    DmaRange range;
    bool wait;
    RawBytes<7> unused{};
};
static_assert(sizeof(DmaRequest) == 64 && offsetof(DmaRequest, wait) == 56);

struct SegmentedDmaRequest {
    PropertyHeader header;
    DmaRange range;
    DmaSegments segments;
    bool wait;
    RawBytes<3> unused{};
};
static_assert(sizeof(SegmentedDmaRequest) == 72 && offsetof(SegmentedDmaRequest, wait) == 68);

struct PeerToPeerDmaRequest {
    PropertyHeader header;
    uint32_t engine;
    uint32_t channel;
    uint32_t frame;
    uint32_t offset;
    uint32_t byteCount;
    DmaSegments segments;
    std::array<uint32_t, 6> target;
};
static_assert(sizeof(PeerToPeerDmaRequest) == 80);

struct BitfileInfoRequest {
    PropertyHeader header{Property::BitfileInfo, Verb::Get};
    ZYL4BitfileInfo info;
    uint32_t unused = 0;
};
static_assert(sizeof(BitfileInfoRequest) == 1136);

// What follows the header in every RiduZerevized request but the transfers.
struct CirculateTarget {
    uint32_t command;
    uint32_t channelDir;
};

struct CirculateControlRequest {
    PropertyHeader header{Property::CirculateControl, Verb::Set};
    CirculateTarget target;
    std::array<uint32_t, 3> params{};
    RawBytes<8> optionBytes{};
    uint32_t unused = 0;
};
static_assert(sizeof(CirculateControlRequest) == 56 && offsetof(CirculateControlRequest, optionBytes) == 44);

struct CirculateExtendedInitRequest {
    PropertyHeader header{Property::CirculateExtendedInit, Verb::Set};
    CirculateTarget target;
    std::array<uint32_t, 6> params;
    RawBytes<16> unused0{};
    RawBytes<8> optionBytes;
    RawBytes<8> unused1{};
};
static_assert(sizeof(CirculateExtendedInitRequest) == 88 && offsetof(CirculateExtendedInitRequest, optionBytes) == 72);

struct CirculateStatusRequest {
    PropertyHeader header{Property::CirculateStatus, Verb::Get};
    CirculateTarget target;
    RawBytes<80> status{};
};
static_assert(sizeof(CirculateStatusRequest) == 112);

struct CirculateFrameRequest {
    PropertyHeader header{Property::CirculateFrame, Verb::Get};
    CirculateTarget target;
    uint32_t frame;
    uint32_t unused = 0;
    RawBytes<128> stamp{};
};
static_assert(sizeof(CirculateFrameRequest) == 168);

// The frame request with a task block after it.
struct CirculateTaskRequest {
    PropertyHeader header;
    CirculateTarget target;
    uint32_t frame = 0;
    uint32_t unused0 = 0;
    RawBytes<128> stamp{};
    RawBytes<36> task{};
    uint32_t unused1 = 0;
};
static_assert(sizeof(CirculateTaskRequest) == 208 && offsetof(CirculateTaskRequest, task) == 168);

// The three transfer requests are ever longer beginnings of this one. The driver answers over its first bytes.
struct CirculateTransferRequest {
    static constexpr uint32_t kPlainBytes = 336;
    static constexpr uint32_t kWithBlock3Bytes = 856;
    static constexpr uint32_t kWithBlock4Bytes = 888;
    static constexpr uint32_t kResultBytes = 160;

    struct Transfer {
        RawBytes<16> driverBytes0;
        uint32_t audioAddress;
        uint32_t audioBytes;
        RawBytes<120> driverBytes1;
    };

    PropertyHeader header;
    uint32_t command;
    Transfer transfer{};
    RawBytes<164> unused{};
    RawBytes<516> block3{};
    RawBytes<36> block4{};
};
static_assert(sizeof(CirculateTransferRequest) == CirculateTransferRequest::kWithBlock4Bytes);
static_assert(offsetof(CirculateTransferRequest, block3) == 336 && offsetof(CirculateTransferRequest, block4) == 852);
