// The base of the classes that each implement one of the filter's COM interfaces.
#pragma once

#include "filter/com/errors.h"
#include "filter/renderer/renderer.h"

template <class Interface>
class RendererInterface : public Interface {
protected:
    ~RendererInterface() = default;

    virtual Renderer& Core() = 0;
    RenderContext& Context() { return Core().context; }

    HRESULT SetSetting(QORRenProp index, int value) {
        return ExceptionBarrier([&] {
            const OutputLock lock(Context());
            return Core().output.SetFilterProperty(index, value);
        });
    }

    // Takes no lock, so that a page that polls never holds up the worker. The value is written even on failure.
    template <class Value>
    HRESULT GetSetting(QORRenProp index, Value* out) {
        if (!out) return E_POINTER;
        int value = 0;
        const HRESULT result = ExceptionBarrier([&] { return Context().device.GetProperty(index, &value); });
        *out = static_cast<Value>(value);
        return result;
    }

    template <class Out, class Value>
    static HRESULT Answer(Out* out, Value value) {
        if (!out) return E_POINTER;
        *out = static_cast<Out>(value);
        return S_OK;
    }
};
