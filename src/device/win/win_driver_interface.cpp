// Opening and closing, registers, events and messages. DMA and mapping are in memory_requests.cpp, the RiduZerevized
// commands in circulate_requests.cpp.
#include "device/win/win_driver_interface.h"

#include <utility>

#include "device/records/printers.h"
#include "device/win/driver_connection.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/bits.h"
#include "foundation/system/log.h"
#include "regdb/register_numbers.h"

namespace {

constexpr uint16_t kRemoteOpenSelector = 256;

// Close gives these subscriptions up first, in this order.
// clang-format off
constexpr ZYL4EventType kUnsubscribeOrder[] = {
    eOutput1, eOutput2, eOutput3, eOutput4, eOutput5, eOutput6, eOutput7, eOutput8,
    eInput1, eInput2, eInput3, eInput4, eInput5, eInput6, eInput7, eInput8,
    eChangeEvent, eAudio, eAudioInWrap, eAudioOutWrap, eUart1Tx, eUart1Rx, eHDMIRxV2HotplugDetect,
    eDMA1, eDMA2, eDMA3, eDMA4,
};
// clang-format on

bool AskDriverForBitfileInfo(const DriverConnection& driver, ZYL4BitfileInfo& info) {
    BitfileInfoRequest request;
    if (!driver.Send(request)) return false;
    info = request.info;
    info.TerminateTexts();
    return true;
}

}  // namespace

CZYL4WinDriverInterface::CZYL4WinDriverInterface() : driver(std::make_unique<DriverConnection>()) {}

CZYL4WinDriverInterface::~CZYL4WinDriverInterface() { CZYL4WinDriverInterface::Close(); }

bool CZYL4WinDriverInterface::Open(uint16_t index, std::string_view host) {
    if (IsOpenOn(index, host)) return true;
    Close();

    deviceIndex = index;
    const std::optional<std::string> name = host.empty() ? ConnectToDriver() : ConnectToServer(std::string(host));
    if (!name) return false;

    isOpen = true;
    if (!ReadRegister(kRegBoardID, _boardID)) _boardID = DEVICE_ID_NONE;
    if (!IsRemoteConnection() && !CheckDriverVersion()) {
        Close();
        return false;
    }
    AdoptCurrentFrameBufferLayout();
    QOR_LOG(kLogUnitDriverInterface, kLogInfo,
            "Opened '" << *name << "' deviceID=" << Hex0x(_boardID, 8) << " deviceIndex=" << deviceIndex);
    return true;
}

bool CZYL4WinDriverInterface::OpenWithErrorDisplay(uint16_t index, bool showErrors, bool /*ignored*/,
                                                   const char* host) {
    showErrorBoxes = showErrors;
    return Open(index, host ? host : "");
}

bool CZYL4WinDriverInterface::IsOpenOn(uint16_t index, std::string_view host) const {
    if (!isOpen || index != deviceIndex) return false;
    return IsRemoteConnection() ? IsConnectedToHost(host) : host.empty();
}

std::optional<std::string> CZYL4WinDriverInterface::ConnectToDriver() {
    if (!driver->Open(deviceIndex, shareAccess)) return std::nullopt;
    return driver->DeviceName();
}

std::optional<std::string> CZYL4WinDriverInterface::ConnectToServer(const std::string& host) {
    const std::string name = Concat(host, ":zyl4", deviceIndex);
    if (ConnectRemote(deviceIndex, showErrorBoxes, kRemoteOpenSelector, host.c_str())) return name;

    QOR_LOG(kLogUnitDriverInterface, kLogError, "Failed to open remote device '" << name << "'");
    return std::nullopt;
}

bool CZYL4WinDriverInterface::CheckDriverVersion() const {
    uint32_t versionWord = 0;
    if (!ReadRegister(kVRegDriverVersion, versionWord)) {
        QOR_LOG(kLogUnitDriverInterface, kLogError, "ReadRegister(kVRegDriverVersion) failed");
        return false;
    }

    const DriverVersion version = DriverVersion::FromWord(versionWord);
    constexpr DriverVersion kClient = DriverVersion::FromWord(kClientVersionWord);
    if (version.major == kClient.major) {
        QOR_LOG(kLogUnitDriverInterface, kLogInfo, "Driver v" << version << " == client SDK v" << kClient);
    } else {
        QOR_LOG(
            kLogUnitDriverInterface, kLogWarning,
            "Driver v" << version << " != client SDK v" << kClient << ", driverVersionRaw=" << Hex0x(versionWord, 8));
    }
    return true;
}

