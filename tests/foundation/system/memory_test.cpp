/*
 * Checks aligned allocation with its logged refusals, and the ownership of virtual memory blocks
 * as they are moved, replaced and reset.
 */
#include "foundation/system/memory.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

bool IsCommitted(const void* address) {
    // Asks the system about the address without reading it, so a freed block can be queried.
    // Zeroing the region makes a failed query count as not committed.
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(address, &region, sizeof region);
    return region.State == MEM_COMMIT;
}

TEST(Memory, AlignsABlock) {
    void* block = QORMemory::AllocateAligned(100, 4096);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4096, 0u);
    QORMemory::FreeAligned(block);
}

TEST(Memory, LogsWhatItRefuses) {
    LogCapture log(kLogUnitBase);
    EXPECT_EQ(QORMemory::AllocateAligned(0, 4096), nullptr);
    // The log prints the size as a signed 32-bit number, so 0xFFFFFFF0 appears as -16.
    EXPECT_EQ(QORMemory::AllocateAligned(0xFFFFFFF0, 4096), nullptr);
    QORMemory::FreeAligned(nullptr);
    const std::vector<std::string> expected{
        "error: QORMemory::AllocateAligned  size is 0",
        "error: QORMemory::AllocateAligned  allocation failed size=-16 alignment=4096",
        "error: QORMemory::FreeAligned  memory address is NULL",
    };
    EXPECT_EQ(log.Take(), expected);
}

TEST(VirtualMemory, FreesEachBlockWithItsLastOwner) {
    VirtualMemory kept(10);
    const uint8_t* replaced = kept.Data();
    const uint8_t* moved = nullptr;
    {
        VirtualMemory source(5000);
        moved = source.Data();
        // Both blocks are live until here, so their addresses differ. The assignment frees the old
        // block, and the moved one must survive the end of `source`.
        kept = std::move(source);
    }
    EXPECT_FALSE(IsCommitted(replaced));
    ASSERT_TRUE(IsCommitted(moved + 4999));
    EXPECT_EQ(kept.Size(), 5000u);

    kept.Reset();
    EXPECT_FALSE(IsCommitted(moved));
    EXPECT_FALSE(VirtualMemory(0));
    EXPECT_FALSE(VirtualMemory(0xFFFF0000));
}

}  // namespace
