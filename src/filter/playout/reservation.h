// What the filter instances on one board share, in whichever process they run: a mutex, and a block of memory that
// records the card's resources in use.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "foundation/system/handle.h"

// It lives while any process has it open. What a process held when it died stays recorded until then.
struct ReservationBlock {
    static constexpr uint32_t kNoTaskMode = 255;

    uint32_t instanceCount = 0;
    uint32_t savedTaskMode = kNoTaskMode;  // the card's, before the first instance prepared it
    uint64_t reservedMask = 0;             // laid out by CResourceTable
    uint8_t unused[496] = {};
};
static_assert(sizeof(ReservationBlock) == 512);
static_assert(offsetof(ReservationBlock, savedTaskMode) == 4 && offsetof(ReservationBlock, reservedMask) == 8);

// The device mutex is recursive. It guards the block, the card's routing and shared timing, and this object.
class CDeviceReservation {
public:
    CDeviceReservation() = default;
    CDeviceReservation(const CDeviceReservation&) = delete;
    CDeviceReservation& operator=(const CDeviceReservation&) = delete;
    ~CDeviceReservation() { Close(); }

    // Counts this instance and returns with the mutex held: S_OK for the first on the board, S_FALSE for any other.
    HRESULT Attach(uint32_t board);

    // Takes back this instance's bits and its count, and releases the mutex as often as it is held.
    void Close();

    // Waits without limit. A mutex whose owner has died is taken over. False when not attached.
    bool Lock();
    void Unlock();

    // The rest need the mutex. Without a block nothing is reserved.
    uint64_t ReservedMask() const { return block ? block->reservedMask : 0; }
    uint64_t OwnMask() const { return ownMask; }
    uint64_t OthersMask() const { return ReservedMask() & ~ownMask; }

    // Returns the mask that this instance held before.
    uint64_t ReplaceOwnMask(uint64_t mask);

    void SaveTaskMode(uint32_t mode);

private:
    HRESULT MapBlock(uint32_t board);

    UniqueHandle mutex;
    UniqueHandle mapping;
    ReservationBlock* block = nullptr;
    int32_t lockCount = 0;
    uint64_t ownMask = 0;
};

// Holds the device mutex for one scope.
class DeviceLock {
public:
    explicit DeviceLock(CDeviceReservation& reservation) : held(reservation.Lock() ? &reservation : nullptr) {}
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
    ~DeviceLock() {
        if (held) held->Unlock();
    }

private:
    CDeviceReservation* held;
};
