// Reads and writes plain records on an IStream, all or nothing.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <type_traits>

// The stream's own failure is returned as it is; a short transfer gives E_FAIL and a null stream E_POINTER.
template <class Record>
requires std::is_trivially_copyable_v<Record> HRESULT ReadExact(IStream* stream, Record& record) {
    if (!stream) return E_POINTER;
    ULONG count = 0;
    if (const HRESULT result = stream->Read(&record, sizeof record, &count); FAILED(result)) return result;
    return count == sizeof record ? S_OK : E_FAIL;
}

template <class Record>
requires std::is_trivially_copyable_v<Record> HRESULT WriteExact(IStream* stream, const Record& record) {
    if (!stream) return E_POINTER;
    ULONG count = 0;
    if (const HRESULT result = stream->Write(&record, sizeof record, &count); FAILED(result)) return result;
    return count == sizeof record ? S_OK : E_FAIL;
}
