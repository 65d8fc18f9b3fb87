// The packets of one audio input, oldest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"

// Silence, then data. The data waits in the upstream filter's buffer until the ring has room for all of it.
struct AudioPacket {
    ComPtr<IMediaSample> sample;
    const uint8_t* pending = nullptr;  // Null once the data is in the ring.
    int64_t silence = 0;               // In frames; a wild time stamp can ask for more than 32 bits hold.
    uint32_t frames = 0;
};

// Grows by doubling and never shrinks, so a steady stream soon stops allocating.
class PacketQueue {
public:
    // Empties the queue. Like Push, false when memory runs out.
    bool Reserve(size_t packets);
    bool Push(AudioPacket packet);
    void PopFront();
    void Clear();

    size_t Count() const { return count; }
    AudioPacket& operator[](size_t index) { return items[(head + index) % items.size()]; }
    const AudioPacket& operator[](size_t index) const { return items[(head + index) % items.size()]; }

private:
    bool Resize(size_t capacity);

    std::vector<AudioPacket> items;
    size_t head = 0;
    size_t count = 0;
};
