// The decoding of requests. Every offset and size is written out here, on purpose: were the product's own records
// used, a wrong layout would agree with itself.
#pragma once

#include <windows.h>

#include "sim/driver/device.h"
#include "sim/request.h"

namespace sim {

inline constexpr GUID kInterfaceGuid{0x6B1F3C52, 0x9A47, 0x4E0D, {0xB3, 0xC8, 0x5D, 0x27, 0xE4, 0x1A, 0x90, 0xF6}};

struct Call {
    Device& device;
    HANDLE file;
    Request& request;
};

// Each checks the request's form, serves it, and returns false to refuse it.
bool ServeMessage(const Call& call);
bool ServeProperty(const Call& call);

// The property requests that drive the streaming engine; their form has been checked.
bool ServeControl(const Call& call);
bool ServeExtendedInit(const Call& call);
bool ServeStatusQuery(const Call& call);
bool ServeOpaqueCommand(const Call& call);

}  // namespace sim