void CZYL4WinDriverInterface::AdoptCurrentFrameBufferLayout() {
    const uint32_t geometry = ReadRegisterOrZero(kRegGlobalControl, BitMask(3, 6), 3);
    const uint32_t formatLowBits = ReadRegisterOrZero(kRegCh1Control, BitMask(1, 4), 1);
    const uint32_t formatHighBit = ReadRegisterOrZero(kRegCh1Control, BitMask(6), 6);
    InitFrameBufferLayout(static_cast<ZYL4GeometryCode>(geometry),
                          static_cast<ZYL4FbfCode>(WithBit(formatLowBits, 4, formatHighBit != 0)));
}

bool CZYL4WinDriverInterface::Close() {
    if (IsRemoteConnection()) return CloseRemote();
    if (!isOpen) return true;

    UnmapFrameBuffers();
    UnsubscribeAllEvents();
    UnlockAllDmaBuffers();
    UnmapMemoryRegion1();
    UnmapMemoryRegion2();
    driver->Close();
    QOR_LOG(kLogUnitDriverInterface, kLogInfo,
            "Closed deviceID=" << Hex0x(_boardID, 8) << " deviceIndex=" << deviceIndex);
    isOpen = false;
    return true;
}

void CZYL4WinDriverInterface::UnsubscribeAllEvents() {
    // An event that the driver would not release is closed all the same, or it would pass for a subscription after the
    // next Open.
    const auto unsubscribe = [this](ZYL4EventType type) {
        EventHandle& handle = eventHandles[type];
        if (handle && !ConfigureSubscription(false, type, handle)) CloseHandle(std::exchange(handle, nullptr));
    };
    for (const ZYL4EventType type : kUnsubscribeOrder) unsubscribe(type);
    for (uint32_t type = 0; type < kEventTypeCount; ++type) unsubscribe(static_cast<ZYL4EventType>(type));
}

bool CZYL4WinDriverInterface::SetShareAccess(bool share) {
    shareAccess = share;
    return true;
}

bool CZYL4WinDriverInterface::SetReservedFlag(bool flag) {
    reservedFlag = flag;
    return true;
}

bool CZYL4WinDriverInterface::WriteRegister(uint32_t registerNumber, uint32_t value, uint32_t mask, uint32_t shift) {
    const ZYL4RegisterAccess write{registerNumber, value, mask, shift};
    if (CaptureWrite(write)) return true;

    if (IsRemoteConnection()) {
        return ShowIfFailed(CZYL4DriverInterface::WriteRegister(registerNumber, value, mask, shift),
                            "ZYL4WriteRegisterRemote failed");
    }
    RegisterRequest request{{Property::Register, Verb::Set}, write};
    return driver->Send(request);
}

bool CZYL4WinDriverInterface::ReadRegister(uint32_t registerNumber, uint32_t& value, uint32_t mask,
                                           uint32_t shift) const {
    if (IsRemoteConnection()) {
        return ShowIfFailed(CZYL4DriverInterface::ReadRegister(registerNumber, value, mask, shift),
                            "ZYL4ReadRegisterRemote failed");
    }
    RegisterRequest request{{Property::Register, Verb::Get}, {registerNumber, 0, mask, shift}};
    if (!ShowIfFailed(driver->Send(request), "ReadRegister failed")) return false;
    value = request.access.value;
    return true;
}

bool CZYL4WinDriverInterface::TriggerProcampRestore() { return WriteRegister(kVRegRestoreHardwareProcampRegisters, 0); }

bool CZYL4WinDriverInterface::GetOwningApplication(uint32_t* code, uint32_t* processID) const {
    return code && processID && ReadRegister(kVRegApplicationCode, *code) &&
           ReadRegister(kVRegApplicationPID, *processID);
}

