// What the filter instances on one board share, in whichever process they run: a mutex, and a block of memory that
// records the card's resources in use.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "foundation/system/handle.h"
#include "foundation/system/lock_owner.h"
#include "foundation/system/thread_annotations.h"

// It lives while any process has it open. What a process held when it died stays recorded until then, with its count;
// an instance that finds a block that counts none starts it afresh.
struct ReservationBlock {
    // Until an instance has finished preparing the card. One that died while preparing it left this word as it was.
    static constexpr uint32_t kNoTaskMode = 255;
    // Recorded for a card whose register itself reads kNoTaskMode, which no task mode is.
    static constexpr uint32_t kUnknownTaskMode = 0xFFFFFFFF;

    uint32_t instanceCount = 0;
    uint32_t savedTaskMode = kNoTaskMode;  // the card's, before the first instance prepared it
    uint64_t reservedMask = 0;             // laid out by CResourceTable
    uint8_t unused[496] = {};
};
static_assert(sizeof(ReservationBlock) == 512);
static_assert(offsetof(ReservationBlock, savedTaskMode) == 4 && offsetof(ReservationBlock, reservedMask) == 8);

// The device mutex is recursive. It guards the block, the card's routing and shared timing, and this object.
//
// Attach returns with the mutex held, which the analysis cannot follow through an HRESULT: the caller says so with
// LOCK_HELD_UNSEEN once Attach has succeeded. Close releases the mutex as often as this instance holds it, which may be
// never, so it states no contract of its own.
class CAPABILITY("mutex") CDeviceReservation {
public:
    explicit CDeviceReservation(const LockIdentity& identity = {}) : owner(identity) {}
    CDeviceReservation(const CDeviceReservation&) = delete;
    CDeviceReservation& operator=(const CDeviceReservation&) = delete;
    ~CDeviceReservation() { Close(); }

    // Counts this instance and returns with the mutex held: S_OK when it started the block, S_FALSE when it joined
    // instances counted in it. A block that counts none, such as one whose creator died before writing it, is started
    // afresh as a new one is. Whether the card needs preparing is IsCardPrepared's to say, since a block may outlive
    // the instance that was preparing the card when it died.
    HRESULT Attach(uint32_t board);

    // Takes back this instance's bits and its count, and releases the mutex as often as it is held.
    void Close();

    // Waits without limit. A mutex whose owner has died is taken over. False when not attached.
    bool Lock() TRY_ACQUIRE(true);
    void Unlock() RELEASE();

    // In the checked build, ends the process unless the calling thread holds the mutex or there is no mutex to hold.
    // For the entry of a function that REQUIRES it: the analysis learns nothing from the call.
    void AssertHeld() const {
        if (mutex) owner.AssertHeld();
    }

    // The rest need the mutex. Without a block nothing is reserved.
    uint64_t ReservedMask() const REQUIRES(this) {
        AssertHeld();
        return block ? block->reservedMask : 0;
    }
    uint64_t OwnMask() const REQUIRES(this) {
        AssertHeld();
        return ownMask;
    }
    uint64_t OthersMask() const REQUIRES(this) { return ReservedMask() & ~OwnMask(); }

    // Returns the mask that this instance held before.
    uint64_t ReplaceOwnMask(uint64_t mask) REQUIRES(this);

    // True once an instance, in any process, has finished preparing the card and saved its task mode. False without
    // a block.
    bool IsCardPrepared() const REQUIRES(this);
    // Marks the card prepared, keeping the task mode it had before.
    void SaveTaskMode(uint32_t mode) REQUIRES(this);

private:
    HRESULT MapBlock(uint32_t board);

    // The mutex without the contract, for Attach and Close, whose holds do not end with a scope.
    bool Wait();
    void Release();

    UniqueHandle mutex;
    UniqueHandle mapping;
    ReservationBlock* block PT_GUARDED_BY(this) = nullptr;
    int32_t lockCount = 0;  // touched by the owner only
    uint64_t ownMask GUARDED_BY(this) = 0;
    LockOwner owner;
};

// Holds the device mutex for one scope. Without an attached reservation there is no mutex, and the scope runs without
// it.
class SCOPED_CAPABILITY DeviceLock {
public:
    explicit DeviceLock(CDeviceReservation& reservation) ACQUIRE_OR_RUN_UNLOCKED(reservation)
        : held(reservation.Lock() ? &reservation : nullptr) {}
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
    ~DeviceLock() RELEASE() {
        if (held) held->Unlock();
    }

    bool IsLocked() const { return held != nullptr; }

private:
    CDeviceReservation* held;
};
