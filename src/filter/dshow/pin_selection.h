// Looking at the other filters of a graph, to learn whether one of them is a live source. Calls into them, other
// than IUnknown's, are fault-guarded. These functions may throw std::bad_alloc.
#pragma once

#include <algorithm>
#include <vector>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"

template <class Interface>
class CInterfaceArray {
public:
    void Add(Interface* element) { items.emplace_back(element); }
    void AppendAll(const CInterfaceArray& other) { items.insert(items.end(), other.begin(), other.end()); }
    void Clear() { items.clear(); }

    // The index of the first element that is the same COM object, or -1.
    int Find(Interface* element) const {
        const auto found = std::ranges::find_if(items, [&](auto& item) { return IsSameObject(item.Get(), element); });
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }

    bool IsEmpty() const { return items.empty(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<ComPtr<Interface>> items;
};

// The pins selected so far. By itself it selects every pin once.
class CPinSelection : public CInterfaceArray<IPin> {
public:
    virtual ~CPinSelection() = default;

    // Adds the accepted pins of the filter; S_FALSE when there are none.
    HRESULT SelectPins(IBaseFilter* filter);

protected:
    // S_OK selects the pin, S_FALSE skips it, and a failure ends the selection.
    virtual HRESULT Accept(IPin* pin);

private:
    HRESULT CollectPins(IEnumPins* enumerator, CInterfaceArray<IPin>& pins);
};

// Selects by direction and by being connected or not.
class CPinSelStd final : public CPinSelection {
public:
    CPinSelStd(PIN_DIRECTION wantedDirection, bool connected) : direction(wantedDirection), wantConnected(connected) {}

private:
    HRESULT Accept(IPin* pin) override;

    PIN_DIRECTION direction;
    bool wantConnected;
};

// S_OK when the pin is as wanted, else S_FALSE; E_FAIL for a connection that its peer does not confirm.
HRESULT CheckPinConnection(IPin* pin, bool wantConnected);

// S_FALSE for an empty graph.
HRESULT EnumGraphFilters(IFilterGraph* graph, CInterfaceArray<IBaseFilter>& filters);

bool PinHasCategory(IPin* pin, const GUID* category);

// S_OK when a source cannot deliver while paused or has a connected capture pin, else S_FALSE. A filter that fails is
// passed over; only a failure of the graph itself is returned.
HRESULT IsLiveSourceInGraph(IFilterGraph* graph);
