// The driver interface on a remote card.
#include <gtest/gtest.h>

#include <chrono>

#include "device/records/circulate_command.h"
#include "device/records/circulate_messages.h"
#include "device/records/device_info.h"
#include "device/win/win_driver_interface.h"
#include "tests/device/remote/nub_server.h"

#include "sim/simulator.h"

namespace {

using Words = std::vector<uint32_t>;

Words TypesOf(const std::vector<WirePacket>& queries) {
    Words types;
    for (const WirePacket& query : queries) types.push_back(query.Word(4));
    return types;
}

TEST(RemoteDevice, OpensAndSendsEveryOperationInTheServersVersion) {
    NubServer server(2);
    server.registerValue = 0x10538200;
    CZYL4WinDriverInterface device;
    ASSERT_TRUE(device.Open(3, server.Host()));
    EXPECT_TRUE(device.IsRemoteConnection());
    EXPECT_EQ(device.GetRemoteHostName(), server.Host());
    EXPECT_EQ(device.GetRemoteProtocolVersion(), 2u);
    const std::vector<WirePacket> opening = server.TakeQueries();
    ASSERT_EQ(TypesOf(opening), (Words{2, 4, 4, 4, 4}));
    EXPECT_EQ(opening[0], WirePacket(3, 2, "OpenQ", {3, 256, 0}));
    EXPECT_EQ(opening[1], WirePacket(2, 4, "Read1Q", {7, 50, 0, ~0u, 0, 0}));

    ZYL4RegisterAccess access;
    uint32_t failing = 0;
    ZYL4BitfileInfo bitfile;
    EXPECT_TRUE(device.Open(3, server.Host()));
    EXPECT_EQ(device.GetDeviceID(), 0x10538200u);
    EXPECT_TRUE(device.WriteRegister(1, 2));
    EXPECT_TRUE(device.ReadRegisterList(1, failing, &access));
    EXPECT_TRUE(device.WaitForInterruptEvent(eOutput1, 50));
    EXPECT_TRUE(device.RiduZerevized({CirculateOp::Start, ZYL4_CHANNELDIR_OUTPUT1}));
    EXPECT_TRUE(device.DriverGetBitFileInformation(bitfile));
    EXPECT_EQ(TypesOf(server.TakeQueries()), (Words{4, 6, 16, 10, 20, 12}));

    EXPECT_TRUE(device.Close());
    EXPECT_FALSE(device.IsDeviceOpen() || device.IsRemoteConnection());
    EXPECT_EQ(device.GetRemoteProtocolVersion(), 0u);
    EXPECT_FALSE(device.CloseRemote());
}

TEST(RemoteDevice, WhatTheProtocolLacksFailsWithoutReachingALocalCard) {
    sim::Card board;
    NubServer server;
    CZYL4WinDriverInterface device;
    ASSERT_TRUE(device.Open(0));
    ASSERT_TRUE(device.Open(0, server.Host()));
    EXPECT_EQ(board.OpenHandles(), 0u);
    board.ClearLog();
    server.TakeQueries();

    ZYL4CirculateStatusMsg status(ZYL4_CHANNELDIR_OUTPUT1);
    ZYL4BuildInfo build;
    EXPECT_FALSE(device.SendDriverMessage(status.header));
    EXPECT_FALSE(device.LockDmaBuffer(&status, sizeof(status)));
    EXPECT_FALSE(device.RiduZerevized({CirculateOp::Init, ZYL4_CHANNELDIR_OUTPUT1}));
    EXPECT_FALSE(device.WaitForInterruptEvent(static_cast<ZYL4EventType>(41), 0));
    EXPECT_TRUE(device.QueryDriverBuildInfo(build));
    EXPECT_EQ(TypesOf(server.TakeQueries()), Words{22});
    EXPECT_TRUE(board.Requests().empty());
}

TEST(RemoteDevice, AConnectionIsReusedUntilItBreaks) {
    NubServer server;
    CZYL4WinDriverInterface device;
    server.Reply({3, 3, "OpenR", {0, 0, ~0u}});
    EXPECT_FALSE(device.Open(0, server.Host()));
    EXPECT_FALSE(device.IsDeviceOpen() || device.IsRemoteConnection());
    server.Reply({}, {.thenClose = true});
    EXPECT_FALSE(device.Open(0, server.Host()));
    EXPECT_EQ(server.Connections(), 1u);

    ASSERT_TRUE(device.Open(0, server.Host()));
    EXPECT_TRUE(device.ConnectRemote(1, false, 256, server.Host()));
    EXPECT_EQ(server.Connections(), 2u);

    EXPECT_FALSE(device.ConnectRemote(1, false, 256, nullptr));
    EXPECT_FALSE(device.IsDeviceOpen());
    EXPECT_FALSE(device.Open(0, "127.75.0.1"));
    EXPECT_FALSE(device.CloseRemote());
}

TEST(RemoteDevice, AHostThatNeverAcceptsIsGivenUpAfterTwoSeconds) {
    using namespace std::chrono_literals;
    const FullListener listener;
    CZYL4WinDriverInterface device;
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(device.Open(0, listener.Host()));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("connect: ", 0), 0u);
    EXPECT_GE(waited, 2s);
    EXPECT_LT(waited, 3500ms);
    EXPECT_FALSE(device.IsDeviceOpen() || device.IsRemoteConnection());
}

TEST(RemoteDevice, AfterATimeOutEverythingFailsUntilItIsOpenedAgain) {
    const sim::Card board;
    NubServer server;
    CZYL4WinDriverInterface device;
    ASSERT_TRUE(device.OpenWithErrorDisplay(0, true, false, server.Host()));

    ZYL4RegisterAccess access;
    uint32_t value = 0;
    ZYL4BitfileInfo bitfile;
    server.Reply({});
    EXPECT_FALSE(device.ReadRegisterList(1, value, &access));
    EXPECT_FALSE(device.ReadRegister(1, value));
    EXPECT_FALSE(device.WriteRegister(1, 2));
    EXPECT_FALSE(device.RiduZerevized({CirculateOp::Stop, ZYL4_CHANNELDIR_OUTPUT1}));
    EXPECT_FALSE(device.DriverGetBitFileInformation(bitfile));
    EXPECT_EQ(
        board.MessageBoxes(),
        (std::vector<std::string>{"ZYL4ReadRegisterRemote failed", "ZYL4WriteRegisterRemote failed",
                                  "ZYL4RiduZerevizedRemote failed", "ZYL4DriverGetBitFileInformationRemote failed"}));

    ASSERT_TRUE(device.Open(0, server.Host()));
    EXPECT_TRUE(device.ReadRegister(1, value));
    EXPECT_EQ(server.Connections(), 2u);
}

}  // namespace
