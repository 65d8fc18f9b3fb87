// The one implementation of IEnumPins and IEnumMediaTypes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "filter/com/com_object.h"
#include "filter/com/errors.h"
#include "filter/com/interfaces.h"

// A walk over the items of an accessor, which keeps their owner alive and supplies:
//     Interface and Item, the enumerator interface and what it yields;
//     HRESULT Fetch(uint32_t position, Item* item), with S_FALSE past the end;
//     static void Free(Item item).
template <class Accessor>
class CComDSEnumImpl : public ComObject<typename Accessor::Interface> {
public:
    using Item = typename Accessor::Item;

    STDMETHODIMP Next(ULONG count, Item* items, ULONG* fetched) override {
        if (!items) return E_POINTER;
        if (!fetched && count > 1) return E_INVALIDARG;
        if (outOfSync) return VFW_E_ENUM_OUT_OF_SYNC;

        ULONG done = 0;
        HRESULT result = S_OK;
        while (done < count && (result = Fetch(position + done, &items[done])) == S_OK) ++done;
        if (FAILED(result)) {
            while (done > 0) Accessor::Free(std::exchange(items[--done], nullptr));
            return result;
        }
        position += done;
        if (fetched) *fetched = done;
        return done == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override {
        const auto target = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{position} + count, UINT32_MAX));
        const HRESULT result = Probe(count == 0 ? position : target - 1);
        if (SUCCEEDED(result)) position = target;
        return result;
    }

    STDMETHODIMP Reset() override {
        position = 0;
        outOfSync = false;
        return S_OK;
    }

protected:
    CComDSEnumImpl(Accessor source, uint32_t start) : accessor(std::move(source)), position(start) {}

    // Whether there is an item at that position.
    HRESULT Probe(uint32_t at) {
        if (outOfSync) return VFW_E_ENUM_OUT_OF_SYNC;
        Item item = nullptr;
        const HRESULT result = Fetch(at, &item);
        if (result == S_OK) Accessor::Free(item);
        return result;
    }

    Accessor accessor;
    uint32_t position;

private:
    HRESULT Fetch(uint32_t at, Item* item) {
        const HRESULT result = accessor.Fetch(at, item);
        outOfSync = result == VFW_E_ENUM_OUT_OF_SYNC;
        return result;
    }

    bool outOfSync = false;
};

// An enumerator that can be made and cloned.
template <class Accessor>
class CComDSEnum final : public CComDSEnumImpl<Accessor> {
public:
    using Interface = typename Accessor::Interface;

    static HRESULT Create(const Accessor& accessor, uint32_t position, Interface** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        return ExceptionBarrier([&] { return MakeComObject<CComDSEnum>(accessor, position).CopyTo(out); });
    }

    CComDSEnum(Accessor source, uint32_t start) : CComDSEnumImpl<Accessor>(std::move(source), start) {}

    STDMETHODIMP Clone(Interface** out) override {
        const HRESULT result = this->Probe(this->position);
        return FAILED(result) ? result : Create(this->accessor, this->position, out);
    }

private:
    void* FindInterface(REFIID id) override { return InterfaceTable<Interface>::Find(this, id); }
};
