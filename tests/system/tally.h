// Counts the frames that break one rule and tells of the first few; any at all fail the test when the tally ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/system/text.h"

class Tally {
public:
    // With `figures`, the tally also adds "rule: count; " to them as it ends, for a table that records its figures.
    explicit Tally(std::string rule, std::string* figures = nullptr, int casesTold = 4)
        : what(std::move(rule)), summary(figures), told(casesTold) {}
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;
    ~Tally() {
        if (summary) *summary += Concat(what, ": ", count, "; ");
        EXPECT_EQ(count, 0) << what << ", " << count << " times: " << firstCases;
    }

    void Add(const std::string& where) {
        if (count++ < told) firstCases += where + "; ";
    }

private:
    const std::string what;
    std::string* const summary;
    const int told;
    int count = 0;
    std::string firstCases;
};
