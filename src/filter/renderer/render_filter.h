// The COM object of the renderer filter: its interfaces, put together around one Renderer.
#pragma once

#include <ocidl.h>

#include <cstdint>

#include "filter/com/com_object.h"
#include "filter/dshow/media_seeking.h"
#include "filter/renderer/graph_interfaces.h"
#include "filter/renderer/persistence.h"
#include "filter/renderer/renderer.h"
#include "filter/renderer/settings_interfaces.h"
#include "filter/renderer/statistics_interfaces.h"

class CQORRenderFilter final
    : public ComObject<IBaseFilterImpl, IQORMediaSeekingImpl, IRefClockBase, IQualityControlImpl, IQualPropImpl,
                       IKsPropertySetImpl, IAMFilterMiscFlags, IQORRenderFilterImpl, IQORTarvexImpl,
                       IQORRenderAudioImpl, IQORRenderStatImpl, IQORDevPropsImpl, ISpecifyPropertyPages,
                       IPersistStream> {
public:
    // The creator of all 64 filter classes; the class ID says which board and channel to open.
    static HRESULT Create(const CLSID& classId, REFIID id, void** out);

    // The index is board << 4 | channel.
    explicit CQORRenderFilter(uint32_t index) : renderer(*this, index) {}

    STDMETHODIMP QueryInterface(REFIID id, void** out) override;

    // IPersist, for IBaseFilter and IPersistStream alike
    STDMETHODIMP GetClassID(CLSID* classId) override;

    // IPersistStream
    STDMETHODIMP IsDirty() override { return persistence.IsDirty() ? S_OK : S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;

    // IAMFilterMiscFlags
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* pages) override;

private:
    HRESULT FinalConstruct();

    void* FindInterface(REFIID id) override;
    Renderer& Core() override { return renderer; }
    const PinSet& Pins() const override { return renderer.context.pins; }

    ComPtr<IUnknown> marshaler;  // aggregated: every apartment calls the filter directly
    Renderer renderer;
    CPersistObject persistence{renderer};
};
