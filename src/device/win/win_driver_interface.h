// CZYL4WinDriverInterface: reaches a card through its Windows kernel driver, or through the base class when it is
// remote.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/driver_interface.h"
#include "foundation/codes/channel_codes.h"

class DriverConnection;

// Where on another device a peer-to-peer transfer goes.
struct CHANNEL_P2P_STRUCT {
    uint32_t p2pSize = sizeof(CHANNEL_P2P_STRUCT);
    uint32_t p2pFlags = 0;
    std::array<uint32_t, 6> target{};  // the driver's to fill and to read
};
static_assert(sizeof(CHANNEL_P2P_STRUCT) == 32);

class CZYL4WinDriverInterface : public CZYL4DriverInterface {
public:
    CZYL4WinDriverInterface();
    ~CZYL4WinDriverInterface() override;

    bool Open(uint16_t index, std::string_view host = {}) override;
    bool OpenWithErrorDisplay(uint16_t index, bool showErrors, bool ignored, const char* host) override;
    // Also gives up every subscription, locked buffer and mapping.
    bool Close() override;
    bool SetShareAccess(bool share) override;
    bool SetReservedFlag(bool flag) override;

    bool WriteRegister(uint32_t registerNumber, uint32_t value, uint32_t mask = kWholeRegister,
                       uint32_t shift = 0) override;
    bool ReadRegister(uint32_t registerNumber, uint32_t& value, uint32_t mask = kWholeRegister,
                      uint32_t shift = 0) const override;
    bool TriggerProcampRestore() override;
    // The application that has claimed the card.
    bool GetOwningApplication(uint32_t* code, uint32_t* processID) const;

    bool DmaTransfer(uint32_t engine, bool isRead, uint32_t frame, void* hostMemory, uint32_t offset,
                     uint32_t byteCount, bool wait = true) override;
    // Segmented: `segmentCount` runs of `byteCount` bytes, a pitch apart on either side.
    bool DmaTransfer(uint32_t engine, bool isRead, uint32_t frame, void* hostMemory, uint32_t offset,
                     uint32_t byteCount, uint32_t segmentCount, uint32_t hostPitch, uint32_t cardPitch, bool wait);
    // Peer to peer: with `queryTarget` describes a frame of this card in `peer`, else sends to the frame it describes.
    bool DmaTransfer(uint32_t engine, ZYL4ChannelCode channel, bool queryTarget, uint32_t frame, uint32_t offset,
                     uint32_t byteCount, uint32_t segmentCount, uint32_t hostPitch, uint32_t cardPitch,
                     CHANNEL_P2P_STRUCT* peer);
    bool LockDmaBuffer(void* hostMemory, uint32_t byteCount) override;
    bool UnlockDmaBuffer(void* hostMemory) override;
    bool UnlockAllDmaBuffers() override;

    bool MapFrameBuffers() override;
    bool UnmapFrameBuffers() override;
    bool MapMemoryRegion1() override;
    bool UnmapMemoryRegion1() override;
    bool MapMemoryRegion2() override;
    bool UnmapMemoryRegion2() override;

    bool ConfigureInterrupt(bool enable, ZYL4EventType type) override;
    bool ConfigureSubscription(bool subscribe, ZYL4EventType type, EventHandle& handle) override;
    bool getInterruptCount(ZYL4EventType type, uint32_t& count) override;
    bool WaitForInterruptEvent(ZYL4EventType type, uint32_t timeoutMs) override;

    // The driver has no request for the commands from SetActiveFrame on: they succeed and do nothing.
    bool RiduZerevized(const ZYL4CirculateCommand& command) override;
    bool SendDriverMessage(ZYL4MsgHeader& message) override;
    bool SendSizedDriverMessage(void* record) override;
    bool DriverGetBitFileInformation(ZYL4BitfileInfo& info, uint32_t selector = 0) override;
    bool ReservedDriverControl(uint32_t first, uint32_t second) override;

    // Shows a modal message box if OpenWithErrorDisplay asked for them, and answers whether it did.
    bool ShowErrorMessage(const char* text) const;
    void SleepMilliseconds(uint32_t milliseconds) const;

private:
    bool IsOpenOn(uint16_t index, std::string_view host) const;
    // These two answer the device's name.
    std::optional<std::string> ConnectToDriver();
    std::optional<std::string> ConnectToServer(const std::string& host);
    // Logs the version; only one that cannot be read is a failure.
    bool CheckDriverVersion() const;
    void AdoptCurrentFrameBufferLayout();
    void UnsubscribeAllEvents();
    bool TransferCirculateBlocks(const ZYL4CirculateCommand& command);
    // Passes `succeeded` on, after showing `text` when it is false.
    bool ShowIfFailed(bool succeeded, const char* text) const;

    const std::unique_ptr<DriverConnection> driver;  // never null; keeps the Windows headers out of this one
    bool shareAccess = true;
    bool reservedFlag = false;
    std::vector<void*> lockedBuffers;
};