bool CZYL4WinDriverInterface::ConfigureInterrupt(bool enable, ZYL4EventType type) {
    if (!IsValidEventType(type)) return false;

    InterruptRequest request{.header{Property::Interrupt, GetIf(enable)}, .eventType = type};
    return ShowIfFailed(driver->Send(request), "ConfigureInterrupt failed");
}

bool CZYL4WinDriverInterface::ConfigureSubscription(bool subscribe, ZYL4EventType type, EventHandle& handle) {
    if (!CZYL4DriverInterface::ConfigureSubscription(subscribe, type, handle)) return false;
    const bool isSubscribed = handle != nullptr;
    if (subscribe == isSubscribed) return true;

    UniqueHandle newEvent(subscribe ? CreateEventA(nullptr, FALSE, FALSE, nullptr) : nullptr);
    const HANDLE event = subscribe ? newEvent.Get() : handle;
    SubscriptionRequest request{.header{Property::Subscription, GetIf(subscribe)}, .event = event, .eventType = type};
    if (!ShowIfFailed(event && driver->Send(request), "ConfigureSubscription failed")) return false;

    if (isSubscribed) CloseHandle(handle);
    handle = newEvent.Detach();
    return true;
}

bool CZYL4WinDriverInterface::getInterruptCount(ZYL4EventType type, uint32_t& count) {
    if (!IsValidEventType(type)) return false;

    // The driver has no request of its own for this: it takes a subscription to eGetIntCount as the question.
    SubscriptionRequest request{
        .header{Property::Subscription, Verb::Get}, .eventType = eGetIntCount, .argument = type};
    if (!ShowIfFailed(driver->Send(request), "getInterruptCount() failed")) return false;
    count = request.argument;
    return true;
}

bool CZYL4WinDriverInterface::WaitForInterruptEvent(ZYL4EventType type, uint32_t timeoutMs) {
    if (IsRemoteConnection()) return CZYL4DriverInterface::WaitForInterruptEvent(type, timeoutMs);
    if (!IsValidEventType(type)) return false;

    const EventHandle event = eventHandles[type];
    if (!event) {
        SleepMilliseconds(timeoutMs);
        return false;
    }
    if (WaitForSingleObject(event, timeoutMs) != WAIT_OBJECT_0) return false;
    IncrementEventCounter(type);
    return true;
}

bool CZYL4WinDriverInterface::SendDriverMessage(ZYL4MsgHeader& message) {
    return driver->Control(Property::Message, &message, message.sizeInBytes, message.sizeInBytes).has_value();
}

bool CZYL4WinDriverInterface::SendSizedDriverMessage(void* record) {
    if (!record) return false;

    const auto size = LoadLittleEndian<uint32_t>(static_cast<const uint8_t*>(record) + sizeof(uint32_t));
    return driver->Control(Property::SizedMessage, record, size, size).has_value();
}

bool CZYL4WinDriverInterface::DriverGetBitFileInformation(ZYL4BitfileInfo& info, uint32_t selector) {
    if (IsRemoteConnection()) {
        return ShowIfFailed(CZYL4DriverInterface::DriverGetBitFileInformation(info, selector),
                            "ZYL4DriverGetBitFileInformationRemote failed");
    }

    // The flash of a known model is read here; about any other only the driver can tell.
    const bool succeeded = ZYL4DeviceIsKnownModel(_boardID)
                               ? CZYL4DriverInterface::DriverGetBitFileInformation(info, selector)
                               : AskDriverForBitfileInfo(*driver, info);
    return ShowIfFailed(succeeded, "DriverGetBitFileInformation failed");
}

bool CZYL4WinDriverInterface::ReservedDriverControl(uint32_t /*first*/, uint32_t /*second*/) { return false; }

bool CZYL4WinDriverInterface::ShowErrorMessage(const char* text) const {
    if (showErrorBoxes) MessageBoxA(nullptr, text, "CZYL4WinDriverInterface", MB_OK | MB_ICONERROR);
    return showErrorBoxes;
}

bool CZYL4WinDriverInterface::ShowIfFailed(bool succeeded, const char* text) const {
    if (!succeeded) ShowErrorMessage(text);
    return succeeded;
}

void CZYL4WinDriverInterface::SleepMilliseconds(uint32_t milliseconds) const { Sleep(milliseconds); }
