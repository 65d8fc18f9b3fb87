// What this process holds of the system's resources.
#pragma once

#include <cstdint>

struct ProcessUsage {
    // Found by looking at every region, handle value and thread, since Wine does not keep these counts.
    static ProcessUsage Now();
    // Only the threads, which is much faster.
    static int Threads();

    int64_t privateBytes = 0;  // committed, and not shared with a file or another process
    int64_t addressSpace = 0;  // committed or reserved, of any kind
    int handles = 0;
    int threads = 0;
    // The thread-local storage indexes that TlsAlloc can still give. They are few (some 1,088), and a runtime that
    // finds none left ends the process.
    int freeTlsIndexes = 0;
};
