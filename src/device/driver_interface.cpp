#include "device/driver_interface.h"

#include "device/ip_registers.h"
#include "device/remote/transactions.h"
#include "device/remote/transport.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/log.h"
#include "regdb/register_numbers.h"

CZYL4DriverInterface::~CZYL4DriverInterface() { CloseNubSocket(nubSocket); }

ZYL4DeviceID CZYL4DriverInterface::GetDeviceID() const {
    ZYL4DeviceID device = DEVICE_ID_NONE;
    if (!isOpen || !ReadRegister(kRegBoardID, device)) return DEVICE_ID_NONE;

    if (device != _boardID) {
        QOR_LOG(kLogUnitDriverInterface, kLogWarning,
                __func__ << ": device ID " << Hex0x(device, 8) << " was " << Hex0x(_boardID, 8) << " when opened");
    }
    return device;
}

bool CZYL4DriverInterface::ConnectRemote(uint16_t index, bool /*ignored*/, uint16_t selector, const char* host) {
    const bool wasRemote = IsRemoteConnection();
    const NubResult result = ConnectToHost(host)
                                 ? ZYL4RemoteOpen(nubSocket, index, selector, remoteHandle, nubProtocolVersion)
                                 : kNubNotConnected;
    if (result == kNubSuccess) return true;

    // A server that merely refused keeps its connection for another try.
    if (result == kNubNotConnected || result == kNubConnectionClosed) CloseNubSocket(nubSocket);
    if (wasRemote) isOpen = false;
    remoteHandle = kInvalidRemoteHandle;
    return false;
}

bool CZYL4DriverInterface::ConnectToHost(const char* host) {
    if (!host) return false;
    if (IsConnectedToHost(host)) return true;

    CloseNubSocket(nubSocket);
    remoteHostName = host;
    return ZYL4ConnectToServer(remoteHostName.c_str(), nubSocket) == kNubSuccess;
}

bool CZYL4DriverInterface::CloseRemote() {
    isOpen = false;
    if (nubSocket == kNoSocket) return false;

    QOR_LOG(kLogUnitDriverInterface, kLogInfo,
            "Remote closed, socket=" << Hex(nubSocket) << " remoteHandle=" << remoteHandle);
    CloseNubSocket(nubSocket);
    remoteHandle = kInvalidRemoteHandle;
    nubProtocolVersion = 0;
    return true;
}

bool CZYL4DriverInterface::IsConnectedToHost(std::string_view host) const {
    return host == remoteHostName && IsNubSocketUsable(nubSocket);
}

bool CZYL4DriverInterface::WriteRegister(uint32_t registerNumber, uint32_t value, uint32_t mask, uint32_t shift) {
    return IsRemoteConnection() && ZYL4WriteRegisterRemote(nubSocket, remoteHandle, nubProtocolVersion, registerNumber,
                                                           value, mask, shift) == kNubSuccess;
}

bool CZYL4DriverInterface::ReadRegister(uint32_t registerNumber, uint32_t& value, uint32_t mask, uint32_t shift) const {
    return IsRemoteConnection() && ZYL4ReadRegisterRemote(nubSocket, remoteHandle, nubProtocolVersion, registerNumber,
                                                          value, mask, shift) == kNubSuccess;
}

bool CZYL4DriverInterface::ReadRegisterViaPointer(uint32_t registerNumber, uint32_t* value, uint32_t mask,
                                                  uint32_t shift) const {
    return value && ReadRegister(registerNumber, *value, mask, shift);
}

uint32_t CZYL4DriverInterface::ReadRegisterOrZero(uint32_t registerNumber, uint32_t mask, uint32_t shift) const {
    uint32_t value = 0;
    return ReadRegister(registerNumber, value, mask, shift) ? value : 0;
}

bool CZYL4DriverInterface::ReadRegisterList(uint32_t count, uint32_t& failingRegister,
                                            ZYL4RegisterAccess* accesses) const {
    if (IsRemoteConnection()) {
        return ZYL4RemoteRegisterListRead(nubSocket, remoteHandle, nubProtocolVersion, count, failingRegister,
                                          accesses) == kNubSuccess;
    }
    for (ZYL4RegisterAccess& access : std::span(accesses, count)) {
        if (!ReadRegister(access.registerNumber, access.value, access.mask, access.shift)) {
            failingRegister = access.registerNumber;
            return false;
        }
    }
    return true;
}

bool CZYL4DriverInterface::BeginRegisterWriteCapture(bool skipWrites) {
    const QORAutoLock lock(&captureLock);
    if (capturing) return false;
    capturedWrites.clear();
    skipRealWrites = skipWrites;
    capturing = true;
    return true;
}

