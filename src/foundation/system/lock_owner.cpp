#include "foundation/system/lock_owner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Deeper than any path of the filter takes them.
constexpr size_t kMostHeldRanked = 32;

// The ranked locks that this thread holds, in the order it took them.
struct HeldLocks {
    std::array<const LockOwner*, kMostHeldRanked> locks{};
    size_t count = 0;
};
thread_local HeldLocks held;

// From the top of the source tree, however the compiler was given the file.
const char* SourcePath(const char* file) {
    const char* path = file;
    for (const char* top : {"src/", "sim/", "tests/"}) {
        for (const char* found = std::strstr(file, top); found; found = std::strstr(found + 1, top)) {
            if ((found == file || found[-1] == '/' || found[-1] == '\\') && found > path) path = found;
        }
    }
    return path;
}

// Formats into a buffer of its own, since the heap may be what is broken.
class TrapText {
public:
    TrapText& operator<<(const char* text) {
        const size_t room = buffer.size() - 1 - length;
        const size_t count = std::min(std::strlen(text), room);
        std::memcpy(buffer.data() + length, text, count);
        length += count;
        return *this;
    }
    TrapText& operator<<(const LockIdentity& lock) {
        *this << lock.name;
        if (lock.line == 0) return *this;
        std::array<char, 16> line{};
        std::snprintf(line.data(), line.size(), ":%u)", lock.line);
        return *this << " (" << SourcePath(lock.file) << line.data();
    }

    [[noreturn]] void Trap() {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), buffer.data(), static_cast<DWORD>(length), &written, nullptr);
        OutputDebugStringA(buffer.data());
        __builtin_trap();
    }

private:
    std::array<char, 512> buffer{};
    size_t length = 0;
};

}  // namespace

void LockOwner::NoteFirstHold() const {
    if (identity.rank == LockRank::kUnranked) return;
    for (size_t i = 0; i < held.count; ++i) {
        const LockIdentity& other = held.locks[i]->identity;
        if (other.rank <= identity.rank) continue;
        (TrapText() << "lock check: " << identity << " is taken while " << other << " is held, which comes after it\n")
            .Trap();
    }
    if (held.count < held.locks.size()) held.locks[held.count++] = this;
}

void LockOwner::NoteLastRelease() const {
    if (identity.rank == LockRank::kUnranked) return;
    // Usually the last one taken; a guard that unlocks part-way may release another first.
    for (size_t i = held.count; i-- > 0;) {
        if (held.locks[i] != this) continue;
        std::copy(held.locks.begin() + i + 1, held.locks.begin() + held.count, held.locks.begin() + i);
        --held.count;
        return;
    }
}

void LockOwner::TrapNotHeld() const {
    (TrapText() << "lock check: the calling thread does not hold " << identity << "\n").Trap();
}
