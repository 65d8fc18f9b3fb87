// The functions that take the place of a module's imports, and the means of putting them there.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>
#include <vector>

namespace sim {

struct Redirect {
    // Naming the import's type, as in Redirect::To<decltype(Sleep)>("Sleep", MySleep), checks the signature.
    template <typename Function>
    static Redirect To(std::string_view import, Function* replacement) {
        return {import, reinterpret_cast<void*>(replacement)};
    }

    std::string_view name;
    void* function;
};

#define SIM_REDIRECT(import, ...) ::sim::Redirect::To<decltype(import)>(#import, __VA_ARGS__)

// Finding, opening and talking to a board.
std::vector<Redirect> DeviceRedirects();
// Sleeps, waits and clocks.
std::vector<Redirect> TimeRedirects();
// Named objects and message boxes: what would otherwise reach beyond the test.
std::vector<Redirect> IsolationRedirects();

// Overwrites the entries of the module's import address table that have these names, whatever library they are from.
void RedirectImports(HMODULE module, std::span<const Redirect> redirects);

}  // namespace sim
