#include "filter/renderer/advise_list.h"

#include <algorithm>

#include "filter/com/errors.h"
#include "filter/format/stream_time.h"

void AdviseList::Clear() {
    pending.clear();
    nextCookie = 1;
}

HRESULT AdviseList::Add(int64_t due, int64_t period, HANDLE handle, uint32_t& cookie) {
    HANDLE duplicate = nullptr;
    const HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, handle, process, &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return LastErrorResult(E_INVALIDARG);
    }
    return ExceptionBarrier([&] {
        Insert({nextCookie, due, period, UniqueHandle(duplicate)});
        cookie = nextCookie++;
        return S_OK;
    });
}

void AdviseList::Insert(Advise advise) {
    const auto position = std::ranges::upper_bound(pending, advise.due, {}, &Advise::due);
    pending.insert(position, std::move(advise));
}

bool AdviseList::Remove(DWORD_PTR cookie) {
    return std::erase_if(pending, [&](const Advise& advise) { return advise.cookie == cookie; }) != 0;
}

void AdviseList::Fire(int64_t limit) {
    while (NextDue() <= limit) {
        Advise advise = std::move(pending.front());
        pending.erase(pending.begin());
        if (advise.period == 0) {
            SetEvent(advise.handle.Get());
        } else if (ReleaseSemaphore(advise.handle.Get(), 1, nullptr)) {
            advise.due = AddTimes(advise.due, advise.period);
            Insert(std::move(advise));
        }
    }
}

int64_t AdviseList::NextDue() const { return pending.empty() ? kEndOfTime : pending.front().due; }
