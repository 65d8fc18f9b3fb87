// The socket and the device handle of a remote connection, without the Winsock headers.
#pragma once

#include <cstdint>

using NubSocket = uintptr_t;
constexpr NubSocket kNoSocket = ~NubSocket{0};

constexpr uint32_t kInvalidRemoteHandle = 0xFFFFFFFF;
