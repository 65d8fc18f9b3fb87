#include "filter/dshow/media_type.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr GUID kFourccBase{0, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

bool IsFourccSubtype(GUID subtype) {
    subtype.Data1 = 0;
    return subtype == kFourccBase;
}

bool SameCharacter(uint8_t first, uint8_t second) {
    const auto upper = [](uint8_t character) {
        return character >= 'a' && character <= 'z' ? character - 32 : character;
    };
    return first >= ' ' && first <= '~' && upper(first) == upper(second);
}

}  // namespace

void* CloneBytes(size_t size, const void* source) {
    void* copy = size != 0 ? CoTaskMemAlloc(size) : nullptr;
    if (!copy) return nullptr;
    return source ? std::memcpy(copy, source, size) : std::memset(copy, 0, size);
}

HRESULT CloneFormatBlock(const AM_MEDIA_TYPE* source, BYTE** out) {
    if (!source) return E_INVALIDARG;
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!source->pbFormat && source->cbFormat == 0) return S_OK;
    if (!source->pbFormat || source->cbFormat == 0) return E_UNEXPECTED;
    *out = static_cast<BYTE*>(CloneBytes(source->cbFormat, source->pbFormat));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CopyMediaTypeTo(AM_MEDIA_TYPE* destination, const AM_MEDIA_TYPE* source) {
    if (!destination) return E_INVALIDARG;
    BYTE* block = nullptr;
    if (const HRESULT result = CloneFormatBlock(source, &block); FAILED(result)) return result;
    *destination = *source;
    destination->pbFormat = block;
    if (destination->pUnk) destination->pUnk->AddRef();
    return S_OK;
}

HRESULT AssignMediaType(AM_MEDIA_TYPE* destination, const AM_MEDIA_TYPE* source) {
    if (!destination) return E_INVALIDARG;
    if (destination == source) return S_OK;
    AM_MEDIA_TYPE copy{};
    if (source) {
        if (const HRESULT result = CopyMediaTypeTo(&copy, source); FAILED(result)) return result;
    }
    ResetMediaType(destination);
    if (source) *destination = copy;
    return S_OK;
}

void ResetMediaType(AM_MEDIA_TYPE* type) {
    if (!type) return;
    if (type->pbFormat) CoTaskMemFree(type->pbFormat);
    if (type->pUnk) type->pUnk->Release();
    *type = {};
    type->bFixedSizeSamples = TRUE;
    type->lSampleSize = 1;
}

AM_MEDIA_TYPE* CloneMediaType(const AM_MEDIA_TYPE* source) {
    MediaTypePtr copy(static_cast<AM_MEDIA_TYPE*>(CloneBytes(sizeof(AM_MEDIA_TYPE), nullptr)));
    return SUCCEEDED(CopyMediaTypeTo(copy.get(), source)) ? copy.release() : nullptr;
}

void DestroyMediaType(AM_MEDIA_TYPE* type) {
    ResetMediaType(type);
    CoTaskMemFree(type);
}

bool SameSubtype(const GUID* first, const GUID* second) {
    if (*first == *second) return true;
    if (!IsFourccSubtype(*first) || !IsFourccSubtype(*second)) return false;
    for (unsigned shift = 0; shift < 32; shift += 8) {
        if (!SameCharacter(static_cast<uint8_t>(first->Data1 >> shift), static_cast<uint8_t>(second->Data1 >> shift))) {
            return false;
        }
    }
    return true;
}

bool SameMediaType(const AM_MEDIA_TYPE* first, const AM_MEDIA_TYPE* second) {
    if (!first || !second) return false;
    if (first == second) return true;
    if (first->majortype != second->majortype || !SameSubtype(&first->subtype, &second->subtype)) return false;
    if (first->formattype != second->formattype || first->cbFormat != second->cbFormat) return false;
    if (first->cbFormat == 0) return true;
    return first->pbFormat && second->pbFormat && std::memcmp(first->pbFormat, second->pbFormat, first->cbFormat) == 0;
}
