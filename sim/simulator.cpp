#include "sim/simulator.h"

#include <mutex>
#include <stdexcept>

#include "foundation/system/text.h"
#include "sim/host/host.h"
#include "sim/host/redirects.h"
#include "sim/host/system_calls.h"

namespace sim {
namespace {

// Through which children inherit the name of their parent's Machine.
constexpr char kNameVariable[] = "TARVEX_SIMULATED_MACHINE";

// Process IDs are reused, and a child may outlive its parent; the time keeps the name unique.
std::string NewName() { return Concat("TarvexSim", GetCurrentProcessId(), '_', RealNow().count(), '_'); }

std::string InheritedName() {
    char name[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(kNameVariable, name, sizeof name);
    if (length == 0 || length >= sizeof name) throw std::logic_error("the parent process had no sim::Machine");
    return name;
}

std::shared_ptr<Host> MakeHost(std::string name, const std::vector<uint32_t>* models) {
    if (Host::Current()) throw std::logic_error("this process already has a sim::Machine");
    Attach(GetModuleHandleA(nullptr));
    auto host = std::make_shared<Host>(std::move(name), models);
    SetEnvironmentVariableA(kNameVariable, host->backplane.Name().c_str());
    Host::SetCurrent(host);
    return host;
}

DWORD Milliseconds(std::chrono::milliseconds time) { return static_cast<DWORD>(time.count()); }

}  // namespace

void Attach(HMODULE module) {
    if (!module) throw std::invalid_argument("no module to attach the simulator to");
    // The guards of first-use statics may wait on redirected calls, so these two come before any redirection.
    Real();
    RealNow();
    for (const auto& redirects : {DeviceRedirects(), TimeRedirects(), IsolationRedirects()}) {
        RedirectImports(module, redirects);
    }
}

Machine::Machine(const std::vector<uint32_t>& models, Pace pace) : host(MakeHost(NewName(), &models)) { SetPace(pace); }

Machine::Machine(JoinParent) : host(MakeHost(InheritedName(), nullptr)) {}

Machine::~Machine() {
    host->StopTicker();
    Host::SetCurrent(nullptr);
}

Board Machine::operator[](size_t index) const { return Board(*host->devices.at(index)); }

void Machine::SetPace(Pace pace) { host->SetPace(pace); }

void Machine::SetTimePerRequest(std::chrono::milliseconds time) { host->msPerRequest = Milliseconds(time); }

void Machine::StopThreadClocks() { host->StopThreadClocks(); }

void Machine::ShortenWait(std::chrono::milliseconds asked, std::chrono::milliseconds granted) {
    std::scoped_lock lock(host->callsLock);
    host->calls.shortenedWaits[Milliseconds(asked)] = Milliseconds(granted);
}

std::chrono::milliseconds Machine::Slept() const { return std::chrono::milliseconds(host->msSlept.load()); }

void Machine::FailCall(std::string_view function, uint32_t nth) {
    std::scoped_lock lock(host->callsLock);
    host->calls.failures[std::string(function)] = nth;
}

size_t Machine::OpenHandles() const {
    size_t handles = 0;
    for (const auto& device : host->devices) handles += device->files.All().size();
    std::scoped_lock lock(host->callsLock);
    return handles + host->calls.deviceSets.size();
}

std::vector<std::string> Machine::MessageBoxes() const {
    std::scoped_lock lock(host->callsLock);
    return host->calls.messageBoxes;
}

MessageBoxStyle Machine::LastMessageBoxStyle() const {
    std::scoped_lock lock(host->callsLock);
    return host->calls.lastMessageBoxStyle;
}

}  // namespace sim
