#include "device/remote/transactions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "device/remote/transport.h"
#include "tests/device/remote/nub_server.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"

namespace {

using Words = std::vector<uint32_t>;
using Accesses = std::vector<ZYL4RegisterAccess>;

constexpr uint32_t kUntouched = 0xEEEEEEEE;

// One transaction: its query, a successful reply, and how it reports trouble.
struct Case {
    const char* tagStem;
    uint32_t type;
    Words queryWords;
    size_t queryBytes;
    size_t replyBytes;
    size_t successWord;
    int unexpected;
    int remoteFailure;
    const char* name;
    const char* failureText;
    size_t outputBytes;
    std::function<int(NubSocket, uint32_t version, void* output)> run;

    WirePacket Packet(uint32_t version, bool isReply, const Words& words, size_t bodyBytes) const {
        const std::string tag = (version == 1 ? "v1 " : "") + std::string(tagStem) + (isReply ? "R" : "Q");
        return {version, (version == 1 && type == 20 ? 8 : type) + isReply, tag, words, bodyBytes};
    }
    WirePacket Reply(uint32_t handle = 7, uint32_t success = 1, uint32_t version = 3) const {
        Words words(replyBytes / 4);
        words[0] = handle;
        words[successWord] = success;
        return Packet(version, true, words, replyBytes);
    }
};

int Circulate(NubSocket socket, uint32_t version, uint32_t op, void* block) {
    ZYL4CirculateCommand command(static_cast<CirculateOp>(op), ZYL4_CHANNELDIR_OUTPUT3);
    command.optionBytes = {1, 1};
    command.block1 = block;
    return ZYL4RiduZerevizedRemote(socket, 7, version, command);
}

Words BitfileQueryWords() {
    Words words{7, 0, 2};
    words.resize(46);
    words[45] = kUntouched;
    return words;
}

// clang-format off
const Case kCases[] = {
    {"Read1", 4, {7, 137, 0, 0xFF00, 8}, 24, 24, 5, -10, -24, "register read.", "", 4,
     [](NubSocket s, uint32_t v, void* out) {
         return ZYL4ReadRegisterRemote(s, 7, v, 137, *static_cast<uint32_t*>(out), 0xFF00, 8);
     }},
    {"Write1", 6, {7, 137, 5, 0xFF00, 8}, 24, 24, 5, -11, -22, "register write.",
     "Write Register 137 failed on remote side.\n", 0,
     [](NubSocket s, uint32_t v, void*) { return ZYL4WriteRegisterRemote(s, 7, v, 137, 5, 0xFF00, 8); }},
    {"GetAC", 8, {7, 0, 4, 6}, 104, 104, 1, -12, -23, "riduzerevized status.",
     "Riduzerevized GET failed on remote side.\n", 80,
     [](NubSocket s, uint32_t v, void* out) { return Circulate(s, v, 4, out); }},
    {"WaitInt", 10, {7, 0, 34, 50}, 16, 8, 1, -13, -14, "interrupt wait.", "", 0,
     [](NubSocket s, uint32_t v, void*) { return ZYL4RemoteInterruptWait(s, 7, v, eOutput2, 50); }},
    {"GetBFI", 12, BitfileQueryWords(), 1120, 1120, 1, -17, -16, "get bitfile info.", "", 1108,
     [](NubSocket s, uint32_t v, void* out) {
         return ZYL4DriverGetBitFileInformationRemote(s, 7, v, *static_cast<ZYL4BitfileInfo*>(out), 2);
     }},
    {"DLTP", 14, {7, 0, 1, 2, 0xFFF3, 0xF4, 5}, 28, 8, 1, -18, -19, "download test pattern.",
     "Download test pattern failed on remote side.\n", 0,
     [](NubSocket s, uint32_t v, void*) { return ZYL4RemoteTestPatternDownload(s, 7, v, 1, 2, 0xFFF3, 0xF4, 5); }},
    {"ReadM", 16, {7, 1, 0, 0, kUntouched, 0, kUntouched, kUntouched}, 32, 32, 2, -21, -20, "read reg multi.",
     "Read register multi failed on remote side on register number 0.\n", 20,
     [](NubSocket s, uint32_t v, void* out) {
         auto* failing = static_cast<uint32_t*>(out);
         return ZYL4RemoteRegisterListRead(s, 7, v, 1, *failing, reinterpret_cast<ZYL4RegisterAccess*>(failing + 1));
     }},
    {"ACCtrl", 20, {7, 0, 3, 6, 0, 0, 0, 0, 0, 0, 1}, 72, 8, 1, -12, -15, "riduzerevized control.", "", 0,
     [](NubSocket s, uint32_t v, void*) { return Circulate(s, v, 3, nullptr); }},
    {"ACCtrl", 20, {7, 0, 6, 6}, 72, 8, 1, -12, -15, "riduzerevized control.", "", 0,
     [](NubSocket s, uint32_t v, void*) { return Circulate(s, v, 6, nullptr); }},
    {"GetBI", 22, {7}, 2056, 1040, 1, -26, -25, "get build info.", "", 1032,
     [](NubSocket s, uint32_t v, void* out) {
         return ZYL4RemoteBuildInfoQuery(s, 7, v, *static_cast<ZYL4BuildInfo*>(out));
     }},
};
// clang-format on

class Transactions : public testing::Test {
protected:
    Transactions() { Reconnect(); }
    ~Transactions() override { CloseNubSocket(socket); }

