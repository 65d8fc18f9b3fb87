// CZYL4DriverInterface: the root of the card classes. It holds one open device, local or remote, and does everything
// that needs no operating-system driver.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/event_types.h"
#include "device/records/register_access.h"
#include "device/remote/nub_types.h"
#include "foundation/codes/video_codes.h"
#include "foundation/models/device_id.h"
#include "foundation/system/lock.h"

struct ZYL4BitfileInfo;
struct ZYL4BuildInfo;
struct ZYL4CirculateCommand;
struct ZYL4FlashPackageInfo;
struct ZYL4MsgHeader;

// Several threads may access registers, transfer, send messages and wait for events on an open local device at once.
// Opening, closing, subscribing, mapping and locking memory, and all use of a remote device, are for one thread at a
// time. `captureLock` guards the capture of register writes, and no other lock is taken under it.
class CZYL4DriverInterface {
public:
    using EventHandle = void*;

    CZYL4DriverInterface() = default;
    CZYL4DriverInterface(const CZYL4DriverInterface&) = delete;
    CZYL4DriverInterface& operator=(const CZYL4DriverInterface&) = delete;
    virtual ~CZYL4DriverInterface();

    // Opens the index-th device of this computer or, given a host, of that host's device server.
    virtual bool Open(uint16_t index, std::string_view host = {}) = 0;
    // The same, and chooses whether failures are shown in message boxes from now on. `host` may be null.
    virtual bool OpenWithErrorDisplay(uint16_t index, bool showErrors, bool ignored, const char* host) = 0;
    virtual bool Close() = 0;
    // Whether the next Open lets other processes open the device too, as it does by default.
    virtual bool SetShareAccess(bool share) = 0;
    virtual bool SetReservedFlag(bool flag) = 0;

    bool IsDeviceOpen() const { return isOpen; }
    // Asks the device afresh; DEVICE_ID_NONE when it is closed or does not answer.
    ZYL4DeviceID GetDeviceID() const;
    // As read when the device was opened: it costs no request, and cannot fail.
    ZYL4DeviceID OpenedDeviceID() const { return _boardID; }
    uint16_t GetDeviceIndex() const { return deviceIndex; }
    uint32_t GetPciSlot() const { return pciSlot; }

    // Connects to the host, unless connected to it already, and opens its index-th device.
    bool ConnectRemote(uint16_t index, bool ignored, uint16_t selector, const char* host);
    // False when there was no connection.
    bool CloseRemote();
    bool IsRemoteConnection() const { return remoteHandle != kInvalidRemoteHandle; }
    const std::string& GetRemoteHostName() const { return remoteHostName; }
    uint32_t GetRemoteProtocolVersion() const { return nubProtocolVersion; }

    // The register becomes (register & ~mask) | ((value << shift) & mask).
    virtual bool WriteRegister(uint32_t registerNumber, uint32_t value, uint32_t mask = kWholeRegister,
                               uint32_t shift = 0);
    // `value` becomes (register & mask) >> shift, and stays as it is when the device does not answer.
    virtual bool ReadRegister(uint32_t registerNumber, uint32_t& value, uint32_t mask = kWholeRegister,
                              uint32_t shift = 0) const;
    bool ReadRegisterViaPointer(uint32_t registerNumber, uint32_t* value, uint32_t mask = kWholeRegister,
                                uint32_t shift = 0) const;
    // Reads the accesses in order, up to the first that fails.
    bool ReadRegisterList(uint32_t count, uint32_t& failingRegister, ZYL4RegisterAccess* accesses) const;
    virtual bool TriggerProcampRestore() = 0;

    // While capturing, every WriteRegister is recorded and, with `skipWrites`, not sent. Beginning empties the record;
    // ending keeps it. Writes made while the capture is suspended are sent and not recorded.
    bool BeginRegisterWriteCapture(bool skipWrites = false);
    bool EndRegisterWriteCapture();
    bool SuspendRegisterWriteCapture();
    bool ResumeRegisterWriteCapture();
    bool IsCapturingRegisterWrites() const { return capturing; }
    uint32_t CountCapturedRegisterWrites() const;
    bool CopyCapturedRegisterWrites(std::vector<ZYL4RegisterAccess>& writes) const;

    // Moves bytes between host memory and an offset in one of the card's frame buffers.
    virtual bool DmaTransfer(uint32_t engine, bool isRead, uint32_t frame, void* hostMemory, uint32_t offset,
                             uint32_t byteCount, bool wait = true);
    // A locked buffer stays in physical memory, which spares the driver locking it for every transfer.
    virtual bool LockDmaBuffer(void* hostMemory, uint32_t byteCount) = 0;
    virtual bool UnlockDmaBuffer(void* hostMemory) = 0;
    virtual bool UnlockAllDmaBuffers() = 0;

