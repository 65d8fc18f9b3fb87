/*
 * Finds a class in the object map and hands out a factory that creates its objects through the map
 * row, and registers or unregisters the whole map.
 */
#include "filter/com/class_factory.h"

#include <algorithm>

#include "filter/com/com_object.h"
#include "filter/com/errors.h"

namespace {

class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(const ObjectMapEntry& mapEntry) : entry(mapEntry) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The row's create function may throw, and an exception must not cross a COM boundary.
        return ExceptionBarrier([&] { return entry.create(entry.classId, id, out); });
    }

    STDMETHODIMP LockServer(BOOL lock) override {
        CQORTarvexModule& module = CQORTarvexModule::Instance();
        lock ? module.Lock() : module.Unlock();
        return S_OK;
    }

private:
    void* FindInterface(REFIID id) override { return InterfaceTable<IClassFactory>::Find(this, id); }

    // Refers to the caller's row, not a copy, hence the demand on the map's lifetime.
    const ObjectMapEntry& entry;
};

}  // namespace

HRESULT GetClassObject(ObjectMap map, REFCLSID classId, REFIID id, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const auto entry = std::ranges::find_if(map, [&](const ObjectMapEntry& row) { return row.classId == classId; });
    if (entry == map.end()) return CLASS_E_CLASSNOTAVAILABLE;
    // The temporary pointer drops the factory's first reference at the end of this statement. Only
    // the one QueryInterface adds keeps it alive, so an unsupported interface frees it.
    return MakeComObject<ClassFactory>(*entry)->QueryInterface(id, out);
}

HRESULT UpdateServerRegistration(ObjectMap map, bool install) {
    HRESULT firstFailure = S_OK;
    for (const ObjectMapEntry& entry : map) {
        const HRESULT result = entry.updateRegistry ? entry.updateRegistry(install) : S_OK;
        if (SUCCEEDED(result)) continue;
        if (install) return result;
        if (SUCCEEDED(firstFailure)) firstFailure = result;
    }
    const HRESULT result = CQORTarvexModule::Instance().UpdateTypeLibraryRegistration(install);
    // A class's failure takes precedence over the type library's, and other success codes become
    // S_OK.
    return FAILED(firstFailure) ? firstFailure : FAILED(result) ? result : S_OK;
}
