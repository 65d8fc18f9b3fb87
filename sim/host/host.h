// A Machine as one process holds it: the devices, and the state behind the redirected imports.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/system/critical_section.h"
#include "sim/driver/device.h"
#include "sim/host/backplane.h"

namespace sim {

class Host {
public:
    // The real clocks as a thread read them when its clocks were stopped.
    struct StoppedClocks {
        DWORD tickCount;
        ULONGLONG tickCount64;
        DWORD multimediaTime;
        LONGLONG performanceCounter;
    };

    // What the redirected imports have been told and have seen.
    struct Calls {
        std::map<std::string, uint32_t, std::less<>> failures;  // Function to the calls left up to the failing one.
        std::map<DWORD, DWORD> shortenedWaits;
        std::map<void*, bool> deviceSets;  // To whether the set was asked for the driver's interface.
        uintptr_t deviceSetsMade = 0;
        std::vector<std::string> messageBoxes;
        MessageBoxStyle lastMessageBoxStyle;
        std::list<StoppedClocks> stoppedClocks;  // Where each stopped thread's slot points.
    };

    // The process's Host, or null. A redirected call holds on to it, and so may outlast the Machine.
    static std::shared_ptr<Host> Current();
    static void SetCurrent(std::shared_ptr<Host> host);

    // With no models, joins the machine that has the name.
    Host(std::string name, const std::vector<uint32_t>* models);
    ~Host();

    void SetPace(Pace pace);
    void StopTicker();

    Device* DeviceOfFile(HANDLE file) const;

    // Counts a call of the function; true, with the last error set, when it is the one to fail.
    bool Fails(std::string_view function);

    // How far the calling thread's clocks are ahead of the real ones. Neither call disturbs the last error.
    DWORD ThreadLeadMs() const;
    void AddThreadLead(DWORD milliseconds) const;
    // From now on the calling thread's clocks read what the real ones read now, plus its lead.
    void StopThreadClocks();
    // What the calling thread's clocks stopped at, or null. Takes no lock, and does not disturb the last error.
    const StoppedClocks* ThreadClocksStopped() const;

    Backplane backplane;
    std::vector<std::unique_ptr<Device>> devices;
    std::atomic<DWORD> msPerRequest = 0;
    std::atomic<int64_t> msSlept = 0;

    CriticalSection callsLock;  // Guards `calls`; comes last.
    Calls calls;

private:
    DWORD leadSlot;
    DWORD stoppedSlot;
    std::jthread ticker;  // Plays the verticals in real time.
};

}  // namespace sim
