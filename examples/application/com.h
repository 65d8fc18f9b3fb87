// The platform's COM and DirectShow declarations, and failures as exceptions.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <errors.h>

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>

using Microsoft::WRL::ComPtr;

// The system's words for a code, without the final stop; empty if it has none. Wine has no texts for DirectShow's own
// codes (its AMGetErrorText only repeats the number), so those that opening a clip meets are put in words here.
inline std::string ErrorText(HRESULT result) {
    char text[512] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(result), 0, text, sizeof text, nullptr);
    std::string words(text, length);
    char code[16];  // as Wine's AMGetErrorText writes it
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(result));
    if (words.empty() && AMGetErrorTextA(result, text, sizeof text) != 0) {
        words = text;
        if (words.find(code) != std::string::npos) words.clear();
    }
    if (words.empty()) {
        switch (result) {
            case VFW_E_NO_ACCEPTABLE_TYPES: return "the two filters agree on no media type";
            case VFW_E_INVALID_FILE_FORMAT: return "the file's format is not valid";
            case VFW_E_UNKNOWN_FILE_TYPE: return "the type of the file is not known";
            case VFW_E_TYPE_NOT_ACCEPTED: return "the media type is not accepted";
            default: return "";
        }
    }
    while (!words.empty() && (std::isspace(static_cast<unsigned char>(words.back())) || words.back() == '.')) {
        words.pop_back();
    }
    return words;
}

// Throws "complaint: the system's words for the code (0x80070002)".
inline void Check(HRESULT result, const std::string& complaint) {
    if (SUCCEEDED(result)) return;
    const std::string words = ErrorText(result);
    char code[16];
    std::snprintf(code, sizeof code, " (0x%08lX)", static_cast<unsigned long>(result));
    throw std::runtime_error(complaint + (words.empty() ? "" : ": " + words) + code);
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
