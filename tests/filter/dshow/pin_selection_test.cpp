/*
 * Covers the search for live sources in a real filter graph and the helpers around it: pin
 * selection, the guard against crashing filters, the precision setting of the FPU and the generic
 * enumerator. The graph tests add FakeSource filters, connect their pins to a RecordingOwner and
 * change flags between searches.
 */
#include "filter/dshow/pin_selection.h"

#include <gtest/gtest.h>

#include "filter/dshow/enumerator.h"
#include "filter/dshow/fault_guard.h"
#include "filter/dshow/fpu_state.h"
#include "tests/filter/dshow/recording_owner.h"
#include "tests/filter/support/com_apartment.h"
#include "tests/filter/support/media_types.h"

namespace {

class LiveSource : public testing::Test {
protected:
    // The graph keeps the filter alive, so the reference stays valid after the local pointer is
    // gone.
    FakeSource& AddSource() {
        const auto source = MakeComObject<FakeSource>();
        EXPECT_HRESULT_SUCCEEDED(graph->AddFilter(source.Get(), nullptr));
        return *source;
    }

    // Declared first, so that COM is ready before the graph is created and is shut down only after
    // the graph has been released.
    ComApartment apartment;
    ComPtr<IFilterGraph> graph = CreateInstance<IFilterGraph>(CLSID_FilterGraph);
    ComPtr<RecordingOwner> renderer = MakeComObject<RecordingOwner>();
};

TEST_F(LiveSource, IsAConnectedSourceThatCannotCueOrCaptures) {
    EXPECT_EQ(IsLiveSourceInGraph(nullptr), E_INVALIDARG);
    EXPECT_EQ(IsLiveSourceInGraph(graph.Get()), S_FALSE);

    FakeSource& source = AddSource();
    source.live = true;
    // A capture pin that is not connected does not make its filter live.
    source.AddPin().category = PIN_CATEGORY_CAPTURE;
    EXPECT_EQ(IsLiveSourceInGraph(graph.Get()), S_FALSE) << "nothing is connected";

    FakeOutputPin& connected = source.AddPin();
    ASSERT_EQ(connected.Connect(&renderer->pins[1], CaptionType()), S_OK);
    EXPECT_EQ(IsLiveSourceInGraph(graph.Get()), S_OK);
    source.live = false;
    EXPECT_EQ(IsLiveSourceInGraph(graph.Get()), S_FALSE);
    // Either reason is enough: with the live flag off, the category of a connected pin decides.
    connected.category = PIN_CATEGORY_CAPTURE;
    EXPECT_EQ(IsLiveSourceInGraph(graph.Get()), S_OK);

    // Only one side lets go, so the output still names a peer that no longer points back.
    renderer->pins[1].Disconnect();
    EXPECT_EQ(CheckPinConnection(&connected, true), E_FAIL) << "the peer does not confirm it";
    connected.Disconnect();
}

TEST_F(LiveSource, AFilterThatCrashesIsPassedOver) {
    FakeSource& before = AddSource();
    FakeSource& camera = AddSource();
    FakeSource& after = AddSource();
    camera.live = true;
    ASSERT_EQ(camera.AddPin().Connect(&renderer->pins[1], CaptionType()), S_OK);

    // There is a crashing filter on both sides of the camera, so the search has to get past one in
    // whichever direction the graph lists them.
    before.crashes = after.crashes = true;
    EXPECT_EQ(CPinSelection().SelectPins(&before), E_UNEXPECTED);
    EXPECT_EQ(IsLiveSourceInGraph(graph.Get()), S_OK);
    // The filters must work again before the connection and the graph are taken down.
    before.crashes = after.crashes = false;
    camera.pins[0]->DisconnectBoth();
}

// S_OK means that the call added a pin, S_FALSE that it found nothing new. The pin added later
// gets index 1, after the one already selected.
TEST(PinSelection, SelectsEachPinOnce) {
    const auto source = MakeComObject<FakeSource>();
    source->AddPin();
    CPinSelStd unconnected(PINDIR_OUTPUT, false);
    EXPECT_EQ(unconnected.SelectPins(source.Get()), S_OK);
    EXPECT_EQ(unconnected.SelectPins(source.Get()), S_FALSE);
    FakeOutputPin& added = source->AddPin();
    EXPECT_EQ(unconnected.SelectPins(source.Get()), S_OK);
    EXPECT_EQ(unconnected.Find(&added), 1);
    EXPECT_EQ(CPinSelStd(PINDIR_INPUT, false).SelectPins(source.Get()), S_FALSE);
}

TEST(FaultGuard, LeavesTheFpuUsableAfterAFaultInMmxCode) {
    const auto faultInMmxCode = [](void*) {
        // MMX code marks the x87 registers as occupied until they are emptied, and the fault skips
        // any code that would do so. The guard has to do it, or later floating-point code would
        // fail.
        asm volatile("pxor %%mm0, %%mm0" ::: "mm0");
        EXPECT_TRUE(IsFpuStackInUse());
        RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
        return S_OK;
    };
    EXPECT_EQ(RunFaultGuarded(faultInMmxCode, nullptr), E_UNEXPECTED);
    EXPECT_FALSE(IsFpuStackInUse());
}

TEST(FpuState, ChangesOnlyThePrecision) {
    // Within the mask 0x300, 0xFEFF has just 0x200 set. Its other bits must not reach the control
    // word, which the value returned by the second call confirms.
    const uint16_t before = SetFpuPrecision(0xFEFF);
    EXPECT_EQ(GetFpuPrecision(), 0x200);
    EXPECT_EQ(SetFpuPrecision(before), (before & ~0x300) | 0x200);
}

// Yields one pin and then finds that its owner has changed.
struct ChangingPins {
    using Interface = IEnumPins;
    using Item = IPin*;

    HRESULT Fetch(uint32_t position, Item* item) const {
        return position == 0 ? pin.CopyTo(item) : VFW_E_ENUM_OUT_OF_SYNC;
    }
    static void Free(Item item) { item->Release(); }

    ComPtr<FakeOutputPin> pin;
};

TEST(Enumerator, TakesBackItsItemsAndStaysOutOfSyncUntilReset) {
    const auto pin = MakeComObject<FakeOutputPin>();
    const auto pins = MakeComObject<CComDSEnum<ChangingPins>>(ChangingPins{pin}, 0);
    std::array<IPin*, 2> items{};
    ULONG fetched = 0;
    EXPECT_EQ(pins->Next(2, items.data(), &fetched), VFW_E_ENUM_OUT_OF_SYNC);
    EXPECT_EQ(items[0], nullptr);
    // The test and the enumerator's ChangingPins hold one each. The item fetched before the error
    // was released again and its slot set to null.
    EXPECT_EQ(ReferenceCount(pin->Identity()), 2u);
    // The error sticks: position 0 could still be fetched, but nothing moves until Reset.
    EXPECT_EQ(pins->Skip(1), VFW_E_ENUM_OUT_OF_SYNC);
    pins->Reset();
    EXPECT_EQ(pins->Skip(1), S_OK);
}

}  // namespace
