#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/child_process.h"

int main(int argc, char** argv) {
    // What was printed before a crash or a hang must reach the log.
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    if (const auto exitCode = RunChildRoleIfAsked(argc, argv)) return *exitCode;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
