#include "filter/audio/audio_data.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr size_t kInitialPackets = 8;

// Takes as much from the stock as is still wanted, and answers how much that was.
template <class Count>
Count Take(Count& stock, int64_t& wanted) {
    const auto taken = static_cast<Count>(std::min<int64_t>(stock, wanted));
    stock -= taken;
    wanted -= taken;
    return taken;
}

}  // namespace

void CAudioData::SetFormat(const AudioFormat& newFormat) {
    Clear();
    ring = {};
    format = newFormat;
}

bool CAudioData::Prepare(uint64_t ringFrames) {
    Clear();
    return ring.Allocate(format, ringFrames) && packets.Reserve(kInitialPackets);
}

void CAudioData::Clear() {
    ring.Clear();
    packets.Clear();
    queuedFrames = 0;
}

bool CAudioData::Push(AudioPacket packet) {
    const int64_t frames = packet.silence + packet.frames;
    if (!packets.Push(std::move(packet))) return false;
    queuedFrames += frames;
    MovePendingIntoRing();
    return true;
}

void CAudioData::InsertSilence(int64_t frames, SilencePlace place) {
    if (frames <= 0) return;
    if (packets.Count() == 0 && !packets.Push({})) return;
    packets[place == SilencePlace::PlaysNext ? 0 : packets.Count() - 1].silence += frames;
    queuedFrames += frames;
}

int64_t CAudioData::RemoveSilence(int64_t frames) {
    int64_t wanted = frames;
    for (size_t i = packets.Count(); i-- > 0;) queuedFrames -= Take(packets[i].silence, wanted);
    return frames - wanted;
}

int64_t CAudioData::Consume(int64_t frames) {
    int64_t wanted = frames;
    while (packets.Count() > 0) {
        AudioPacket& packet = packets[0];
        Take(packet.silence, wanted);
        const uint32_t taken = Take(packet.frames, wanted);
        if (packet.pending) {
            packet.pending += taken * format.FrameBytes();
        } else {
            ring.Discard(taken);
        }
        if (packet.silence != 0 || packet.frames != 0) break;
        Release(packet.sample);
        packets.PopFront();
    }
    queuedFrames -= frames - wanted;
    MovePendingIntoRing();
    return frames - wanted;
}

// As ReadChannel reads: data not yet in the ring plays as silence.
bool CAudioData::PlaysDataWithin(int64_t frames) const {
    int64_t silence = 0;
    for (size_t i = 0; i < packets.Count(); ++i) {
        const AudioPacket& packet = packets[i];
        silence += packet.silence;
        if (packet.pending || silence >= frames) return false;
        if (packet.frames != 0) return true;
    }
    return false;
}

void CAudioData::ReadChannel(uint32_t channel, uint32_t frames, uint32_t* out, size_t stride) const {
    uint32_t ringOffset = 0;
    uint32_t covered = 0;
    for (size_t i = 0; i < packets.Count(); ++i) {
        const AudioPacket& packet = packets[i];
        if (packet.pending || packet.silence >= frames - covered) return;
        covered += static_cast<uint32_t>(packet.silence);

        const uint32_t count = std::min(packet.frames, frames - covered);
        ring.ReadChannel(channel, ringOffset, count, out + covered * stride, stride);
        ringOffset += count;
        covered += count;
    }
}

void CAudioData::MovePendingIntoRing() {
    for (size_t i = 0; i < packets.Count(); ++i) {
        AudioPacket& packet = packets[i];
        if (!packet.pending) continue;
        if (packet.frames > ring.Room()) return;
        ring.Write(std::exchange(packet.pending, nullptr), packet.frames);
        Release(packet.sample);
    }
}

void CAudioData::Release(ComPtr<IMediaSample>& sample) {
    if (!deferred || !sample) {
        sample.Reset();
        return;
    }
    try {
        deferred->push_back(std::move(sample));
    } catch (const std::bad_alloc&) {
        sample.Reset();
    }
}
