/*
 * Keeps the subscriptions of several processes in one table and signals their events when a type
 * is raised. A nonzero process id marks an entry as used, and its reference is a handle that has
 * meaning only in that process. The owner therefore closes its own references, while raising
 * borrows a duplicate of another process's handle.
 */
#include "sim/driver/event_table.h"

#include <algorithm>

#include "foundation/system/handle.h"

namespace sim {
namespace {

HANDLE DuplicateFrom(HANDLE process, HANDLE handle) {
    HANDLE copy = nullptr;
    return DuplicateHandle(process, handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) ? copy
                                                                                                         : nullptr;
}

}  // namespace

// Process 0 marks a free entry. The entry is filled only once the duplicate exists, and that
// duplicate keeps the event alive if the client closes its own handle.
bool EventTable::Subscribe(HANDLE file, uint32_t type, HANDLE event) {
    const auto free = std::ranges::find(subscriptions, DWORD{0}, &Subscription::process);
    if (type >= kTypeCount || free == subscriptions.end()) return false;
    const HANDLE reference = DuplicateFrom(GetCurrentProcess(), event);
    if (reference) *free = {GetCurrentProcessId(), file, type, event, reference};
    return reference != nullptr;
}

bool EventTable::Unsubscribe(HANDLE file, uint32_t type, HANDLE event) {
    const auto found = std::ranges::find_if(subscriptions, [&](const Subscription& entry) {
        return entry.process == GetCurrentProcessId() && entry.file == file && entry.type == type &&
               entry.event == event;
    });
    if (found == subscriptions.end()) return false;
    found->End();
    return true;
}

void EventTable::UnsubscribeAll(HANDLE file) {
    for (Subscription& entry : subscriptions) {
        if (entry.process == GetCurrentProcessId() && entry.file == file) entry.End();
    }
}

void EventTable::ForgetPredecessor() {
    for (Subscription& entry : subscriptions) {
        // Cleared without CloseHandle, because the handle died with its process and its value may
        // now name something else here.
        if (entry.process == GetCurrentProcessId()) entry = {};
    }
}

size_t EventTable::CountInThisProcess() const {
    return static_cast<size_t>(std::ranges::count(subscriptions, GetCurrentProcessId(), &Subscription::process));
}

void EventTable::Raise(uint32_t type) {
    ++raised.at(type);
    awaited[type] = false;
    for (Subscription& entry : subscriptions) {
        if (entry.process != 0 && entry.type == type && !entry.Signal()) entry = {};  // Its process has died.
    }
}

bool EventTable::Subscription::Signal() const {
    if (process == GetCurrentProcessId()) return SetEvent(reference) != FALSE;
    const UniqueHandle subscriber(OpenProcess(PROCESS_DUP_HANDLE, FALSE, process));
    const UniqueHandle borrowed(subscriber ? DuplicateFrom(subscriber.Get(), reference) : nullptr);
    return borrowed && SetEvent(borrowed.Get());
}

// Call this only in the process that subscribed: elsewhere CloseHandle would take the value for
// one of the caller's own handles.
void EventTable::Subscription::End() {
    CloseHandle(reference);
    *this = {};
}

}  // namespace sim
