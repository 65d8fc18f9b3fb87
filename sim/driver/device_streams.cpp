// The Device's frames: into the ring by transfer, and out of it on each vertical.
#include <algorithm>
#include <mutex>

#include "sim/driver/companion_layout.h"
#include "sim/driver/device.h"
#include "sim/driver/digest.h"
#include "sim/host/system_calls.h"

namespace sim {
namespace {

bool FitsCompanionPlace(const FrameBuffers& buffers) {
    return buffers.audio.size() % sizeof(int32_t) == 0 && buffers.audio.size() <= CompanionLayout::kAudioBytes &&
           std::max(buffers.anc1.size(), buffers.anc2.size()) <= CompanionLayout::kAncBytes;
}

template <typename Element>
std::vector<Element> ReadVector(FrameMemory& memory, uint64_t address, size_t bytes) {
    std::vector<Element> elements(bytes / sizeof(Element));
    memory.Read(address, {reinterpret_cast<uint8_t*>(elements.data()), bytes});
    return elements;
}

}  // namespace

std::optional<TransferResult> Device::Transfer(ChannelSide side, const FrameBuffers& buffers) {
    std::unique_lock lock(backplane);
    StreamEngine& engine = state->streams[side.channel];
    std::optional<QueuedFrame> moved = engine.NextTransfer();
    if (!engine.IsActive(side.input) || !moved || !FitsCompanionPlace(buffers)) return std::nullopt;
    const uint64_t frameBytes = registers.FrameBytes(side.channel);
    const uint64_t address = moved->frame * frameBytes;
    if (buffers.picture.size() > frameBytes || !memory.Contains(address, frameBytes)) return std::nullopt;
    const auto picture = buffers.picture.first(LimitPicture(buffers.picture.size()));
    moved->pictureBytes = buffers.picture.size();
    moved->audioBytes = engine.Setup().withAudio ? buffers.audio.size() : 0;
    moved->anc1Bytes = engine.Setup().withAnc ? buffers.anc1.size() : 0;
    moved->anc2Bytes = engine.Setup().withAnc ? buffers.anc2.size() : 0;
    const uint64_t writesBefore = state->digests.Generation();

    // As on a real card, the clock can be read and verticals pass while the bytes move. The picture is digested here,
    // on the client's thread, so that a vertical of many channels does not have to.
    lock.unlock();
    uint64_t digest = 0;
    if (side.input) {
        memory.Read(address, picture);
    } else {
        const CompanionLayout place(side.channel, moved->place);
        memory.Write(address, picture);
        companions.Write(place.audio, buffers.audio);
        companions.Write(place.anc1, buffers.anc1);
        companions.Write(place.anc2, buffers.anc2);
        digest = Digest(picture);
    }
    lock.lock();
    if (!side.input) state->digests.Keep(address, picture.size(), digest, writesBefore);

    // A flush that overtook the transfer has discarded its frame with the rest; that is no failure.
    if (!engine.CompleteTransfer(*moved) && !engine.IsActive(side.input)) return std::nullopt;
    return TransferResult{moved->frame, engine.Status()};
}

void Device::WriteMemory(uint64_t address, std::span<const uint8_t> bytes) {
    memory.Write(address, bytes);
    std::scoped_lock lock(backplane);
    state->digests.Forget(address, bytes.size());
}

void Device::AdvanceTo(Ticks target) {
    for (;;) {
        std::unique_lock lock(backplane);
        Ticks next = Ticks::max();
        for (uint32_t channel = 0; channel < kChannelCount; ++channel) next = std::min(next, NextVertical(channel));
        state->clock.Reach(std::min(next, target));
        if (next > target) break;

        const Duration start = RealNow();
        std::vector<OutputFrame> frames;
        for (uint32_t channel = 0; channel < kChannelCount; ++channel) {
            if (state->pulled || next % registers.FramePeriod(channel) != Ticks::zero()) continue;
            if (auto frame = OnVertical(channel))
                (recording.sink ? frames : recording.frames).push_back(std::move(*frame));
        }
        const auto sink = recording.sink;
        const Duration spent = RealNow() - start;
        ++usage.verticals;
        usage.onVerticals += spent;
        usage.longestVertical = std::max(usage.longestVertical, spent);
        lock.unlock();
        for (const OutputFrame& frame : frames) (*sink)(frame);
        backplane.NotifyChange();
    }
}

void Device::Step(uint32_t channel) {
    std::unique_lock lock(backplane);
    const Ticks target = NextVertical(channel);
    lock.unlock();
    AdvanceTo(target);
}

Ticks Device::Now() const {
    std::scoped_lock lock(backplane);
    return state->clock.Now();
}

// Verticals fall on the multiples of the frame period, so channels of one rate are in phase.
Ticks Device::NextVertical(uint32_t channel) const {
    const Ticks period = registers.FramePeriod(channel);
    return (state->clock.Reached() / period + 1) * period;
}

std::optional<OutputFrame> Device::OnVertical(uint32_t channel) {
    const ChannelNumbers& numbers = kChannels[channel];
    StreamEngine& engine = state->streams[channel];
    const auto fresh = engine.OnVertical(state->clock.Reached());
    if (fresh) registers.Poke(engine.Setup().input ? numbers.inputFrame : numbers.outputFrame, fresh->frame);

    const StreamState streamState = engine.Status().state;
    const bool onAir = engine.IsActive(/*input=*/false) && (streamState == kRunning || streamState == kPaused);
    auto output = onAir && recording.on ? std::optional(Record(channel, fresh)) : std::nullopt;

    state->events.Raise(numbers.outputVertical);
    state->events.Raise(numbers.inputVertical);
    return output;
}

// The picture is read from frame memory only now, so whatever has overwritten it since its transfer shows; its digest
// too, unless only the transfer has written it. A digest taken here is kept as well, for a picture that stays on air.
OutputFrame Device::Record(uint32_t channel, const std::optional<QueuedFrame>& fresh) {
    const StreamEngine& engine = state->streams[channel];
    OutputFrame output;
    output.channel = channel;
    output.frame = registers.Peek(kChannels[channel].outputFrame);
    output.time = std::chrono::floor<Duration>(state->clock.Reached());
    output.pictureBytes = fresh ? fresh->pictureBytes : engine.LastPictureBytes();
    if (fresh) {
        const CompanionLayout place(channel, fresh->place);
        output.audio = ReadVector<int32_t>(companions, place.audio, fresh->audioBytes);
        output.anc1 = ReadVector<uint8_t>(companions, place.anc1, fresh->anc1Bytes);
        output.anc2 = ReadVector<uint8_t>(companions, place.anc2, fresh->anc2Bytes);
    } else {
        output.kind = engine.Status().state == kPaused ? OutputFrame::Kind::kPaused : OutputFrame::Kind::kDropped;
    }

    const uint64_t address = output.frame * registers.FrameBytes(channel);
    const size_t bytes = LimitPicture(output.pictureBytes);
    if (!memory.Contains(address, bytes)) return output;
    if (const std::optional<uint64_t> kept = state->digests.Find(address, bytes)) {
        output.digest = *kept;
    } else {
        Digester digester;
        memory.ForEachPiece(address, bytes, [&](std::span<uint8_t> piece) { digester.Add(piece); });
        output.digest = digester.Result();
        state->digests.Keep(address, bytes, output.digest, state->digests.Generation());
    }
    output.picture = ReadVector<uint8_t>(memory, address, std::min<size_t>(bytes, recording.pictureBytes));
    return output;
}

size_t Device::LimitPicture(size_t bytes) const { return std::min<size_t>(bytes, state->pictureLimit.value_or(bytes)); }

}  // namespace sim
