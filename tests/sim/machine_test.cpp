// Finding boards, attaching to modules, shortened waits, and sharing with other processes.
#include <gtest/gtest.h>

#include <windows.h>

#include <mmsystem.h>

#include <thread>

#include "sim/simulator.h"
#include "tests/sim/driver_client.h"
#include "tests/support/child_process.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

TEST(Machine, ListsItsBoardsUnderTheDriversInterfaceOnly) {
    {
        const sim::Machine machine({0x10538200, 0x10710851});
        const DriverClient first(0), second(1);
        EXPECT_EQ(first.Read(50), 0x10538200u);
        EXPECT_EQ(second.Read(50), 0x10710851u);
        EXPECT_NE(first.Read(55), second.Read(55));
        EXPECT_EQ(first.Read(10389), 0u);
        EXPECT_EQ(second.Read(10389), 0x6000u);
        ASSERT_TRUE(second.Write(200, 1));
        EXPECT_EQ(machine[0].Peek(200), 0u);
        EXPECT_EQ(machine[1].Peek(200), 1u);
        EXPECT_EQ(machine[1].LastOpen().flags, DWORD{FILE_FLAG_OVERLAPPED});

        EXPECT_EQ(DriverClient(2).Handle(), nullptr);
        EXPECT_EQ(DriverClient(0, GUID{1, 2, 3, {}}).Handle(), nullptr);
        EXPECT_EQ(machine.OpenHandles(), 2u);
        EXPECT_THROW(sim::Card(), std::logic_error);
    }
    EXPECT_EQ(DriverClient().Handle(), nullptr);
    EXPECT_EQ(sim::Machine({0, 0})[1].Peek(200), 0u);
}

TEST(Machine, FailsOneCallOfAnOpen) {
    sim::Card board;
    const std::pair<const char*, uint32_t> calls[] = {{"SetupDiGetClassDevsA", 1},
                                                      {"SetupDiEnumDeviceInterfaces", 1},
                                                      {"SetupDiGetDeviceInterfaceDetailA", 2},
                                                      {"CreateFileA", 1}};
    for (const auto& [function, nth] : calls) {
        board.FailCall(function, nth);
        EXPECT_EQ(DriverClient().Handle(), nullptr) << function;
        EXPECT_NE(DriverClient().Handle(), nullptr) << function;
    }
    EXPECT_EQ(board.OpenHandles(), 0u);
}

TEST(Machine, AttachesToALoadedModule) {
    const sim::Card board;
    const DriverClient client;
    const HMODULE module = LoadLibraryA("sim_probe.dll");
    ASSERT_NE(module, nullptr);
    const auto control = reinterpret_cast<BOOL (*)(HANDLE, DWORD, void*, DWORD)>(
        reinterpret_cast<void*>(GetProcAddress(module, "ProbeControl")));
    sim::Request read = Property(0x221800, 40, kGet, {50, 0, 0xFFFFFFFF, 0});

    EXPECT_FALSE(control(client.Handle(), read.code, read.bytes.data(), 40));
    sim::Attach(module);
    EXPECT_TRUE(control(client.Handle(), read.code, read.bytes.data(), 40));
    EXPECT_EQ(read.U32(28), 0x10538200u);
    FreeLibrary(module);
}

// Were the hour really slept or waited, the test would time out.
TEST(Machine, SparesAThreadItsWaitsAndMovesOnlyItsClocks) {
    sim::Card board;
    const DriverClient client;
    const auto start = steady_clock::now();
    const DWORD startTicks = GetTickCount(), startTime = timeGetTime();

    Sleep(3'600'000);
    EXPECT_EQ(board.Slept(), 1h);
    EXPECT_GE(GetTickCount() - startTicks, 3'599'999u);
    EXPECT_GE(timeGetTime() - startTime, 3'599'999u);

    board.ShortenWait(1h, 1ms);
    EXPECT_FALSE(Event(Event::Mode::AutoReset).Wait(3'600'000));
    board.SetTimePerRequest(30min);
    client.Read(50);
    client.Read(50);
    EXPECT_GT(steady_clock::now() - start, 3h - 1s);

    std::jthread([&] { EXPECT_LT(steady_clock::now() - start, 1h); }).join();
    EXPECT_EQ(board.Now(), 0s);
}

