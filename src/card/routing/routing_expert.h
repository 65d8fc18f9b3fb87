// The routing vocabulary: the crosspoints' short names, and which widgets own and produce them.
#pragma once

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "foundation/codes/crosspoint_codes.h"
#include "foundation/codes/widget_codes.h"
#include "foundation/models/device_id.h"
#include "regdb/shared_instance.h"

using ZYL4InputXptSet = std::set<ZYL4InputXptCode>;
using ZYL4WidgetSet = std::set<ZYL4WidgetCode>;

// The inputs' enumerator names, separated by ", ".
std::ostream& operator<<(std::ostream& out, const ZYL4InputXptSet& inputs);
// The widgets' display texts, separated by ",".
std::ostream& operator<<(std::ostream& out, const ZYL4WidgetSet& widgets);

class RoutingExpert;
using RoutingExpertHandle = CountedHandle<RoutingExpert>;

// Built by the first look-up of the process and never changed afterwards. Any thread may ask; see SharedInstance for
// the locks.
class RoutingExpert {
public:
    ~RoutingExpert();

    // The handle is not valid when there is no instance yet and create is false.
    static RoutingExpertHandle AcquireInstance(bool create);

    // These three replace the set and return whether it holds anything.
    static bool GetWidgetsForDevice(ZYL4DeviceID deviceID, ZYL4WidgetSet& widgets);
    static bool GetWidgetInputs(ZYL4WidgetCode widget, ZYL4InputXptSet& inputs);
    static bool GetWidgetsForOutput(ZYL4OutputXptCode output, ZYL4WidgetSet& widgets);

    // The lowest-numbered producer of the output that the device has; with DEVICE_ID_NONE, the lowest of all.
    // False, with ZYL4_WIDGET_INVALID, when there is none.
    static bool GetWidgetForOutput(ZYL4OutputXptCode output, ZYL4WidgetCode& widget, ZYL4DeviceID deviceID);

    // Empty for a crosspoint without a short name.
    static std::string GetInputXptName(ZYL4InputXptCode input);
    static std::string GetOutputXptName(ZYL4OutputXptCode output);

private:
    friend class SharedInstance<RoutingExpert>;

    RoutingExpert();
    void NameInputs();
    void NameOutputs();
    void RelateWidgets();

    QORLock instanceLock{nullptr, LOCK_IDENTITY("RoutingExpert::instanceLock", LockRank::kUnranked)};
    std::map<ZYL4InputXptCode, std::string_view> inputNames;
    std::map<ZYL4OutputXptCode, std::string_view> outputNames;
    std::multimap<ZYL4OutputXptCode, ZYL4WidgetCode> producersOfOutput;
    std::multimap<ZYL4WidgetCode, ZYL4InputXptCode> inputsOfWidget;
};