bool CZYL4DriverInterface::EndRegisterWriteCapture() {
    const QORAutoLock lock(&captureLock);
    capturing = false;
    skipRealWrites = false;
    return true;
}

bool CZYL4DriverInterface::SuspendRegisterWriteCapture() {
    const QORAutoLock lock(&captureLock);
    return capturing.exchange(false);
}

bool CZYL4DriverInterface::ResumeRegisterWriteCapture() {
    const QORAutoLock lock(&captureLock);
    return !capturing.exchange(true);
}

uint32_t CZYL4DriverInterface::CountCapturedRegisterWrites() const {
    const QORAutoLock lock(&captureLock);
    return capturedWrites.size();
}

bool CZYL4DriverInterface::CopyCapturedRegisterWrites(std::vector<ZYL4RegisterAccess>& writes) const {
    const QORAutoLock lock(&captureLock);
    writes = capturedWrites;
    return true;
}

bool CZYL4DriverInterface::CaptureWrite(const ZYL4RegisterAccess& write) {
    if (!capturing) return false;

    const QORAutoLock lock(&captureLock);
    if (!capturing) return false;
    capturedWrites.push_back(write);
    return skipRealWrites;
}

bool CZYL4DriverInterface::DmaTransfer(uint32_t /*engine*/, bool /*isRead*/, uint32_t /*frame*/, void* /*hostMemory*/,
                                       uint32_t /*offset*/, uint32_t /*byteCount*/, bool /*wait*/) {
    return false;
}

bool CZYL4DriverInterface::ConfigureSubscription(bool subscribe, ZYL4EventType type, EventHandle& /*handle*/) {
    if (!IsValidEventType(type)) return false;

    if (subscribe) {
        eventCounters[type] = 0;
        QOR_LOG(kLogUnitDriverInterface, kLogDebug,
                "Subscribing '" << InterruptTypeName(type) << "' (" << type << "), event counter reset");
    } else {
        QOR_LOG(kLogUnitDriverInterface, kLogDebug,
                "Unsubscribing '" << InterruptTypeName(type) << "' (" << type << "), " << eventCounters[type]
                                  << " event(s) received");
    }
    return true;
}

bool CZYL4DriverInterface::WaitForInterruptEvent(ZYL4EventType type, uint32_t timeoutMs) {
    return IsValidEventType(type) && IsRemoteConnection() &&
           ZYL4RemoteInterruptWait(nubSocket, remoteHandle, nubProtocolVersion, type, timeoutMs) == kNubSuccess;
}

void CZYL4DriverInterface::IncrementEventCounter(ZYL4EventType type) {
    if (IsValidEventType(type)) ++eventCounters[type];
}

bool CZYL4DriverInterface::RiduZerevized(const ZYL4CirculateCommand& command) {
    return IsRemoteConnection() &&
           ZYL4RiduZerevizedRemote(nubSocket, remoteHandle, nubProtocolVersion, command) == kNubSuccess;
}

bool CZYL4DriverInterface::SendDriverMessage(ZYL4MsgHeader& /*message*/) { return false; }

bool CZYL4DriverInterface::SendSizedDriverMessage(void* /*record*/) { return false; }

bool CZYL4DriverInterface::QueryDriverBuildInfo(ZYL4BuildInfo& info) const {
    return IsRemoteConnection() &&
           ZYL4RemoteBuildInfoQuery(nubSocket, remoteHandle, nubProtocolVersion, info) == kNubSuccess;
}

bool CZYL4DriverInterface::InitFrameBufferLayout(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    frameBufferBytes = ZYL4DeviceFrameBytesFor(_boardID, geometry, pixelFormat);
    frameBufferCount = ZYL4DeviceCountOfFramesFor(_boardID, geometry, pixelFormat);
    frameBuffersBase = frameBuffersBase2 = frameBuffersBase3 = nullptr;
    region1Address = region2Address = nullptr;
    region1Size = region2Size = 0;
    return true;
}

bool CZYL4DriverInterface::IsIpVideoDevice() const { return ZYL4DeviceOffersIPVideo(GetDeviceID()); }

bool CZYL4DriverInterface::IsIpDeviceReady(bool checkValid) const {
    return !IsIpVideoDevice() || (IsIpControllerRunning() && (!checkValid || IsIpControllerValid()));
}

bool CZYL4DriverInterface::IsIpControllerValid() const {
    return !IsIpVideoDevice() || ReadRegisterOrZero(kRegIpInterfaceVersion) == kIpInterfaceVersion;
}

bool CZYL4DriverInterface::IsIpControllerRunning() const {
    return IsIpVideoDevice() && ReadRegisterOrZero(kRegIpControllerState) == kIpControllerStateRunning &&
           ReadRegisterOrZero(kRegIpControllerUptime) > 1;
}
