// Three ways for a test to go wrong. They are run only by .ci/check-red, which expects each to turn a run red: a
// suite that passes is worth something only if these do not.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(Deliberate, Failure) { EXPECT_EQ(1 + 1, 3); }

TEST(Deliberate, Crash) { *static_cast<volatile int*>(nullptr) = 1; }

TEST(Deliberate, Hang) { Sleep(INFINITE); }

}  // namespace
