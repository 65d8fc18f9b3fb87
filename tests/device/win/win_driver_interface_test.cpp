#include "device/win/win_driver_interface.h"

#include "device/records/circulate_command.h"
#include "device/records/circulate_messages.h"
#include "device/records/device_info.h"
#include "foundation/models/capabilities.h"
#include "tests/device/local_device.h"
#include "tests/support/log_capture.h"
#include "tests/support/row_trace.h"

namespace {

using Accesses = std::vector<ZYL4RegisterAccess>;

bool IsOpenHandle(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags);
}

TEST(OpeningADevice, FindsTheBoardOfThatIndex) {
    const sim::Machine machine({0x10538200, 0x10798400});
    {
        CZYL4WinDriverInterface device;
        EXPECT_EQ(device.GetDeviceID(), 0xFFFFFFFF);
        ASSERT_TRUE(device.Open(1));
        EXPECT_EQ(device.GetDeviceID(), 0x10798400u);
        EXPECT_EQ(device.GetDeviceIndex(), 1);
        const sim::OpenCall call = machine[1].LastOpen();
        EXPECT_EQ((Words{call.access, call.shareMode, call.flags}), (Words{0xC0000000, 3, 0x40000080}));

        machine[1].ClearLog();
        EXPECT_TRUE(device.Open(1));
        EXPECT_TRUE(machine[1].Requests().empty());

        EXPECT_FALSE(device.Open(2));
        EXPECT_FALSE(device.IsDeviceOpen());
        device.SetShareAccess(false);
        ASSERT_TRUE(device.Open(0));
        EXPECT_EQ(device.GetDeviceID(), 0x10538200u);
        EXPECT_EQ(machine[0].LastOpen().shareMode, 0u);
    }
    EXPECT_EQ(machine.OpenHandles(), 0u);
}

TEST(OpeningADevice, LeavesNothingBehindWhenAStepFails) {
    sim::Card board;
    CZYL4WinDriverInterface device;
    const std::pair<const char*, uint32_t> steps[] = {
        {"SetupDiGetClassDevsA", 1},
        {"SetupDiEnumDeviceInterfaces", 1},
        {"SetupDiGetDeviceInterfaceDetailA", 1},
        {"SetupDiGetDeviceInterfaceDetailA", 2},
        {"CreateFileA", 1},
    };
    for (const auto& [function, nth] : steps) {
        board.FailCall(function, nth);
        EXPECT_FALSE(device.Open(0)) << function;
        EXPECT_EQ(board.OpenHandles(), 0u) << function;
    }
    board.FailRead(10000);
    EXPECT_FALSE(device.Open(0));
    EXPECT_FALSE(device.IsDeviceOpen());
    EXPECT_EQ(board.OpenHandles(), 0u);
    EXPECT_TRUE(board.MessageBoxes().empty());

    board.Heal();
    board.FailCall("CM_Get_Device_IDA");
    EXPECT_TRUE(device.Open(0));
}

TEST(OpeningADevice, ForgetsThePreviousModelAndToleratesAnotherDriverVersion) {
    const sim::Machine machine({0x10538200, 0x10798400});
    OpenedUpInterface device;
    ASSERT_TRUE(device.Open(0));
    machine[1].FailRead(50);
    machine[1].Poke(10000, 0x04010C07);

    LogCapture log(38);
    ASSERT_TRUE(device.Open(1));
    EXPECT_EQ(device._boardID, 0xFFFFFFFF);
    const Texts lines = log.Take();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "info: Closed deviceID=0x10538200 deviceIndex=0");
    EXPECT_EQ(lines[1], "warning: Driver v16.1.3.7 != client SDK v15.5.1.2, driverVersionRaw=0x04010C07");
    EXPECT_TRUE(lines[2].starts_with("info: Opened 'PCI") && lines[2].ends_with("' deviceID=0xFFFFFFFF deviceIndex=1"))
        << lines[2];
}

TEST(OpeningADevice, TakesTheFrameBufferLayoutFromTheRegisters) {
    sim::Card board(0x10798400);
    board.Poke(0, 10 << 3);          // 2048 x 1080 doubles the frame size,
    board.Poke(1, 1 << 6 | 6 << 1);  // and 16-bit ARGB doubles it again.
    CZYL4WinDriverInterface device;
    ASSERT_TRUE(device.Open(0));
    EXPECT_EQ(device.GetFrameBufferByteSize(), 32u << 20);
    EXPECT_EQ(device.GetFrameBufferCount(), ZYL4DeviceCountOfFrames(0x10798400) / 4);
    EXPECT_EQ(device.GetLastFrameBufferIndex(), device.GetFrameBufferCount() - 1);

    device.Close();
    board.FailRead(1);
    ASSERT_TRUE(device.Open(0));
    EXPECT_EQ(device.GetFrameBufferByteSize(), 16u << 20);
}

