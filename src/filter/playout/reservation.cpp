#include "filter/playout/reservation.h"

#include <array>
#include <cstdio>
#include <new>
#include <utility>

#include "filter/com/class_ids.h"
#include "filter/com/errors.h"
#include "foundation/system/memory.h"

namespace {

// Without a namespace prefix, so each terminal session has its own.
std::array<char, 32> SharedName(const char* kind, uint32_t board) {
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), "Wuln%s%X", kind, board);
    return name;
}

}  // namespace

HRESULT CDeviceReservation::Attach(uint32_t board) {
    if (board >= kMaxBoards) return E_INVALIDARG;
    Close();

    mutex.Reset(CreateMutexA(nullptr, FALSE, SharedName("Mutex", board).data()));
    const HRESULT result = Wait() ? MapBlock(board) : LastErrorResult();
    if (FAILED(result)) Close();
    return result;
}

HRESULT CDeviceReservation::MapBlock(uint32_t board) {
    // Under the mutex that Attach has just taken through Wait, whose success the analysis cannot read.
    LOCK_HELD_UNSEEN(*this);
    mapping.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kPageBytes,
                                     SharedName("Memory", board).data()));
    void* view = mapping ? MapViewOfFile(mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, kPageBytes) : nullptr;
    if (!view) return LastErrorResult();

    // A new mapping is all zeros, and so is one whose creator died before writing the block into it: read as it is,
    // that would say the card was prepared with task mode 0. A block that counts no instance, live or dead, has
    // nothing reserved, so either is started afresh.
    block = static_cast<ReservationBlock*>(view);
    const bool afresh = block->instanceCount == 0;
    if (afresh) block = new (view) ReservationBlock;
    ++block->instanceCount;
    return afresh ? S_OK : S_FALSE;
}

// The block goes before the mutex does, so that an instance that attaches after the last one has gone starts a block
// of its own.
void CDeviceReservation::Close() {
    {
        const DeviceLock lock(*this);
        if (block && lock.IsLocked()) {
            ReplaceOwnMask(0);
            --block->instanceCount;
        }
        if (block) UnmapViewOfFile(std::exchange(block, nullptr));
        ownMask = 0;
        mapping.Reset();
    }
    while (lockCount > 0) Release();
    mutex.Reset();
}

bool CDeviceReservation::Lock() { return Wait(); }

void CDeviceReservation::Unlock() { Release(); }

bool CDeviceReservation::Wait() {
    if (!mutex) return false;
    const DWORD outcome = WaitForSingleObject(mutex.Get(), INFINITE);
    if (outcome != WAIT_OBJECT_0 && outcome != WAIT_ABANDONED) return false;
    ++lockCount;
    owner.NoteAcquired();
    return true;
}

void CDeviceReservation::Release() {
    if (!mutex) return;
    --lockCount;
    owner.NoteReleasing();
    ReleaseMutex(mutex.Get());
}

uint64_t CDeviceReservation::ReplaceOwnMask(uint64_t mask) {
    AssertHeld();
    if (block) block->reservedMask = OthersMask() | mask;
    return std::exchange(ownMask, mask);
}

bool CDeviceReservation::IsCardPrepared() const {
    AssertHeld();
    return block && block->savedTaskMode != ReservationBlock::kNoTaskMode;
}

// A card whose own mode read kNoTaskMode would otherwise be prepared again by every instance that comes, clearing the
// routing under those that play. The saved mode is read only as that mark, so the stand-in loses nothing.
void CDeviceReservation::SaveTaskMode(uint32_t mode) {
    AssertHeld();
    if (block) block->savedTaskMode = mode == ReservationBlock::kNoTaskMode ? ReservationBlock::kUnknownTaskMode : mode;
}
