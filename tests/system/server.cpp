/*
 * Loads the DLL, attaches it to the simulator, and makes filters through the DLL's own class
 * factory, with no need for a registered class. CreateFilter writes the class's name to the
 * registry first and creates the object second. The indexes named on the way are kept, and the
 * destructor goes through them to take the names out again before it looks for leaked objects and
 * gives the library up.
 */
#include "tests/system/server.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "card/device_scanner.h"
#include "filter/com/class_ids.h"
#include "filter/com/registry_script.h"
#include "sim/simulator.h"

namespace {

void UpdateName(uint32_t index, bool install, const std::wstring& name) {
    EXPECT_EQ(RunRegistryScript(L"HKCR { NoRemove CLSID { ForceRemove %ID% = s %NAME% } }", install,
                                {{L"ID", FormatGuidText(MakeFilterClassId(index))}, {L"NAME", name}}),
              S_OK);
}

}  // namespace

Server::Server() : module(LoadLibraryW(L"tarvex.dll")) {
    if (!module) throw std::runtime_error("tarvex.dll does not load");
    sim::Attach(module);
}

Server::~Server() {
    for (const uint32_t index : named) UpdateName(index, false, L"");
    EXPECT_EQ(CanUnloadNow(), S_OK) << "an object has leaked";
    // The module is given up when it reports no live object, since a leaked one may still be
    // called through its code.
    if (CanUnloadNow() == S_OK) FreeLibrary(module);
}

HRESULT Server::Create(uint32_t index, ComPtr<IBaseFilter>& filter) const {
    return Create(MakeFilterClassId(index), IID_IBaseFilter, filter.PutVoid());
}

HRESULT Server::Create(const CLSID& classId, const IID& id, void** out) const {
    ComPtr<IClassFactory> factory;
    const HRESULT result = Call("DllGetClassObject", &classId, &IID_IClassFactory, factory.PutVoid());
    return FAILED(result) ? result : factory->CreateInstance(nullptr, id, out);
}

ComPtr<IBaseFilter> Server::CreateFilter(uint32_t index) {
    RegisterName(index);
    ComPtr<IBaseFilter> created;
    if (const HRESULT result = Create(index, created); result != S_OK) {
        throw std::runtime_error("creating the filter gave " + std::to_string(result));
    }
    return created;
}

void Server::RegisterName(uint32_t index) {
    const CZYL4DeviceScanner scanner;
    // An index such as 0x01 is board 0, channel 1.
    UpdateName(index, true,
               MakeFilterFriendlyName(scanner.DeviceList().at(BoardOfIndex(index)).label, ChannelOfIndex(index)));
    named.push_back(index);
}
