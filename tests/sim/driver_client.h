// A bare client of the driver, made of platform calls and raw bytes, so that the simulator is tested on its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "foundation/system/event.h"
#include "foundation/system/handle.h"
#include "sim/request.h"

inline constexpr GUID kDriverGuid{0x6B1F3C52, 0x9A47, 0x4E0D, {0xB3, 0xC8, 0x5D, 0x27, 0xE4, 0x1A, 0x90, 0xF6}};
inline constexpr uint32_t kGet = 1;
inline constexpr uint32_t kSet = 2;

inline uint32_t AddressOf(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

// `body` is the words from offset 24 on.
sim::Request Property(uint32_t code, size_t bytes, uint32_t flags, std::initializer_list<uint32_t> body);
sim::Request Message(const char (&type)[5], size_t bytes, size_t trailerAt);
sim::Request TransferMessage(uint32_t selector);
void Describe(sim::Request& message, size_t offset, std::span<const std::byte> buffer);

template <typename Buffer>
void Attach(sim::Request& message, size_t offset, const Buffer& buffer) {
    Describe(message, offset, std::as_bytes(std::span(buffer)));
}

class DriverClient {
public:
    explicit DriverClient(uint32_t index = 0, const GUID& guid = kDriverGuid);

    HANDLE Handle() const { return file.Get(); }

    // The answer replaces the request's bytes and its output size.
    bool Send(sim::Request& request) const;
    bool Send(sim::Request&& request) const { return Send(request); }

    std::optional<uint32_t> Read(uint32_t reg, uint32_t mask = 0xFFFFFFFF, uint32_t shift = 0) const;
    bool Write(uint32_t reg, uint32_t value, uint32_t mask = 0xFFFFFFFF, uint32_t shift = 0) const;
    bool Subscribe(uint32_t type, const Event& event, uint32_t flags = kGet) const;

    // With audio and ancillary data.
    bool Init(uint32_t selector, uint32_t startFrame, uint32_t endFrame) const;
    bool Control(uint32_t command, uint32_t selector = 0, uint32_t options = 0) const;
    // A frame whose picture, audio and ancillary fields all start with `number`.
    bool Transfer(uint8_t number, uint32_t selector = 0) const;
    uint32_t Level(uint32_t selector = 0) const;

private:
    UniqueHandle file;
};
