// COM for the length of a test, and the platform's filter graph.
#pragma once

#include <gtest/gtest.h>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"

class ComApartment {
public:
    ComApartment() { EXPECT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() { CoUninitialize(); }
};

template <class Interface>
ComPtr<Interface> CreateInstance(const CLSID& classId) {
    ComPtr<Interface> object;
    EXPECT_EQ(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), object.PutVoid()), S_OK);
    return object;
}

inline ULONG ReferenceCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}