    virtual bool MapFrameBuffers() = 0;
    virtual bool UnmapFrameBuffers() = 0;
    virtual bool MapMemoryRegion1() = 0;
    virtual bool UnmapMemoryRegion1() = 0;
    virtual bool MapMemoryRegion2() = 0;
    virtual bool UnmapMemoryRegion2() = 0;

    virtual bool ConfigureInterrupt(bool enable, ZYL4EventType type) = 0;
    // `handle` is the type's entry in `eventHandles`. Subscribing restarts the type's event counter.
    virtual bool ConfigureSubscription(bool subscribe, ZYL4EventType type, EventHandle& handle);
    // The driver's count, as against the events that this object has waited for.
    virtual bool getInterruptCount(ZYL4EventType type, uint32_t& count) = 0;
    // Without a subscription this sleeps for the whole time and fails.
    virtual bool WaitForInterruptEvent(ZYL4EventType type, uint32_t timeoutMs);
    void IncrementEventCounter(ZYL4EventType type);

    virtual bool RiduZerevized(const ZYL4CirculateCommand& command);
    // Sends the message that starts with this header; the driver answers in place. Local devices only.
    virtual bool SendDriverMessage(ZYL4MsgHeader& message);
    // The same for a record whose second 32-bit word is its size.
    virtual bool SendSizedDriverMessage(void* record);

    // Caches the size and number of the frame buffers, and forgets all mappings.
    bool InitFrameBufferLayout(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat);
    uint32_t GetFrameBufferCount() const { return frameBufferCount; }
    uint32_t GetLastFrameBufferIndex() const { return frameBufferCount - 1; }
    uint32_t GetFrameBufferByteSize() const { return frameBufferBytes; }

    bool IsIpVideoDevice() const;
    bool HasIpInterface() const { return IsIpVideoDevice(); }
    // A device without an IP controller is ready and valid, but not running.
    bool IsIpDeviceReady(bool checkValid = false) const;
    bool IsIpControllerValid() const;
    bool IsIpControllerRunning() const;

    virtual bool DriverGetBitFileInformation(ZYL4BitfileInfo& info, uint32_t selector = 0);
    // Fills the texts and the bitstream length from the bitfile header at the start of the card's flash.
    bool ReadFlashBitfileHeader(ZYL4BitfileInfo& info);
    // IP devices only.
    bool ReadFlashPackageInfo(ZYL4FlashPackageInfo& info);
    // Remote devices only.
    bool QueryDriverBuildInfo(ZYL4BuildInfo& info) const;

    virtual bool ReservedDriverControl(uint32_t first, uint32_t second) = 0;
    uint32_t ReservedZeroQuery() const { return 0; }
    CZYL4DriverInterface& ReservedSelfReturn(uint32_t /*ignored*/) { return *this; }

protected:
    // A flash behind the AXI SPI controller is read by a class that is itself built on a card, so the card supplies
    // these two. The second fills `bytes` from the start of the package region.
    virtual bool HasAxiSpiFlash(ZYL4DeviceID device) const;
    virtual bool ReadAxiFlashPackage(std::span<uint8_t> bytes);

    // Records the write if a capture is running; true when it must then not be sent.
    bool CaptureWrite(const ZYL4RegisterAccess& write);
    // Whether there is a connection to this host that can still carry transactions.
    bool IsConnectedToHost(std::string_view host) const;
    // A failed read counts as 0.
    uint32_t ReadRegisterOrZero(uint32_t registerNumber, uint32_t mask = kWholeRegister, uint32_t shift = 0) const;

    uint16_t deviceIndex = 0;
    bool isOpen = false;
    ZYL4DeviceID _boardID = DEVICE_ID_NONE;  // as read when the device was opened
    bool showErrorBoxes = false;
    uint32_t pciSlot = 0;

    NubSocket nubSocket = kNoSocket;
    std::string remoteHostName;
    uint32_t remoteHandle = kInvalidRemoteHandle;
    uint32_t nubProtocolVersion = 0;

    std::array<EventHandle, kEventTypeCount> eventHandles{};             // null when not subscribed
    std::array<std::atomic<uint32_t>, kEventTypeCount> eventCounters{};  // completed waits since subscribing

    void* frameBuffersBase = nullptr;  // the driver maps all three to one address
    void* frameBuffersBase2 = nullptr;
    void* frameBuffersBase3 = nullptr;
    void* region1Address = nullptr;
    uint32_t region1Size = 0;
    void* region2Address = nullptr;
    uint32_t region2Size = 0;
    uint32_t frameBufferCount = 0;
    uint32_t frameBufferBytes = 0;

private:
    bool ConnectToHost(const char* host);

    mutable QORLock captureLock{nullptr, LOCK_IDENTITY("CZYL4DriverInterface::captureLock", LockRank::kUnranked)};
    std::vector<ZYL4RegisterAccess> capturedWrites GUARDED_BY(captureLock);
    std::atomic<bool> capturing = false;  // also read without the lock, to keep that off ordinary writes
    bool skipRealWrites GUARDED_BY(captureLock) = false;
};
