/*
 * Holds a filter's input pins in a fixed array and hands them out by index, by name or through a
 * COM enumerator. CreatePins must run first, since it sets the owner and the tag prefix that
 * AddAudioPin and Enumerate rely on. Readers go through the atomic count, so they see only slots
 * that are already filled.
 */
#include "filter/dshow/pin_set.h"

#include <algorithm>

#include "filter/dshow/enumerator.h"
#include "foundation/system/text.h"

namespace {

struct CPinAccessor {
    using Interface = IEnumPins;
    using Item = IPin*;

    HRESULT Fetch(uint32_t position, Item* item) const { return pins->GetPin(position, item); }
    static void Free(Item item) { item->Release(); }

    ComPtr<IBaseFilter> filter;
    // A plain pointer is enough, because the reference in filter keeps the owner of the set alive.
    const PinSet* pins;
};

}  // namespace

void PinSet::CreatePins(PinOwner& filter, std::string_view filterTag) {
    ReleasePins();
    owner = &filter;
    // Drops the closing bracket so that Append can add a suffix: "[F 1]" becomes "[F 1" and then
    // "[F 1 Vid]". A tag without a bracket is kept whole.
    tagPrefix = filterTag.substr(0, filterTag.rfind(']'));
    // The order of these calls fixes the indices, which must agree with kVideoPin and
    // kFirstCaptionPin.
    Append(MakeComObject<CQORVidIn>(filter, "Vid"), "Vid");
    Append(MakeComObject<CClCapIn>(filter, kFirstCaptionPin, "CC1"), "CC1");
    Append(MakeComObject<CClCapIn>(filter, kFirstCaptionPin + 1, "CC2"), "CC2");
}

HRESULT PinSet::AddAudioPin() {
    const uint32_t index = count;
    if (index == kMaxPins) return E_FAIL;
    const std::string name = Concat("Aud ", AudioInputOfPin(index) + 1);
    Append(MakeComObject<CQORAudIn>(*owner, index, name), Concat("Aud ", index - 1));
    return S_OK;
}

void PinSet::Append(ComPtr<CQORPinIn> pin, std::string_view tagSuffix) {
    pin->SetLogTag(Concat(tagPrefix, ' ', tagSuffix, ']'));
    pins[count] = std::move(pin);
    // Counting comes last: it publishes the pin to readers on other threads, so the slot must be
    // complete by then.
    ++count;
}

void PinSet::ReleasePins() {
    // A pin that someone else still references outlives the set, so it has to let go of the owner
    // first.
    for (const auto& pin : All()) pin->DetachFromOwner();
    count = 0;
    pins = {};
}

HRESULT PinSet::GetPin(uint32_t index, IPin** out) const {
    if (!out) return E_POINTER;
    return index < count ? pins[index].CopyTo(out) : S_FALSE;
}

HRESULT PinSet::Enumerate(IEnumPins** out) const {
    return CComDSEnum<CPinAccessor>::Create({owner->GetFilterInterface(), this}, 0, out);
}

HRESULT PinSet::Find(LPCWSTR id, IPin** out) const {
    if (!id || !out) return E_POINTER;
    *out = nullptr;
    for (const auto& pin : All()) {
        if (pin->Name() == id) return pin.CopyTo(out);
    }
    return VFW_E_NOT_FOUND;
}

uint32_t CountConnected(PinSet::Pins pins) {
    return static_cast<uint32_t>(std::ranges::count_if(pins, [](const auto& pin) { return pin->IsConnected(); }));
}

void CommitAllocators(PinSet::Pins pins) {
    for (const auto& pin : pins) {
        if (const ComPtr<IMemAllocator> allocator = pin->AnnouncedAllocator()) allocator->Commit();
    }
}

void DecommitAllocators(PinSet::Pins pins) {
    for (const auto& pin : pins) {
        if (const ComPtr<IMemAllocator> allocator = pin->AnnouncedAllocator()) allocator->Decommit();
    }
}
