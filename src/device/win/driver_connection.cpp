#include "device/win/driver_connection.h"

#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>

#include <memory>
#include <vector>

#include "foundation/system/log.h"

namespace {

struct DeviceLocation {
    std::string path;
    std::string instanceID;
};

struct DevInfoSetDestroyer {
    void operator()(HDEVINFO set) const { SetupDiDestroyDeviceInfoList(set); }
};

std::string InstanceIDOf(DEVINST device) {
    ULONG length = 0;
    if (CM_Get_Device_ID_Size(&length, device, 0) != CR_SUCCESS) return {};

    std::vector<char> id(length + 1);
    return CM_Get_Device_IDA(device, id.data(), id.size(), 0) == CR_SUCCESS ? id.data() : "";
}

std::optional<DeviceLocation> FindDevice(uint32_t index) {
    const HDEVINFO devInfoSet =
        SetupDiGetClassDevsA(&kDriverInterfaceGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (devInfoSet == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::unique_ptr<void, DevInfoSetDestroyer> setOwner(devInfoSet);

    SP_DEVICE_INTERFACE_DATA interfaceData{};
    interfaceData.cbSize = sizeof(interfaceData);
    if (!SetupDiEnumDeviceInterfaces(devInfoSet, nullptr, &kDriverInterfaceGuid, index, &interfaceData)) {
        return std::nullopt;
    }

    // Without a buffer the call has to fail, and tells the size that it needs.
    DWORD detailBytes = 0;
    if (SetupDiGetDeviceInterfaceDetailA(devInfoSet, &interfaceData, nullptr, 0, &detailBytes, nullptr) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER || detailBytes < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) {
        return std::nullopt;
    }

    std::vector<char> detailStorage(detailBytes);
    auto* interfaceDetail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(detailStorage.data());
    interfaceDetail->cbSize = sizeof(*interfaceDetail);
    SP_DEVINFO_DATA devInfoData{};
    devInfoData.cbSize = sizeof(devInfoData);
    if (!SetupDiGetDeviceInterfaceDetailA(devInfoSet, &interfaceData, interfaceDetail, detailBytes, nullptr,
                                          &devInfoData)) {
        return std::nullopt;
    }
    const char* path = &detailStorage[offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath)];
    return DeviceLocation{path, InstanceIDOf(devInfoData.DevInst)};
}

}  // namespace

bool DriverConnection::Open(uint32_t index, bool shareAccess) {
    const std::optional<DeviceLocation> device = FindDevice(index);
    if (!device) return false;

    // Requests are synchronous all the same. Without the overlapped flag Windows runs a handle's requests one at a
    // time, and reads of the clock would queue behind DMA.
    deviceName = device->instanceID;
    deviceHandle.Reset(CreateFileA(device->path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   shareAccess ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OVERLAPPED | FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!deviceHandle) QOR_LOG(kLogUnitDriverInterface, kLogError, "CreateFile failed for '" << deviceName << "'");
    return static_cast<bool>(deviceHandle);
}

std::optional<uint32_t> DriverConnection::Control(Property property, void* buffer, uint32_t inputBytes,
                                                  uint32_t outputBytes) const {
    if (!deviceHandle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    DWORD returnedBytes = 0;
    if (!DeviceIoControl(deviceHandle.Get(), ControlCodeOf(property), buffer, inputBytes, buffer, outputBytes,
                         &returnedBytes, nullptr)) {
        return std::nullopt;
    }
    return returnedBytes;
}
