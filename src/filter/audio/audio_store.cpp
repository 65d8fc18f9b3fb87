/*
 * Queues the samples of the audio inputs and mixes them, one video frame at a time, into a buffer
 * of 32-bit samples. Once inputs are connected and prepared, SetOutputChannels makes the buffer
 * and, unless the user set a map, a default one. Receive hands packets to the input's stream;
 * GatherFrame has the streams correct their timing, copies the mapped channels and then consumes
 * what went out. Both hold the one lock throughout, which keeps a packet from arriving halfway
 * through a mix.
 */
#include "filter/audio/audio_store.h"

#include <algorithm>
#include <new>

#include "filter/audio/sample_time.h"
#include "filter/com/stream_io.h"
#include "filter/format/log_tag.h"

// Streams take the address when AddInput builds them, so those built earlier keep their old tags.
void CAudioStore::SetOwner(const void* filter) {
    CriticalSectionLock guard(lock);
    owner = filter;
    name = Concat("[Aud store ", AddressText(owner), "]");
}

// Fills the list up to the index: 2 on an empty store makes inputs 0, 1 and 2, and an index that
// exists changes nothing. Streams made before memory ran out stay.
bool CAudioStore::AddInput(uint32_t index) try {
    CriticalSectionLock guard(lock);
    while (streams.size() <= index) streams.emplace_back(streams.size(), owner);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

HRESULT CAudioStore::ConnectInput(uint32_t input, const AM_MEDIA_TYPE* type) {
    const auto format = AudioFormat::FromMediaType(type);
    if (!format) return VFW_E_INVALIDMEDIATYPE;

    CriticalSectionLock guard(lock);
    if (input >= streams.size()) return E_INVALIDARG;
    streams[input].SetFormat(*format);
    return S_OK;
}

void CAudioStore::DisconnectInput(uint32_t input) {
    CriticalSectionLock guard(lock);
    if (input < streams.size()) streams[input].SetFormat({});
    if (std::ranges::any_of(streams, &CAudioStream::IsConnected)) return;
    outChannels = 0;
    mixBuffer.Reset();
    map = {};
}

HRESULT CAudioStore::PrepareInput(uint32_t input, uint32_t allocatorBufferBytes) {
    CriticalSectionLock guard(lock);
    return input < streams.size() ? streams[input].Prepare(allocatorBufferBytes) : E_INVALIDARG;
}

HRESULT CAudioStore::SetOutputChannels(uint32_t channels) {
    if (channels == 0 || channels > kMaxBoardChannels) return E_INVALIDARG;

    CriticalSectionLock guard(lock);
    const size_t bytes = channels * kMaxSamplesPerFrame * sizeof(uint32_t);
    if (bytes != mixBuffer.Size()) {
        mixBuffer.Reset();  // First, for the address space may not hold both.
        mixBuffer = VirtualMemory(bytes);
        // The old channel count stays but the buffer is gone, so GatherFrame returns false for any
        // samples asked of it until a later call succeeds.
        if (!mixBuffer) return E_OUTOFMEMORY;
    }
    outChannels = channels;
    // The default map is built anew at each call, since the inputs may have changed.
    // BuildDefaultMap enters the lock again, so the lock must let its own thread in twice.
    if (!map.userMap) BuildDefaultMap();
    return S_OK;
}

void CAudioStore::SetFrameRate(double framesPerSecond) {
    CriticalSectionLock guard(lock);
    for (CAudioStream& stream : streams) stream.SetFrameRate(framesPerSecond);
}

HRESULT CAudioStore::Receive(uint32_t input, IMediaSample* sample, bool running, int64_t streamTime) {
    if (!sample) return E_POINTER;
    if (running && !IsValidTime(streamTime)) return E_INVALIDARG;

    CriticalSectionLock guard(lock);
    if (input >= streams.size()) return E_INVALIDARG;
    // Without a stream time the packet is still queued, but it counts neither for the source's
    // pace nor for the longest wait.
    return streams[input].Receive(*sample, running ? BoundedTime(streamTime) : kNoTime);
}

bool CAudioStore::GatherFrame(int64_t frameTime, uint32_t sampleCount, const ShownPicture& picture,
                              SpentSamples* spent) {
    if (sampleCount == 0) return true;

    CriticalSectionLock guard(lock);
    if (!mixBuffer || sampleCount > kMaxSamplesPerFrame) return false;
    auto* const mix = reinterpret_cast<uint32_t*>(mixBuffer.Data());
    // Zero is silence, so a board channel without a source needs no further step.
    std::fill_n(mix, sampleCount * outChannels, 0);
    if (!IsValidTime(frameTime)) return true;

    // A sample given back wakes the upstream thread that waits for it, which then wants this lock.
    for (CAudioStream& stream : streams) stream.DeferReleases(spent);
    const auto bounded = [](int64_t time) { return IsValidTime(time) ? BoundedTime(time) : kNoTime; };
    const ShownPicture shown{bounded(picture.sampleTime), bounded(picture.gridTime), picture.shownBefore, picture.last};
    for (CAudioStream& stream : streams) {
        if (stream.IsActive()) stream.CorrectOutput(BoundedTime(frameTime), shown, sampleCount);
    }
    for (uint32_t boardChannel = 0; boardChannel < outChannels; ++boardChannel) {
        if (const CAudioData* source = SourceOf(boardChannel)) {
            // With 8 output channels, board channel 2 fills places 2, 10, 18 and so on.
            source->ReadChannel(map.mapChannel[boardChannel], sampleCount, mix + boardChannel, outChannels);
        }
    }
    // Consumption waits until every board channel is read, for several may share one input. Active
    // inputs that no channel maps are consumed too, which keeps them in time. The deferral ends
    // here, so that no stream holds on to `spent` after the call.
    for (CAudioStream& stream : streams) {
        if (stream.IsActive()) stream.FinishOutput(sampleCount);
        stream.DeferReleases(nullptr);
    }
    return true;
}

// A count above that of the last GatherFrame takes in what earlier frames left behind. 1600
// samples of 2 channels make 12800 bytes.
std::span<uint8_t> CAudioStore::MixedAudio(uint32_t sampleCount) const {
    CriticalSectionLock guard(lock);
    if (!mixBuffer || sampleCount > kMaxSamplesPerFrame) return {};
    return mixBuffer.Bytes().first(sampleCount * outChannels * sizeof(uint32_t));
}

bool CAudioStore::HasMixBuffer() const {
    CriticalSectionLock guard(lock);
    return static_cast<bool>(mixBuffer);
}

const CAudioData* CAudioStore::SourceOf(uint32_t boardChannel) const {
    lock.AssertHeld();
    // A negative pin turns into a huge number and fails the same test as one too high. A loaded
    // map may also name an input that was not added.
    const auto input = static_cast<uint32_t>(map.mapPin[boardChannel]);
    if (input >= streams.size()) return nullptr;
    const CAudioData& data = streams[input].Data();
    const auto channel = static_cast<uint32_t>(map.mapChannel[boardChannel]);
    return data.IsActive() && channel < data.Format().channels ? &data : nullptr;
}

uint32_t CAudioStore::MinQueuedSamples() const {
    CriticalSectionLock guard(lock);
    int64_t least = UINT32_MAX;
    for (uint32_t boardChannel = 0; boardChannel < outChannels; ++boardChannel) {
        if (const CAudioData* source = SourceOf(boardChannel)) least = std::min(least, source->QueuedFrames());
    }
    return static_cast<uint32_t>(least);
}

int64_t CAudioStore::LongestSoundWait() const {
    CriticalSectionLock guard(lock);
    int64_t longest = 0;
    for (const CAudioStream& stream : streams) {
        if (stream.IsActive()) longest = std::max(longest, stream.LongestWait());
    }
    return longest;
}

void CAudioStore::BeginFlush(uint32_t input) {
    CriticalSectionLock guard(lock);
    if (input < streams.size()) streams[input].BeginFlush();
}

void CAudioStore::EndFlush(uint32_t input) {
    CriticalSectionLock guard(lock);
    if (input < streams.size()) streams[input].EndFlush();
}

bool CAudioStore::SetEndOfStream(uint32_t input) {
    CriticalSectionLock guard(lock);
    if (input >= streams.size()) return false;
    streams[input].SetEndOfStream();
    return true;
}

bool CAudioStore::IsDrained() const {
    CriticalSectionLock guard(lock);
    // Without output channels no frame consumes the queues, and a wait for them would not end.
    return outChannels == 0 || std::ranges::all_of(streams, &CAudioStream::IsDrained);
}

void CAudioStore::ResetInputs() {
    CriticalSectionLock guard(lock);
    for (CAudioStream& stream : streams) stream.Clear();
}

void CAudioStore::StopAll() {
    CriticalSectionLock guard(lock);
    for (CAudioStream& stream : streams) stream.Stop();
}

void CAudioStore::GetChannelMap(uint32_t boardChannel, int* pin, int* channel) const {
    if (boardChannel >= kMaxBoardChannels) return;
    CriticalSectionLock guard(lock);
    if (pin) *pin = map.mapPin[boardChannel];
    if (channel) *channel = map.mapChannel[boardChannel];
}

void CAudioStore::SetChannelMap(uint32_t boardChannel, int pin, uint32_t channel) {
    if (boardChannel >= kMaxBoardChannels || pin >= int{kMaxAudioInputs} || channel >= kMaxInputChannels) return;
    CriticalSectionLock guard(lock);
    map.Assign(boardChannel, pin, channel);
    // Keeps SetOutputChannels from replacing the user's choice with the default map.
    map.userMap = 1;
}

void CAudioStore::BuildDefaultMap() {
    CriticalSectionLock guard(lock);
    uint32_t next = 0;
    // Inputs of 2 and 1 channels take board channels 0 and 1, then 2. An input that is not
    // connected has 0 channels and takes none.
    for (size_t input = 0; input < streams.size(); ++input) {
        const uint32_t channels = streams[input].Data().Format().channels;
        for (uint32_t channel = 0; channel < channels && next < kMaxBoardChannels; ++channel) {
            map.Assign(next++, input, channel);
        }
    }
    while (next < kMaxBoardChannels) map.Assign(next++, ChannelMap::kNoPin, 0);
}

HRESULT CAudioStore::LoadMap(IStream* stream) {
    ChannelMap stored;
    // Read before the lock is taken, since the stream is not among the objects that may be called
    // under it.
    if (const HRESULT result = ReadExact(stream, stored); FAILED(result)) return result;

    ChannelMap checked;
    for (uint32_t boardChannel = 0; stored.userMap && boardChannel < kMaxBoardChannels; ++boardChannel) {
        const auto pin = static_cast<uint32_t>(stored.mapPin[boardChannel]);
        const auto channel = static_cast<uint32_t>(stored.mapChannel[boardChannel]);
        if (pin >= kMaxAudioInputs) continue;
        // A channel out of range becomes 0, while a pin out of range leaves the board channel as a
        // fresh map has it. Without one usable pin userMap stays unset, and SetOutputChannels
        // builds the default.
        checked.Assign(boardChannel, pin, channel < kMaxInputChannels ? channel : 0);
        checked.userMap = 1;
    }
    CriticalSectionLock guard(lock);
    map = checked;
    return S_OK;
}

HRESULT CAudioStore::SaveMap(IStream* stream) const {
    CriticalSectionLock guard(lock);
    // The copy lets the write happen outside the lock.
    const ChannelMap saved = map;
    guard.Unlock();
    return WriteExact(stream, saved);
}

HRESULT CAudioStore::GetStat(QORRenStat_Audio kind, uint32_t input, int* value1, int* value2) const {
    if (!value1 || !value2) return E_POINTER;

    CriticalSectionLock guard(lock);
    if (input >= streams.size()) return E_INVALIDARG;
    CAudioStats::Report report;
    // The stream clears the report first, so a failure here gives two zeros.
    const HRESULT result = streams[input].GetStat(kind, report);
    *value1 = report.value1;
    *value2 = report.value2;
    return result;
}
