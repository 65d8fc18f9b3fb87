// One simulated card as a test sees it: its registers, memory, time and streams, its log, and ways to make it fail.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "sim/register_model.h"
#include "sim/request.h"
#include "sim/stream.h"

namespace sim {

class Device;

// How long a Wait... call lasts before it gives up and returns false. Only a failing test gets that far.
inline constexpr std::chrono::milliseconds kPatience{20'000};

inline constexpr uint32_t kWholePicture = 0xFFFFFFFF;

// The arguments of a CreateFileA call on the device.
struct OpenCall {
    uint32_t access = 0;
    uint32_t shareMode = 0;
    uint32_t flags = 0;
};

// What the simulator has cost this process, for a benchmark to take out of its figures.
struct Usage {
    uint64_t requests = 0;
    Duration serving{};  // Spent inside DeviceIoControl.
    Duration waiting{};  // Spent waiting for subscribed events.
    // The card's own work on its verticals, on the thread that moves time, with all of a time's channels together.
    uint64_t verticals = 0;
    Duration onVerticals{};
    Duration longestVertical{};
};

// A handle to a board of a Machine: cheap to copy, usable from any thread, valid while the Machine lives.
// Registers, memory, time, streams and Pull() are shared with child processes; the log, the other faults, hooks and
// models concern only the requests of this process. Channels count from 0.
class Board {
public:
    explicit Board(Device& owner) : device(&owner) {}

    // Registers, reached directly: no log entry, fault, model or side effect. Poking 28 sets the sample counter.
    uint32_t Peek(uint32_t reg) const;
    void Poke(uint32_t reg, uint32_t value);
    // Sets every register below 0x10000 but the model (50), the driver version (10000) and the sample counter.
    void FillRegisters(uint32_t value);
    // The driver's mailbox lock, which the product takes and frees by reading 10459 to 10461.
    bool IsMailboxClaimed() const;
    void SetMailboxClaimed(bool claimed);

    // Frame memory, zero until written. A frame's size follows the channel's format: 8 MB on a fresh board.
    uint64_t FrameAddress(uint32_t frame, uint32_t channel = 0) const;
    std::vector<uint8_t> ReadMemory(uint64_t address, size_t bytes) const;
    void WriteMemory(uint64_t address, std::span<const uint8_t> bytes);

    // Hardware behind registers. The model installed last is asked first.
    template <typename Model, typename... Arguments>
    Model& Install(Arguments&&... arguments) {
        auto model = std::make_unique<Model>(std::forward<Arguments>(arguments)...);
        Model& installed = *model;
        InstallModel(std::move(model));
        return installed;
    }
    // One-register models: `read` supplies each value read; `written` is told the value just stored.
    void OnRead(uint32_t reg, std::function<uint32_t()> read);
    void OnWrite(uint32_t reg, std::function<void(uint32_t value)> written);

    // The log, oldest first. Requests are kept as they were sent, failed ones too.
    std::vector<Request> Requests() const;
    std::vector<Request> Requests(uint32_t code) const;
    std::vector<Request> Messages(std::string_view type) const;
    // Register accesses, however they travelled, including those that FailRead or FailWrite refused.
    RegisterWrites Writes() const;
    std::vector<uint32_t> Reads() const;
    void ClearLog();
    void SetLogging(bool on);  // On at first. A long run turns it off to keep memory bounded.
    Usage Used() const;
    void ClearUsage();

    // What this process holds of the driver's.
    OpenCall LastOpen() const;
    size_t Subscriptions() const;
    size_t LockedBuffers() const;
    size_t Mappings() const;

    // Faults. Each lasts until Heal(), except FailRequest's, which strikes once.
    void FailRequest(uint32_t nth = 1);                // 1 is the next request.
    void FailRead(uint32_t reg, uint32_t after = 0);   // The first `after` accesses still succeed.
    void FailWrite(uint32_t reg, uint32_t after = 0);  // In a 'regR' or 'regW' only that entry fails.
    void FailRegister(uint32_t reg);
    void FailCode(uint32_t code);
    void FailMessage(std::string_view type);
    void Pull();  // The card is gone: it cannot be opened, every request fails and no event is signalled.
    void Heal();
    uint32_t FaultsStruck() const;  // Since the last Heal().

    // Hooks run on the calling thread with no lock held, so they may block it. Each replaces the one before.
    void Intercept(std::function<Verdict(Request&)> hook);   // Before a request is checked and served.
    void Observe(std::function<void(const Request&)> hook);  // After it, with the answer in its bytes.

    // Time. A channel has one vertical per frame, at the rate in its registers (29.97 while they name none).
    void Step(uint32_t verticals = 1, uint32_t channel = 0);
    void Advance(Duration time);
    // Steps only while the product waits for the channel's vertical, and returns when it waits again: the product
    // never falls behind. False when it stops coming back.
    bool StepInLockstep(uint32_t verticals = 1, uint32_t channel = 0);
    Duration Now() const;  // The card's own time since the Machine was made.
    // Makes the card run fast (positive) or slow. Real time follows suit; in stepped time HostNow(), the clock for a
    // test's source to follow, parts from Now().
    void SetDrift(double partsPerMillion);
    Duration HostNow() const;
    void RaiseInterrupt(uint32_t eventType);

    StreamStatus Stream(uint32_t channel = 0) const;

    // Waits. None of them moves time.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) const;
    bool WaitForState(StreamState state, uint32_t channel = 0) const;
    bool WaitForLevel(uint32_t atLeast, uint32_t channel = 0) const;
    bool WaitForTransfers(uint32_t atLeast, uint32_t channel = 0) const;
    // Until a thread of any process is blocked on the channel's output vertical.
    bool WaitUntilBlocked(uint32_t channel = 0) const;
    bool IsBlocked(uint32_t channel = 0) const;

    // The recording, made by the process that moves time.
    std::vector<OutputFrame> Output(uint32_t channel = 0) const;  // Every vertical while running or paused.
    std::vector<OutputFrame> Played(uint32_t channel = 0) const;  // Only the fresh frames.
    void ClearOutput();
    void KeepPictures(uint32_t bytes = kWholePicture);  // How much of each picture is recorded: 64 bytes at first.
    // Hands frames to `sink`, on the thread that moves time, instead of keeping them; null records nothing.
    void SendOutputTo(std::function<void(const OutputFrame&)> sink);
    // For long runs: only the first `bytes` of a transferred picture are read, stored and digested.
    void TruncatePictures(uint32_t bytes);

private:
    void InstallModel(std::unique_ptr<RegisterModel> model);

    Device* device;
};

}  // namespace sim
