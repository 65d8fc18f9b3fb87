// The shapes of an output route: HD, 4K by two-sample interleave (TSI), by quadrants or down-converted, and fill and
// key.
#include "filter/com/errors.h"
#include "filter/format/validation.h"
#include "filter/route/render_route.h"
#include "filter/route/route_wiring.h"
#include "foundation/models/capabilities.h"

namespace {

// The model with eight SDI outputs, room for two 4K pictures or for one with its key.
constexpr ZYL4DeviceID kEightLinkDevice = DEVICE_ID_10538200;

// The arguments of Build4KRoute after validation, bundled for the wiring functions. `fourOutputs`
// follows the mode really used, not the caller's `fourWire`.
struct Request4K {
    uint32_t channel;
    int32_t videoOutput;
    bool rgb;
    bool fourOutputs;
    bool hdmiDownConvert;
};

// Channel 5 takes the upper two of the four multiplexers. Channel 7 is left asking for ones that do not exist.
TsiHardware TsiHardwareFor(ZYL4DeviceID device, uint32_t channel, int32_t videoOutput) {
    if (device == kEightLinkDevice && channel == ZYL4_CHANNEL5) return {2, {4, 5, 6, 7}};
    // The changed order applies only when channel 3 feeds a single output. When it feeds all
    // outputs it takes the plain order below, like channel 1.
    if (channel == ZYL4_CHANNEL3 && videoOutput != kVideoOutputAll) return {channel, {2, 0, 3, 1}};
    return {channel, {0, 1, 2, 3}};
}

// One TSI link is the whole picture at half the width and height, so it serves as the down-conversion.
void WireTsiMonitoring(RouteWiring& wiring, const QuadLinks& links, bool hdmiDownConvert) {
    hdmiDownConvert ? wiring.ToHdmi(links[0]) : wiring.ToHdmi(links);
    // Analog video and the audio outputs take the first link whether or not HDMI is
    // down-converted.
    wiring.ToAnalogVideo(links[0]);
    wiring.ToAudioOutputs(links[0].audio);
}

void WireQuadrantsToHdmi(RouteWiring& wiring, const QuadLinks& quadrants, bool hdmiDownConvert) {
    // Both checks matter. Without HDMI the converter would be drawn into the route for nothing,
    // and on a card without the converter, passing through it would fail the whole route; such a
    // card gets the full quadrants on HDMI instead.
    if (hdmiDownConvert && wiring.HasHdmi() && wiring.HasDownConverter()) {
        wiring.ToHdmi(wiring.ThroughDownConverter(quadrants));
    } else {
        wiring.ToHdmi(quadrants);
    }
}

void WireSquareMonitoring(RouteWiring& wiring, const QuadLinks& quadrants, bool hdmiDownConvert) {
    WireQuadrantsToHdmi(wiring, quadrants, hdmiDownConvert);
    if (wiring.HasAnalogVideo()) {
        // Without a converter the analog output shows just the first quadrant, again so that the
        // route can still be built.
        wiring.ToAnalogVideo(wiring.HasDownConverter() ? wiring.ThroughDownConverter(quadrants) : quadrants[0]);
    }
    wiring.ToAudioOutputs(quadrants[0].audio);
}

void WireTsi(RouteWiring& wiring, const Request4K& request, const TsiHardware& hardware) {
    if (request.videoOutput == kVideoOutputHdmi && request.hdmiDownConvert) {
        // Only one link is shown, but the second frame store still holds half of every frame.
        wiring.FromFrameStore(request.channel + 1, CFrameStore::kYuv);
        wiring.ToHdmi(wiring.TsiLink(request.channel, hardware, 0, request.rgb));
        return;
    }

    const QuadLinks links = wiring.TsiLinks(request.channel, hardware, request.rgb);
    if (request.videoOutput == kVideoOutputHdmi) {
        wiring.ToHdmi(links);
    } else if (request.videoOutput == kVideoOutputAll) {
        wiring.ToSdiGroup(request.channel, links, request.fourOutputs);
        // With two outputs to a picture, channel 1 fills SDI 1 and 2 and is repeated on 3 and 4.
        // Channel 3 starts at index 2 and is not repeated, so it stays clear of SDI 1 and 2.
        if (!request.fourOutputs && request.channel == ZYL4_CHANNEL1) wiring.ToSdiGroup(2, links, false);
        WireTsiMonitoring(wiring, links, request.hdmiDownConvert);
    } else {
        wiring.ToSdiGroup(SdiIndexOfVideoOutput(request.videoOutput), links, request.fourOutputs);
    }
}

void WireSquare(RouteWiring& wiring, const Request4K& request) {
    const QuadLinks quadrants = wiring.Quadrants(request.channel, request.rgb);
    if (request.videoOutput == kVideoOutputHdmi) {
        WireQuadrantsToHdmi(wiring, quadrants, request.hdmiDownConvert);
    } else if (request.videoOutput == kVideoOutputAll) {
        wiring.ToSdiGroup(request.channel, quadrants, request.fourOutputs);
        // A picture of quadrants takes four channels, so the second pair of outputs is free for a
        // copy: from channel index 4 it goes to output indices 4 and 5 and again to 6 and 7.
        if (!request.fourOutputs) wiring.ToSdiGroup(request.channel + 2, quadrants, false);
        WireSquareMonitoring(wiring, quadrants, request.hdmiDownConvert);
    } else {
        wiring.ToSdiGroup(SdiIndexOfVideoOutput(request.videoOutput), quadrants, request.fourOutputs);
    }
}

void WireHdMonitoring(RouteWiring& wiring, RouteSignal picture, bool analogVideo) {
    wiring.ToHdmi(picture);
    // Leaving out analog video does not leave out the sound: the audio outputs are wired either
    // way.
    if (analogVideo) wiring.ToAnalogVideo(picture);
    wiring.ToAudioOutputs(picture.audio);
}

// Only the analog choice wires the separate audio outputs too; for HDMI and SDI nothing but the
// chosen output is wired.
void WireToOneOutput(RouteWiring& wiring, RouteSignal picture, int32_t videoOutput) {
    if (videoOutput == kVideoOutputAnalog) {
        wiring.ToAnalogVideo(picture);
        wiring.ToAudioOutputs(picture.audio);
    } else if (videoOutput == kVideoOutputHdmi) {
        wiring.ToHdmi(picture);
    } else {
        wiring.ToSdi(SdiIndexOfVideoOutput(videoOutput), picture);
    }
}

// There is no way round the converter here, unlike in the monitoring functions, so a card without
// one ends in kErrorNotSupported when the route is finished.
void WireQuarter(RouteWiring& wiring, const Request4K& request) {
    const RouteSignal picture = wiring.ThroughDownConverter(wiring.Quadrants(request.channel, request.rgb));
    if (request.videoOutput == kVideoOutputAll) {
        wiring.ToEverySdi(picture);
        WireHdMonitoring(wiring, picture, /*analogVideo=*/true);
    } else {
        WireToOneOutput(wiring, picture, request.videoOutput);
    }
}

// Fill goes out on the even outputs and its key on the next one.
void WireFillAndKeyPair(RouteWiring& wiring, uint32_t pair, RouteSignal fill, uint32_t csc) {
    // Pair 1, for example, puts the fill at index 2 (SDI 3) and the key at index 3 (SDI 4). The
    // key carries the same audio as its fill.
    wiring.ToSdi(2 * pair, fill);
    wiring.ToSdi(2 * pair + 1, wiring.KeyOfCsc(csc, fill.audio));
}

// Fill goes out on SDI 1 and 2 and the key on 3 and 4; an eight-link card repeats both on 5 to 8.
void WireTwoLinkFillAndKey(RouteWiring& wiring, ZYL4DeviceID device, QuadLinks fill) {
    QuadLinks key;
    for (uint32_t link = 0; link < kQuadLinkCount; ++link) {
        fill[link].audio = ZYL4_AUDIOSYSTEM_1;
        key[link] = wiring.KeyOfCsc(link, ZYL4_AUDIOSYSTEM_1);
    }
    const uint32_t outputCount = device == kEightLinkDevice ? 8 : 4;
    for (uint32_t first = 0; first < outputCount; first += 4) {
        wiring.ToSdiGroup(first, fill, false);
        wiring.ToSdiGroup(first + 2, key, false);
    }
}

}  // namespace

