#include "filter/renderer/pin_ready_set.h"

#include <gtest/gtest.h>

namespace {

TEST(PinReadySet, CompletesWhenEveryAwaitedPinIsMarkedAndIgnoresOthers) {
    PinReadySet set;
    EXPECT_TRUE(set.Wait(0)) << "a new set is complete";
    set.Init(0);
    EXPECT_TRUE(set.Wait(0));

    set.Init(3);
    EXPECT_FALSE(set.Wait(0));
    // Beyond the set and beyond every pin the filter can have: neither counts, nor reaches outside the set.
    for (const uint32_t pin : {3u, kMaxPins - 1, kMaxPins, 0xFFFFFFFFu}) set.Mark(pin);
    set.Mark(0);
    set.Mark(0);
    set.Mark(2);
    EXPECT_FALSE(set.Wait(0));
    set.Mark(1);
    EXPECT_TRUE(set.Wait(0));

    set.Init(kMaxPins);
    for (uint32_t pin = 0; pin + 1 < kMaxPins; ++pin) set.Mark(pin);
    EXPECT_FALSE(set.Wait(0));
    set.Mark(kMaxPins - 1);
    EXPECT_TRUE(set.Wait(0));
}

}  // namespace
