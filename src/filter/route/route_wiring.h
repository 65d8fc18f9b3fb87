// The steps that the route builders are made of: stages that yield signals, and outputs that are fed with them.
#pragma once

#include <array>
#include <cstdint>

#include "filter/route/render_route.h"

// A picture, or a part of one, on its way out, and the audio system that an SDI output embeds with it.
struct RouteSignal {
    ZYL4OutputXptCode source = ZYL4_XptBlack;
    ZYL4AudioSystemCode audio = ZYL4_AUDIOSYSTEM_INVALID;
};

// The quadrants in order, or the links A and B of the first multiplexer and then of the second.
using QuadLinks = std::array<RouteSignal, kQuadLinkCount>;

// The hardware that turns a pair of frame stores into four two-sample-interleave links.
struct TsiHardware {
    uint32_t firstMux;
    std::array<uint32_t, kQuadLinkCount> cscOfLink;  // for RGB frame buffers
};

// Wires up the widgets of one route.
class RouteWiring {
public:
    explicit RouteWiring(CRenderRoute& route) : route(route), device(route.DeviceID()) {}

    // False once a signal has been taken from hardware that the card lacks.
    bool IsComplete() const { return complete; }

    // Stages. A signal keeps the audio system of the channel it comes from.
    RouteSignal FromFrameStore(uint32_t channel, CFrameStore::Output output);
    RouteSignal ThroughCsc(uint32_t csc, RouteSignal rgb);
    // The alpha of the picture that ThroughCsc sent through the same converter.
    RouteSignal KeyOfCsc(uint32_t csc, ZYL4AudioSystemCode audio);
    RouteSignal ThroughDvConverter(RouteSignal signal);
    RouteSignal ThroughDownConverter(const QuadLinks& quadrants);

    // The YCbCr links of a 4K picture whose frame stores start at the channel.
    QuadLinks Quadrants(uint32_t channel, bool rgb);
    RouteSignal TsiLink(uint32_t channel, const TsiHardware& hardware, uint32_t link, bool rgb);
    QuadLinks TsiLinks(uint32_t channel, const TsiHardware& hardware, bool rgb);

    // Outputs. Each does nothing on a card without that output.
    void ToSdi(uint32_t index, RouteSignal signal);
    void ToEverySdi(RouteSignal signal);
    // On four outputs, or on two with two data streams each.
    void ToSdiGroup(uint32_t firstIndex, const QuadLinks& links, bool fourOutputs);
    void ToHdmi(RouteSignal signal);
    void ToHdmi(const QuadLinks& links);
    void ToAnalogVideo(RouteSignal signal);
    // The analog and AES audio outputs.
    void ToAudioOutputs(ZYL4AudioSystemCode audio);

    bool HasHdmi() const;
    bool HasAnalogVideo() const;
    bool HasDownConverter() const;

private:
    RouteSignal Take(const CWidget& widget, uint32_t output, ZYL4AudioSystemCode audio);

    CRenderRoute& route;
    const ZYL4DeviceID device;
    bool complete = true;
};
