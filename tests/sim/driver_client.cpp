#include "tests/sim/driver_client.h"

#include <setupapi.h>

#include <cstring>
#include <vector>

#include "foundation/system/bits.h"

namespace {

void Frame(sim::Request& message, size_t offset, const char (&type)[5], size_t bytes, size_t trailerAt) {
    message.SetU32(offset, FourCharCode("ZYL4"));
    message.SetU32(offset + 4, FourCharCode(type));
    message.SetU32(offset + 16, bytes);
    message.SetU32(offset + 20, 4);
    message.SetU32(offset + trailerAt, 0x03C50402);
    message.SetU32(offset + trailerAt + 4, FourCharCode("zyl4"));
}

HANDLE OpenDevice(HDEVINFO set, const GUID& guid, uint32_t index) {
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    if (!SetupDiEnumDeviceInterfaces(set, nullptr, &guid, index, &data)) return nullptr;
    DWORD bytes = 0;
    if (SetupDiGetDeviceInterfaceDetailA(set, &data, nullptr, 0, &bytes, nullptr)) return nullptr;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return nullptr;
    std::vector<uint8_t> block(bytes);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(block.data());
    detail->cbSize = 5;
    if (!SetupDiGetDeviceInterfaceDetailA(set, &data, detail, bytes, nullptr, nullptr)) return nullptr;
    return CreateFileA(detail->DevicePath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
}

}  // namespace

sim::Request Property(uint32_t code, size_t bytes, uint32_t flags, std::initializer_list<uint32_t> body) {
    sim::Request request{code, std::vector<uint8_t>(bytes), bytes};
    std::memcpy(request.bytes.data(), &kDriverGuid, sizeof kDriverGuid);
    request.SetU32(16, (code - 0x221800) / 4);
    request.SetU32(20, flags);
    size_t offset = 20;
    for (const uint32_t word : body) request.SetU32(offset += 4, word);
    return request;
}

sim::Request Message(const char (&type)[5], size_t bytes, size_t trailerAt) {
    sim::Request message{0x221850, std::vector<uint8_t>(bytes), bytes};
    Frame(message, 0, type, bytes, trailerAt);
    return message;
}

sim::Request TransferMessage(uint32_t selector) {
    sim::Request message = Message("xfer", 600, 588);
    Frame(message, 152, "xfst", 280, 272);
    Frame(message, 208, "stmp", 200, 192);
    message.SetU32(584, selector);
    return message;
}

void Describe(sim::Request& message, size_t offset, std::span<const std::byte> buffer) {
    message.SetU32(offset, 0xBAADF00D);
    message.SetU32(offset + 4, AddressOf(buffer.data()));
    message.SetU32(offset + 8, buffer.size());
}

DriverClient::DriverClient(uint32_t index, const GUID& guid) {
    const HDEVINFO set = SetupDiGetClassDevsA(&guid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) return;
    file.Reset(OpenDevice(set, guid, index));
    SetupDiDestroyDeviceInfoList(set);
}

bool DriverClient::Send(sim::Request& request) const {
    DWORD returned = 0;
    const BOOL sent = DeviceIoControl(file.Get(), request.code, request.bytes.data(), request.bytes.size(),
                                      request.bytes.data(), request.outputBytes, &returned, nullptr);
    if (sent) request.outputBytes = returned;
    return sent;
}

std::optional<uint32_t> DriverClient::Read(uint32_t reg, uint32_t mask, uint32_t shift) const {
    sim::Request request = Property(0x221800, 40, kGet, {reg, 0, mask, shift});
    return Send(request) ? std::optional(request.U32(28)) : std::nullopt;
}

bool DriverClient::Write(uint32_t reg, uint32_t value, uint32_t mask, uint32_t shift) const {
    return Send(Property(0x221800, 40, kSet, {reg, value, mask, shift}));
}

bool DriverClient::Subscribe(uint32_t type, const Event& event, uint32_t flags) const {
    return Send(Property(0x22182C, 40, flags, {AddressOf(event.Handle()), type}));
}

bool DriverClient::Init(uint32_t selector, uint32_t startFrame, uint32_t endFrame) const {
    return Send(Property(0x221818, 56, kSet, {0, selector, startFrame, endFrame, 2, 0x00000001, 0x00010000}));
}

bool DriverClient::Control(uint32_t command, uint32_t selector, uint32_t options) const {
    return Send(Property(0x221818, 56, kSet, {command, selector, 0, 0, 0, options}));
}

bool DriverClient::Transfer(uint8_t number, uint32_t selector) const {
    const std::vector<uint8_t> picture(1000, number);
    const int32_t audio[] = {number, -1};
    const uint8_t anc1[] = {number, 1};
    const uint8_t anc2[] = {number, 2, 2};
    sim::Request message = TransferMessage(selector);
    Attach(message, 32, picture);
    Attach(message, 56, audio);
    Attach(message, 80, anc1);
    Attach(message, 104, anc2);
    return Send(message);
}

uint32_t DriverClient::Level(uint32_t selector) const {
    sim::Request status = Message("stat", 120, 108);
    status.SetU32(32, selector);
    Send(status);
    return status.U32(96);
}
