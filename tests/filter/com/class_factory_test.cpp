/*
 * Checks the COM entry points of the module: looking up a class factory in an object map, creating
 * objects through it and fetching the global interface table. The module's lock count is shared by
 * the whole process, so tests compare it with the value read at their start.
 */
#include "filter/com/class_factory.h"

#include <gtest/gtest.h>

#include <array>

#include "filter/com/class_ids.h"
#include "tests/filter/support/com_apartment.h"
#include "tests/filter/support/fake_source.h"

namespace {

constexpr std::array<ObjectMapEntry, 2> kMap{{
    {MakeFilterClassId(1),
     [](const CLSID&, REFIID id, void** out) { return MakeComObject<FakeSource>()->QueryInterface(id, out); }, nullptr},
    {MakeFilterClassId(2), [](const CLSID&, REFIID, void**) -> HRESULT { throw std::bad_alloc(); }, nullptr},
}};

ComPtr<IClassFactory> FactoryOf(uint32_t index, HRESULT expected = S_OK) {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(GetClassObject(kMap, MakeFilterClassId(index), IID_IClassFactory, factory.PutVoid()), expected);
    return factory;
}

TEST(ClassFactory, FactoriesObjectsAndServerLocksKeepTheModuleLoaded) {
    const long before = CQORTarvexModule::Instance().GetLockCount();
    const auto held = [&] { return CQORTarvexModule::Instance().GetLockCount() - before; };
    ComPtr<IBaseFilter> object;
    {
        const ComPtr<IClassFactory> factory = FactoryOf(1);
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IBaseFilter, object.PutVoid()), S_OK);
        factory->LockServer(TRUE);
        // One each for the factory, the object and the server lock.
        EXPECT_EQ(held(), 3);
        factory->LockServer(FALSE);
    }
    // The factory went with its scope, but the object it made still holds the module.
    EXPECT_EQ(held(), 1);
    object.Reset();
    EXPECT_EQ(held(), 0);
}

TEST(ClassFactory, EveryFailureLeavesANullResultAndNoObject) {
    const long before = CQORTarvexModule::Instance().GetLockCount();
    EXPECT_FALSE(FactoryOf(3, CLASS_E_CLASSNOTAVAILABLE));
    const auto create = [](uint32_t index, bool aggregate, REFIID id) {
        const ComPtr<IClassFactory> factory = FactoryOf(index);
        // Starts out non-null, so the null check proves that CreateInstance cleared it on failure.
        void* result = &result;
        // Any non-null outer object is enough to ask for aggregation.
        const HRESULT code = factory->CreateInstance(aggregate ? factory.Get() : nullptr, id, &result);
        EXPECT_EQ(result, nullptr);
        return code;
    };
    EXPECT_EQ(create(1, true, IID_IUnknown), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(create(1, false, IID_IPin), E_NOINTERFACE);
    EXPECT_EQ(create(2, false, IID_IUnknown), E_OUTOFMEMORY);
    EXPECT_EQ(CQORTarvexModule::Instance().GetLockCount(), before);
}

TEST(Module, HandsOutTheGlobalInterfaceTable) {
    // Declared first so that it outlives the table pointer, as locals are destroyed in reverse
    // order.
    const ComApartment apartment;
    ComPtr<IGlobalInterfaceTable> table;
    EXPECT_EQ(CQORTarvexModule::Instance().GetGITPtr(nullptr), E_POINTER);
    ASSERT_EQ(CQORTarvexModule::Instance().GetGITPtr(table.Put()), S_OK);
    EXPECT_TRUE(IsSameObject(table.Get(), CreateInstance<IUnknown>(CLSID_StdGlobalInterfaceTable).Get()));
}

}  // namespace
