#include "sim/board.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "sim/driver/device.h"

namespace sim {
namespace {

// Holds the lock for the length of one expression: Locked(device)->log.on = false.
class Locked {
public:
    explicit Locked(Device* guarded) : device(guarded), lock(guarded->backplane) {}
    Device* operator->() const { return device; }

private:
    Device* device;
    std::scoped_lock<Backplane> lock;
};

template <typename Element, typename Predicate>
std::vector<Element> Filtered(const std::vector<Element>& all, Predicate keep) {
    std::vector<Element> kept;
    std::ranges::copy_if(all, std::back_inserter(kept), keep);
    return kept;
}

class ReadHook : public RegisterModel {
public:
    ReadHook(uint32_t reg, std::function<uint32_t()> hook) : watched(reg), read(std::move(hook)) {}

    std::optional<uint32_t> Read(uint32_t reg) override {
        return reg == watched ? std::optional(read()) : std::nullopt;
    }

private:
    uint32_t watched;
    std::function<uint32_t()> read;
};

class WriteHook : public RegisterModel {
public:
    WriteHook(Board owner, uint32_t reg, std::function<void(uint32_t)> hook)
        : board(owner), watched(reg), written(std::move(hook)) {}

    bool Write(uint32_t reg, uint32_t bits, uint32_t mask) override {
        if (reg != watched) return false;
        const uint32_t value = Merged(board.Peek(reg), bits, mask);
        board.Poke(reg, value);
        written(value);
        return true;
    }

private:
    Board board;
    uint32_t watched;
    std::function<void(uint32_t)> written;
};

}  // namespace

uint32_t Board::Peek(uint32_t reg) const { return Locked(device)->registers.Peek(reg); }
void Board::Poke(uint32_t reg, uint32_t value) { Locked(device)->registers.Poke(reg, value); }
void Board::FillRegisters(uint32_t value) { Locked(device)->registers.Fill(value); }
bool Board::IsMailboxClaimed() const { return Locked(device)->state->registers.mailboxClaimed; }
void Board::SetMailboxClaimed(bool claimed) { Locked(device)->state->registers.mailboxClaimed = claimed; }

uint64_t Board::FrameAddress(uint32_t frame, uint32_t channel) const {
    return frame * Locked(device)->registers.FrameBytes(channel);
}

std::vector<uint8_t> Board::ReadMemory(uint64_t address, size_t bytes) const {
    std::vector<uint8_t> contents(bytes);
    device->memory.Read(address, contents);
    return contents;
}

void Board::WriteMemory(uint64_t address, std::span<const uint8_t> bytes) { device->WriteMemory(address, bytes); }

void Board::InstallModel(std::unique_ptr<RegisterModel> model) { Locked(device)->registers.Install(std::move(model)); }
void Board::OnRead(uint32_t reg, std::function<uint32_t()> read) { Install<ReadHook>(reg, std::move(read)); }

void Board::OnWrite(uint32_t reg, std::function<void(uint32_t)> written) {
    Install<WriteHook>(*this, reg, std::move(written));
}

std::vector<Request> Board::Requests() const { return Locked(device)->log.requests; }

std::vector<Request> Board::Requests(uint32_t code) const {
    return Filtered(Locked(device)->log.requests, [&](const Request& request) { return request.code == code; });
}

std::vector<Request> Board::Messages(std::string_view type) const {
    return Filtered(Locked(device)->log.requests, [&](const Request& request) { return request.IsMessage(type); });
}

RegisterWrites Board::Writes() const { return Locked(device)->log.writes; }
std::vector<uint32_t> Board::Reads() const { return Locked(device)->log.reads; }

void Board::ClearLog() {
    std::scoped_lock lock(device->backplane);
    device->log = {device->log.on, {}, {}, {}};
}

void Board::SetLogging(bool on) { Locked(device)->log.on = on; }
Usage Board::Used() const { return Locked(device)->usage; }
void Board::ClearUsage() { Locked(device)->usage = {}; }

OpenCall Board::LastOpen() const { return Locked(device)->lastOpen; }
size_t Board::Subscriptions() const { return Locked(device)->state->events.CountInThisProcess(); }
size_t Board::LockedBuffers() const { return device->files.Count(OpenFiles::Kind::kLockedBuffer); }
size_t Board::Mappings() const { return device->files.Count(OpenFiles::Kind::kMapping); }

void Board::FailRequest(uint32_t nth) {
    std::scoped_lock lock(device->backplane);
    device->faults.requestNumbers.insert(device->faults.requestsSeen + nth);
}

void Board::FailRead(uint32_t reg, uint32_t after) { Locked(device)->faults.reads[reg] = after; }
void Board::FailWrite(uint32_t reg, uint32_t after) { Locked(device)->faults.writes[reg] = after; }

void Board::FailRegister(uint32_t reg) {
    FailRead(reg);
    FailWrite(reg);
}

void Board::FailCode(uint32_t code) { Locked(device)->faults.codes.insert(code); }
void Board::FailMessage(std::string_view type) { Locked(device)->faults.messageTypes.emplace_back(type); }
void Board::Pull() { Locked(device)->state->pulled = true; }

void Board::Heal() {
    std::scoped_lock lock(device->backplane);
    device->faults = {};
    device->state->pulled = false;
}

uint32_t Board::FaultsStruck() const { return Locked(device)->faults.struck; }

void Board::Intercept(std::function<Verdict(Request&)> hook) { Locked(device)->interceptor = Share(std::move(hook)); }
void Board::Observe(std::function<void(const Request&)> hook) { Locked(device)->observer = Share(std::move(hook)); }

void Board::Step(uint32_t verticals, uint32_t channel) {
    for (uint32_t i = 0; i < verticals; ++i) device->Step(channel);
}

void Board::Advance(Duration time) { device->AdvanceTo(device->Now() + time); }

bool Board::StepInLockstep(uint32_t verticals, uint32_t channel) {
    for (uint32_t i = 0; i < verticals; ++i) {
        if (!WaitUntilBlocked(channel)) return false;
        device->Step(channel);
    }
    return WaitUntilBlocked(channel);
}

Duration Board::Now() const { return std::chrono::floor<Duration>(device->Now()); }
void Board::SetDrift(double partsPerMillion) { Locked(device)->state->clock.SetDrift(partsPerMillion); }
Duration Board::HostNow() const { return std::chrono::floor<Duration>(Locked(device)->state->clock.HostNow()); }
void Board::RaiseInterrupt(uint32_t eventType) { Locked(device)->state->events.Raise(eventType); }

StreamStatus Board::Stream(uint32_t channel) const { return Locked(device)->state->streams.at(channel).Status(); }

bool Board::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) const {
    return device->backplane.WaitUntil(condition, patience);
}

