// The one instance of a process-wide table: built on first use, handed out by counted reference, freed at unload.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/system/atomic.h"
#include "foundation/system/lock.h"
#include "foundation/system/text.h"

// A counted reference. A copy adds a reference, and the last one to go destroys the object; any thread may do both.
template <class Object>
class CountedHandle {
public:
    // Takes ownership of the object, which may be null. Does nothing when it is the one already held.
    void Reset(Object* newObject) {
        if (newObject != Get()) object.reset(newObject);
    }
    void Release() { object.reset(); }

    bool IsValid() const { return object != nullptr; }
    Object* Get() const { return object.get(); }
    Object* operator->() const { return Get(); }

private:
    std::shared_ptr<Object> object;
};

// The class lock serialises the instance's creation and every query, and is taken before the instance's own lock.
// Both are recursive, so a query may make another. Table befriends this class and has a QORLock named instanceLock.
template <class Table>
class SharedInstance {
public:
    // When construction throws, nothing is kept and the next call tries again.
    static CountedHandle<Table> Acquire(bool create) {
        Holder& holder = TheHolder();
        QORAutoLock guard(&holder.classLock);
        if (create && !holder.instance.IsValid()) holder.instance.Reset(new Table);
        return holder.instance;
    }

    // Calls query(const Table&) under both locks and returns its answer.
    template <class Function>
    static auto Query(Function query) {
        QORAutoLock classGuard(&TheHolder().classLock);
        const CountedHandle<Table> table = Acquire(true);
        QORAutoLock instanceGuard(&table->instanceLock);
        return query(static_cast<const Table&>(*table.Get()));
    }

    // For the table's constructor and destructor, which log the Census.
    static void CountConstruction() {
        QORAtomicInc32(&totalCount);
        QORAtomicInc32(&extantCount);
    }
    static void CountDestruction() { QORAtomicDec32(&extantCount); }
    static std::string Census() { return Concat(extantCount, " extant, ", totalCount, " total"); }

private:
    struct Holder {
        QORLock classLock{nullptr, LOCK_IDENTITY("SharedInstance::Holder::classLock", LockRank::kUnranked)};
        CountedHandle<Table> instance GUARDED_BY(classLock);
    };

    static Holder& TheHolder() {
        static Holder holder;
        return holder;
    }

    static inline int32_t totalCount = 0;
    static inline int32_t extantCount = 0;
};

// How a table's log lines begin.
inline std::string InstanceLogPrefix(const void* instance, std::string_view function) {
    return Concat("0x", HexLower(reinterpret_cast<uintptr_t>(instance), 16), "::", function, ": ");
}
