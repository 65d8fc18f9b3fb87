#include "foundation/models/device_id.h"

#include <cstdio>

#include "foundation/models/capabilities.h"

std::string DeviceModelText(ZYL4DeviceID deviceID, bool displayForm) {
    if (deviceID == DEVICE_ID_NONE) return displayForm ? "QOR Device" : "(Not Found)";
    if (!ZYL4DeviceIsKnownModel(deviceID)) return displayForm ? "Unknown" : "???";

    char text[sizeof "Model 01234567"];
    std::snprintf(text, sizeof text, "Model%s%08X", displayForm ? " " : "", deviceID);
    return text;
}