    void Reconnect() {
        CloseNubSocket(socket);
        EXPECT_EQ(ZYL4ConnectToServer(server.Host(), socket), 0);
    }

    // Runs the transaction with its outputs at a guard page, and notes whether it changed them and what it printed.
    int Run(const Case& transaction, uint32_t version = 3) {
        const GuardedBuffer output(std::vector<uint8_t>(transaction.outputBytes, 0xEE));
        testing::internal::CaptureStdout();
        const int result = transaction.run(socket, version, output.data());
        printed = testing::internal::GetCapturedStdout();
        outputUntouched = std::ranges::count(output, 0xEE) == std::ssize(output);
        return result;
    }

    int ReadOne() { return ZYL4ReadRegisterRemote(socket, 7, 3, 137, value, ~0u, 0); }
    int ReadList(Accesses& list) { return ZYL4RemoteRegisterListRead(socket, 7, 3, list.size(), value, list.data()); }
    static WirePacket ReadOneReply(uint32_t answer = 0x1234) { return {3, 5, "Read1R", {7, 0, answer, 0, 0, 1}}; }
    int Wait(uint32_t timeoutMs) { return ZYL4RemoteInterruptWait(socket, 7, 3, eOutput2, timeoutMs); }

    // Returns once bytes have arrived at the client's end of the connection.
    void AwaitArrival() const {
        fd_set sockets{1, {socket}};
        ASSERT_EQ(select(0, &sockets, nullptr, nullptr, nullptr), 1);
    }

