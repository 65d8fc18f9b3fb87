/*
 * Writes the card settings behind the widgets of an output route, from frame store to connector.
 * The Configure overrides take picture format and 4K mode from the route context, while the
 * widget's own index, inputs and output mode tell which channel, links and audio system are meant.
 * The outputs that carry sound share RouteOutputAudio, which picks the setting to write by video
 * output number. When a checked setter fails, the method returns false and the settings already
 * written stay as they are, since nothing here undoes them.
 */
#include "filter/route/widgets.h"

#include <algorithm>

#include "filter/route/channel_timing.h"
#include "filter/route/ip_config.h"
#include "filter/route/route_card.h"
#include "filter/route/route_context.h"
#include "filter/route/widget_layouts.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"

namespace {

constexpr uint32_t kRasterizerOneInput = 0;
constexpr uint32_t kRasterizerFourInputs = 2;
constexpr uint32_t kAnalogAudioOutward = 1;

// The 8-bit formats, whose VANC bytes the card has to shift.
bool NeedsVancShift(ZYL4FbfCode pixelFormat) {
    switch (pixelFormat) {
        case ZYL4_FBF_8BIT_YCBCR:
        case ZYL4_FBF_ARGB:
        case ZYL4_FBF_RGBA:
        case ZYL4_FBF_8BIT_YCBCR_YUY2:
        case ZYL4_FBF_ABGR:
        case ZYL4_FBF_8BIT_DVCPRO: return true;
        default: return false;
    }
}

// The one output that can carry a whole 4K picture on a single link.
bool SelectSingleLinkRate(CZYL4Card& card, uint32_t output, const QORRouteContext& context) {
    const ZYL4VideoFormatCode format = context.format.videoFormat;
    if (!Is4KFormat(format) || context.real4KMode != DS_4K_Tsi1Wire) {
        // Either rate may be left from the last 4K picture; each setter clears only its own bit.
        return AllSucceeded({card.Select6GOnSdiOut(output, false), card.Select12GOnSdiOut(output, false)});
    }
    // On one wire the high frame rates need 12G, while the other 4K rates fit into 6G.
    return IsHighRate4KFormat(format) ? card.Select12GOnSdiOut(output, true) : card.Select6GOnSdiOut(output, true);
}

// Four channels to a group of AES outputs: the first four of the system, or all sixteen.
bool RouteAudioToAes(CRouteCard& card, ZYL4AudioSystemCode audioSystem) {
    // Output group n takes quad n of the audio system, so group 1 carries channels 5 to 8. A
    // device with fewer than sixteen AES channels gets group 0 alone.
    const uint32_t groupCount = ZYL4DeviceCountOfAESAudioOut(card.OpenedDeviceID()) >= 16 ? kQuadsPerAudioSystem : 1;
    for (uint32_t group = 0; group < groupCount; ++group) {
        if (!card.SetAudioOutputMapNibble(group, audioSystem, static_cast<ZYL4AudioQuadCode>(group))) return false;
    }
    return true;
}

// Finds the source in the layout tables rather than decoding its number. This relies on each
// layout listing its outputs in the order of the widget's Output enum: entry 1 is the RGB output
// of a frame store and of a colour space converter alike.
bool IsRgbOfFrameStoreOrCsc(ZYL4OutputXptCode source) {
    const auto drives = [&](uint32_t output) {
        // The predicate captures by value, because `output` is gone once `drives` has returned.
        return [=](const WidgetLayout& layout) { return layout.outputs.begin()[output] == source; };
    };
    return std::ranges::any_of(kFrameStoreLayouts, drives(CFrameStore::kRgb)) ||
           std::ranges::any_of(kCscLayouts, drives(CColSpaceConv::kVideoRgb));
}

}  // namespace

// `aes` matters for the analog output alone; SDI and HDMI are settled before it is looked at. An
// output that is none of the three kinds gives false.
bool RouteOutputAudio(CRouteCard& card, ZYL4AudioSystemCode audioSystem, int32_t videoOutput, bool aes) {
    if (IsSdiVideoOutput(videoOutput)) return card.RouteAudioToSdiOut(SdiIndexOfVideoOutput(videoOutput), audioSystem);
    if (videoOutput == kVideoOutputHdmi) return card.SelectHdmiOutAudioFeed(kHdmiFeedChannels1To8, audioSystem);
    if (videoOutput != kVideoOutputAnalog) return false;
    if (aes) return RouteAudioToAes(card, audioSystem);
    // A device without analog audio outputs has nothing to set, which counts as success.
    return !ZYL4DeviceTraitAnalogAudioOut(card.OpenedDeviceID()) || card.SetAnalogAudioIoDirection(kAnalogAudioOutward);
}

