/*
 * Builds a route's signal graph by recording connections in its widgets; nothing here touches the
 * card. A stage connects the crosspoint it is given to a widget's input and hands on that widget's
 * output crosspoint together with an audio system, and the To functions end a chain at a
 * connector. The crosspoints come out of Take, which clears `complete` for a null widget, so a
 * builder can wire a whole route and ask IsComplete at the end.
 */
#include "filter/route/route_wiring.h"

#include "foundation/models/capabilities.h"

RouteSignal RouteWiring::FromFrameStore(uint32_t channel, CFrameStore::Output output) {
    CFrameStore& frameStore = route.FrameStore(channel);
    // Nothing is connected to a frame store that heads a chain, so without the mark IsUnused would
    // hold and the store would be neither configured nor reserved.
    frameStore.SetUserMark(true);
    return Take(frameStore, output, static_cast<ZYL4AudioSystemCode>(channel));
}

RouteSignal RouteWiring::ThroughCsc(uint32_t csc, RouteSignal rgb) {
    CColSpaceConv& converter = route.Csc(csc);
    converter.ConnectInput(0, rgb.source);
    return Take(converter, CColSpaceConv::kVideoYuv, rgb.audio);
}

RouteSignal RouteWiring::KeyOfCsc(uint32_t csc, ZYL4AudioSystemCode audio) {
    return Take(route.Csc(csc), CColSpaceConv::kKeyYuv, audio);
}

RouteSignal RouteWiring::ThroughDvConverter(RouteSignal signal) {
    route.dvConverter.ConnectInput(0, signal.source);
    return Take(route.dvConverter, 0, signal.audio);
}

RouteSignal RouteWiring::ThroughDownConverter(const QuadLinks& quadrants) {
    for (uint32_t link = 0; link < kQuadLinkCount; ++link)
        route.downConverter.ConnectInput(link, quadrants[link].source);
    // Four quadrants make one picture, so the audio system of the first goes with it.
    return Take(route.downConverter, 0, quadrants[0].audio);
}

QuadLinks RouteWiring::Quadrants(uint32_t channel, bool rgb) {
    QuadLinks quadrants;
    for (RouteSignal& quadrant : quadrants) {
        // Frame store and converter share the number: channel 4 with RGB uses stores 4 to 7 and
        // converters 4 to 7.
        quadrant = rgb ? ThroughCsc(channel, FromFrameStore(channel, CFrameStore::kRgb))
                       : FromFrameStore(channel, CFrameStore::kYuv);
        ++channel;
    }
    return quadrants;
}

RouteSignal RouteWiring::TsiLink(uint32_t channel, const TsiHardware& hardware, uint32_t link, bool rgb) {
    // Two links share a frame store and a multiplexer. With channel 2, firstMux 1 and link 3,
    // `half` is 1: store 3 feeds multiplexer 2. Its sibling, link 2, makes the same two
    // connections again, which changes nothing.
    const uint32_t half = link / 2;
    const RouteSignal first = FromFrameStore(channel + half, rgb ? CFrameStore::kRgb : CFrameStore::kYuv);
    const RouteSignal second = FromFrameStore(channel + half, rgb ? CFrameStore::kTsiRgb : CFrameStore::kTsiYuv);
    CTsiMux& mux = route.TsiMux(hardware.firstMux + half);
    mux.ConnectInput(0, first.source);
    mux.ConnectInput(1, second.source);

    // Adding 1 for an odd link needs the B output to follow its A output directly in the
    // multiplexer's layout.
    const RouteSignal signal = Take(mux, (rgb ? CTsiMux::kLinkARgb : CTsiMux::kLinkAYuv) + link % 2, first.audio);
    return rgb ? ThroughCsc(hardware.cscOfLink[link], signal) : signal;
}

QuadLinks RouteWiring::TsiLinks(uint32_t channel, const TsiHardware& hardware, bool rgb) {
    QuadLinks links;
    for (uint32_t link = 0; link < kQuadLinkCount; ++link) links[link] = TsiLink(channel, hardware, link, rgb);
    return links;
}

void RouteWiring::ToSdi(uint32_t index, RouteSignal signal) {
    CSdiOut& output = route.SdiOut(index);
    output.ConnectInput(0, signal.source);
    output.SetOutputMode(signal.audio);
}

void RouteWiring::ToEverySdi(RouteSignal signal) {
    for (uint32_t index = 0; index < ZYL4DeviceCountOfSDIOut(device); ++index) ToSdi(index, signal);
}

void RouteWiring::ToSdiGroup(uint32_t firstIndex, const QuadLinks& links, bool fourOutputs) {
    for (uint32_t link = 0; link < kQuadLinkCount; ++link) {
        if (fourOutputs) {
            ToSdi(firstIndex + link, links[link]);
        } else if (link % 2 == 0) {
            ToSdi(firstIndex + link / 2, links[link]);
        } else {
            // Audio is not set here, since the output already has that of the even link in its
            // first slot.
            route.SdiOut(firstIndex + link / 2).ConnectInput(1, links[link].source);
        }
    }
}

// The other three links default to black, which clears whatever those slots held.
void RouteWiring::ToHdmi(RouteSignal signal) { ToHdmi(QuadLinks{signal}); }

// A first-generation output has one slot, and so shows the first link.
void RouteWiring::ToHdmi(const QuadLinks& links) {
    if (!HasHdmi()) return;
    CHdmiOut& output = route.HdmiOut();
    for (uint32_t link = 0; link < kQuadLinkCount; ++link) output.ConnectInput(link, links[link].source);
    output.SetOutputMode(links[0].audio);
}

void RouteWiring::ToAnalogVideo(RouteSignal signal) {
    if (HasAnalogVideo()) route.analogVideoOut.ConnectInput(0, signal.source);
}

void RouteWiring::ToAudioOutputs(ZYL4AudioSystemCode audio) {
    if (ZYL4DeviceCountOfAnalogAudioOut(device) > 0) route.analogAudioOut.SetOutputMode(audio);
    if (ZYL4DeviceCountOfAESAudioOut(device) > 0) route.aesOut.SetOutputMode(audio);
}

bool RouteWiring::HasHdmi() const { return ZYL4DeviceCountOfHDMIOut(device) > 0; }
bool RouteWiring::HasAnalogVideo() const { return ZYL4DeviceCountOfAnalogVideoOut(device) > 0; }
bool RouteWiring::HasDownConverter() const { return ZYL4DeviceTraitCount12(device) > 0; }

// A null widget answers with the first instance's crosspoint, which would show some other part of the picture.
RouteSignal RouteWiring::Take(const CWidget& widget, uint32_t output, ZYL4AudioSystemCode audio) {
    if (widget.IsNull()) complete = false;
    return {widget.GetOutputCrosspoint(output), audio};
}
