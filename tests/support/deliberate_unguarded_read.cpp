// A member read without the lock that guards it. Only .ci/check-lock-red lints this file, and it expects scripts/lint
// to refuse it: a clean lint means something only if this does not pass. The compiler builds it, since only Clang's
// analysis knows the contract.
#include "foundation/system/critical_section.h"

namespace {

class Tally {
public:
    void Add(int amount) {
        const CriticalSectionLock guard(lock);
        total += amount;
    }

    int Total() const { return total; }  // the deliberate fault: no lock

private:
    mutable CriticalSection lock;
    int total GUARDED_BY(lock) = 0;
};

}  // namespace

int DeliberateUnguardedRead() {
    Tally tally;
    tally.Add(1);
    return tally.Total();
}