HRESULT CRenderRoute::BuildHDRoute(int32_t channel, int32_t csc, int32_t videoOutput, bool dv) {
    if (!StartBuilding()) return E_FAIL;
    const ZYL4DeviceID device = DeviceID();
    // Returning without FinishBuilding is fine here, as nothing has been wired since StartBuilding
    // emptied the route.
    if (const HRESULT result = ValidateHDRoute(device, channel, videoOutput, csc); FAILED(result)) return result;
    if (videoOutput == kVideoOutputAnalog && is2Kx1556) return E_FAIL;

    RouteWiring wiring(*this);
    RouteSignal picture = csc == kNoCsc ? wiring.FromFrameStore(channel, CFrameStore::kYuv)
                                        : wiring.ThroughCsc(csc, wiring.FromFrameStore(channel, CFrameStore::kRgb));
    // The DV converter comes after the colour space converter, so it is handed YCbCr whichever
    // kind of frame buffer is used.
    if (dv) picture = wiring.ThroughDvConverter(picture);

    if (videoOutput == kVideoOutputAll) {
        if (channel == ZYL4_CHANNEL1) {
            wiring.ToEverySdi(picture);
        } else {
            // Channel index 2 goes to SDI 3 where the SDI connectors are bidirectional, and to SDI
            // 1 on other models.
            wiring.ToSdi(ZYL4DeviceOffersBidirectionalSDI(device) ? channel : 0, picture);
        }
        WireHdMonitoring(wiring, picture, /*analogVideo=*/!is2Kx1556);
    } else {
        WireToOneOutput(wiring, picture, videoOutput);
    }
    return FinishBuilding(wiring.IsComplete());
}

