#include "sim/driver/open_files.h"

#include <algorithm>
#include <mutex>

namespace sim {
namespace {

auto IsEvent(HANDLE event) {
    return [key = reinterpret_cast<uintptr_t>(event)](const OpenFiles::Holding& holding) {
        return holding.kind == OpenFiles::Kind::kEvent && holding.key == key;
    };
}

}  // namespace

void OpenFiles::Add(HANDLE file) {
    std::scoped_lock lock(listLock);
    files.push_back(file);
}

void OpenFiles::Remove(HANDLE file) {
    std::scoped_lock lock(listLock);
    std::erase(files, file);
    std::erase_if(holdings, [&](const Holding& holding) { return holding.file == file; });
}

bool OpenFiles::Contains(HANDLE file) const {
    std::scoped_lock lock(listLock);
    return std::ranges::find(files, file) != files.end();
}

std::vector<HANDLE> OpenFiles::All() const {
    std::scoped_lock lock(listLock);
    return files;
}

void OpenFiles::Hold(const Holding& holding) {
    std::scoped_lock lock(listLock);
    holdings.push_back(holding);
}

bool OpenFiles::Release(const Holding& holding) {
    std::scoped_lock lock(listLock);
    const auto found = std::ranges::find(holdings, holding);
    if (found == holdings.end()) return false;
    holdings.erase(found);
    return true;
}

void OpenFiles::ReleaseAll(HANDLE file, Kind kind) {
    std::scoped_lock lock(listLock);
    std::erase_if(holdings, [&](const Holding& holding) { return holding.file == file && holding.kind == kind; });
}

size_t OpenFiles::Count(Kind kind) const {
    std::scoped_lock lock(listLock);
    return static_cast<size_t>(std::ranges::count(holdings, kind, &Holding::kind));
}

std::optional<uint32_t> OpenFiles::TypeOfEvent(HANDLE event) const {
    std::scoped_lock lock(listLock);
    const auto found = std::ranges::find_if(holdings, IsEvent(event));
    return found == holdings.end() ? std::nullopt : std::optional(found->type);
}

void OpenFiles::ForgetEvent(HANDLE event) {
    std::scoped_lock lock(listLock);
    std::erase_if(holdings, IsEvent(event));
}

}  // namespace sim
