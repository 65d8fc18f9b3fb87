// The platform's COM and DirectShow declarations, and failures as exceptions.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <cstdio>
#include <stdexcept>
#include <string>

using Microsoft::WRL::ComPtr;

inline void Check(HRESULT result, const std::string& complaint) {
    if (SUCCEEDED(result)) return;
    char code[16];
    std::snprintf(code, sizeof code, " (0x%08lX)", static_cast<unsigned long>(result));
    throw std::runtime_error(complaint + code);
}

template <class Interface>
ComPtr<Interface> Create(const CLSID& classId) {
    ComPtr<Interface> object;
    Check(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)), "a COM class is missing");
    return object;
}

template <class Interface, class Object>
ComPtr<Interface> Query(const ComPtr<Object>& object) {
    ComPtr<Interface> found;
    Check(object.As(&found), "a COM interface is missing");
    return found;
}
