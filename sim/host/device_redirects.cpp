// SetupAPI, the configuration manager and the file calls, as they behave with the driver installed.
#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/system/text.h"
#include "sim/driver/handlers.h"
#include "sim/host/host.h"
#include "sim/host/redirects.h"
#include "sim/host/system_calls.h"

namespace sim {
namespace {

constexpr std::string_view kPathPrefix = R"(\\?\tarvex#simulated#)";

std::string DevicePath(size_t index) { return Concat(kPathPrefix, index); }

BOOL Refuse(DWORD error) {
    SetLastError(error);
    return FALSE;
}

HANDLE RefuseHandle(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// Nothing for a handle that is no set.
std::optional<size_t> BoardsInSet(Host* host, HDEVINFO set) {
    if (!host) return std::nullopt;
    std::scoped_lock lock(host->callsLock);
    const auto found = host->calls.deviceSets.find(set);
    if (found == host->calls.deviceSets.end()) return std::nullopt;
    return found->second ? host->devices.size() : 0;
}

HDEVINFO WINAPI GetClassDevices(const GUID* guid, PCSTR, HWND, DWORD flags) {
    const auto host = Host::Current();
    if (!host) return RefuseHandle(ERROR_NO_MORE_ITEMS);
    if (host->Fails("SetupDiGetClassDevsA")) return INVALID_HANDLE_VALUE;
    std::scoped_lock lock(host->callsLock);
    const auto set = reinterpret_cast<HDEVINFO>(++host->calls.deviceSetsMade);
    host->calls.deviceSets[set] = guid && *guid == kInterfaceGuid && (flags & DIGCF_DEVICEINTERFACE) != 0;
    return set;
}

BOOL WINAPI DestroyDeviceSet(HDEVINFO set) {
    const auto host = Host::Current();
    if (!BoardsInSet(host.get(), set)) return Refuse(ERROR_INVALID_HANDLE);
    std::scoped_lock lock(host->callsLock);
    host->calls.deviceSets.erase(set);
    return TRUE;
}

BOOL WINAPI EnumerateInterfaces(HDEVINFO set, PSP_DEVINFO_DATA, const GUID* guid, DWORD index,
                                PSP_DEVICE_INTERFACE_DATA data) {
    const auto host = Host::Current();
    const auto boards = BoardsInSet(host.get(), set);
    if (!boards) return Refuse(ERROR_INVALID_HANDLE);
    if (host->Fails("SetupDiEnumDeviceInterfaces")) return FALSE;
    if (!guid || !data || data->cbSize != sizeof *data) return Refuse(ERROR_INVALID_PARAMETER);
    if (*guid != kInterfaceGuid || index >= *boards) return Refuse(ERROR_NO_MORE_ITEMS);
    *data = {sizeof *data, kInterfaceGuid, SPINT_ACTIVE, index};
    return TRUE;
}

// A board's device instance is its index plus one.
BOOL WINAPI GetInterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail,
                               DWORD detailBytes, PDWORD neededBytes, PSP_DEVINFO_DATA info) {
    constexpr size_t kPathAt = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
    const auto host = Host::Current();
    const auto boards = BoardsInSet(host.get(), set);
    if (!boards) return Refuse(ERROR_INVALID_HANDLE);
    if (host->Fails("SetupDiGetDeviceInterfaceDetailA")) return FALSE;
    if (!data || data->cbSize != sizeof *data || data->Reserved >= *boards) return Refuse(ERROR_INVALID_PARAMETER);
    if ((detail && detail->cbSize != sizeof *detail) || (info && info->cbSize != sizeof *info)) {
        return Refuse(ERROR_INVALID_USER_BUFFER);
    }

    const std::string path = DevicePath(data->Reserved);
    const DWORD bytes = kPathAt + path.size() + 1;
    if (neededBytes) *neededBytes = bytes;
    if (info) *info = {sizeof *info, kInterfaceGuid, data->Reserved + 1, 0};
    if (!detail || detailBytes < bytes) return Refuse(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(reinterpret_cast<char*>(detail) + kPathAt, path.c_str(), path.size() + 1);
    return TRUE;
}

std::optional<std::string> InstanceId(DEVINST instance, std::string_view function) {
    const auto host = Host::Current();
    if (!host || host->Fails(function) || instance == 0 || instance > host->devices.size()) return std::nullopt;
    return Concat(R"(PCI\SIMULATED_)", Hex(host->devices[instance - 1]->model, 8), '\\', instance - 1);
}

// The length leaves out the terminator.
CONFIGRET WINAPI GetInstanceIdSize(PULONG length, DEVINST instance, ULONG) {
    const auto id = InstanceId(instance, "CM_Get_Device_ID_Size");
    if (!id) return CR_INVALID_DEVINST;
    *length = id->size();
    return CR_SUCCESS;
}

CONFIGRET WINAPI GetInstanceId(DEVINST instance, PCHAR buffer, ULONG bufferLength, ULONG) {
    const auto id = InstanceId(instance, "CM_Get_Device_IDA");
    if (!id) return CR_INVALID_DEVINST;
    if (bufferLength <= id->size()) return CR_BUFFER_SMALL;
    std::memcpy(buffer, id->c_str(), id->size() + 1);
    return CR_SUCCESS;
}

HANDLE WINAPI OpenPath(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                       DWORD flags, HANDLE templateFile) {
    const auto host = Host::Current();
    if (!host || !path || !std::string_view(path).starts_with(kPathPrefix)) {
        return Real().CreateFileA(path, access, shareMode, security, disposition, flags, templateFile);
    }
    if (host->Fails("CreateFileA")) return INVALID_HANDLE_VALUE;
    if (disposition != OPEN_EXISTING) return RefuseHandle(ERROR_INVALID_PARAMETER);
    for (size_t index = 0; index < host->devices.size(); ++index) {
        if (path != DevicePath(index)) continue;
        if (const HANDLE file = host->devices[index]->Open({access, shareMode, flags})) return file;
    }
    return RefuseHandle(ERROR_FILE_NOT_FOUND);
}

BOOL WINAPI Close(HANDLE handle) {
    if (const auto host = Host::Current()) {
        for (const auto& device : host->devices) device->OnClose(handle);
    }
    return Real().CloseHandle(handle);
}

// Buffered I/O: the driver works on a copy of the input, and the output is written only on success.
BOOL WINAPI Control(HANDLE file, DWORD code, LPVOID input, DWORD inputBytes, LPVOID output, DWORD outputBytes,
                    LPDWORD returnedBytes, LPOVERLAPPED overlapped) {
    const auto host = Host::Current();
    Device* device = host ? host->DeviceOfFile(file) : nullptr;
    if (!device) {
        return Real().DeviceIoControl(file, code, input, inputBytes, output, outputBytes, returnedBytes, overlapped);
    }
    if (!input || !output || !returnedBytes) return Refuse(ERROR_INVALID_PARAMETER);

    const auto* sent = static_cast<const uint8_t*>(input);
    Request request{code, {sent, sent + inputBytes}, outputBytes};
    host->AddThreadLead(host->msPerRequest);
    const DWORD error = device->Serve(file, request);
    *returnedBytes = 0;
    if (error != ERROR_SUCCESS) return Refuse(error);
    *returnedBytes = std::min<size_t>({outputBytes, request.outputBytes, request.bytes.size()});
    std::copy_n(request.bytes.begin(), *returnedBytes, static_cast<uint8_t*>(output));
    return TRUE;
}

}  // namespace

std::vector<Redirect> DeviceRedirects() {
    return {
        SIM_REDIRECT(CM_Get_Device_IDA, GetInstanceId),
        SIM_REDIRECT(CM_Get_Device_ID_Size, GetInstanceIdSize),
        SIM_REDIRECT(CloseHandle, Close),
        SIM_REDIRECT(CreateFileA, OpenPath),
        SIM_REDIRECT(DeviceIoControl, Control),
        SIM_REDIRECT(SetupDiDestroyDeviceInfoList, DestroyDeviceSet),
        SIM_REDIRECT(SetupDiEnumDeviceInterfaces, EnumerateInterfaces),
        SIM_REDIRECT(SetupDiGetClassDevsA, GetClassDevices),
        SIM_REDIRECT(SetupDiGetDeviceInterfaceDetailA, GetInterfaceDetail),
    };
}

}  // namespace sim