    NubServer server;
    NubSocket socket = kNoSocket;
    uint32_t value = kUntouched;
    std::string printed;
    bool outputUntouched = false;
};

TEST_F(Transactions, AWriteIs96BytesOnTheWire) {
    ASSERT_EQ(ZYL4WriteRegisterRemote(socket, 7, 3, 137, 5, 0xFF00, 8), 0);
    std::vector<uint8_t> expected{0, 0, 0, 3, 0, 0, 0, 6, 0, 0, 0, 32};
    expected.resize(64);
    expected.insert(expected.end(), {'W', 'r', 'i', 't', 'e', '1', 'Q',  0, 0, 0, 0, 7, 0, 0, 0, 137,
                                     0,   0,   0,   5,   0,   0,   0xFF, 0, 0, 0, 0, 8, 0, 0, 0, 0});
    EXPECT_EQ(server.TakeQueries().at(0).bytes, expected);
}

TEST_F(Transactions, EveryQuerySpeaksEveryVersion) {
    for (const Case& transaction : kCases) {
        for (const uint32_t version : {1, 2, 3, 9}) {
            SCOPED_TRACE(testing::Message() << transaction.tagStem << " in version " << version);
            if (transaction.type == 22 && version < 3) {
                EXPECT_EQ(Run(transaction, version), -2);
                continue;
            }
            server.Reply(transaction.Reply(7, 1, version));
            EXPECT_EQ(Run(transaction, version), 0);
            EXPECT_EQ(printed, "");
            const WirePacket query = transaction.Packet(version, false, transaction.queryWords, transaction.queryBytes);
            EXPECT_EQ(server.TakeQueries(), std::vector{query});
        }
    }
}

TEST_F(Transactions, RemoteFailuresAndInvalidHandlesHaveTheirCodesAndTexts) {
    for (const Case& transaction : kCases) {
        SCOPED_TRACE(transaction.tagStem);
        const std::string invalidHandle = "Got invalid nub handle back from " + std::string(transaction.name) + "\n";
        server.Reply(transaction.Reply(~0u, 1));
        EXPECT_EQ(Run(transaction), -7);
        EXPECT_EQ(printed, invalidHandle);
        EXPECT_EQ(outputUntouched, transaction.outputBytes == 0);

        server.Reply(transaction.Reply(~0u, 0));
        EXPECT_EQ(Run(transaction), transaction.remoteFailure);
        EXPECT_EQ(printed, invalidHandle + transaction.failureText);
        EXPECT_EQ(outputUntouched, transaction.type != 16);
    }
}

TEST_F(Transactions, AMalformedReplyIsUnexpectedAndChangesNothing) {
    for (const Case& transaction : kCases) {
        const WirePacket good = transaction.Reply();
        const auto cutTo = [&](size_t payloadBytes) {
            WirePacket cut = good;
            cut.bytes.resize(64 + payloadBytes);
            cut.SetWord(8, payloadBytes);
            return cut;
        };
        std::vector<WirePacket> replies{
            good, good, good, cutTo(0), cutTo(3), cutTo(good.Tag().size()), cutTo(good.Word(8) - 1)};
        replies[0].SetWord(4, transaction.type + 3);
        replies[1].bytes[64] = 'x';
        replies[2].SetWord(0, 1);
        for (const WirePacket& reply : replies) {
            SCOPED_TRACE(testing::Message() << transaction.tagStem << " reply " << &reply - replies.data());
            server.Reply(reply);
            EXPECT_EQ(Run(transaction), transaction.unexpected);
            EXPECT_TRUE(outputUntouched);
        }
    }
    EXPECT_EQ(server.Connections(), 1u);
}

TEST_F(Transactions, OpenAlwaysSaysVersion3AndTakesTheServers) {
    uint32_t handle = 0;
    uint32_t version = 0;
    server.Reply({1, 3, "OpenR", {0, 0, 42}});
    EXPECT_EQ(ZYL4RemoteOpen(socket, 5, 256, handle, version), 0);
    EXPECT_EQ(server.TakeQueries().at(0), WirePacket(3, 2, "OpenQ", {5, 256, 0}));
    server.Reply({2, 3, "OpenR", {0, 0}});
    EXPECT_EQ(ZYL4RemoteOpen(socket, 5, 256, handle, version), -8);
    EXPECT_EQ((Words{handle, version}), (Words{42, 1}));
}

TEST_F(Transactions, AReplyMayComeInAnyNumberOfPieces) {
    server.Reply(ReadOneReply(), {.pieceBytes = 1, .pauseMs = 1});
    EXPECT_EQ(ReadOne(), 0);
    EXPECT_EQ(value, 0x1234u);

    Words words{7, 510, 1, 0};
    for (uint32_t i = 0; i < 510; ++i) words.insert(words.end(), {1000 + i, 2000 + i, 0, 0});
    server.Reply({3, 17, "ReadMR", words}, {.pieceBytes = 500, .pauseMs = 20});
    Accesses list(510, {1, 0, 0xF0, 4});
    EXPECT_EQ(ReadList(list), 0);
    EXPECT_EQ(list.front(), (ZYL4RegisterAccess{1000, 2000, 0xF0, 4}));
    EXPECT_EQ(list.back(), (ZYL4RegisterAccess{1509, 2509, 0xF0, 4}));
}

TEST_F(Transactions, AListThatTricklesInStillEndsInTime) {
    Words words(4 * 511, 1);
    std::ranges::copy(Words{7, 510, 1, 0}, words.begin());
    server.Reply({3, 17, "ReadMR", words}, {.pieceBytes = 275, .pauseMs = 100});
    Accesses list(510);
    EXPECT_EQ(ReadList(list), -6);
    EXPECT_EQ(list, Accesses(510));
    EXPECT_EQ(ReadOne(), -3);
}

TEST_F(Transactions, AFailedListKeepsTheValuesBeforeTheFailingRegister) {
    Accesses list{{5}, {9}, {7}};
    server.Reply({3, 17, "ReadMR", {7, 3, 0, 9, 5, 50, 0, 0, 9, 90, 0, 0, 7, 70, 0, 0}});
    EXPECT_EQ(ReadList(list), -20);
    EXPECT_EQ(value, 9u);
    EXPECT_EQ(list, (Accesses{{5, 50}, {9}, {7}}));
}

TEST_F(Transactions, AQueryThatCannotBeBuiltIsNotSent) {
    Accesses tooLong(511);
    EXPECT_EQ(ReadList(tooLong), -2);
    for (const uint32_t wrappingCount : {0x0FFFFFFFu, 0x10000000u, 0xFFFFFFFFu}) {
        ROW_TRACE(wrappingCount);
        EXPECT_EQ(ZYL4RemoteRegisterListRead(socket, 7, 3, wrappingCount, value, tooLong.data()), -2);
    }
    for (const uint32_t op : {0, 4, 5, 7, 8, 10, 15}) EXPECT_EQ(Circulate(socket, 3, op, nullptr), -2) << op;
    for (const uint32_t op : {1, 2, 9}) EXPECT_EQ(Circulate(socket, 3, op, nullptr), 0) << op;
    EXPECT_EQ(server.TakeQueries().size(), 3u);

    CloseNubSocket(socket);
    for (const Case& transaction : kCases) EXPECT_EQ(Run(transaction, 1), -1) << transaction.tagStem;
}

TEST_F(Transactions, ABrokenReplyEndsTheConnection) {
    const auto firstBytes = [](size_t count) {
        WirePacket reply = ReadOneReply();
        reply.bytes.resize(count);
        return reply;
    };
    const struct {
        WirePacket reply;
        bool thenClose;
        int result;
    } cases[] = {
        {firstBytes(0), true, -4},
        {firstBytes(63), true, -9},
        {firstBytes(70), true, -4},
        {firstBytes(70), false, -6},
        {{3, 5, "Read1R", {7, 0, 0x1234, 0, 0, 1}, 8186}, false, -10},
    };
    for (const auto& row : cases) {
        ROW_TRACE_AT(cases, row);
        const auto& [reply, thenClose, result] = row;
        server.Reply(reply, {.thenClose = thenClose});
        EXPECT_EQ(ReadOne(), result);
        EXPECT_EQ(ReadOne(), -3);
        EXPECT_EQ(value, kUntouched);
        EXPECT_EQ(server.TakeQueries().size(), 1u);
        Reconnect();
    }
    server.Reply({3, 5, "Read1R", {7, 0, 0x1234, 0, 0, 1}, 8185});
    EXPECT_EQ(ReadOne(), 0);
}

TEST_F(Transactions, AWaitHasItsOwnTimeOnTopOfTheReplys) {
    const struct {
        const char* name;
        uint32_t timeoutMs;
        uint32_t answeredAfterMs;
    } cases[] = {
        {"a 2,500 ms wait answered after 2,100 ms", 2500, 2100},
        {"a 3,000,000 ms wait answered after 500 ms", 3'000'000, 500},
        {"a 0x80000000 ms wait answered after 2,500 ms", 0x80000000, 2500},
        {"an endless wait answered after 2,500 ms", 0xFFFFFFFF, 2500},
    };
    for (const auto& [name, timeoutMs, answeredAfterMs] : cases) {
        SCOPED_TRACE(name);
        server.Reply({3, 11, "WaitIntR", {7, 1}}, {.pauseMs = answeredAfterMs});
        EXPECT_EQ(Wait(timeoutMs), 0);
        server.Reply(ReadOneReply());
        EXPECT_EQ(ReadOne(), 0);
    }
    EXPECT_EQ(server.Connections(), 1u);
}

TEST_F(Transactions, EveryWaitEndsAtItsBound) {
    using namespace std::chrono_literals;
    const auto firstBytes = [](WirePacket packet, size_t count) {
        packet.bytes.resize(count);
        return packet;
    };
    Accesses list(1);
    const struct {
        const char* name;
        WirePacket reply;
        std::function<int()> run;
        std::chrono::milliseconds bound;
    } cases[] = {
        {"a read that is never answered", {}, [&] { return ReadOne(); }, 2000ms},
        {"a read whose reply stops after its header", firstBytes(ReadOneReply(), 64), [&] { return ReadOne(); },
         2000ms},
        {"a 500 ms wait that is never answered", {}, [&] { return Wait(500); }, 2500ms},
        {"an endless wait whose reply stops after 30 bytes", firstBytes({3, 11, "WaitIntR", {7, 1}}, 30),
         [&] { return Wait(0xFFFFFFFF); }, 2000ms},
        {"a list whose reply stops after its header", firstBytes({3, 17, "ReadMR", {7, 1, 1, 0, 0, 0, 0, 0}}, 64),
         [&] { return ReadList(list); }, 250ms},
    };
    for (const auto& [name, reply, run, bound] : cases) {
        SCOPED_TRACE(name);
        Reconnect();
        server.Reply(reply);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(run(), -6);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, bound);
        EXPECT_LT(waited, bound + 1500ms);
    }
}

