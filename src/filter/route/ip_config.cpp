/*
 * Checks that the IP side of a card is ready and fits a channel's streams to the picture and sound
 * it is to send. CheckIpReady guards both InitIpDevice and ConfigTx. ConfigTx sets the UHD mode,
 * finds the usable links, and then handles the video, audio and ancillary streams in turn, handing
 * the same links to each. Steps already done stay on the card when a later one fails.
 */
#include "filter/route/ip_config.h"

#include "card/card.h"
#include "filter/com/errors.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"
#include "ipconfig/register_fields.h"
#include "ipconfig/registers.h"
#include "ipconfig/stream_setup.h"

namespace {

constexpr uint8_t kAudioChannelsPerStream = 8;

// These IP cards do not send ST 2110.
constexpr bool NeedsNoStreamSetup(ZYL4DeviceID device) {
    return device == DEVICE_ID_10710850 || device == DEVICE_ID_10646700;
}

constexpr uint32_t SamplingOf(ZYL4FbfCode pixelFormat) {
    const bool rgb =
        pixelFormat == ZYL4_FBF_ARGB || pixelFormat == ZYL4_FBF_48BIT_RGB || pixelFormat == ZYL4_FBF_10BIT_ARGB;
    return rgb ? kSamplingRgb : kSamplingYCbCr422;
}

// The links that are configured and on which the video stream is enabled. False when there is none.
bool FindLinks(const CZYL4Card& card, CZYL4IpStreamSetup& setup, uint32_t stream, PerLink<bool>& links) {
    uint32_t status = 0;
    if (!setup.QueryTransmitEnables(stream, links[0], links[1]) || !card.ReadRegister(kRegSfpStatus, status)) {
        return false;
    }
    // A link counts only if both sources agree: with the stream enabled on both links but only
    // link 0 configured, the result is {true, false}.
    for (uint32_t link = 0; link < kIpLinkCount; ++link) links[link] &= SfpLinkConfigured(link).ValueIn(status) != 0;
    return links[0] || links[1];
}

bool ConfigureVideo(CZYL4IpStreamSetup& setup, uint32_t stream, PerLink<bool> links, ZYL4VideoFormatCode videoFormat,
                    ZYL4FbfCode pixelFormat) {
    ZYL4IpTransmitParams params;
    // The present parameters are read first, so that those not set below go back to the card
    // unchanged.
    if (!setup.ReadTransmitParams(stream, params)) return false;
    // Each of the four streams of a 4K picture carries a quarter of it.
    params.videoFormat = Is4KFormat(videoFormat) ? ScaledDownVideoFormat(videoFormat) : videoFormat;
    params.sampling = SamplingOf(pixelFormat);
    return setup.WriteTransmitParams(stream, params) && setup.ApplyTransmitEnables(stream, links[0], links[1]);
}

bool ConfigureAudio(CZYL4IpStreamSetup& setup, uint32_t stream, PerLink<bool> links, ZYL4AudioSystemCode audioSystem) {
    // Having no audio system is not a failure: the stream is disabled on both links and its
    // parameters stay as they are.
    if (!IsValidAudioSystem(audioSystem)) return setup.ApplyTransmitEnables(stream, false, false);
    ZYL4IpTransmitParams params;
    if (!setup.ReadTransmitParams(stream, params)) return false;
    params.audioSystem = audioSystem;
    params.audioChannels = kAudioChannelsPerStream;
    params.audioFirstChannel = 0;
    params.audioPacketTime1ms = true;
    return setup.WriteTransmitParams(stream, params) && setup.ApplyTransmitEnables(stream, links[0], links[1]);
}

}  // namespace

HRESULT CIPConfig::CheckIpReady() const {
    if (!card.IsDeviceOpen()) return E_FAIL;
    if (!ZYL4DeviceOffersIPVideo(card.GetDeviceID())) return kErrorNotSupported;
    if (!card.IsIpControllerRunning()) return kErrorIpControllerNotRunning;

    uint32_t linkStatus = 0;
    if (!card.IsIpControllerValid() || !card.ReadRegister(kRegSfpStatus, linkStatus)) return E_FAIL;
    // One set bit is enough here, whichever link it belongs to; FindLinks later looks at each link
    // by itself.
    return linkStatus != 0 ? S_OK : kErrorIpNotConfigured;
}

HRESULT CIPConfig::InitIpDevice(bool usePtp) {
    const HRESULT result = CheckIpReady();
    // The reference is left alone when the check fails, and the outcome of selecting it does not
    // affect the result.
    if (SUCCEEDED(result)) card.SelectReferenceSource(usePtp ? ZYL4_REFERENCE_SFP1_PTP : ZYL4_REFERENCE_FREERUN);
    return result;
}

bool CIPConfig::ConfigTx(uint32_t channel, ZYL4VideoFormatCode videoFormat, ZYL4FbfCode pixelFormat,
                         ZYL4AudioSystemCode audioSystem) {
    if (channel >= kIpChannelCount || CheckIpReady() != S_OK) return false;
    if (NeedsNoStreamSetup(card.OpenedDeviceID())) return true;

    // The links are found first, because writing a stream's parameters may switch it off.
    CZYL4IpStreamSetup setup(&card);
    PerLink<bool> links{};
    // The && chain fixes the order and skips what follows a failure. Channel 2, for example, uses
    // the third stream of each kind, counted from that kind's first.
    return setup.SetUhdMode(Is4KFormat(videoFormat)) && FindLinks(card, setup, kFirstVideoStream + channel, links) &&
           ConfigureVideo(setup, kFirstVideoStream + channel, links, videoFormat, pixelFormat) &&
           ConfigureAudio(setup, kFirstAudioStream + channel, links, audioSystem) &&
           setup.ApplyTransmitEnables(kFirstAncStream + channel, links[0], links[1]);
}
