/*
 * Builds a name table at compile time and answers lookups from it by register number.
 */
#include "regdb/base_register_names.h"

#include <algorithm>
#include <array>

#include "regdb/register_numbers.h"

namespace {

constexpr auto kNames = [] {
    std::array<std::string_view, kBaseRegisterCount> names{};
#define TARVEX_STORE_NAME(name, number) names[number] = #name;
    TARVEX_HARDWARE_REGISTERS(TARVEX_STORE_NAME)
#undef TARVEX_STORE_NAME
    return names;
}();
// A number without a name in the list stops the build here.
static_assert(std::ranges::none_of(kNames, &std::string_view::empty));

}  // namespace

std::string_view BaseRegisterName(uint32_t number) {
    return number < kNames.size() ? kNames[number] : std::string_view();
}