TEST_F(Transactions, AReplyAnswersOnlyItsOwnQuery) {
    const auto joined = [](WirePacket first, const WirePacket& second) {
        first.bytes.insert(first.bytes.end(), second.bytes.begin(), second.bytes.end());
        return first;
    };
    const WirePacket stale = ReadOneReply(100);
    const struct {
        const char* name;
        WirePacket reply;
        WirePacket unasked;  // arrives once the reply has been taken
        int result;
        uint32_t value;
    } cases[] = {
        // clang-format off
        {"a second copy in the same arrival", joined(stale, stale), {}, 0, 100},
        {"a second copy after the reply", stale, stale, 0, 100},
        {"a reply of another type ahead of the right one",
         joined({3, 7, "Write1R", {7, 0, 0, 0, 0, 1}}, stale), {}, -10, kUntouched},
        {"another type's number ahead of the right reply",
         joined({3, 7, "Read1R", {7, 0, 99, 0, 0, 1}}, stale), {}, -10, kUntouched},
        {"another query's tag ahead of the right reply",
         joined({3, 5, "Write1R", {7, 0, 99, 0, 0, 1}}, stale), {}, -10, kUntouched},
        // clang-format on
    };
    for (const auto& [name, reply, unasked, result, firstValue] : cases) {
        SCOPED_TRACE(name);
        value = kUntouched;
        server.Reply(reply);
        EXPECT_EQ(ReadOne(), result);
        EXPECT_EQ(value, firstValue);
        if (!unasked.bytes.empty()) {
            server.Push(unasked);
            AwaitArrival();
        }
        for (uint32_t answer = 101; answer <= 105; ++answer) {
            server.Reply(ReadOneReply(answer));
            EXPECT_EQ(ReadOne(), 0);
            EXPECT_EQ(value, answer);
        }
    }
    EXPECT_EQ(server.Connections(), 1u);
}