// A wait that is not shortened passes real time, and spares the thread none.
TEST(Machine, StopsAThreadsClocksButForWhatTheSimulatorAdds) {
    sim::Card board;
    const DriverClient client;
    board.StopThreadClocks();
    const auto start = steady_clock::now();
    const DWORD startTicks = GetTickCount(), startTime = timeGetTime();
    const ULONGLONG startTicks64 = GetTickCount64();

    EXPECT_FALSE(Event(Event::Mode::AutoReset).Wait(50));
    EXPECT_EQ(steady_clock::now() - start, 0s);
    EXPECT_EQ(GetTickCount(), startTicks);
    EXPECT_EQ(GetTickCount64(), startTicks64);
    EXPECT_EQ(timeGetTime(), startTime);

    board.SetTimePerRequest(30min);
    client.Read(50);
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(steady_clock::now() - start), 30min);
    EXPECT_EQ(GetTickCount() - startTicks, 1'800'000u);
    EXPECT_EQ(GetTickCount64() - startTicks64, 1'800'000u);
    EXPECT_EQ(timeGetTime() - startTime, 1'800'000u);

    std::jthread([&] {
        EXPECT_GT(GetTickCount() - startTicks, 0u) << "another thread's clocks run on";
        EXPECT_LT(GetTickCount() - startTicks, 1'800'000u);
    }).join();
}

TEST(Machine, TakesDownMessageBoxes) {
    const sim::Card board;
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK), IDOK);
    EXPECT_EQ(board.MessageBoxes(), std::vector<std::string>{"text"});
}

bool MutexExists(const char* name) { return static_cast<bool>(UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, name))); }

CHILD_ROLE(PlayOnParentsCard) {
    const sim::Card board(sim::kJoinParent);
    const DriverClient client;
    const Event vertical(Event::Mode::AutoReset);
    if (client.Read(200) != 7u || !MutexExists("WulnMutex0")) return 1;
    if (!client.Write(201, 8) || !client.Subscribe(0, vertical)) return 2;
    if (!client.Init(0, 10, 13) || !client.Transfer(42) || !client.Control(1)) return 3;
    return vertical.Wait(20'000) && client.Level() == 0 ? 0 : 4;
}

CHILD_ROLE(HaveOwnCard) {
    const sim::Card board;
    return board.Peek(200) == 0 && !MutexExists("WulnMutex0") ? 0 : 1;
}

TEST(Machine, IsSharedOnlyWithChildrenThatJoin) {
    sim::Card board;
    const UniqueHandle mutex(CreateMutexW(nullptr, FALSE, L"WulnMutex0"));
    ASSERT_TRUE(DriverClient().Write(200, 7));

    ChildProcess player("PlayOnParentsCard");
    ASSERT_TRUE(board.WaitUntilBlocked()) << player.Join();
    EXPECT_EQ(board.Peek(201), 8u);
    board.Step();
    EXPECT_EQ(player.Join(), 0);
    const sim::OutputFrame frame = board.Played().at(0);
    EXPECT_EQ(frame.picture[0], 42);
    EXPECT_EQ(frame.audio, (std::vector<int32_t>{42, -1}));

    EXPECT_EQ(ChildProcess("HaveOwnCard").Join(), 0);
}

// A register model runs under the simulator's lock, so this child is killed holding it.
CHILD_ROLE(HangInsideTheDriver) {
    sim::Card board(sim::kJoinParent);
    const DriverClient client;
    const Event vertical(Event::Mode::AutoReset);
    client.Subscribe(0, vertical);
    board.OnWrite(200, [&](uint32_t) {
        parent.Signal();
        Sleep(INFINITE);
    });
    return client.Write(200, 5);
}

TEST(Machine, OutlivesAChildThatIsKilled) {
    sim::Card board;
    ChildProcess child("HangInsideTheDriver");
    ASSERT_TRUE(child.Await());
    child.Kill();
    board.Step();
    EXPECT_EQ(DriverClient().Read(200), 5u);
}

}  // namespace
