/*
 * Walks a graph's filters and their pins through guarded calls to learn whether one of the filters
 * is a live source. IsLiveSourceInGraph gathers the filters and puts them one by one to
 * IsLiveSource, which judges by connected pins, state and pin category. Both walks run on
 * CollectItems; a pin selection hands it Accept, the virtual call through which CPinSelStd narrows
 * the choice. S_OK and S_FALSE are different answers here, so a plain success test does not tell
 * them apart.
 */
#include "filter/dshow/pin_selection.h"

#include "filter/com/errors.h"
#include "filter/dshow/fault_guard.h"

namespace {

// Gathers, from the start, the items for which accept answers S_OK. A failure leaves the array empty.
template <class Enumerator, class Item, class Accept>
HRESULT CollectItems(Enumerator* enumerator, CInterfaceArray<Item>& items, Accept accept) {
    items.Clear();
    // An enumerator that has reported VFW_E_ENUM_OUT_OF_SYNC stays unusable until it is reset.
    // Starting with Reset lets SelectPins pass the same one in again.
    HRESULT result = GuardedCall(enumerator, &Enumerator::Reset);
    while (SUCCEEDED(result)) {
        ComPtr<Item> item;
        ULONG fetched = 0;
        result = GuardedCall(enumerator, &Enumerator::Next, ULONG{1}, item.Put(), &fetched);
        if (result != S_OK) break;
        result = accept(item.Get());
        if (result == S_OK) items.Add(item.Get());
    }
    // S_FALSE from Next is the normal end of the list and becomes S_OK, even when nothing was
    // accepted.
    if (SUCCEEDED(result)) return S_OK;
    items.Clear();
    return result;
}

bool IsLiveSource(IBaseFilter* filter) {
    // Only S_FALSE shows that no input is connected. S_OK means that another filter feeds this
    // one, and a failure leaves the question open, so both rule it out.
    if (CPinSelStd(PINDIR_INPUT, true).SelectPins(filter) != S_FALSE) return false;
    CPinSelStd outputs(PINDIR_OUTPUT, true);
    if (outputs.SelectPins(filter) != S_OK) return false;

    FILTER_STATE state = State_Stopped;
    // The zero timeout asks for the state without waiting for a transition to finish.
    if (GuardedCall(filter, &IBaseFilter::GetState, DWORD{0}, &state) == VFW_S_CANT_CUE) return true;
    return std::ranges::any_of(outputs, [](auto& pin) { return PinHasCategory(pin.Get(), &PIN_CATEGORY_CAPTURE); });
}

}  // namespace

HRESULT CPinSelection::Accept(IPin* pin) { return Find(pin) < 0 ? S_OK : S_FALSE; }

HRESULT CPinSelection::SelectPins(IBaseFilter* filter) {
    ComPtr<IEnumPins> enumerator;
    HRESULT result = GuardedCall(filter, &IBaseFilter::EnumPins, enumerator.Put());
    if (result != S_OK) return result == S_FALSE ? S_FALSE : AsFailure(result);

    // A filter may change its pins while we walk them.
    constexpr int kAttempts = 16;
    // A separate array leaves the pins of earlier calls untouched when an attempt fails, and makes
    // the result speak of this call alone.
    CInterfaceArray<IPin> collected;
    result = VFW_E_ENUM_OUT_OF_SYNC;
    for (int attempt = 0; attempt < kAttempts && result == VFW_E_ENUM_OUT_OF_SYNC; ++attempt) {
        result = CollectPins(enumerator.Get(), collected);
    }
    if (FAILED(result)) return result;
    AppendAll(collected);
    return collected.IsEmpty() ? S_FALSE : S_OK;
}

HRESULT CPinSelection::CollectPins(IEnumPins* enumerator, CInterfaceArray<IPin>& pins) {
    return CollectItems(enumerator, pins, [this](IPin* pin) { return Accept(pin); });
}

HRESULT CPinSelStd::Accept(IPin* pin) {
    if (CPinSelection::Accept(pin) != S_OK) return S_FALSE;
    PIN_DIRECTION actual = PINDIR_INPUT;
    if (const HRESULT result = GuardedCall(pin, &IPin::QueryDirection, &actual); result != S_OK)
        return AsFailure(result);
    // Direction goes first, so a broken connection on an output cannot end a selection of inputs.
    return actual == direction ? CheckPinConnection(pin, wantConnected) : S_FALSE;
}

HRESULT CheckPinConnection(IPin* pin, bool wantConnected) {
    ComPtr<IPin> peer;
    const HRESULT result = GuardedCall(pin, &IPin::ConnectedTo, peer.Put());
    if (result == VFW_E_NOT_CONNECTED) return wantConnected ? S_FALSE : S_OK;
    if (result != S_OK) return AsFailure(result);

    ComPtr<IPin> peersPeer;
    if (FAILED(GuardedCall(peer.Get(), &IPin::ConnectedTo, peersPeer.Put()))) return E_FAIL;
    // Both ends must name each other. A one-sided connection is an error even when an unconnected
    // pin was wanted.
    if (!IsSameObject(peersPeer.Get(), pin)) return E_FAIL;
    return wantConnected ? S_OK : S_FALSE;
}

HRESULT EnumGraphFilters(IFilterGraph* graph, CInterfaceArray<IBaseFilter>& filters) {
    filters.Clear();
    ComPtr<IEnumFilters> enumerator;
    HRESULT result = GuardedCall(graph, &IFilterGraph::EnumFilters, enumerator.Put());
    // There is one attempt only, unlike in SelectPins: a list that changes meanwhile is reported
    // as a failure.
    if (SUCCEEDED(result)) result = CollectItems(enumerator.Get(), filters, [](IBaseFilter*) { return S_OK; });
    if (FAILED(result)) return result;
    return filters.IsEmpty() ? S_FALSE : S_OK;
}

bool PinHasCategory(IPin* pin, const GUID* category) {
    const ComPtr<IKsPropertySet> properties = QueryAs<IKsPropertySet>(pin);
    GUID actual = GUID_NULL;
    DWORD returned = 0;
    const HRESULT result =
        GuardedCall(properties.Get(), &IKsPropertySet::Get, AMPROPSETID_Pin, DWORD{AMPROPERTY_PIN_CATEGORY}, nullptr,
                    DWORD{0}, &actual, DWORD{sizeof actual}, &returned);
    return SUCCEEDED(result) && category && actual == *category;
}

HRESULT IsLiveSourceInGraph(IFilterGraph* graph) {
    CInterfaceArray<IBaseFilter> filters;
    // An empty graph passes this test with S_FALSE and ends as S_FALSE below.
    if (const HRESULT result = EnumGraphFilters(graph, filters); FAILED(result)) return result;
    return std::ranges::any_of(filters, [](auto& filter) { return IsLiveSource(filter.Get()); }) ? S_OK : S_FALSE;
}
