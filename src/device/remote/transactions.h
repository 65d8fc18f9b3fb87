// The client side of the remote-device protocol: one blocking query and reply for each operation.
//
// A connection carries one transaction at a time, and a reply answers only the query just sent: what was waiting before
// the query, and what comes after its reply, is dropped. When a reply does not arrive whole and in time, the connection
// is shut down, since the late bytes would otherwise answer the next query; every later transaction on it fails.
// Diagnostics go to the standard streams.
#pragma once

#include <cstdint>

#include "device/event_types.h"
#include "device/records/circulate_command.h"
#include "device/records/device_info.h"
#include "device/records/register_access.h"
#include "device/remote/nub_types.h"

// The server answers with the handle of the device and the protocol version that every later transaction passes.
NubResult ZYL4RemoteOpen(NubSocket socket, uint16_t deviceIndex, uint16_t selector, uint32_t& handle,
                         uint32_t& version);

NubResult ZYL4ReadRegisterRemote(NubSocket socket, uint32_t handle, uint32_t version, uint32_t registerNumber,
                                 uint32_t& value, uint32_t mask, uint32_t shift);
NubResult ZYL4WriteRegisterRemote(NubSocket socket, uint32_t handle, uint32_t version, uint32_t registerNumber,
                                  uint32_t value, uint32_t mask, uint32_t shift);

// A packet holds 510 accesses at most. When the server fails at a register, the accesses before it get their values.
NubResult ZYL4RemoteRegisterListRead(NubSocket socket, uint32_t handle, uint32_t version, uint32_t count,
                                     uint32_t& failingRegister, ZYL4RegisterAccess* accesses);

// The reply is awaited for the time-out on top of the usual two seconds; for ever when the time-out is kWaitForever.
NubResult ZYL4RemoteInterruptWait(NubSocket socket, uint32_t handle, uint32_t version, ZYL4EventType type,
                                  uint32_t timeoutMs);

// The protocol carries start, stop, pause, flush, abort and the status query, which fills the command's block1.
NubResult ZYL4RiduZerevizedRemote(NubSocket socket, uint32_t handle, uint32_t version,
                                  const ZYL4CirculateCommand& command);

// Asks about `info.fpgaSelector`. The reply does not supply `partName`.
NubResult ZYL4DriverGetBitFileInformationRemote(NubSocket socket, uint32_t handle, uint32_t version,
                                                ZYL4BitfileInfo& info, uint32_t selector);

// Protocols 1 and 2 have no such query.
NubResult ZYL4RemoteBuildInfoQuery(NubSocket socket, uint32_t handle, uint32_t version, ZYL4BuildInfo& info);

// Has the server draw a test pattern.
NubResult ZYL4RemoteTestPatternDownload(NubSocket socket, uint32_t handle, uint32_t version, uint32_t channel,
                                        uint32_t pixelFormat, uint16_t componentMask, uint8_t dmaOption,
                                        uint32_t patternIndex);
