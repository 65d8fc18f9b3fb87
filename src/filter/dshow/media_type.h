// Copying, comparing and owning AM_MEDIA_TYPE records. A record and its format block live in task memory.
#pragma once

#include <cstddef>
#include <memory>

#include "filter/com/interfaces.h"

// Zero-filled when the source is null. Null for size 0 or when memory runs out.
void* CloneBytes(size_t size, const void* source);

// A type without a format block gives null and S_OK; a block without a size, or the reverse, E_UNEXPECTED.
HRESULT CloneFormatBlock(const AM_MEDIA_TYPE* source, BYTE** out);

// For a destination that owns nothing yet. It stays untouched on failure.
HRESULT CopyMediaTypeTo(AM_MEDIA_TYPE* destination, const AM_MEDIA_TYPE* source);

// For a destination that holds a type. A null source resets it; it stays untouched on failure.
HRESULT AssignMediaType(AM_MEDIA_TYPE* destination, const AM_MEDIA_TYPE* source);

// Frees what the record owns and leaves the empty type.
void ResetMediaType(AM_MEDIA_TYPE* type);

// Null for a null source and on failure. DestroyMediaType frees the result.
AM_MEDIA_TYPE* CloneMediaType(const AM_MEDIA_TYPE* source);
void DestroyMediaType(AM_MEDIA_TYPE* type);

// Subtypes made of a FOURCC are compared without regard to case.
bool SameSubtype(const GUID* first, const GUID* second);

// Compares the three GUIDs and the format block.
bool SameMediaType(const AM_MEDIA_TYPE* first, const AM_MEDIA_TYPE* second);

// The format block as a Format, or null when it is of another kind or too short.
template <class Format>
const Format* FormatBlockOf(const AM_MEDIA_TYPE& type, const GUID& formatType) {
    const bool usable = type.formattype == formatType && type.cbFormat >= sizeof(Format);
    return usable ? reinterpret_cast<const Format*>(type.pbFormat) : nullptr;
}

struct MediaTypeDeleter {
    void operator()(AM_MEDIA_TYPE* type) const { DestroyMediaType(type); }
};

// Owns a record that came from CloneMediaType or from a COM method.
using MediaTypePtr = std::unique_ptr<AM_MEDIA_TYPE, MediaTypeDeleter>;

// One media type held by value; empty at first. It is copied with Assign, because copying can fail.
class CMTSingle {
public:
    CMTSingle() { ResetMediaType(&type); }
    CMTSingle(const CMTSingle&) = delete;
    CMTSingle& operator=(const CMTSingle&) = delete;
    ~CMTSingle() { ResetMediaType(&type); }

    bool IsSet() const { return type.majortype != GUID_NULL; }
    const AM_MEDIA_TYPE* Get() const { return &type; }
    const AM_MEDIA_TYPE* operator->() const { return &type; }

    HRESULT Assign(const AM_MEDIA_TYPE* source) { return AssignMediaType(&type, source); }
    void Reset() { ResetMediaType(&type); }
    // Empties the type and returns its address, for an out-parameter.
    AM_MEDIA_TYPE* Put() {
        Reset();
        return &type;
    }
    void Swap(CMTSingle& other) { std::swap(type, other.type); }

private:
    AM_MEDIA_TYPE type{};
};