TEST_F(LocalDevice, LeavesMaskAndShiftToTheDriver) {
    board.Poke(137, 0x11223344);
    EXPECT_TRUE(device.WriteRegister(137, 5, 0xFF00, 8));
    ExpectRequest(0x221800, 2, 40, {{24, {137, 5, 0xFF00, 8}}});
    uint32_t value = 99;
    EXPECT_TRUE(device.ReadRegisterViaPointer(137, &value, 0xFFFF00, 8));
    ExpectRequest(0x221800, 1, 40, {{24, {137, 0, 0xFFFF00, 8}}});
    EXPECT_EQ(value, 0x2205u);
    EXPECT_FALSE(device.ReadRegisterViaPointer(137, nullptr));
    EXPECT_TRUE(device.TriggerProcampRestore());
    ExpectRequest(0x221800, 2, 40, {{24, {10054, 0, ~0u, 0}}});

    board.Poke(10185, 11);
    board.Poke(10184, 22);
    uint32_t processID = 0;
    EXPECT_TRUE(device.GetOwningApplication(&value, &processID));
    EXPECT_EQ((Words{value, processID}), (Words{11, 22}));
    EXPECT_FALSE(device.GetOwningApplication(&value, nullptr));
}

TEST_F(LocalDevice, ReadsAListUpToTheFirstFailure) {
    board.FillRegisters(0x1234);
    board.FailRead(9);
    Accesses list{{5, 0, 0xF0, 4}, {9, 1}, {7, 2}};
    uint32_t failing = 0;
    EXPECT_FALSE(device.ReadRegisterList(3, failing, list.data()));
    EXPECT_EQ(failing, 9u);
    EXPECT_EQ(list, (Accesses{{5, 3, 0xF0, 4}, {9, 1}, {7, 2}}));
    EXPECT_EQ(board.MessageBoxes(), Texts{"ReadRegister failed"});
    EXPECT_TRUE(device.ReadRegisterList(0, failing, nullptr));
}

TEST_F(LocalDevice, CapturesWrites) {
    EXPECT_FALSE(device.SuspendRegisterWriteCapture());
    ASSERT_TRUE(device.BeginRegisterWriteCapture(true));
    EXPECT_TRUE(device.WriteRegister(137, 1, 0xFF00, 8));
    EXPECT_FALSE(device.BeginRegisterWriteCapture(false));
    EXPECT_FALSE(device.ResumeRegisterWriteCapture());
    ASSERT_TRUE(device.SuspendRegisterWriteCapture());
    EXPECT_FALSE(device.IsCapturingRegisterWrites());
    device.WriteRegister(137, 2);
    ASSERT_TRUE(device.ResumeRegisterWriteCapture());
    device.WriteRegister(137, 3);
    device.EndRegisterWriteCapture();
    device.WriteRegister(137, 4);

    Accesses captured;
    device.CopyCapturedRegisterWrites(captured);
    EXPECT_EQ(captured, (Accesses{{137, 1, 0xFF00, 8}, {137, 3}}));

    ASSERT_TRUE(device.BeginRegisterWriteCapture(false));
    device.WriteRegister(137, 5);
    EXPECT_EQ(device.CountCapturedRegisterWrites(), 1u);
    EXPECT_EQ(board.Writes(), (sim::RegisterWrites{{137, 2}, {137, 4}, {137, 5}}));
}

TEST_F(LocalDevice, SubscribesOnceAndCountsTheEventsItWaitedFor) {
    ASSERT_TRUE(device.Subscribe(34));
    const HANDLE event = device.eventHandles[34];
    ASSERT_TRUE(device.Subscribe(34));
    ExpectRequest(0x22182C, 1, 40, {{24, {AddressOf(event), 34}}});
    ASSERT_TRUE(device.ConfigureInterrupt(true, eOutput2));
    ExpectRequest(0x22180C, 1, 32, {{28, {34}}});

    board.RaiseInterrupt(34);
    EXPECT_TRUE(device.WaitForInterruptEvent(eOutput2, 1000));
    EXPECT_FALSE(device.WaitForInterruptEvent(eOutput2, 0));
    EXPECT_EQ(device.eventCounters[34], 1u);

    ASSERT_TRUE(device.Subscribe(34, false));
    ASSERT_TRUE(device.Subscribe(34, false));
    ExpectRequest(0x22182C, 2, 40, {{24, {AddressOf(event), 34}}});
    EXPECT_FALSE(IsOpenHandle(event));
    EXPECT_FALSE(device.WaitForInterruptEvent(eOutput2, 50));
    EXPECT_EQ(board.Slept().count(), 50);
    ASSERT_TRUE(device.ConfigureInterrupt(false, eOutput2));
    ExpectRequest(0x22180C, 2, 32, {{28, {34}}});

    AnswerWithOffsets();
    uint32_t count = 0;
    EXPECT_TRUE(device.getInterruptCount(eOutput2, count));
    ExpectRequest(0x22182C, 1, 40, {{28, {12, 34}}});
    EXPECT_EQ(count, 0xA0000020);
    ASSERT_TRUE(device.Subscribe(34));
    EXPECT_EQ(device.eventCounters[34], 0u);
}