bool CFrameStore::Configure(CRouteCard& card, const QORRouteContext& context, bool firstUser) const {
    const auto channel = static_cast<ZYL4ChannelCode>(Index());
    // These names bind to the members of the format by position, not by name.
    const auto& [videoFormat, geometry, pixelFormat] = context.format;
    if (!card.ActivateFrameStore(channel) ||
        !ConfigureChannelTiming(card, channel, firstUser, videoFormat, geometry, IsTsiMode(context.real4KMode)) ||
        !card.SetFrameBufferFormat(channel, pixelFormat)) {
        return false;
    }
    card.SetVANCShiftMode(channel, NeedsVancShift(pixelFormat));

    // The frame store's index also picks its audio system, so each store sets up the system of the
    // same number, with as many channels as the device allows.
    const auto audioSystem = static_cast<ZYL4AudioSystemCode>(Index());
    return card.SetAudioChannelCount(ZYL4DeviceAudioChannelLimit(card.OpenedDeviceID()), audioSystem) &&
           card.SetAudioRateBit(ZYL4_AUDIORATE_48K, audioSystem);
}

bool CSdiOut::Configure(CRouteCard& card, const QORRouteContext& context, bool) const {
    const ZYL4DeviceID device = card.OpenedDeviceID();
    const uint32_t output = Index();
    // Only bidirectional connectors need turning to transmit; on other devices the call is skipped
    // and the connector counts as ready.
    if (ZYL4DeviceOffersBidirectionalSDI(device) && !card.SetSdiConnectorDirection(output, /*transmit=*/true)) {
        return false;
    }
    if (ZYL4DeviceOffersAncEngines(device) && !card.SetSdiOutBit23(output, false)) return false;
    if (!card.SetSdiOutStandard(output, SdiStandardOfVideoFormat(context.format.videoFormat))) return false;
    if (device == DEVICE_ID_10710800 && WidgetID() == ZYL4_Wgt12GSDIOut3 &&
        !SelectSingleLinkRate(card, output, context)) {
        return false;
    }
    // RouteOutputAudio turns this number back into the connector's index, which relies on the SDI
    // outputs being numbered in a row from kVideoOutputSdi1.
    if (!RouteOutputAudio(card, GetOutputMode(), kVideoOutputSdi1 + Index(), /*aes=*/false)) return false;
    return !ZYL4DeviceOffersIPVideo(device) ||
           CIPConfig(card).ConfigTx(output, context.format.videoFormat, context.format.frameBufferFormat,
                                    GetOutputMode());
}

bool CHdmiOut::Configure(CRouteCard& card, const QORRouteContext& context, bool) const {
    const ZYL4VideoFormatCode format = context.format.videoFormat;
    // The chain runs in order and stops at the first failure, so the sound is routed only once the
    // picture settings have all succeeded.
    return card.SelectHdmiOrDviSignalling(kHdmiProtocolHdmi) &&
           card.SetHdmiOutStandard(HdmiStandardOfVideoFormat(format)) &&
           card.SetHdmiOutFrameRate(FrameRateOfVideoFormat(format)) && ConfigureRasterizer(card, context) &&
           card.SetHdmiOutColorModeBit(kHdmiColorModeYCbCr) &&
           RouteOutputAudio(card, GetOutputMode(), kVideoOutputHdmi, /*aes=*/false);
}

// The rasterizer puts the four links together again. The first generation has none.
bool CHdmiOut::ConfigureRasterizer(CRouteCard& card, const QORRouteContext& context) const {
    // Leaving here also keeps the loop below from asking for links 1 to 3, which this widget does
    // not have.
    if (WidgetID() == ZYL4_WgtHDMIOut1) return true;
    // One unconnected link is enough to fall back to a single input: with links 0 to 2 connected
    // and link 3 black, the mode is kRasterizerOneInput.
    bool allConnected = true;
    for (uint32_t link = 0; link < kQuadLinkCount; ++link) allConnected &= GetInputSlot(link).source != ZYL4_XptBlack;
    return card.SetRasterizerMode(allConnected ? kRasterizerFourInputs : kRasterizerOneInput) &&
           card.SetRasterizerBit2(Is4KFormat(context.format.videoFormat) && IsTsiMode(context.real4KMode));
}

bool CAnlgVidOut::Configure(CRouteCard& card, const QORRouteContext& context, bool) const {
    return card.SetAnalogOutput(context.analogFormat, context.format.videoFormat, context.format.frameBufferFormat);
}

bool CAnlgAudOut::Configure(CRouteCard& card, const QORRouteContext&, bool) const {
    return RouteOutputAudio(card, GetOutputMode(), kVideoOutputAnalog, /*aes=*/false);
}

// Names the same output as CAnlgAudOut does; only the `aes` flag leads to the AES mapping instead.
bool CAESOut::Configure(CRouteCard& card, const QORRouteContext&, bool) const {
    return RouteOutputAudio(card, GetOutputMode(), kVideoOutputAnalog, /*aes=*/true);
}

bool C4KDownConv::Configure(CRouteCard& card, const QORRouteContext&, bool) const {
    // The first connected link speaks for all four, so the links are taken to be either all RGB or
    // all YCbCr.
    ZYL4OutputXptCode source = ZYL4_XptBlack;
    for (uint32_t link = 0; link < kQuadLinkCount && source == ZYL4_XptBlack; ++link)
        source = GetInputSlot(link).source;
    // For all its name, this bit tells the converter that its source is RGB.
    return card.Set4KDownConverterOn(IsRgbOfFrameStoreOrCsc(source));
}
