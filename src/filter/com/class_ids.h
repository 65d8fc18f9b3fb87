// Class IDs and names of the 64 filter classes. An index is board << 4 | channel.
#pragma once

#include <cstdint>
#include <string>

#include "filter/com/interfaces.h"

constexpr uint32_t kMaxBoards = 8;
constexpr uint32_t kMaxOutputChannels = 8;

constexpr uint32_t MakeFilterIndex(uint32_t board, uint32_t channel) { return board << 4 | channel; }
constexpr uint32_t BoardOfIndex(uint32_t index) { return (index >> 4) & 0xF; }
constexpr uint32_t ChannelOfIndex(uint32_t index) { return index & 0xF; }

// Every class of this server differs from the base in the low byte of its first field only.
inline constexpr CLSID kBaseClassId = __uuidof(TarvexFilter00);

constexpr CLSID MakeFilterClassId(uint32_t index) {
    CLSID classId = kBaseClassId;
    classId.Data1 = (classId.Data1 & ~0xFFul) | (index & 0xFF);
    return classId;
}

constexpr uint32_t IndexOfFilterClassId(const CLSID& classId) { return classId.Data1 & 0xFF; }

// The name under which applications list the filter; the label is the device scanner's.
std::wstring MakeFilterFriendlyName(const std::string& label, uint32_t channel);

// The registry form: upper case, in braces.
std::wstring FormatGuidText(const GUID& guid);

// The default value of HKEY_CLASSES_ROOT\CLSID\{classId}. A registry error comes back as its HRESULT; a value that is
// no string gives E_FAIL.
HRESULT ReadClassName(const CLSID& classId, std::wstring& name);
