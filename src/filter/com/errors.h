// The filter's own failure codes, and the barrier that keeps exceptions from crossing into the host.
#pragma once

#include <windows.h>
#include <vfwmsgs.h>

#include <new>

constexpr HRESULT kErrorIpNotReady = static_cast<HRESULT>(0x8A7A0001);
constexpr HRESULT kErrorDeviceBusy = static_cast<HRESULT>(0x8A7A0003);
// Another instance has reserved a resource of the route, or streams on one of its channels.
constexpr HRESULT kErrorResourceReserved = static_cast<HRESULT>(0x8A7A0004);
constexpr HRESULT kErrorNotSupported = static_cast<HRESULT>(0x8A7A0006);
constexpr HRESULT kErrorIpControllerNotRunning = static_cast<HRESULT>(0x8A7A0009);
constexpr HRESULT kErrorIpNotConfigured = static_cast<HRESULT>(0x8A7A000A);

// No card is open. DirectShow's code is borrowed so that applications can show a text for it.
constexpr HRESULT kErrorNoDevice = VFW_E_NO_VP_HARDWARE;

// The calling thread's last error as an HRESULT, or the fallback when the system reports none.
inline HRESULT LastErrorResult(HRESULT fallback = E_FAIL) {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? fallback : HRESULT_FROM_WIN32(error);
}

// For callers that need a failure: a success code they did not expect becomes E_FAIL.
constexpr HRESULT AsFailure(HRESULT result) { return FAILED(result) ? result : E_FAIL; }

// Runs the body of a COM method or export that may allocate, and turns an exception into its result.
template <class Body>
HRESULT ExceptionBarrier(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
