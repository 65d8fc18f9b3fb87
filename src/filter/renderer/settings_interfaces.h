// The filter's own interfaces for settings and for questions about its card. resources/tarvex.idl describes them.
#pragma once

#include "filter/renderer/renderer_interface.h"

// Flags come in as LONG and are reduced to 0 or 1 before they are stored, so a caller's -1 is kept
// as 1. The getters built on GetSetting convert the device's int to the caller's type, and write
// it even when the read fails.
class IQORRenderFilterImpl : public RendererInterface<IQORRenderFilter> {
public:
    STDMETHODIMP GetBoardNumber(unsigned short* board) override;
    STDMETHODIMP ReserveBoard(unsigned short reserve) override;
    // Reports whether the output is live, the same test by which StopStreaming decides to keep the
    // output rather than release it.
    STDMETHODIMP GetBoardReserved(unsigned short* reserved) override {
        return Answer(reserved, Core().output.IsLive());
    }
    STDMETHODIMP GetNumBoards(unsigned short* count) override { return GetSetting(QORRP_NumBoards, count); }
    // Succeeds even when there is no device, and then hands out the ID as it is.
    // CheckDeviceSupport and GetDeviceProperty turn DEVICE_ID_NONE into E_FAIL instead.
    STDMETHODIMP GetBoardID(ULONG* deviceId) override { return Answer(deviceId, Context().device.DeviceID()); }
    STDMETHODIMP GetSerialNumber(BSTR* serialNumber) override;

    STDMETHODIMP SetReferenceSource(unsigned short source) override;
    STDMETHODIMP GetReferenceSource(unsigned short* source) override;
    STDMETHODIMP SetAnalogVideoFormat(unsigned short format) override {
        return SetSetting(QORRP_AnalogVideoFormat, format);
    }
    STDMETHODIMP GetAnalogVideoFormat(unsigned short* format) override {
        return GetSetting(QORRP_AnalogVideoFormat, format);
    }
    STDMETHODIMP SetBlackOnConnection(LONG enable) override { return SetSetting(QORRP_BlackOnConnection, enable != 0); }
    STDMETHODIMP GetBlackOnConnection(LONG* enabled) override { return GetSetting(QORRP_BlackOnConnection, enabled); }
    STDMETHODIMP SetFieldsChanged(LONG changed) override;
    STDMETHODIMP GetFieldsChanged(LONG* changed) override { return Answer(changed, Core().output.FieldsChanged()); }
    // Refused with VFW_E_NOT_STOPPED unless the filter is stopped, like the reference source. The
    // settings that go straight to SetSetting are not held to that here.
    STDMETHODIMP SetVANC(LONG enable) override { return SetWhileStopped(QORRP_VANC, enable != 0); }
    STDMETHODIMP GetVANC(LONG* enabled) override { return GetSetting(QORRP_VANC, enabled); }
    STDMETHODIMP SetHDMIOutDownConvert(LONG use) override { return SetSetting(QORRP_HDMIDownConvert, use != 0); }
    STDMETHODIMP GetHDMIOutDownConvert(LONG* used) override { return GetSetting(QORRP_HDMIDownConvert, used); }
    STDMETHODIMP SetDefaultVideoFormat(int format) override;
    STDMETHODIMP GetDefaultVideoFormat(int* format) override { return GetSetting(QORRP_DefaultVideoFormat, format); }
    // Stored the other way round: progressive = 1 writes a PsF value of 0, and 0 writes 1.
    // GetProgressiveMode turns it back, so the two have to change together.
    STDMETHODIMP SetProgressiveMode(LONG progressive) override { return SetSetting(QORRP_PsfMode, progressive == 0); }
    STDMETHODIMP GetProgressiveMode(LONG* progressive) override;
    STDMETHODIMP GetVidKeyMode(LONG* enabled) override { return GetSetting(QORRP_VidKeyMode, enabled); }
    STDMETHODIMP Set4KMode(tagQORDSMode4K mode) override;
    STDMETHODIMP Get4KMode(tagQORDSMode4K* mode, tagQORDSMode4K* realMode) override;