bool Board::WaitForState(StreamState state, uint32_t channel) const {
    return WaitUntil([&] { return Stream(channel).state == state; });
}

bool Board::WaitForLevel(uint32_t atLeast, uint32_t channel) const {
    return WaitUntil([&] { return Stream(channel).level >= atLeast; });
}

bool Board::WaitForTransfers(uint32_t atLeast, uint32_t channel) const {
    return WaitUntil([&] { return Stream(channel).transfers >= atLeast; });
}

bool Board::WaitUntilBlocked(uint32_t channel) const {
    return WaitUntil([&] { return IsBlocked(channel); });
}

bool Board::IsBlocked(uint32_t channel) const {
    return Locked(device)->state->events.IsAwaited(kChannels.at(channel).outputVertical);
}

std::vector<OutputFrame> Board::Output(uint32_t channel) const {
    return Filtered(Locked(device)->recording.frames,
                    [&](const OutputFrame& frame) { return frame.channel == channel; });
}

std::vector<OutputFrame> Board::Played(uint32_t channel) const {
    return Filtered(Locked(device)->recording.frames, [&](const OutputFrame& frame) {
        return frame.channel == channel && frame.kind == OutputFrame::Kind::kFresh;
    });
}

void Board::ClearOutput() { Locked(device)->recording.frames.clear(); }
void Board::KeepPictures(uint32_t bytes) { Locked(device)->recording.pictureBytes = bytes; }

void Board::SendOutputTo(std::function<void(const OutputFrame&)> sink) {
    std::scoped_lock lock(device->backplane);
    device->recording.on = sink != nullptr;
    device->recording.sink = Share(std::move(sink));
}

void Board::TruncatePictures(uint32_t bytes) { Locked(device)->state->pictureLimit = bytes; }

}  // namespace sim
