// Two related locks taken in the wrong order. Only .ci/check-lock-red lints this file, and it expects scripts/lint to
// refuse it: the order that ACQUIRED_AFTER states is checked only if this does not pass.
#include "foundation/system/critical_section.h"

namespace {

struct Pair {
    CriticalSection outer;
    CriticalSection inner ACQUIRED_AFTER(outer);
    int value GUARDED_BY(inner) = 0;
};

}  // namespace

int DeliberateLockOrder() {
    Pair pair;
    const CriticalSectionLock inner(pair.inner);
    const CriticalSectionLock outer(pair.outer);  // the deliberate fault: taken under the lock that comes after it
    return pair.value;
}
