/*
 * Lists the card models that the filter accepts and adjusts the converter count for one of them.
 */
#include "filter/format/supported_devices.h"

#include <algorithm>

#include "foundation/models/capabilities.h"

namespace {

constexpr ZYL4DeviceID kSupportedDevices[] = {
    DEVICE_ID_10244800, DEVICE_ID_10266400, DEVICE_ID_10280300, DEVICE_ID_10293000, DEVICE_ID_10294700,
    DEVICE_ID_10294900, DEVICE_ID_10322950, DEVICE_ID_10352300, DEVICE_ID_10378800, DEVICE_ID_10402100,
    DEVICE_ID_10416000, DEVICE_ID_10478300, DEVICE_ID_10478350, DEVICE_ID_10518400, DEVICE_ID_10518450,
    DEVICE_ID_10538200, DEVICE_ID_10565400, DEVICE_ID_10646700, DEVICE_ID_10646706, DEVICE_ID_10710800,
    DEVICE_ID_10710850, DEVICE_ID_10710851, DEVICE_ID_10756600, DEVICE_ID_10767400, DEVICE_ID_10798400,
    DEVICE_ID_10798401,
};

}  // namespace

std::span<const ZYL4DeviceID> SupportedDevices() { return kSupportedDevices; }

bool IsSupportedDevice(ZYL4DeviceID device) {
    return std::ranges::find(kSupportedDevices, device) != std::end(kSupportedDevices);
}

uint32_t CountOfUsableCscs(ZYL4DeviceID device) {
    // This model keeps one converter out of the routes' reach. The subtraction is unsigned, so it
    // relies on the model having at least one. Checks of a converter index must use this count,
    // not the card's own.
    return ZYL4DeviceCountOfCSCs(device) - (device == DEVICE_ID_10478350 ? 1 : 0);
}
