#include "foundation/system/handle.h"

#include <windows.h>

static_assert(kWaitForever == INFINITE);

void UniqueHandle::Reset(void* adopted) noexcept {
    if (handle) CloseHandle(handle);
    handle = adopted == INVALID_HANDLE_VALUE ? nullptr : adopted;
}