HRESULT CRenderRoute::Build4KRoute(int32_t channel, uint32_t mode4K, bool rgb, bool fourWire, int32_t videoOutput,
                                   bool hdmiDownConvert, uint32_t* realMode) {
    if (!StartBuilding()) return E_FAIL;
    const ZYL4DeviceID device = DeviceID();
    if (const HRESULT result = ValidateOutputConfig(device, channel, videoOutput, mode4K, fourWire); FAILED(result)) {
        return result;
    }
    const uint32_t mode = Effective4KMode(device, mode4K, fourWire);
    // Set before any wiring, so the caller learns the mode even if the route then proves
    // incomplete. A refusal by the validation leaves it untouched.
    if (realMode) *realMode = mode;

    const bool fourOutputs = mode == DS_4K_Tsi4Wire || mode == DS_4K_Square4Wire;
    const Request4K request{static_cast<uint32_t>(channel), videoOutput, rgb, fourOutputs, hdmiDownConvert};
    RouteWiring wiring(*this);
    switch (mode) {
        case DS_4K_Tsi2Wire:
        case DS_4K_Tsi4Wire: WireTsi(wiring, request, TsiHardwareFor(device, channel, videoOutput)); break;
        case DS_4K_Square2Wire:
        case DS_4K_Square4Wire: WireSquare(wiring, request); break;
        case DS_4K_Quart1Wire: WireQuarter(wiring, request); break;
        default: return E_INVALIDARG;
    }
    return FinishBuilding(wiring.IsComplete());
}

HRESULT CRenderRoute::BuildKeyRoute(uint32_t mode4K, bool hdmiDownConvert) {
    if (!StartBuilding()) return E_FAIL;
    const ZYL4DeviceID device = DeviceID();
    if (const HRESULT result = ValidateKeyRouteMode(device, mode4K); FAILED(result)) return result;

    RouteWiring wiring(*this);
    if (mode4K == DS_4K_Invalid) {
        // KeyOfCsc takes the key from the converter that the fill passes through, so fill and key
        // both depend on this one converter, number 0, for all pairs.
        const RouteSignal fill = wiring.ThroughCsc(0, wiring.FromFrameStore(ZYL4_CHANNEL1, CFrameStore::kRgb));
        // The division drops an odd output: five SDI outputs give two pairs, and the fifth gets
        // neither fill nor key.
        const uint32_t pairCount = ZYL4DeviceCountOfSDIOut(device) / 2;
        for (uint32_t pair = 0; pair < pairCount; ++pair) WireFillAndKeyPair(wiring, pair, fill, 0);
        WireHdMonitoring(wiring, fill, /*analogVideo=*/!is2Kx1556);
    } else if (mode4K == DS_4K_Tsi2Wire) {
        const TsiHardware hardware = TsiHardwareFor(device, ZYL4_CHANNEL1, kVideoOutputAll);
        const QuadLinks fill = wiring.TsiLinks(ZYL4_CHANNEL1, hardware, /*rgb=*/true);
        WireTwoLinkFillAndKey(wiring, device, fill);
        WireTsiMonitoring(wiring, fill, hdmiDownConvert);
    } else if (mode4K == DS_4K_Square2Wire) {
        const QuadLinks fill = wiring.Quadrants(ZYL4_CHANNEL1, /*rgb=*/true);
        WireTwoLinkFillAndKey(wiring, device, fill);
        WireSquareMonitoring(wiring, fill, hdmiDownConvert);
    } else {  // four quadrants, each with its key
        const QuadLinks fill = wiring.Quadrants(ZYL4_CHANNEL1, /*rgb=*/true);
        // Link 3 lands on output indices 6 and 7, so the four pairs take up eight outputs. No
        // monitoring is wired in this mode, and `hdmiDownConvert` has no effect.
        for (uint32_t link = 0; link < kQuadLinkCount; ++link) WireFillAndKeyPair(wiring, link, fill[link], link);
    }
    return FinishBuilding(wiring.IsComplete());
}

bool CRenderRoute::StartBuilding() {
    // The reset comes before the check of the card, so a closed card leaves an empty route too and
    // not the previous one.
    ResetWidgets();
    return IsCardOpen();
}

HRESULT CRenderRoute::FinishBuilding(bool complete) {
    if (complete) return S_OK;
    // A half-wired route must not stay behind, because ApplyToCard would set up whatever widgets
    // it finds in use.
    ResetWidgets();
    return kErrorNotSupported;
}
