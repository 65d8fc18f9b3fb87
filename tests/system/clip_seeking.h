// Seeking as a file source does it, for a PlayoutGraph.
#pragma once

#include "tests/system/playout_graph.h"

// Flushes the source's pins and goes on from the new place with stream times that start at 0: picture n and the
// sound at n frames, wherever the clip has been seeked to.
class ClipSeeking final : public ComObject<IMediaSeeking> {
public:
    explicit ClipSeeking(PlayoutGraph& graph) : playout(graph) {}

    STDMETHODIMP SetPositions(LONGLONG* position, DWORD, LONGLONG*, DWORD) override;

    STDMETHODIMP GetDuration(LONGLONG* out) override { return Give(out, Duration()); }
    STDMETHODIMP GetStopPosition(LONGLONG* out) override { return Give(out, Duration()); }
    STDMETHODIMP GetCapabilities(DWORD* out) override { return Give<DWORD>(out, AM_SEEKING_CanSeekAbsolute); }
    STDMETHODIMP GetTimeFormat(GUID* out) override { return Give(out, TIME_FORMAT_MEDIA_TIME); }
    STDMETHODIMP IsFormatSupported(const GUID* format) override { return IsUsingTimeFormat(format); }
    STDMETHODIMP IsUsingTimeFormat(const GUID* format) override {
        return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
    }

    STDMETHODIMP CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP SetTimeFormat(const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurrentPosition(LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP SetRate(double) override { return E_NOTIMPL; }
    STDMETHODIMP GetRate(double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

private:
    LONGLONG Duration() const;

    template <class Value>
    static HRESULT Give(Value* out, const Value& value) {
        *out = value;
        return S_OK;
    }

    void* FindInterface(REFIID id) override { return InterfaceTable<IMediaSeeking>::Find(this, id); }

    PlayoutGraph& playout;
};
