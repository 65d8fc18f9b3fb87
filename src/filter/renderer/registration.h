// Registers one filter class for each output channel of the cards that are installed.
#pragma once

#include <cstdint>

#include "filter/com/interfaces.h"

// Ends at the first failure, which leaves the earlier classes registered. VFW_E_NOT_FOUND when there is no card, and
// REGDB_E_CLASSNOTREG when there is none that the filter can play on.
HRESULT RegisterFilterClasses(int scriptResourceId);

// Removes all 64 classes, whatever is installed, and then returns the first failure.
HRESULT UnregisterFilterClasses(int scriptResourceId);

// Adds or removes the class's entry in one category of the filter mapper. It takes the name in the class's key.
HRESULT FilterMapperRegister(bool install, const CLSID& classId, DWORD merit, const GUID& category);

// What the mapper tells applications about the video, caption and audio pins; null beyond those three.
const REGFILTERPINS* RegistrationPin(uint32_t index);
