/*
 * Looks up status names at the edges of the runs of defined codes and at values outside them.
 */
#include "foundation/system/status.h"

#include <gtest/gtest.h>
#include "tests/support/row_trace.h"

namespace {

TEST(Status, NamesTheEndsOfEachRunAndNothingBeyond) {
    const std::pair<int32_t, const char*> names[] = {
        {1, "QOR_STATUS_TRUE"},        {0, "QOR_STATUS_SUCCESS"},          {-21, "QOR_STATUS_NOT_FOUND"},
        {-100, "QOR_STATUS_NOBUFFER"}, {-108, "QOR_STATUS_STREAMRUNNING"}, {1001, "QOR_STATUS_POWER_CYCLE"},
    };
    for (const auto& [value, name] : names) {
        ROW_TRACE(value, name);
        EXPECT_EQ(QORStatusName(QORStatus{value}), name);
    }
    // -22 and -99 fall in the gap between the run that ends at -21 and the one that starts at
    // -100.
    for (int32_t value : {2, -22, -99, -109, 999, 1002}) EXPECT_EQ(QORStatusName(QORStatus{value}), "<bad QORStatus>");
}

}  // namespace
