// Works out the output format and the route for a configuration, around what other instances hold of the card.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "filter/format/output_format.h"
#include "filter/playout/configuration.h"
#include "filter/playout/resource_table.h"
#include "filter/route/render_route.h"

class CZYL4CardEx;

struct RoutePlan {
    QOROutputFormat format;
    std::unique_ptr<CRenderRoute> route;
    uint64_t mask = 0;  // the resources that the route takes
    uint32_t real4KMode = DS_4K_Invalid;
};

// Made for one decision. It reads the card and changes nothing; `others` must stay true meanwhile, so hold the device
// mutex unless it is 0.
class RoutePlanner {
public:
    RoutePlanner(CZYL4CardEx& card, const CResourceTable& resources, uint32_t channel, std::string_view tagPrefix,
                 const PlayoutConfiguration& configuration, uint64_t others);
    RoutePlanner(const RoutePlanner&) = delete;
    RoutePlanner& operator=(const RoutePlanner&) = delete;

    // Whether the card could play the configuration if this instance had it to itself, and in which format.
    HRESULT CheckFormat(QOROutputFormat& format) const;

    // kErrorResourceReserved when the route needs what another instance holds; kErrorDeviceBusy when the channels share
    // their timing and the default video format is not the one in use.
    HRESULT BuildRoute(RoutePlan& plan) const;

    // The video format of the lowest channel that another instance holds, or unknown.
    ZYL4VideoFormatCode ReservedChannelFormat() const;

    // Without a video pin the output still needs a media format: that of the format above, or else of 625i50.
    QORMediaFormat MediaOrDefault() const;

private:
    std::optional<uint32_t> LowestReservedChannel() const;
    bool IsKeyRoute() const;
    bool IsDvConverterFree() const;
    bool Fits4KRoute(uint32_t fourcc) const;
    bool NeedsPsf(const QORMediaFormat& media) const;
    uint32_t ComputeRouteFlags(const QORMediaFormat& media) const;
    HRESULT ResolveOutputFormat(QOROutputFormat& format) const;
    HRESULT AdoptSharedTiming(const QORMediaFormat& media, QOROutputFormat& format) const;
    HRESULT ConnectWidgets(RoutePlan& plan) const;

    CZYL4CardEx& card;
    const CResourceTable& resources;
    const int32_t channel;
    const std::string_view tagPrefix;
    const PlayoutConfiguration configuration;
    const QORRenSettings& settings = configuration.settings;
    const uint64_t others;
};
