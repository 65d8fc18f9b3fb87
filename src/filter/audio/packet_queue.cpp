/*
 * Keeps packets in a circular vector, where count, not the vector's size, says how many are live.
 * Resize unrolls them so that the oldest lands at index 0.
 */
#include "filter/audio/packet_queue.h"

#include <algorithm>
#include <new>
#include <utility>

bool PacketQueue::Reserve(size_t packets) {
    Clear();
    return Resize(packets);
}

bool PacketQueue::Push(AudioPacket packet) {
    if (count == items.size() && !Resize(std::max<size_t>(1, 2 * count))) return false;
    (*this)[count++] = std::move(packet);
    return true;
}

void PacketQueue::PopFront() {
    // Emptying the slot lets go of the packet's media sample now, not when the slot is next
    // overwritten.
    items[head] = {};
    head = (head + 1) % items.size();
    --count;
}

void PacketQueue::Clear() {
    while (count > 0) PopFront();
}

bool PacketQueue::Resize(size_t capacity) try {
    // Allocated before anything moves, so a failure leaves the queued packets as they were.
    std::vector<AudioPacket> resized(capacity);
    for (size_t i = 0; i < count; ++i) resized[i] = std::move((*this)[i]);
    items = std::move(resized);
    head = 0;
    return true;
} catch (const std::bad_alloc&) {
    return false;
}
