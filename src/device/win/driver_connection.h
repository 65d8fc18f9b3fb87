// DriverConnection: the open handle of one card's kernel driver. All calls of SetupAPI and DeviceIoControl are here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "device/win/driver_requests.h"
#include "foundation/system/handle.h"

// Requests may be made from several threads at once. After a failed one, GetLastError tells why.
class DriverConnection {
public:
    // Opens the index-th device that offers the driver's interface.
    bool Open(uint32_t index, bool shareAccess);
    void Close() { deviceHandle.Reset(); }

    // The device-instance ID of the device that was opened last.
    const std::string& DeviceName() const { return deviceName; }

    template <class Request>
    bool Send(Request& request) const {
        static_assert(std::has_unique_object_representations_v<Request>, "padding would reach the kernel unset");
        return Control(request.header.property, &request, sizeof(request), sizeof(request)).has_value();
    }

    // Makes a request with one buffer for input and output, and answers the number of bytes that came back.
    std::optional<uint32_t> Control(Property property, void* buffer, uint32_t inputBytes, uint32_t outputBytes) const;

private:
    UniqueHandle deviceHandle;
    std::string deviceName;
};
