/*
 * Builds the renderer's COM object and answers the calls that belong to no single part of it.
 * Creation turns a class ID into an index, sets up the marshaler and opens the device, and only
 * then hands out an interface. Persistence calls pass to the persistence member, behind a barrier
 * that turns exceptions into an HRESULT.
 */
#include "filter/renderer/render_filter.h"

#include <array>

#include "filter/com/class_ids.h"

HRESULT CQORRenderFilter::Create(const CLSID& classId, REFIID id, void** out) {
    const auto filter = MakeComObject<CQORRenderFilter>(IndexOfFilterClassId(classId));
    const HRESULT result = filter->FinalConstruct();
    // After a failure the caller gets no interface.
    return FAILED(result) ? result : filter->QueryInterface(id, out);
}

HRESULT CQORRenderFilter::FinalConstruct() {
    const HRESULT result = CoCreateFreeThreadedMarshaler(Identity(), marshaler.Put());
    return FAILED(result) ? result : renderer.OpenDevice();
}

STDMETHODIMP CQORRenderFilter::QueryInterface(REFIID id, void** out) {
    // Answered ahead of the table, since the marshaler is an object of its own; until it exists,
    // the request takes the ordinary path.
    if (id == IID_IMarshal && marshaler && out) return marshaler->QueryInterface(id, out);
    return ComObject::QueryInterface(id, out);
}

void* CQORRenderFilter::FindInterface(REFIID id) {
    // IPersist is a base of both IBaseFilter and IPersistStream, so the cast must name one path.
    return InterfaceTable<Via<IPersist, IBaseFilter>, IMediaFilter, IBaseFilter, IMediaSeeking, IReferenceClock,
                          IQualityControl, IQualProp, IKsPropertySet, IAMFilterMiscFlags, IQORRenderFilter, IQORTarvex,
                          IQORRenderAudio, IQORRenderStat, IQORDevProps, ISpecifyPropertyPages,
                          IPersistStream>::Find(this, id);
}

STDMETHODIMP CQORRenderFilter::GetClassID(CLSID* classId) {
    if (!classId) return E_INVALIDARG;
    *classId = MakeFilterClassId(renderer.Index());
    return S_OK;
}

STDMETHODIMP CQORRenderFilter::Load(IStream* stream) {
    return stream ? ExceptionBarrier([&] { return persistence.Load(*stream); }) : E_INVALIDARG;
}

STDMETHODIMP CQORRenderFilter::Save(IStream* stream, BOOL clearDirty) {
    return stream ? ExceptionBarrier([&] { return persistence.Save(*stream, clearDirty != FALSE); }) : E_INVALIDARG;
}

STDMETHODIMP CQORRenderFilter::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size) return E_POINTER;
    size->QuadPart = kPersistedBytes;
    return S_OK;
}

STDMETHODIMP CQORRenderFilter::GetPages(CAUUID* pages) {
    if (!pages) return E_POINTER;
    const std::array classIds{CLSID_PPRenderFilter, CLSID_QZQualityPP};
    pages->pElems = static_cast<GUID*>(CloneBytes(sizeof classIds, classIds.data()));
    // The count follows the allocation: 2 when the copy was made, 0 when it failed, so it never
    // promises elements behind a null pointer.
    pages->cElems = pages->pElems ? classIds.size() : 0;
    return pages->pElems ? S_OK : E_OUTOFMEMORY;
}
