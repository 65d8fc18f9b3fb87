#include "filter/renderer/persistence.h"

#include "filter/com/class_ids.h"
#include "filter/com/stream_io.h"

HRESULT CPersistObject::Load(IStream& stream) {
    PersistedHeader header{};
    if (const HRESULT result = ReadExact(&stream, header); FAILED(result)) return result;

    const OutputLock lock(renderer.context);
    dirty = false;
    const bool ours = header.classId == MakeFilterClassId(renderer.Index());
    renderer.output.SetFieldsChanged(ours && header.fieldsChanged != 0);
    bool reserve = true;  // another filter's stream leaves the output as a new filter has it
    HRESULT result = E_FAIL;
    if (ours) {
        result = renderer.context.device.LoadSettings(&stream);
        reserve = SUCCEEDED(result) && header.outputLive != 0;
        if (SUCCEEDED(result)) result = renderer.context.inputs.audio.LoadMap(&stream);
    }
    // As ReserveBoard does, once the settings that a route would take are in: a stopped filter with a connection takes
    // its output, or lets it go, at once.
    const HRESULT reserved = renderer.output.ReserveBoard(reserve);
    return FAILED(result) ? result : reserved;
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
