// What regsvr32 does on a machine with a real card, done for the simulated one.
#pragma once

#include <windows.h>

// Loads the tarvex.dll that lies beside the program, attaches it to the simulator and keeps it registered. COM hands
// out objects of this same module, since it is loaded already. Make it after the sim::Machine; throws on failure.
class InstalledFilter {
public:
    InstalledFilter();
    InstalledFilter(const InstalledFilter&) = delete;
    InstalledFilter& operator=(const InstalledFilter&) = delete;
    ~InstalledFilter();

    HMODULE Module() const { return module; }

private:
    HRESULT Call(const char* name) const;

    HMODULE module;
};
