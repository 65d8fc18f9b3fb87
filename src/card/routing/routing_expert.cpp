#include "card/routing/routing_expert.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "foundation/models/capabilities.h"
#include "foundation/system/log.h"
#include "foundation/system/map_lookup.h"

namespace {

using Instance = SharedInstance<RoutingExpert>;

}  // namespace

std::ostream& operator<<(std::ostream& out, const ZYL4InputXptSet& inputs) {
    const char* separator = "";
    for (ZYL4InputXptCode input : inputs) out << std::exchange(separator, ", ") << InputXptCodeText(input, false);
    return out;
}

std::ostream& operator<<(std::ostream& out, const ZYL4WidgetSet& widgets) {
    const char* separator = "";
    for (ZYL4WidgetCode widget : widgets) out << std::exchange(separator, ",") << WidgetCodeText(widget, true);
    return out;
}

RoutingExpert::RoutingExpert() {
    NameInputs();
    NameOutputs();
    RelateWidgets();
    Instance::CountConstruction();
    QOR_LOG(kLogUnitRouting, kLogNotice, InstanceLogPrefix(this, "RoutingExpert::RoutingExpert") << Instance::Census());
}

RoutingExpert::~RoutingExpert() {
    Instance::CountDestruction();
    QOR_LOG(kLogUnitRouting, kLogNotice,
            InstanceLogPrefix(this, "RoutingExpert::~RoutingExpert") << Instance::Census());
}

RoutingExpertHandle RoutingExpert::AcquireInstance(bool create) { return Instance::Acquire(create); }

bool RoutingExpert::GetWidgetsForDevice(ZYL4DeviceID deviceID, ZYL4WidgetSet& widgets) {
    widgets.clear();
    for (uint32_t code = 0; code < kWidgetCount; ++code) {
        const auto widget = static_cast<ZYL4WidgetCode>(code);
        if (ZYL4DeviceHasWidget(deviceID, widget)) widgets.insert(widget);
    }
    return !widgets.empty();
}

bool RoutingExpert::GetWidgetInputs(ZYL4WidgetCode widget, ZYL4InputXptSet& inputs) {
    inputs =
        Instance::Query([&](const RoutingExpert& expert) { return ValuesUnderKey(expert.inputsOfWidget, widget); });
    return !inputs.empty();
}

bool RoutingExpert::GetWidgetsForOutput(ZYL4OutputXptCode output, ZYL4WidgetSet& widgets) {
    widgets =
        Instance::Query([&](const RoutingExpert& expert) { return ValuesUnderKey(expert.producersOfOutput, output); });
    return !widgets.empty();
}

bool RoutingExpert::GetWidgetForOutput(ZYL4OutputXptCode output, ZYL4WidgetCode& widget, ZYL4DeviceID deviceID) {
    ZYL4WidgetSet producers;
    GetWidgetsForOutput(output, producers);
    const auto found = std::ranges::find_if(producers, [&](ZYL4WidgetCode producer) {
        return deviceID == DEVICE_ID_NONE || ZYL4DeviceHasWidget(deviceID, producer);
    });
    widget = found != producers.end() ? *found : ZYL4_WIDGET_INVALID;
    return IsValidWidget(widget);
}

std::string RoutingExpert::GetInputXptName(ZYL4InputXptCode input) {
    return Instance::Query(
        [&](const RoutingExpert& expert) { return std::string(ValueOr(expert.inputNames, input, {})); });
}

std::string RoutingExpert::GetOutputXptName(ZYL4OutputXptCode output) {
    return Instance::Query(
        [&](const RoutingExpert& expert) { return std::string(ValueOr(expert.outputNames, output, {})); });
}
