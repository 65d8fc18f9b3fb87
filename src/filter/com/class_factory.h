// The class factory, and the object map that tells it how to make each class.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <span>

struct ObjectMapEntry {
    CLSID classId;
    // Gets a valid, nulled result pointer and may throw.
    HRESULT (*create)(const CLSID& classId, REFIID id, void** out);
    // Registers or unregisters the class; null when there is nothing to do.
    HRESULT (*updateRegistry)(bool install);
};

using ObjectMap = std::span<const ObjectMapEntry>;

// The factory of one class of the map, or CLASS_E_CLASSNOTAVAILABLE. The map must outlive it.
HRESULT GetClassObject(ObjectMap map, REFCLSID classId, REFIID id, void** out);

// Updates each class in the order of the map, then the type library. Registration ends at the first failure;
// unregistration removes all it can and then reports the first.
HRESULT UpdateServerRegistration(ObjectMap map, bool install);
