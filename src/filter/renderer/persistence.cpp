#include "filter/renderer/persistence.h"

#include "filter/com/class_ids.h"
#include "filter/com/stream_io.h"

HRESULT CPersistObject::Load(IStream& stream) {
    PersistedHeader header{};
    if (const HRESULT result = ReadExact(&stream, header); FAILED(result)) return result;

    const OutputLock lock(renderer.context);
    dirty = false;
    const bool ours = header.classId == MakeFilterClassId(renderer.Index());
    renderer.output.SetLive(!ours || header.outputLive != 0);
    renderer.output.SetFieldsChanged(ours && header.fieldsChanged != 0);
    if (!ours) return E_FAIL;

    if (const HRESULT result = renderer.context.device.LoadSettings(&stream); FAILED(result)) {
        renderer.output.SetLive(false);
        return result;
    }
    return renderer.context.inputs.audio.LoadMap(&stream);
}

HRESULT CPersistObject::Save(IStream& stream, bool clearDirty) {
    CriticalSectionLock lock(renderer.context.filterLock);
    const PersistedHeader header{MakeFilterClassId(renderer.Index()), renderer.output.IsLive(),
                                 renderer.output.FieldsChanged()};
    HRESULT result = WriteExact(&stream, header);
    if (SUCCEEDED(result)) result = renderer.context.device.SaveSettings(&stream);
    if (SUCCEEDED(result)) result = renderer.context.inputs.audio.SaveMap(&stream);
    if (SUCCEEDED(result) && clearDirty) dirty = false;
    return result;
}
