// The routing expert's short names of the crosspoints, read from the crosspoint lists. Not every crosspoint has one.
#include <map>
#include <span>
#include <string_view>

#include "card/routing/routing_expert.h"

namespace {

template <typename Code>
struct ShortName {
    Code code;
    std::string_view name;
};

#define SHORT_NAME_ROW(name, value, display, shortName) {name, shortName},

constexpr ShortName<ZYL4InputXptCode> kInputShortNames[] = {ZYL4_INPUT_XPT_CODES(SHORT_NAME_ROW)};
constexpr ShortName<ZYL4OutputXptCode> kOutputShortNames[] = {ZYL4_OUTPUT_XPT_CODES(SHORT_NAME_ROW)};

#undef SHORT_NAME_ROW

template <typename Code>
void AddShortNames(std::map<Code, std::string_view>& names, std::span<const ShortName<Code>> rows) {
    for (const auto& [code, name] : rows) {
        if (!name.empty()) names.emplace(code, name);
    }
}

}  // namespace

void RoutingExpert::NameInputs() { AddShortNames<ZYL4InputXptCode>(inputNames, kInputShortNames); }

void RoutingExpert::NameOutputs() { AddShortNames<ZYL4OutputXptCode>(outputNames, kOutputShortNames); }
