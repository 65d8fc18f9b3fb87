// The hardware of which a card has several: a widget class for each instance, and the bank of each kind.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "filter/route/widget_layouts.h"
#include "filter/route/widgets.h"

template <uint32_t index>
struct CFrameStoreT final : CFrameStore {
    CFrameStoreT() : CFrameStore(kFrameStoreLayouts[index]) {}
};

template <uint32_t index>
struct CColSpaceConvT final : CColSpaceConv {
    CColSpaceConvT() : CColSpaceConv(kCscLayouts[index]) {}
};

template <uint32_t index>
struct CTsiMuxT final : CTsiMux {
    CTsiMuxT() : CTsiMux(kTsiMuxLayouts[index]) {}
};

template <uint32_t index, SdiFamily family>
struct CSdiOutT final : CSdiOut {
    CSdiOutT() : CSdiOut(SdiOutLayout(index, family)) {}
};

// The index is the generation less one.
template <uint32_t index>
struct CHdmiOutT final : CHdmiOut {
    CHdmiOutT() : CHdmiOut(kHdmiOutLayouts[index]) {}
};

// Owns the instances, and is an array of pointers to them.
template <class Kind, class... Instances>
class WidgetBank : public std::array<Kind*, sizeof...(Instances)> {
public:
    WidgetBank() {
        auto next = this->begin();
        ((*next++ = &std::get<Instances>(instances)), ...);
    }
    WidgetBank(const WidgetBank&) = delete;
    WidgetBank& operator=(const WidgetBank&) = delete;

private:
    std::tuple<Instances...> instances;
};

template <class Kind, template <uint32_t> class Instance, uint32_t... indices>
using NumberedWidgets = WidgetBank<Kind, Instance<indices>...>;

using FrameStoreBank = NumberedWidgets<CFrameStore, CFrameStoreT, 0, 1, 2, 3, 4, 5, 6, 7>;
using CscBank = NumberedWidgets<CColSpaceConv, CColSpaceConvT, 0, 1, 2, 3, 4, 5, 6, 7>;
using TsiMuxBank = NumberedWidgets<CTsiMux, CTsiMuxT, 0, 1, 2, 3>;
using HdmiOutBank = NumberedWidgets<CHdmiOut, CHdmiOutT, 0, 1, 2, 3>;

// A connector is the first of its index that the model has.
using SdiOutBank = WidgetBank<CSdiOut, CSdiOutT<0, SdiFamily::kPlain>, CSdiOutT<1, SdiFamily::kPlain>,
                              CSdiOutT<0, SdiFamily::k3G>, CSdiOutT<1, SdiFamily::k3G>, CSdiOutT<2, SdiFamily::k3G>,
                              CSdiOutT<3, SdiFamily::k3G>, CSdiOutT<4, SdiFamily::k3G>, CSdiOutT<5, SdiFamily::k3G>,
                              CSdiOutT<6, SdiFamily::k3G>, CSdiOutT<7, SdiFamily::k3G>, CSdiOutT<0, SdiFamily::k12G>,
                              CSdiOutT<1, SdiFamily::k12G>, CSdiOutT<2, SdiFamily::k12G>, CSdiOutT<3, SdiFamily::k12G>,
                              CSdiOutT<2, SdiFamily::kMonitor>, CSdiOutT<4, SdiFamily::kMonitor>>;
