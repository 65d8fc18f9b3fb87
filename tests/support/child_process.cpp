/*
 * Starts the running test program again as a child and joins the two processes by a pair of named
 * semaphores. The role, link name and argument travel on the command line to RunChildRoleIfAsked,
 * which opens the child's end of the link and runs the registered role, whose result it returns.
 */
#include "tests/support/child_process.h"

#include <atomic>
#include <climits>
#include <map>
#include <stdexcept>
#include <string_view>

#include "tests/support/hang.h"

namespace {

constexpr std::string_view kChildSwitch = "--child";

// A function-local static exists by the first registration, in whatever order the source files'
// static initializers run.
std::map<std::string, ChildRole>& Roles() {
    static std::map<std::string, ChildRole> roles;
    return roles;
}

HANDLE OpenCounter(const std::string& name) { return CreateSemaphoreA(nullptr, 0, LONG_MAX, name.c_str()); }

std::string NewLinkName() {
    static std::atomic<int> serial;
    return "TarvexTestLink" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(serial++);
}

}  // namespace

// The names cross over: the parent's outgoing "Down" is the child's incoming, so Signal on one end
// releases Await on the other.
ProcessLink::ProcessLink(const std::string& name, bool isParent)
    : outgoing(OpenCounter(name + (isParent ? "Down" : "Up"))),
      incoming(OpenCounter(name + (isParent ? "Up" : "Down"))) {}

ProcessLink::~ProcessLink() {
    CloseHandle(outgoing);
    CloseHandle(incoming);
}

void ProcessLink::Signal() { ReleaseSemaphore(outgoing, 1, nullptr); }

bool ProcessLink::Await() { return WaitForSingleObject(incoming, kHangMs) == WAIT_OBJECT_0; }

ChildProcess::ChildProcess(const std::string& role, const std::string& argument)
    : ChildProcess(role, argument, NewLinkName()) {}

// The link is built before the process starts, so the parent's handles keep a signal counted even
// if the child exits first.
ChildProcess::ChildProcess(const std::string& role, const std::string& argument, const std::string& linkName)
    : ProcessLink(linkName, true) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    // Gives the child argc 5; the quotes keep an empty argument, or one with spaces, as a single
    // word.
    std::string command = "child " + std::string(kChildSwitch) + " " + role + " " + linkName + " \"" + argument + "\"";

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        throw std::runtime_error("cannot start a child process for " + role);
    }
    CloseHandle(started.hThread);
    process = started.hProcess;
}

ChildProcess::~ChildProcess() {
    Kill();
    CloseHandle(process);
}

int ChildProcess::Join() {
    DWORD exitCode = 0;
    const bool ended = WaitForSingleObject(process, kHangMs) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exitCode);
    return ended ? static_cast<int>(exitCode) : -1;
}

void ChildProcess::Kill() {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, kHangMs);
}

bool RegisterChildRole(const char* name, ChildRole role) { return Roles().emplace(name, role).second; }

std::optional<int> RunChildRoleIfAsked(int argc, char** argv) {
    if (argc != 5 || argv[1] != kChildSwitch) return std::nullopt;
    ProcessLink parent(argv[3], false);
    return Roles().at(argv[2])(parent, argv[4]);
}
