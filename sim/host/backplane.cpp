#include "sim/host/backplane.h"

#include <algorithm>
#include <stdexcept>

#include "sim/host/system_calls.h"

namespace sim {
namespace {

constexpr uint32_t kSpinsBeforeSleeping = 200;

bool HasEnded(uint32_t threadId) {
    const UniqueHandle thread(OpenThread(SYNCHRONIZE, FALSE, threadId));
    return !thread || Real().WaitForSingleObject(thread.Get(), 0) == WAIT_OBJECT_0;
}

}  // namespace

Backplane::Backplane(std::string machineName)
    : name(std::move(machineName)),
      state(name),
      changed(CreateEventA(nullptr, FALSE, FALSE, (name + "Changed").c_str())) {}

void Backplane::SetModels(std::span<const uint32_t> models) {
    if (models.size() > kMaxBoards) throw std::invalid_argument("too many boards");
    std::ranges::copy(models, state->models.begin());
    state->boardCount = models.size();
}

void Backplane::lock() {
    const uint32_t self = GetCurrentThreadId();
    if (state->lockOwner == self) {
        ++state->lockDepth;
        return;
    }
    for (uint32_t attempt = 0;; ++attempt) {
        uint32_t owner = 0;
        if (state->lockOwner.compare_exchange_strong(owner, self)) break;
        if (attempt < kSpinsBeforeSleeping) {
            SwitchToThread();
        } else if (!HasEnded(owner)) {
            Real().Sleep(1);
        } else if (state->lockOwner.compare_exchange_strong(owner, self)) {
            break;
        }
    }
    state->lockDepth = 1;
}

void Backplane::unlock() {
    if (--state->lockDepth == 0) state->lockOwner = 0;
}

bool Backplane::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const Duration deadline = RealNow() + patience;
    ++state->watchers;
    bool met = condition();
    while (!met && RealNow() < deadline) {
        Real().WaitForSingleObject(changed.Get(), 1);
        met = condition();
    }
    --state->watchers;
    return met;
}

void Backplane::NotifyChange() {
    if (state->watchers > 0) SetEvent(changed.Get());
}

}  // namespace sim