TEST_F(LocalDevice, RefusesEventTypesAbove40) {
    const auto type = static_cast<ZYL4EventType>(41);
    HANDLE handle = nullptr;
    uint32_t count = 0;
    EXPECT_FALSE(device.ConfigureSubscription(true, type, handle));
    EXPECT_FALSE(device.ConfigureInterrupt(true, type));
    EXPECT_FALSE(device.getInterruptCount(type, count));
    EXPECT_FALSE(device.WaitForInterruptEvent(type, 0));
    device.IncrementEventCounter(type);
    EXPECT_TRUE(board.Requests().empty());
}

TEST_F(LocalDevice, CloseGivesEverythingUpInOrder) {
    uint32_t buffers[3];
    for (const uint32_t type : {26, 2, 34}) {
        ROW_TRACE(type);
        ASSERT_TRUE(device.Subscribe(type));
    }
    for (uint32_t& buffer : buffers) ASSERT_TRUE(device.LockDmaBuffer(&buffer, 4));
    ASSERT_TRUE(device.MapMemoryRegion2() && device.MapMemoryRegion1() && device.MapFrameBuffers());
    board.ClearLog();

    EXPECT_TRUE(device.Close());
    std::vector<Words> made;
    for (const sim::Request& request : board.Requests()) {
        made.push_back({request.code, request.U32(20), request.U32(request.code == 0x221808 ? 32 : 28)});
    }
    EXPECT_EQ(made, (std::vector<Words>{{0x221808, 2, 0},
                                        {0x22182C, 2, 34},
                                        {0x22182C, 2, 2},
                                        {0x22182C, 2, 26},
                                        {0x221814, 2, AddressOf(&buffers[0])},
                                        {0x221814, 2, AddressOf(&buffers[1])},
                                        {0x221814, 2, AddressOf(&buffers[2])},
                                        {0x221808, 2, 1},
                                        {0x221808, 2, 2}}));
    EXPECT_EQ(board.OpenHandles(), 0u);
    EXPECT_FALSE(device.WriteRegister(137, 1));
}

TEST_F(LocalDevice, CloseDropsTheEventsOfAPulledCard) {
    ASSERT_TRUE(device.Subscribe(26));
    const HANDLE event = device.eventHandles[26];
    board.Pull();
    uint32_t count = 0;
    EXPECT_FALSE(device.Subscribe(26, false));
    EXPECT_EQ(device.eventHandles[26], event);
    EXPECT_FALSE(device.Subscribe(34));
    EXPECT_EQ(device.eventHandles[34], nullptr);
    EXPECT_FALSE(device.ConfigureInterrupt(true, eOutput1));
    EXPECT_FALSE(device.getInterruptCount(eOutput1, count));
    EXPECT_EQ(board.MessageBoxes(), (Texts{"ConfigureSubscription failed", "ConfigureSubscription failed",
                                           "ConfigureInterrupt failed", "getInterruptCount() failed"}));

    EXPECT_TRUE(device.Close());
    EXPECT_FALSE(IsOpenHandle(event));
    board.Heal();
    ASSERT_TRUE(device.Open(0));
    board.ClearLog();
    EXPECT_TRUE(device.Subscribe(26));
    EXPECT_EQ(board.Requests(0x22182C).size(), 1u);
}

TEST_F(LocalDevice, MessagesAreAnsweredInPlace) {
    ZYL4CirculateCommand init(CirculateOp::Init, ZYL4_CHANNELDIR_OUTPUT2);
    init.param1 = 4;
    init.param2 = 9;
    init.param3 = 8;
    ASSERT_TRUE(device.RiduZerevized(init));
    ZYL4CirculateStatusMsg status(ZYL4_CHANNELDIR_OUTPUT2);
    ASSERT_TRUE(device.SendDriverMessage(status.header));
    EXPECT_EQ((Words{status.state, status.startFrame, status.endFrame}), (Words{1, 4, 9}));
    EXPECT_EQ(board.Requests(0x221850).at(0).bytes.size(), 120u);

    AnswerWithOffsets();
    Words record{77, 12, 5, 6};
    ASSERT_TRUE(device.SendSizedDriverMessage(record.data()));
    EXPECT_EQ(board.Requests(0x221854).at(0).bytes.size(), 12u);
    EXPECT_EQ(record, (Words{0xA0000000, 0xA0000004, 0xA0000008, 6}));
}

TEST_F(LocalDevice, AsksTheDriverAboutTheBitfileOfAnUnknownModel) {
    device._boardID = 0x12345678;
    board.Intercept([](sim::Request& request) {
        std::fill(request.bytes.begin() + 24, request.bytes.end(), 'x');
        request.SetU32(24 + 148, 51);
        return sim::Verdict::kSucceed;
    });
    ZYL4BitfileInfo info;
    ASSERT_TRUE(device.DriverGetBitFileInformation(info));
    ExpectRequest(0x221844, 1, 1136, {});
    EXPECT_EQ(info.bitfileType, 51u);
    EXPECT_EQ(info.partName, std::string(15, 'x'));

    board.Intercept([](sim::Request&) { return sim::Verdict::kFail; });
    EXPECT_FALSE(device.DriverGetBitFileInformation(info));
    EXPECT_EQ(board.MessageBoxes(), Texts{"DriverGetBitFileInformation failed"});
}

}  // namespace
