#include "sim/host/redirects.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace sim {
namespace {

template <typename T>
T* At(HMODULE module, uintptr_t relativeAddress) {
    return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(module) + relativeAddress);
}

void Overwrite(void** entry, void* function) {
    DWORD protection = 0;
    if (!VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection)) {
        throw std::runtime_error("cannot write to an import address table");
    }
    InterlockedExchangePointer(entry, function);
    VirtualProtect(entry, sizeof *entry, protection, &protection);
}

}  // namespace

void RedirectImports(HMODULE module, std::span<const Redirect> redirects) {
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    if (imports == 0) return;
    for (const auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name != 0; ++library) {
        const auto* names = At<IMAGE_THUNK_DATA>(module, library->OriginalFirstThunk);
        void** entries = At<void*>(module, library->FirstThunk);
        for (size_t i = 0; names[i].u1.AddressOfData != 0; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal)) continue;
            const std::string_view name =
                At<char>(module, names[i].u1.AddressOfData + offsetof(IMAGE_IMPORT_BY_NAME, Name));
            const auto redirect = std::ranges::find(redirects, name, &Redirect::name);
            if (redirect != redirects.end() && entries[i] != redirect->function) {
                Overwrite(&entries[i], redirect->function);
            }
        }
    }
}

}  // namespace sim
