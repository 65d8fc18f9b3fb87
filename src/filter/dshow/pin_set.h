// The pins of one filter: video, two for captions, then as many for audio as have been asked for.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "filter/dshow/input_pin.h"

// Pins are only ever added, one at a time, and never move; so any thread may read the set without a lock.
class PinSet {
public:
    using Pins = std::span<const ComPtr<CQORPinIn>>;

    PinSet() = default;
    PinSet(const PinSet&) = delete;
    PinSet& operator=(const PinSet&) = delete;
    ~PinSet() { ReleasePins(); }

    // The video and caption pins. Their log tags are made from the owner's.
    void CreatePins(PinOwner& filter, std::string_view filterTag);
    // E_FAIL when there are kMaxAudioPins already.
    HRESULT AddAudioPin();
    // Only for an owner that is being destroyed.
    void ReleasePins();

    CQORPinIn& operator[](uint32_t index) const { return *All()[index]; }
    CQORPinIn& Video() const { return (*this)[kVideoPin]; }
    Pins All() const { return Pins(pins).first(count); }
    Pins Captions() const { return All().subspan(kFirstCaptionPin, kCaptionPinCount); }
    Pins Audio() const { return All().subspan(kFirstAudioPin); }

    // S_FALSE past the last pin.
    HRESULT GetPin(uint32_t index, IPin** out) const;
    // The enumerator keeps the owner, and so this set, alive.
    HRESULT Enumerate(IEnumPins** out) const;
    // By its ID, which is its name.
    HRESULT Find(LPCWSTR id, IPin** out) const;

private:
    void Append(ComPtr<CQORPinIn> pin, std::string_view tagSuffix);

    PinOwner* owner = nullptr;
    std::string tagPrefix;
    std::array<ComPtr<CQORPinIn>, kMaxPins> pins;
    std::atomic<uint32_t> count = 0;
};

uint32_t CountConnected(PinSet::Pins pins);

// The allocators that upstream announced to the pins. Decommitting one wakes an upstream thread that waits in
// GetBuffer, with VFW_E_NOT_COMMITTED; the samples already lent come back to it as they are released. A failed commit
// is left for upstream to meet in GetBuffer.
void CommitAllocators(PinSet::Pins pins);
void DecommitAllocators(PinSet::Pins pins);
