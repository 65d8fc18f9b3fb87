// CZYL4CardEx: the card with the few operations that playout needs on top of the card layer.
#pragma once

#include <windows.h>

#include <wtypes.h>

#include <cstdint>
#include <string>
#include <utility>

#include "filter/route/route_card.h"
#include "foundation/codes/analog_codes.h"

// Channels count from 0, and a number that is no channel stands for the first. The class has no lock; whoever changes
// the card holds the device mutex.
class CZYL4CardEx : public CRouteCard {
public:
    // For FramesAvailable: half of the frames, the lower for the first channel and the upper for any other.
    static constexpr int32_t kHalfOfFrames = -1;

    void SetName(std::string newName) { name = std::move(newName); }
    const std::string& Name() const { return name; }

    // Waits up to two minutes for the controller of an IP card to start. Fails with kErrorNotSupported for a model that
    // the filter does not know, and with kErrorDeviceBusy when another application has acquired the card.
    HRESULT OpenDevice(uint32_t index, bool withPtp);

    // DEVICE_ID_NONE unless OpenDevice has succeeded.
    ZYL4DeviceID Model() const { return deviceID; }

    // Takes the card over from the driver's service and clears what earlier users left. For the first instance only.
    HRESULT PrepareForPlayout(uint32_t* previousTaskMode);
    void SetupAudioAndOutputs();
    void ResetQuadAndTsi();
    bool ResetOutputTiming();

    // False also when the card does not keep the choice.
    bool SetReferenceAndTiming(ZYL4ReferenceCode source);

    // Adapts the analog format to the video format first.
    bool SetAnalogOutput(AnalogFormat analogFormat, ZYL4VideoFormatCode videoFormat,
                         ZYL4FbfCode frameBufferFormat) override;
    AnalogFormat GetAnalogOutputFormat() const;

    // Reads only the parts that are asked for. On failure all of them are invalid.
    bool GetChannelFormat(uint32_t channel, ZYL4VideoFormatCode* videoFormat, ZYL4GeometryCode* geometry,
                          ZYL4FbfCode* frameBufferFormat) const;

    // These give the invalid value when the card does not answer. A frame-buffer format that the filter does not play
    // reads as 8-bit YCbCr.
    ZYL4VideoFormatCode GetChannelVideoFormat(uint32_t channel) const;
    ZYL4FbfCode GetChannelFrameBufferFormat(uint32_t channel) const;
    ZYL4GeometryCode GetChannelGeometry(uint32_t channel) const;
    ZYL4FrameRateCode GetChannelRate(uint32_t channel) const;
    ZYL4StandardCode GetChannelStandardCode(uint32_t channel) const;
    bool IsPictureProgressive() const;

    // Exactly eight letters, digits, blanks or dashes; else false and null.
    bool GetSerialNumberText(BSTR* text) const;
    using CRouteCard::GetSerialNumberText;

    bool IsAncInserterUsable() const;

    // Also silences the channel's audio buffer and puts the first of the frames on air.
    void FillBlackFrames(uint32_t channel, uint32_t firstFrame, uint32_t frameCount);

    // The share of frame memory that belongs to `span` (1, 2 or 4) channels, in frames of the first one's format.
    bool FramesAvailable(uint32_t firstChannel, int32_t span, uint32_t* start, uint32_t* count) const;

private:
    HRESULT CheckOpenedDevice() const;
    bool AwaitIpController() const;
    void SetupAudioSystem(uint32_t index);
    ZYL4VideoFormatCode VideoFormatWithGeometry(uint32_t channel, ZYL4GeometryCode geometry) const;

    std::string name;
    ZYL4DeviceID deviceID = DEVICE_ID_NONE;
    bool usePtp = false;
};
