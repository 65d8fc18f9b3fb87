// The output route of one filter instance: the frame stores, converters and outputs that its picture passes through.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filter/route/route_context.h"
#include "filter/route/routing.h"
#include "filter/route/widget_banks.h"
#include "foundation/models/device_id.h"

// Building only fills in the widgets, so a route can be built on trial. ApplyToCard and Disconnect change the card.
class CRenderRoute final : public CRouting {
public:
    // `is2Kx1556` keeps HD and key routes off the analog output, which cannot show that raster.
    CRenderRoute(CRouteCard* card, std::string_view tagPrefix, bool is2Kx1556);

    const std::string& Name() const { return name; }

    // A builder replaces the route, or leaves it empty and fails: E_FAIL without an open card, the validation's code,
    // or kErrorNotSupported when the picture would pass through a converter or multiplexer that the card lacks. Outputs
    // that the card lacks are left out.

    // `csc` is kNoCsc for a YCbCr frame buffer; `dv` puts the DV converter into the path.
    HRESULT BuildHDRoute(int32_t channel, int32_t csc, int32_t videoOutput, bool dv);
    // `fourWire` only chooses the mode in place of DS_4K_Auto. `realMode`, which may be null, receives the mode used.
    HRESULT Build4KRoute(int32_t channel, uint32_t mode4K, bool rgb, bool fourWire, int32_t videoOutput,
                         bool hdmiDownConvert, uint32_t* realMode);
    // Fill and key from the alpha frame buffers of channel 1 up. DS_4K_Invalid stands for a format that is not 4K.
    HRESULT BuildKeyRoute(uint32_t mode4K, bool hdmiDownConvert);

    // Disconnects, sets up each used widget, then writes all connections at once. Undoes nothing when a step fails.
    bool ApplyToCard(const QORRouteContext& context, bool firstUser);
    // Clears the route's inputs, and any other input of the card that the route feeds. Fails only on a closed card.
    bool Disconnect();

    // These give the null widget of the kind when the card is not open or lacks the hardware.
    CFrameStore& FrameStore(uint32_t channel);
    CColSpaceConv& Csc(uint32_t index);
    CTsiMux& TsiMux(uint32_t index);
    CSdiOut& SdiOut(uint32_t index);
    CHdmiOut& HdmiOut();

    CWidget* WidgetAt(uint32_t index) override { return index < widgets.size() ? widgets[index] : nullptr; }

private:
    friend class RouteWiring;

    // DEVICE_ID_NONE, which has no hardware, unless the card is open.
    ZYL4DeviceID DeviceID() const;
    bool StartBuilding();
    HRESULT FinishBuilding(bool complete);

    const std::string name;
    const bool is2Kx1556;

    FrameStoreBank frameStores;
    CscBank cscs;
    TsiMuxBank tsiMuxes;
    SdiOutBank sdiOuts;
    HdmiOutBank hdmiOuts;
    CAnlgVidOut analogVideoOut{kAnalogVideoOutLayout};
    CAnlgAudOut analogAudioOut{kAnalogAudioOutLayout};
    CAESOut aesOut{kAesOutLayout};
    CDVConv dvConverter{kDvConverterLayout};
    C4KDownConv downConverter{k4KDownConverterLayout};
    std::vector<CWidget*> widgets;  // all the above, in the order in which they are set up
};
