// The simulated card. It stands where the kernel driver would, behind a module's own imports:
//
//     sim::Card board(0x10538200);
//     CZYL4Card card;
//     card.Open(0);
//     card.WriteRegister(137, 5, 0xFF00, 8);
//     EXPECT_EQ(board.Peek(137), 0x500u);
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/board.h"

namespace sim {

class Host;

// Eight SDI channels with ancillary engines.
inline constexpr uint32_t kDefaultModel = 0x10538200;

enum class Pace {
    kStepped,   // Time moves only when the test moves it.
    kOnDemand,  // Likewise, but a wait for a vertical also jumps to that vertical.
    kRealTime,
};

struct MessageBoxStyle {
    HWND owner = nullptr;
    std::string caption;
    UINT type = 0;
};

// Selects the constructors by which a child process joins the Machine that its parent had when it started the child.
inline constexpr struct JoinParent {
} kJoinParent;

// Redirects the imports of a loaded module, such as tarvex.dll, for as long as it stays loaded. The program's own
// are redirected by its first Machine. While there is no Machine the module finds no card and is otherwise unaffected.
void Attach(HMODULE module);

// A computer with the driver and some boards. A process has one at a time; make it before anything that opens a card.
// It is private to the process and the children that join it, and so are the product's per-device named objects
// ("WulnMutex...", "WulnMemory..."): test programs that run side by side do not meet.
//
// Unless the pace is real time, Sleep() lasts a millisecond at most, and the rest is added to the sleeping thread's
// clocks (timeGetTime, GetTickCount, QueryPerformanceCounter and so std::chrono::steady_clock).
class Machine {
public:
    explicit Machine(const std::vector<uint32_t>& models, Pace pace = Pace::kStepped);
    explicit Machine(JoinParent);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    ~Machine();

    Board operator[](size_t index) const;

    void SetPace(Pace pace);

    // Adds `time` to a thread's clocks at each of its requests, so that a bounded busy-wait ends after a few polls.
    void SetTimePerRequest(std::chrono::milliseconds time);
    // From now on the calling thread's clocks move only by what the simulator adds to them, so that its busy-waits end
    // at the same poll however long the host holds the thread up.
    void StopThreadClocks();
    // Makes every WaitForSingleObject whose time-out is exactly `asked` give up after `granted`.
    void ShortenWait(std::chrono::milliseconds asked, std::chrono::milliseconds granted);
    // The sum of what this process has asked of Sleep().
    std::chrono::milliseconds Slept() const;

    // Fails the nth call from now of a SetupAPI or configuration manager function, or of CreateFileA on a board.
    void FailCall(std::string_view function, uint32_t nth = 1);
    // Device handles and device information sets that this process has not closed.
    size_t OpenHandles() const;
    // The texts given to MessageBoxA, which shows nothing.
    std::vector<std::string> MessageBoxes() const;
    MessageBoxStyle LastMessageBoxStyle() const;

private:
    std::shared_ptr<Host> host;
};

// A Machine with one board, and that board.
class Card : public Machine, public Board {
public:
    explicit Card(uint32_t model = kDefaultModel, Pace pace = Pace::kStepped)
        : Machine({model}, pace), Board((*this)[0]) {}
    explicit Card(JoinParent) : Machine(kJoinParent), Board((*this)[0]) {}
};

}  // namespace sim
