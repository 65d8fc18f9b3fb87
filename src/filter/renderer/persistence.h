// What a saved graph keeps of a renderer: the header below, the controller's 40 bytes and the audio map's 132.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "filter/renderer/renderer.h"

struct PersistedHeader {
    CLSID classId;  // the settings of one board and channel are not for another
    uint32_t outputLive;
    uint32_t fieldsChanged;
};

static_assert(sizeof(PersistedHeader) == 24);
static_assert(offsetof(PersistedHeader, outputLive) == 16);

constexpr uint32_t kPersistedBytes = 196;

class CPersistObject {
public:
    explicit CPersistObject(Renderer& owner) : renderer(owner) {}

    // From creation until the first load or save. Changing a setting does not count.
    bool IsDirty() const { return dirty; }

    HRESULT Load(IStream& stream);
    HRESULT Save(IStream& stream, bool clearDirty);

private:
    Renderer& renderer;
    std::atomic<bool> dirty = true;
};
