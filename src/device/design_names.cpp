// Which FPGA design belongs to which card model. The names are the firmware's; set them here for real hardware.
#include <algorithm>
#include <map>
#include <string_view>

#include "device/bitfile.h"
#include "foundation/models/capabilities.h"

namespace {

struct Design {
    ZYL4DeviceID device;
    std::string_view name;
};

// The models that are not listed have no design of their own.
constexpr Design kPrimaryDesigns[] = {
    {DEVICE_ID_10244800, "design_10244800"}, {DEVICE_ID_10266400, "design_10266400"},
    {DEVICE_ID_10280300, "design_10280300"}, {DEVICE_ID_10293000, "design_10293000"},
    {DEVICE_ID_10294700, "design_10294700"}, {DEVICE_ID_10322950, "design_10322950"},
    {DEVICE_ID_10352300, "design_10352300"}, {DEVICE_ID_10378800, "design_10378800"},
    {DEVICE_ID_10402100, "design_10402100"}, {DEVICE_ID_10416000, "design_10416000"},
    {DEVICE_ID_10478300, "design_10478300"}, {DEVICE_ID_10518400, "design_10518400"},
    {DEVICE_ID_10538200, "design_10538200"}, {DEVICE_ID_10565400, "design_10565400"},
    {DEVICE_ID_10634500, "design_10634500"}, {DEVICE_ID_10646700, "design_10646700"},
    {DEVICE_ID_10646701, "design_10646701"}, {DEVICE_ID_10646702, "design_10646702"},
    {DEVICE_ID_10646705, "design_10646705"}, {DEVICE_ID_10646706, "design_10646706"},
    {DEVICE_ID_10668200, "design_10668200"}, {DEVICE_ID_10710800, "design_10710800"},
    {DEVICE_ID_10710850, "design_10710850"}, {DEVICE_ID_10710851, "design_10710851"},
    {DEVICE_ID_10756600, "design_10756600"}, {DEVICE_ID_10767400, "design_10767400"},
    {DEVICE_ID_10798400, "design_10798400"}, {DEVICE_ID_10798401, "design_10798401"},
    {DEVICE_ID_10832400, "design_10832400"},
};

// Further names that a model's design goes by.
constexpr Design kAliasDesigns[] = {
    {DEVICE_ID_10266400, "design_10266400_alt"},
    {DEVICE_ID_10402100, "design_10402100_alt"},
    {DEVICE_ID_10518400, "design_10518400_alt"},
    {DEVICE_ID_10538200, "design_10538200_alt"},
};

struct Sibling {
    ZYL4DeviceID device;
    ZYL4DeviceID alsoRunsDesignOf;
};

constexpr Sibling kSiblings[] = {
    {DEVICE_ID_10266401, DEVICE_ID_10266400}, {DEVICE_ID_10294900, DEVICE_ID_10294700},
    {DEVICE_ID_10478350, DEVICE_ID_10478300}, {DEVICE_ID_10518450, DEVICE_ID_10518400},
    {DEVICE_ID_10646700, DEVICE_ID_10646701}, {DEVICE_ID_10646700, DEVICE_ID_10646702},
    {DEVICE_ID_10646701, DEVICE_ID_10646700}, {DEVICE_ID_10646701, DEVICE_ID_10646702},
    {DEVICE_ID_10646702, DEVICE_ID_10646700}, {DEVICE_ID_10646702, DEVICE_ID_10646701},
    {DEVICE_ID_10646703, DEVICE_ID_10646700}, {DEVICE_ID_10646704, DEVICE_ID_10646700},
    {DEVICE_ID_10710850, DEVICE_ID_10710851}, {DEVICE_ID_10710851, DEVICE_ID_10710850},
    {DEVICE_ID_10798401, DEVICE_ID_10798400}, {DEVICE_ID_10798402, DEVICE_ID_10798400},
    {DEVICE_ID_10798402, DEVICE_ID_10798401}, {DEVICE_ID_10832401, DEVICE_ID_10832400},
};

bool IsDesignOf(ZYL4DeviceID device, std::string_view name) {
    const auto isThatAlias = [&](const Design& alias) { return alias.device == device && alias.name == name; };
    return name == CZYL4Bitfile::GetPrimaryDesignName(device) || std::ranges::any_of(kAliasDesigns, isThatAlias);
}

// Where models share a name, as those without a design share the empty one, it stands for the lowest device ID.
struct CDesignNameToDeviceIDMapMaker {
    CDesignNameToDeviceIDMapMaker() {
        std::vector<ZYL4DeviceID> supported = DeviceIDsWithFeatures(kAllDevices);
        std::ranges::sort(supported);
        for (const ZYL4DeviceID device : supported) devices.emplace(CZYL4Bitfile::GetPrimaryDesignName(device), device);
        for (const Design& alias : kAliasDesigns) devices.emplace(alias.name, alias.device);
    }

    std::map<std::string, ZYL4DeviceID> devices;
};

}  // namespace

std::string CZYL4Bitfile::GetPrimaryDesignName(ZYL4DeviceID device) {
    const Design* design = std::ranges::find(kPrimaryDesigns, device, &Design::device);
    return design != std::end(kPrimaryDesigns) ? std::string(design->name) : std::string();
}

bool CZYL4Bitfile::DeviceMatchesDesign(ZYL4DeviceID device) const {
    const auto isDesignOfSibling = [&](const Sibling& sibling) {
        return sibling.device == device && IsDesignOf(sibling.alsoRunsDesignOf, designName);
    };
    return IsDesignOf(device, designName) || std::ranges::any_of(kSiblings, isDesignOfSibling);
}

ZYL4DeviceID CZYL4Bitfile::GetDeviceIDForDesign() const {
    static const CDesignNameToDeviceIDMapMaker map;
    const auto found = map.devices.find(designName);
    return found != map.devices.end() ? found->second : DEVICE_ID_NONE;
}
