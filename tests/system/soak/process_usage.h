// What this process holds of the system's resources.
#pragma once

#include <cstdint>

struct ProcessUsage {
    // Found by looking at every region and handle value, since Wine does not keep these counts.
    static ProcessUsage Now();

    int64_t privateBytes = 0;  // committed, and not shared with a file or another process
    int handles = 0;
};
