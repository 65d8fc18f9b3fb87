#include "sim/host/host.h"

#include <mutex>

#include "sim/host/system_calls.h"

namespace sim {
namespace {

// The standard library's locks are built on imports that are redirected here, so this one is the platform's.
SRWLOCK currentLock = SRWLOCK_INIT;

// Never destroyed: redirected calls go on while the process exits.
std::shared_ptr<Host>* current = nullptr;

}  // namespace

std::shared_ptr<Host> Host::Current() {
    AcquireSRWLockShared(&currentLock);
    std::shared_ptr<Host> host = current ? *current : nullptr;
    ReleaseSRWLockShared(&currentLock);
    return host;
}

void Host::SetCurrent(std::shared_ptr<Host> host) {
    AcquireSRWLockExclusive(&currentLock);
    if (!current) current = new std::shared_ptr<Host>;
    current->swap(host);
    ReleaseSRWLockExclusive(&currentLock);
}

Host::Host(std::string name, const std::vector<uint32_t>* models) : backplane(std::move(name)) {
    if (models) backplane.SetModels(*models);
    for (uint32_t index = 0; index < backplane.Models().size(); ++index) {
        devices.push_back(std::make_unique<Device>(backplane, index));
        if (models) devices.back()->registers.PowerUp(index);
    }
    leadSlot = TlsAlloc();
    stoppedSlot = TlsAlloc();
}

Host::~Host() {
    TlsFree(leadSlot);
    TlsFree(stoppedSlot);
}

void Host::SetPace(Pace pace) {
    StopTicker();
    backplane.SetPace(pace);
    for (const auto& device : devices) {
        std::unique_lock lock(backplane);
        device->state->clock.SetRealTime(pace == Pace::kRealTime);
        lock.unlock();
        device->AdvanceTo(device->Now());
    }
    if (pace != Pace::kRealTime) return;
    ticker = std::jthread([this](const std::stop_token& stop) {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        while (!stop.stop_requested()) {
            for (const auto& device : devices) device->AdvanceTo(device->Now());
            Real().Sleep(1);
        }
    });
}

void Host::StopTicker() { ticker = {}; }

Device* Host::DeviceOfFile(HANDLE file) const {
    for (const auto& device : devices) {
        if (device->files.Contains(file)) return device.get();
    }
    return nullptr;
}

bool Host::Fails(std::string_view function) {
    std::scoped_lock lock(callsLock);
    const auto failure = calls.failures.find(function);
    if (failure == calls.failures.end() || --failure->second > 0) return false;
    calls.failures.erase(failure);
    SetLastError(ERROR_GEN_FAILURE);
    return true;
}

DWORD Host::ThreadLeadMs() const {
    const DWORD error = GetLastError();
    const auto lead = reinterpret_cast<uintptr_t>(TlsGetValue(leadSlot));
    SetLastError(error);
    return lead;
}

void Host::AddThreadLead(DWORD milliseconds) const {
    TlsSetValue(leadSlot, reinterpret_cast<void*>(uintptr_t{ThreadLeadMs() + milliseconds}));
}

void Host::StopThreadClocks() {
    LARGE_INTEGER counter{};
    Real().QueryPerformanceCounter(&counter);
    std::scoped_lock lock(callsLock);
    TlsSetValue(stoppedSlot, &calls.stoppedClocks.emplace_back(Real().GetTickCount(), Real().GetTickCount64(),
                                                               RealMultimediaTime(), counter.QuadPart));
}

const Host::StoppedClocks* Host::ThreadClocksStopped() const {
    const DWORD error = GetLastError();
    const auto* stopped = static_cast<const StoppedClocks*>(TlsGetValue(stoppedSlot));
    SetLastError(error);
    return stopped;
}

}  // namespace sim
