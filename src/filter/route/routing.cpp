/*
 * Works out what a route uses from the state of its widgets, walking WidgetAt until it yields
 * null.
 */
#include "filter/route/routing.h"

#include "filter/route/route_card.h"

std::vector<const CWidget*> CRouting::UsedWidgets() {
    std::vector<const CWidget*> used;
    for (uint32_t index = 0; const CWidget* widget = WidgetAt(index); ++index) {
        if (!widget->IsUnused()) used.push_back(widget);
    }
    return used;
}

const WidgetUseFlagArray& CRouting::WidgetUseFlags() {
    useFlags.fill(0);
    // A null widget's ID is one past the array, but it ignores changes and so stays unused.
    for (const CWidget* widget : UsedWidgets()) useFlags[widget->WidgetID()] = 1;
    return useFlags;
}

bool CRouting::IsCardOpen() const { return card && card->IsDeviceOpen(); }

void CRouting::ResetWidgets() {
    for (uint32_t index = 0; CWidget* widget = WidgetAt(index); ++index) widget->ResetUse();
    useFlags.fill(0);
}
