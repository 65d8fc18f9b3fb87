// A second process for tests of state that processes share. The child is the test program itself, playing a role:
//
//     CHILD_ROLE(HoldLock) {
//         Take(argument);
//         parent.Signal();
//         return parent.Await() ? 0 : 1;
//     }
//
//     ChildProcess child("HoldLock", "name");
//     ASSERT_TRUE(child.Await());
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// One end of a two-way hand-shake between a test and its child. Signals are counted.
class ProcessLink {
public:
    ProcessLink(const std::string& name, bool isParent);
    ~ProcessLink();
    ProcessLink(const ProcessLink&) = delete;
    ProcessLink& operator=(const ProcessLink&) = delete;

    void Signal();

    // False when the other side has not signalled after a time that only a hang explains.
    [[nodiscard]] bool Await();

private:
    HANDLE outgoing;
    HANDLE incoming;
};

// Inherits the environment. A child still running when its owner goes is killed.
class ChildProcess : public ProcessLink {
public:
    explicit ChildProcess(const std::string& role, const std::string& argument = "");
    ~ChildProcess();

    // Waits for the child to end and gives its exit code; -1 if it hangs.
    [[nodiscard]] int Join();

    // Ends the child without any clean-up, as a crash would, and waits until it is gone.
    void Kill();

private:
    ChildProcess(const std::string& role, const std::string& argument, const std::string& linkName);

    HANDLE process = nullptr;
};

using ChildRole = int (*)(ProcessLink& parent, const std::string& argument);
bool RegisterChildRole(const char* name, ChildRole role);

// The role's exit code, when this process was started as a child.
std::optional<int> RunChildRoleIfAsked(int argc, char** argv);

#define CHILD_ROLE(name)                                                                        \
    static int name##Role(ProcessLink&, const std::string&);                                    \
    [[maybe_unused]] static const bool name##Registered = RegisterChildRole(#name, name##Role); \
    static int name##Role([[maybe_unused]] ProcessLink& parent, [[maybe_unused]] const std::string& argument)
