// The widgets that stand in for hardware that a card lacks.
#pragma once

#include "filter/route/widget_layouts.h"
#include "filter/route/widgets.h"

// Has the crosspoints of the first instance of its kind. One serves the whole process.
template <class Widget, const WidgetLayout* first>
class CInvalidWidget : public Widget {
public:
    static Widget& Shared() {
        static CInvalidWidget widget;
        return widget;
    }

private:
    CInvalidWidget() : Widget({first->kind, 0, kNullWidgetId, first->inputs, first->outputs}) {}
};

inline constexpr WidgetLayout kSdiInLayout = {kKindSdiInput, 0, ZYL4_WgtSDIIn1, {}, {}};
inline constexpr WidgetLayout kHdmiInLayout = {kKindHdmiInput, 0, ZYL4_WgtHDMIIn1, {}, {}};

using CInvalidFrameStore = CInvalidWidget<CFrameStore, kFrameStoreLayouts>;
using CInvalidColSpaceConv = CInvalidWidget<CColSpaceConv, kCscLayouts>;
using CInvalidTsiMux = CInvalidWidget<CTsiMux, kTsiMuxLayouts>;
using CInvalidSdiOut = CInvalidWidget<CSdiOut, kPlainSdiOutLayouts>;
using CInvalidHdmiOut = CInvalidWidget<CHdmiOut, kHdmiOutLayouts>;
using CInvalidSdiIn = CInvalidWidget<CSdiIn, &kSdiInLayout>;
using CInvalidHdmiIn = CInvalidWidget<CHdmiIn, &kHdmiInLayout>;