TEST_F(Transactions, TheStatusBlockKeepsItsTimesUnswapped) {
    server.Reply(
        {3, 9, "GetACR", {7, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 9, 0, 256, 0, 0, 1, 2}});
    Words block(20, kUntouched);
    ASSERT_EQ(Circulate(socket, 3, 4, block.data()), 0);
    EXPECT_EQ(block, (Words{3,        4,        5,        6,        7,  0,  8 << 24, 9 << 24,    10 << 24,   11 << 24,
                            12 << 24, 13 << 24, 14 << 24, 15 << 24, 16, 17, 18,      0x00010001, 0x00010100, 0}));
}

TEST_F(Transactions, InformationTextsEndInsideTheirFields) {
    WirePacket reply(3, 13, "GetBFIR", {7, 1, 0, 11, 12, 1108, 14}, 1120);
    std::ranges::fill(reply.Body().subspan(12 + 16), 'x');
    reply.SetWord(reply.BodyOffset() + 12 + 148, 51);
    reply.SetWord(reply.BodyOffset() + 12 + 168, 2);
    server.Reply(reply);
    ZYL4BitfileInfo info{.partName = "kept"};
    ASSERT_EQ(ZYL4DriverGetBitFileInformationRemote(socket, 7, 3, info, 0), 0);
    EXPECT_EQ((Words{info.driverWord0, info.driverWord1, info.structSize, info.bitstreamBytes, info.bitfileType,
                     info.fpgaSelector, info.driverBytes[0]}),
              (Words{11, 12, 1108, 14, 51, 2, 0}));
    EXPECT_EQ(info.dateText, std::string(15, 'x'));
    EXPECT_EQ(info.timeText, std::string(15, 'x'));
    EXPECT_EQ(info.designName, std::string(99, 'x'));
    EXPECT_STREQ(info.partName, "kept");

    reply = {3, 23, "GetBIR", {7, 1, 21, 22}, 2056};
    std::ranges::fill(reply.Body().subspan(16), 'y');
    server.Reply(reply);
    ZYL4BuildInfo build;
    ASSERT_EQ(ZYL4RemoteBuildInfoQuery(socket, 7, 3, build), 0);
    EXPECT_EQ((Words{build.buildWord0, build.buildWord1}), (Words{21, 22}));
    EXPECT_EQ(build.buildText, std::string(1023, 'y'));
}

TEST_F(Transactions, SurviveDamagedReplies) {
    Mutator mutator(105);
    for (const Case& transaction : kCases) {
        ROW_TRACE(transaction.tagStem);
        for (int round = 0; round < 25; ++round) {
            WirePacket reply = transaction.Reply();
            reply.bytes = mutator.Mutate(reply.bytes);
            server.Reply(reply, {.thenClose = true});
            const int result = Run(transaction);
            if (result != 0 && result != -7 && result != transaction.remoteFailure) {
                EXPECT_TRUE(result == -4 || result == -9 || result == transaction.unexpected) << result;
                EXPECT_TRUE(outputUntouched);
            }
            Reconnect();
        }
    }
}

}  // namespace
