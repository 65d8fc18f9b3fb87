/*
 * Carries a client's requests, register accesses and event waits to the shared state of one board.
 * A request passes the pulled check, the faults and the interceptor before a handler serves it,
 * then reaches the log and the observer. The shared state, log and usage are used under the
 * backplane's lock, while hooks, handlers and blocking waits are entered without it, so the state
 * may change between the locked stretches. Event subscriptions belong to an open file and end when
 * it is closed.
 */
#include "sim/driver/device.h"

#include <mutex>
#include <utility>

#include "foundation/models/capabilities.h"
#include "foundation/system/text.h"
#include "sim/driver/companion_layout.h"
#include "sim/driver/handlers.h"
#include "sim/host/system_calls.h"

namespace sim {
namespace {

constexpr uint64_t kUnknownModelMemoryBytes = 1 << 30;

uint64_t MemoryBytes(uint32_t model) {
    const uint32_t known = ZYL4DeviceFrameMemoryBytes(model);
    return known != 0 ? known : kUnknownModelMemoryBytes;
}

// Shifting a 32-bit value by 32 or more is undefined, so such an access is refused like an unknown
// register.
bool IsAccessible(uint32_t reg, uint32_t shift) { return reg < RegisterFile::kCount && shift < 32; }

}  // namespace

Device::Device(Backplane& machine, uint32_t index)
    : backplane(machine),
      model(machine.Models()[index]),
      state(Concat(machine.Name(), "Board", index)),
      registers(state->registers, state->clock, model),
      memory(Concat(machine.Name(), "Frames", index), MemoryBytes(model)),
      companions(Concat(machine.Name(), "Companions", index), CompanionLayout::kTotalBytes) {
    std::scoped_lock lock(backplane);
    // Windows reuses process ids, so entries under this id may be left from a process that ended
    // without unsubscribing.
    state->events.ForgetPredecessor();
}

Device::~Device() {
    for (HANDLE file : files.All()) OnClose(file);
}

HANDLE Device::Open(const OpenCall& call) {
    std::scoped_lock lock(backplane);
    lastOpen = call;
    if (state->pulled) return nullptr;
    // Any kernel object will do: it makes the value unique, and a leak shows in the process's handle count.
    const HANDLE file = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (file) files.Add(file);
    return file;
}

// The handle may be an event, a file of this board or neither; only a file has subscriptions to
// end.
void Device::OnClose(HANDLE handle) {
    files.ForgetEvent(handle);
    if (!files.Contains(handle)) return;
    files.Remove(handle);
    std::scoped_lock lock(backplane);
    state->events.UnsubscribeAll(handle);
}

DWORD Device::Serve(HANDLE file, Request& request) {
    const Duration start = RealNow();
    std::unique_lock lock(backplane);
    // Copying the shared pointers under the lock keeps each hook alive through its call, even if a
    // test replaces it meanwhile.
    const auto before = interceptor;
    const auto after = observer;
    // Copied up front because the interceptor and the handler may change the request; only the
    // outcome is added later.
    std::optional<Request> sent = log.on ? std::optional(request) : std::nullopt;
    lock.unlock();

    const DWORD error = Answer(file, request, before);
    request.succeeded = error == ERROR_SUCCESS;

    lock.lock();
    if (sent) {
        sent->succeeded = request.succeeded;
        log.requests.push_back(std::move(*sent));
    }
    lock.unlock();

    if (after) (*after)(request);
    if (request.code != kRegisterRequest) backplane.NotifyChange();

    lock.lock();
    ++usage.requests;
    usage.serving += RealNow() - start;
    return error;
}

DWORD Device::Answer(HANDLE file, Request& request, const Hook<Verdict(Request&)>& hook) {
    {
        std::scoped_lock lock(backplane);
        if (state->pulled) return ERROR_DEVICE_NOT_CONNECTED;
        if (faults.Strikes(request)) return ERROR_GEN_FAILURE;
    }
    // A hook that asks for a short answer must not make the request look ill-formed.
    const uint32_t offeredBytes = request.outputBytes;
    const Verdict verdict = hook ? (*hook)(request) : Verdict::kServe;
    if (verdict != Verdict::kServe) return verdict == Verdict::kSucceed ? ERROR_SUCCESS : ERROR_GEN_FAILURE;

    // The handler sees the size the client offered, and the hook's size is put back afterwards:
    // offered 64 and cut to 16, the request is served as 64 and returns with 16.
    const uint32_t answerBytes = std::exchange(request.outputBytes, offeredBytes);
    const bool served =
        request.code == kMessageRequest ? ServeMessage({*this, file, request}) : ServeProperty({*this, file, request});
    request.outputBytes = answerBytes;
    return served ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

std::optional<uint32_t> Device::ReadRegister(uint32_t reg, uint32_t mask, uint32_t shift) {
    std::scoped_lock lock(backplane);
    if (log.on) log.reads.push_back(reg);
    if (!IsAccessible(reg, shift) || faults.StrikesRead(reg)) return std::nullopt;
    // With mask 0xF0 and shift 4, a stored 0xA5 reads as 0xA; WriteRegister goes the other way,
    // shifting before it masks.
    return (registers.Read(reg) & mask) >> shift;
}

bool Device::WriteRegister(const RegisterWrite& write) {
    std::scoped_lock lock(backplane);
    if (log.on) log.writes.push_back(write);
    if (!IsAccessible(write.reg, write.shift) || faults.StrikesWrite(write.reg)) return false;
    registers.Write(write.reg, (write.value << write.shift) & write.mask, write.mask);
    return true;
}

DWORD Device::AwaitEvent(HANDLE event, uint32_t type, DWORD timeoutMs) {
    const Duration start = RealNow();
    std::unique_lock lock(backplane);
    // Verticals signal under the same lock, so a thread marked as waiting has truly seen all of them.
    DWORD result = Real().WaitForSingleObject(event, 0);
    if (result == WAIT_TIMEOUT && timeoutMs != 0) {
        state->events.SetAwaited(type, true);
        lock.unlock();
        backplane.NotifyChange();
        const auto channel = ChannelOfVertical(type);
        // Step takes the lock itself, so it must be free here. The vertical it plays raises this
        // type, so the wait below need not rely on another thread to move time.
        if (channel && backplane.CurrentPace() == Pace::kOnDemand) Step(*channel);
        result = Real().WaitForSingleObject(event, timeoutMs);
        lock.lock();
        state->events.SetAwaited(type, false);
    }
    usage.waiting += RealNow() - start;
    return result;
}

}  // namespace sim
