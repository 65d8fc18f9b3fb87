// Keeps a test to itself. The objects that the product names after a device index belong to one Machine's boards, so
// they get that Machine's name as well; and no message box waits for a user.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "sim/host/host.h"
#include "sim/host/redirects.h"
#include "sim/host/system_calls.h"

namespace sim {
namespace {

constexpr std::string_view kPerDeviceNames[] = {"WulnMutex", "WulnMemory"};

template <typename Char>
bool IsPerDevice(std::basic_string_view<Char> name) {
    return std::ranges::any_of(kPerDeviceNames, [&](std::string_view prefix) {
        return std::ranges::equal(name.substr(0, prefix.size()), prefix);
    });
}

// The functions that take these arguments and then a name.
template <typename... Arguments>
struct Named {
    template <auto function, typename Char>
    static HANDLE WINAPI Call(Arguments... arguments, const Char* name) {
        const auto host = Host::Current();
        if (!host || !name || !IsPerDevice<Char>(name)) return (Real().*function)(arguments..., name);
        const std::string& machine = host->backplane.Name();
        const auto privateName = std::basic_string<Char>(machine.begin(), machine.end()) + name;
        return (Real().*function)(arguments..., privateName.c_str());
    }
};

using NewMutex = Named<LPSECURITY_ATTRIBUTES, BOOL>;
using NewMapping = Named<HANDLE, LPSECURITY_ATTRIBUTES, DWORD, DWORD, DWORD>;
using Existing = Named<DWORD, BOOL>;

int WINAPI NoteMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const auto host = Host::Current();
    if (!host) return FindExport<decltype(MessageBoxA)>("user32.dll", "MessageBoxA")(owner, text, caption, type);
    std::scoped_lock lock(host->callsLock);
    host->calls.messageBoxes.emplace_back(text ? text : "");
    host->calls.lastMessageBoxStyle = {owner, caption ? caption : "", type};
    return IDOK;
}

}  // namespace

std::vector<Redirect> IsolationRedirects() {
    return {
        SIM_REDIRECT(CreateFileMappingA, NewMapping::Call<&SystemCalls::CreateFileMappingA, char>),
        SIM_REDIRECT(CreateFileMappingW, NewMapping::Call<&SystemCalls::CreateFileMappingW, wchar_t>),
        SIM_REDIRECT(CreateMutexA, NewMutex::Call<&SystemCalls::CreateMutexA, char>),
        SIM_REDIRECT(CreateMutexW, NewMutex::Call<&SystemCalls::CreateMutexW, wchar_t>),
        SIM_REDIRECT(MessageBoxA, NoteMessageBox),
        SIM_REDIRECT(OpenFileMappingA, Existing::Call<&SystemCalls::OpenFileMappingA, char>),
        SIM_REDIRECT(OpenFileMappingW, Existing::Call<&SystemCalls::OpenFileMappingW, wchar_t>),
        SIM_REDIRECT(OpenMutexA, Existing::Call<&SystemCalls::OpenMutexA, char>),
        SIM_REDIRECT(OpenMutexW, Existing::Call<&SystemCalls::OpenMutexW, wchar_t>),
    };
}

}  // namespace sim
