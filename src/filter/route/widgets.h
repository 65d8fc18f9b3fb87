// The family of widgets: what the outputs of each kind mean, and which kinds have hardware to set up.
#pragma once

#include "filter/route/widget.h"

// A 4K picture travels as four links, be they quadrants or interleaved samples.
constexpr uint32_t kQuadLinkCount = 4;

class CFrameStore : public CWidget {
public:
    // The TSI outputs carry the second half of the samples of a two-sample-interleave picture.
    enum Output : uint32_t { kYuv, kRgb, kTsiYuv, kTsiRgb };
    using CWidget::CWidget;

private:
    bool Configure(CRouteCard& card, const QORRouteContext& context, bool firstUser) const override;
};

class CColSpaceConv : public CWidget {
public:
    enum Output : uint32_t { kVideoYuv, kVideoRgb, kKeyYuv };
    using CWidget::CWidget;
};

class CTsiMux : public CWidget {
public:
    enum Output : uint32_t { kLinkAYuv, kLinkBYuv, kLinkARgb, kLinkBRgb };
    using CWidget::CWidget;
};

// The input slots are its data streams.
class CSdiOut : public CWidget {
public:
    using CWidget::CWidget;

private:
    bool Configure(CRouteCard& card, const QORRouteContext& context, bool firstUser) const override;
};

// The input slots are the links of a 4K picture; the first generation has only one.
class CHdmiOut : public CWidget {
public:
    using CWidget::CWidget;

private:
    bool Configure(CRouteCard& card, const QORRouteContext& context, bool firstUser) const override;
    bool ConfigureRasterizer(CRouteCard& card, const QORRouteContext& context) const;
};

class CAnlgVidOut : public CWidget {
public:
    using CWidget::CWidget;

private:
    bool Configure(CRouteCard& card, const QORRouteContext& context, bool firstUser) const override;
};

class CAnlgAudOut : public CWidget {
public:
    using CWidget::CWidget;

private:
    bool Configure(CRouteCard& card, const QORRouteContext& context, bool firstUser) const override;
};

class CAESOut : public CWidget {
public:
    using CWidget::CWidget;

private:
    bool Configure(CRouteCard& card, const QORRouteContext& context, bool firstUser) const override;
};

class CDVConv : public CWidget {
public:
    using CWidget::CWidget;
};

class C4KDownConv : public CWidget {
public:
    using CWidget::CWidget;

private:
    bool Configure(CRouteCard& card, const QORRouteContext& context, bool firstUser) const override;
};

// No output route holds an input, so these two exist only as null widgets.
class CSdiIn : public CWidget {
public:
    using CWidget::CWidget;
};

class CHdmiIn : public CWidget {
public:
    using CWidget::CWidget;
};

// Sends the audio system to the output that a video output setting names. The analog output stands for the analog
// audio outputs or, with `aes`, for the AES ones.
bool RouteOutputAudio(CRouteCard& card, ZYL4AudioSystemCode audioSystem, int32_t videoOutput, bool aes);
