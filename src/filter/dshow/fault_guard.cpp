#include "filter/dshow/fault_guard.h"

#include <cstddef>

#include "filter/dshow/fpu_state.h"

// GCC has no __try, so the guard links its own record into the thread's chain of exception handlers.
namespace {

struct GuardRecord {
    void* previous;
    EXCEPTION_DISPOSITION(__cdecl* handler)(EXCEPTION_RECORD*, void*, CONTEXT*, void*);
    void* jumpBuffer[5];
};

void* volatile& HandlerChain() {
    // What NtCurrentTeb does; the optimiser takes that function for an access out of bounds.
    NT_TIB* threadBlock = nullptr;
    asm("movl %%fs:%c1, %0" : "=r"(threadBlock) : "i"(offsetof(NT_TIB, Self)));
    return reinterpret_cast<void* volatile&>(threadBlock->ExceptionList);
}

EXCEPTION_DISPOSITION __cdecl LeaveGuardedCall(EXCEPTION_RECORD* exception, void* frame, CONTEXT*, void*) {
    if ((exception->ExceptionFlags & EXCEPTION_UNWIND) != 0) return ExceptionContinueSearch;
    // Let the handlers of the faulting code clean up. RtlUnwind does not preserve registers, hence the volatile.
    GuardRecord* volatile record = static_cast<GuardRecord*>(frame);
    RtlUnwind(frame, nullptr, nullptr, nullptr);
    __builtin_longjmp(record->jumpBuffer, 1);
}

}  // namespace

[[gnu::noinline]] HRESULT RunFaultGuarded(HRESULT (*function)(void* context), void* context) {
    GuardRecord record{HandlerChain(), LeaveGuardedCall, {}};
    volatile HRESULT result = E_UNEXPECTED;
    if (__builtin_setjmp(record.jumpBuffer) == 0) {
        HandlerChain() = &record;
        result = function(context);
    } else if (IsFpuStackInUse()) {
        ClearMmxState();  // a codec that faults in MMX code leaves the floating-point unit unusable
    }
    HandlerChain() = record.previous;
    return result;
}
