// The base of a route: a fixed set of widgets on one card.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "filter/route/widget.h"

using WidgetUseFlagArray = std::array<uint8_t, kWidgetIdCount>;

// A route has no lock: it is built, applied and disconnected under the device mutex.
class CRouting {
public:
    // The card may be null, and must outlive the route.
    explicit CRouting(CRouteCard* card) : card(card) {}
    CRouting(const CRouting&) = delete;
    CRouting& operator=(const CRouting&) = delete;
    virtual ~CRouting() = default;

    // Null from the end of the set on.
    virtual CWidget* WidgetAt(uint32_t index) = 0;

    // In the order of WidgetAt.
    std::vector<const CWidget*> UsedWidgets();
    // By widget ID, 1 for each widget in use: what the route has to reserve.
    const WidgetUseFlagArray& WidgetUseFlags();

protected:
    bool IsCardOpen() const;
    void ResetWidgets();

    CRouteCard* const card;

private:
    WidgetUseFlagArray useFlags{};
};