    STDMETHODIMP SetClosedCaptionCarrier(LONG useAnc) override { return SetSetting(QORRP_CaptionCarrier, useAnc != 0); }
    STDMETHODIMP GetClosedCaptionCarrier(LONG* usesAnc) override { return GetSetting(QORRP_CaptionCarrier, usesAnc); }
    STDMETHODIMP SetClosedCaptionTypes(LONG line21, LONG cea708, LONG cea608, LONG field1FromCC1) override;
    STDMETHODIMP GetClosedCaptionTypes(LONG* line21, LONG* cea708, LONG* cea608, LONG* field1FromCC1) override;

    STDMETHODIMP GetCurrentFrame(ULONG* frame) override { return GetSetting(QORRP_CurrentFrame, frame); }
    STDMETHODIMP GetDroppedFrames(ULONG* count) override { return GetSetting(QORRP_DroppedFrames, count); }
    STDMETHODIMP GetBufferLevel(ULONG* level) override { return GetSetting(QORRP_BufferLevel, level); }
    STDMETHODIMP GetVideoFormat(int* format) override { return GetSetting(QORRP_VideoFormat, format); }
    STDMETHODIMP GetOutputProps(int* width, int* height, double* fps, int* interlacing) override;
    STDMETHODIMP GetColorSpace(tagQORDSFCCMode* colorSpace) override;

    // These only hold their places in the interface. Key mode can be set by loading saved settings.
    STDMETHODIMP SetSimultaneousCapturePlayback(LONG) override { return E_NOTIMPL; }
    // A null pointer is reported ahead of the missing support, and the caller's value is left
    // untouched.
    STDMETHODIMP GetSimultaneousCapturePlayback(LONG* enabled) override { return enabled ? E_NOTIMPL : E_POINTER; }
    STDMETHODIMP SetVidKeyMode(LONG) override { return E_NOTIMPL; }

private:
    // Checks the state and writes the setting under one hold of the filter lock. A paused filter
    // is refused just as a running one is.
    HRESULT SetWhileStopped(QORRenProp index, int value);
};

class IQORTarvexImpl : public RendererInterface<IQORTarvex> {
public:
    // The channel is the low four bits of the renderer's index and the board is the rest: index
    // 0x12 is channel 2 here and board 1 in GetBoardNumber.
    STDMETHODIMP GetChannelNumber(int* channel) override;
    STDMETHODIMP SetVideoOutput(unsigned short output) override { return SetSetting(QORRP_VideoOutput, output); }
    STDMETHODIMP GetVideoOutput(unsigned short* output) override { return GetSetting(QORRP_VideoOutput, output); }
};

// Answers from the model of the card, not from its current settings. The one thing it takes from
// the filter itself is the channel, which decides whether a 4K format fits.
class IQORDevPropsImpl : public RendererInterface<IQORDevProps> {
public:
    STDMETHODIMP CheckDeviceSupport(int kind, int value) override;
    STDMETHODIMP GetDeviceProperty(int index, int* value) override;
};

// Pins are numbered from 0 among the audio pins alone, unlike the filter-wide numbers that the
// Renderer's pin methods take. NumChannels measures a pin number against the pins that are there,
// but SetChannelMap against kMaxAudioPins, so a map may name a pin the filter does not have.
class IQORRenderAudioImpl : public RendererInterface<IQORRenderAudio> {
public:
    STDMETHODIMP NumBoardAudioChannels(int* count) override;
    STDMETHODIMP NumAudioPins(int* count) override { return Answer(count, Context().pins.Audio().size()); }
    STDMETHODIMP NumChannels(int pin, int* count) override;
    STDMETHODIMP SetChannelMap(int boardChannel, int pin, int channel) override;
    STDMETHODIMP GetChannelMap(int boardChannel, int* pin, int* channel) override;
};
