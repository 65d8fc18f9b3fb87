// The requests of CZYL4WinDriverInterface that move, lock and map memory.
#include <algorithm>
#include <utility>

#include "device/win/driver_connection.h"
#include "device/win/win_driver_interface.h"
#include "foundation/system/error_text.h"
#include "foundation/system/log.h"

namespace {

// The driver takes a read by this engine as a request to lock the host memory, and an empty write as one to unlock it.
constexpr uint32_t kLockingEngine = 0;

std::string FailureText(uint32_t error) { return Concat("kernResult=", Hex0x(error), " ", SystemErrorText(error)); }

template <class Range>
std::string RangeText(const Range& range, const char* direction) {
    return Concat(" eng=", range.engine, " frm=", range.frame, " off=", Hex0x(range.offset, 8),
                  " len=", range.byteCount, " ", direction);
}

std::string SegmentsText(const DmaSegments& segments) {
    return Concat(" segs=", segments.count, " hostPitch=", segments.hostPitch, " cardPitch=", segments.cardPitch);
}

// Leaves null and 0 when it fails.
bool MapRegion(const DriverConnection& driver, MemoryRegion region, void*& address, uint32_t& size) {
    MapMemoryRequest request{.header{Property::MapMemory, Verb::Get}, .region = region};
    const bool mapped = driver.Send(request);
    address = mapped ? request.address : nullptr;
    size = mapped ? request.size : 0;
    return mapped;
}

// Forgets the address even when it fails.
bool UnmapRegion(const DriverConnection& driver, MemoryRegion region, void*& address) {
    if (!address) return true;

    MapMemoryRequest request{
        .header{Property::MapMemory, Verb::Set}, .address = std::exchange(address, nullptr), .region = region};
    return driver.Send(request);
}

}  // namespace

bool CZYL4WinDriverInterface::DmaTransfer(uint32_t engine, bool isRead, uint32_t frame, void* hostMemory,
                                          uint32_t offset, uint32_t byteCount, bool wait) {
    const DmaRange range{engine, hostMemory, frame, byteCount, offset};
    DmaRequest request{{Property::Dma, GetIf(isRead)}, range, wait};
    if (driver->Send(request)) return true;

    const uint32_t error = GetLastError();
    QOR_LOG(kLogUnitDriverInterface, kLogError, FailureText(error) << RangeText(range, isRead ? "read" : "write"));
    return false;
}

bool CZYL4WinDriverInterface::DmaTransfer(uint32_t engine, bool isRead, uint32_t frame, void* hostMemory,
                                          uint32_t offset, uint32_t byteCount, uint32_t segmentCount,
                                          uint32_t hostPitch, uint32_t cardPitch, bool wait) {
    const DmaRange range{engine, hostMemory, frame, byteCount, offset};
    const DmaSegments segments{segmentCount, hostPitch, cardPitch};
    SegmentedDmaRequest request{{Property::SegmentedDma, GetIf(isRead)}, range, segments, wait};
    if (driver->Send(request)) return true;

    const uint32_t error = GetLastError();
    QOR_LOG(kLogUnitDriverInterface, kLogError,
            FailureText(error) << RangeText(range, isRead ? "read" : "write") << SegmentsText(segments));
    return false;
}

bool CZYL4WinDriverInterface::DmaTransfer(uint32_t engine, ZYL4ChannelCode channel, bool queryTarget, uint32_t frame,
                                          uint32_t offset, uint32_t byteCount, uint32_t segmentCount,
                                          uint32_t hostPitch, uint32_t cardPitch, CHANNEL_P2P_STRUCT* peer) {
    if (!peer) {
        QOR_LOG(kLogUnitDriverInterface, kLogError, "pP2PData == NULL");
        return false;
    }
    if (queryTarget) *peer = {};
    if (peer->p2pSize != sizeof(*peer)) {
        QOR_LOG(kLogUnitDriverInterface, kLogError,
                "pP2PData->p2pSize " << peer->p2pSize << " != sizeof(CHANNEL_P2P_STRUCT) " << sizeof(*peer));
        return false;
    }

    const PropertyHeader header(Property::PeerToPeerDma, GetIf(queryTarget));
    const DmaSegments segments{segmentCount, hostPitch, cardPitch};
    PeerToPeerDmaRequest request{header, engine, channel, frame, offset, byteCount, segments, peer->target};
    const auto returnedBytes = driver->Control(header.property, &request, sizeof(request), sizeof(request));
    if (!returnedBytes) {
        const uint32_t error = GetLastError();
        QOR_LOG(kLogUnitDriverInterface, kLogError,
                FailureText(error) << RangeText(request, queryTarget ? "target" : "transfer"));
        return false;
    }
    if (!queryTarget) return true;

    if (*returnedBytes < sizeof(request)) {
        QOR_LOG(kLogUnitDriverInterface, kLogError,
                "Short answer:" << RangeText(request, "target") << " p2pBytesRet=" << *returnedBytes);
        return false;
    }
    peer->target = request.target;
    return true;
}

bool CZYL4WinDriverInterface::LockDmaBuffer(void* hostMemory, uint32_t byteCount) {
    if (!DmaTransfer(kLockingEngine, /*isRead=*/true, 0, hostMemory, 0, byteCount, /*wait=*/false)) return false;
    lockedBuffers.push_back(hostMemory);
    return true;
}

bool CZYL4WinDriverInterface::UnlockDmaBuffer(void* hostMemory) {
    if (!DmaTransfer(kLockingEngine, /*isRead=*/false, 0, hostMemory, 0, 0, /*wait=*/true)) return false;
    if (const auto entry = std::ranges::find(lockedBuffers, hostMemory); entry != lockedBuffers.end()) {
        lockedBuffers.erase(entry);
    }
    return true;
}

bool CZYL4WinDriverInterface::UnlockAllDmaBuffers() {
    for (void* buffer : std::exchange(lockedBuffers, {})) UnlockDmaBuffer(buffer);
    return true;
}

bool CZYL4WinDriverInterface::MapFrameBuffers() {
    uint32_t size = 0;
    const bool mapped = MapRegion(*driver, MemoryRegion::FrameBuffers, frameBuffersBase, size);
    frameBuffersBase2 = frameBuffersBase3 = frameBuffersBase;
    return ShowIfFailed(mapped, "MapFrameBuffers failed");
}

bool CZYL4WinDriverInterface::UnmapFrameBuffers() {
    frameBuffersBase2 = frameBuffersBase3 = nullptr;
    return ShowIfFailed(UnmapRegion(*driver, MemoryRegion::FrameBuffers, frameBuffersBase), "UnmapFrameBuffers failed");
}

bool CZYL4WinDriverInterface::MapMemoryRegion1() {
    return MapRegion(*driver, MemoryRegion::Region1, region1Address, region1Size);
}

bool CZYL4WinDriverInterface::UnmapMemoryRegion1() {
    region1Size = 0;
    return UnmapRegion(*driver, MemoryRegion::Region1, region1Address);
}

bool CZYL4WinDriverInterface::MapMemoryRegion2() {
    return MapRegion(*driver, MemoryRegion::Region2, region2Address, region2Size);
}

bool CZYL4WinDriverInterface::UnmapMemoryRegion2() {
    region2Size = 0;
    return UnmapRegion(*driver, MemoryRegion::Region2, region2Address);
}
