#include "sim/driver/frame_memory.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "foundation/system/bits.h"

namespace sim {
namespace {

constexpr size_t kWindowBytes = 8 << 20;
// Eight channels with rings of twelve 8 MB frames each play without remapping a window per frame: a gigabyte of address
// space at most, which a 32-bit process can spare.
constexpr size_t kMaxWindows = 128;
constexpr uint64_t kMaxApertureBytes = 256 << 20;

}  // namespace

FrameMemory::FrameMemory(const std::string& name, uint64_t bytes)
    : size(bytes), memory(name, RoundUp(bytes, kWindowBytes)) {}

void FrameMemory::Read(uint64_t address, std::span<uint8_t> into) {
    ForEachPiece(address, into.size(), [&](std::span<uint8_t> piece) {
        std::memcpy(into.data(), piece.data(), piece.size());
        into = into.subspan(piece.size());
    });
}

void FrameMemory::Write(uint64_t address, std::span<const uint8_t> from) {
    ForEachPiece(address, from.size(), [&](std::span<uint8_t> piece) {
        std::memcpy(piece.data(), from.data(), piece.size());
        from = from.subspan(piece.size());
    });
}

void FrameMemory::ForEachPiece(uint64_t address, size_t bytes, const std::function<void(std::span<uint8_t>)>& visit) {
    if (!Contains(address, bytes)) throw std::out_of_range("beyond the card's memory");
    while (bytes > 0) {
        const auto offset = static_cast<size_t>(address % kWindowBytes);
        const size_t pieceBytes = std::min(bytes, kWindowBytes - offset);
        const auto window = WindowAt(address - offset);
        visit({window.get() + offset, pieceBytes});
        address += pieceBytes;
        bytes -= pieceBytes;
    }
}

std::span<uint8_t> FrameMemory::Aperture() {
    const auto bytes = static_cast<size_t>(std::min(size, kMaxApertureBytes));
    std::scoped_lock lock(windowLock);
    if (!aperture) aperture = memory.View(0, bytes);
    return {aperture.get(), bytes};
}

std::shared_ptr<uint8_t> FrameMemory::WindowAt(uint64_t address) {
    std::scoped_lock lock(windowLock);
    const auto found = std::ranges::find(windows, address, &Window::address);
    if (found != windows.end()) return found->view;
    if (windows.size() == kMaxWindows) windows.pop_front();
    windows.push_back({address, memory.View(address, kWindowBytes)});
    return windows.back().view;
}

}  // namespace sim
