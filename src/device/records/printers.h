// Text forms of the driver records. They do not depend on the stream's flags or locale, and leave both as they were.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "device/records/circulate_messages.h"
#include "device/records/register_messages.h"

std::ostream& operator<<(std::ostream& out, const DriverVersion& version);
std::ostream& operator<<(std::ostream& out, const ZYL4MsgHeader& header);
std::ostream& operator<<(std::ostream& out, const ZYL4MsgTrailer& trailer);
std::ostream& operator<<(std::ostream& out, const ZYL4HostBuffer& buffer);
std::ostream& operator<<(std::ostream& out, const ZYL4RegisterAccess& access);
std::ostream& operator<<(std::ostream& out, const std::vector<ZYL4RegisterAccess>& accesses);
std::ostream& operator<<(std::ostream& out, const std::vector<uint16_t>& words);
std::ostream& operator<<(std::ostream& out, const ZYL4TimecodeWords& timecode);
std::ostream& operator<<(std::ostream& out, const ZYL4TimecodeMap& timecodes);
std::ostream& operator<<(std::ostream& out, const ZYL4WriteRegsMsg& message);
