/*
 * Drives the text mailbox through which the host asks the card's controller to resolve MAC
 * addresses and to publish SDP files. An exchange claims a lock, sends a framed request, waits for
 * the reply frame with the same sequence number and gives the lock back. Resolving takes two
 * exchanges a round, a request (cmd=4) and a query (cmd=3), repeated while the query is refused as
 * not ready. The tests check the frames word by word, the error code of each kind of failure, the
 * limits on time and length, and that the lock is free again however a call ends.
 */
#include <algorithm>
#include <functional>

#include "ipconfig/mac_address.h"
#include "tests/ipconfig/ip_rig.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"

using namespace std::chrono_literals;

namespace {

// A frame is this marker, the sequence number, the number of text words and then the text, four
// characters to a word with the first in the lowest byte.
constexpr uint32_t kMarker = 0xFFFFFFFF;
constexpr uint32_t kRequestFifo = 0x41C00;
// The lock is tried by reading the first register and given back by reading the second, so the
// tests count reads; one read of each means one unbroken hold.
constexpr uint32_t kClaim = 10459;
constexpr uint32_t kRelease = 10460;

const std::string kMac = "02:11:22:33:44:55";
// Replies are judged by their number of fields as well as by their status. The answer to a
// resolution request needs exactly two, so the x is there only to be counted.
const std::string kOk = "status=OK,x";

using sim::Controller;

class MailboxTest : public IpTest {
protected:
    // The waits between rounds and between tries for the lock are counted in output verticals,
    // hence the subscription. Clearing the log keeps its driver requests out of the counts.
    MailboxTest() {
        EXPECT_TRUE(card.StartOutputVerticalSubscription(ZYL4_CHANNEL1));
        board.ClearLog();
    }

    // Asks on link 0 for stream 3 and leaves the result in the member mac.
    bool Resolve(const std::string& address = "10.0.0.5") { return setup.ResolveMacAddress(address, 0, 3, mac); }
    int ReadsOf(uint32_t reg) const { return std::ranges::count(board.Reads(), reg); }

    std::string mac;
};

TEST_F(MailboxTest, FramesRequestsAndResolves) {
    network.AddSecondLink();
    controller.AddHost("10.0.0.5", kMac);
    ASSERT_TRUE(setup.ResolveMacAddress("10.0.0.5", 1, 7, mac));
    EXPECT_EQ(mac, kMac);
    EXPECT_EQ(controller.Commands(), (Texts{"cmd=4,ipaddr=10.0.0.5,port=1", "cmd=3,ipaddr=10.0.0.5,port=1,stream=7"}));

    Words sent = ValuesWrittenTo(kRequestFifo);
    // The first text has 28 characters, which fill 7 words exactly, and a zero word follows to end
    // it: 3 + 8 = 11. The second has 37, so its tenth word holds the last character and the ending
    // zeros: 3 + 10 = 13.
    ASSERT_EQ(sent.size(), 11u + 13u);
    EXPECT_EQ(sent.back(), uint32_t{'7'});
    // Keeps the whole first frame and the three header words of the second, 11 + 3 = 14.
    sent.resize(14);
    EXPECT_EQ(sent, (Words{kMarker, 2, 8, 0x3D646D63, 0x70692C34, 0x72646461, 0x2E30313D, 0x2E302E30, 0x6F702C35,
                           0x313D7472, 0, kMarker, 3, 10}));
}

TEST_F(MailboxTest, SequenceNumbersRunFrom2To500AndThenFrom1) {
    Words seen;
    ASSERT_TRUE(setup.AcquireMailbox());
    for (int i = 0; i < 501; ++i) {
        // SendRequest looks only at the framing of a reply, so an empty text will do; the status
        // is judged by its callers.
        controller.AnswerNextWith([&](uint32_t sequence) {
            seen.push_back(sequence);
            return Controller::Frame(sequence, "");
        });
        ASSERT_TRUE(setup.SendRequest("", 500ms));
    }
    setup.ReleaseMailbox();
    // The first request carries 2, so index 498 carries 500 and index 499 is the first after the
    // wrap. The numbering skips 0.
    EXPECT_EQ((Words{seen[0], seen[498], seen[499], seen[500]}), (Words{2, 500, 1, 2}));
}

TEST_F(MailboxTest, SkipsJunkAndStaleRepliesAndTakesTheLongestText) {
    controller.AnswerNextWith([](uint32_t sequence) {
        Words words = Controller::Frame(sequence + 1, "status=FAIL,stale");
        // The junk holds the right sequence number but no marker before it, and the frame after it
        // has a marker but the wrong number. Only the two together, as in the last frame, may be
        // taken.
        words.insert(words.begin(), {0, sequence, 7});
        words.insert(words.end(), {kMarker, sequence, 1024});
        // 1024 words is the largest count accepted, and all 4096 characters are text: no zero word
        // is needed at the end.
        words.insert(words.end(), 1024, 0x61616161);
        return words;
    });
    ASSERT_TRUE(setup.AcquireMailbox());
    EXPECT_TRUE(setup.SendRequest("x", 500ms));
    setup.ReleaseMailbox();
    EXPECT_EQ(setup.GetReplyText(), std::string(4096, 'a'));
}

TEST_F(MailboxTest, AReplyThatCameTooLateForAnEarlierRequestIsNotTakenForTheAnswer) {
    // What an earlier resolution of another host left behind: its requests were numbered 2 and 3 too.
    controller.LeaveReply(Controller::Frame(2, "status=OK,cmd=4"));
    // The sequence number cannot tell this from the real answer to the query, so leftovers have to
    // be thrown away before a request is sent; otherwise mac would come out as 66:66:66:66:66:66.
    controller.LeaveReply(Controller::Frame(3, "status=OK,cmd=3,mac=66:66:66:66:66:66"));
    controller.AddHost("10.0.0.5", kMac);
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(mac, kMac);
    EXPECT_EQ(controller.Misuses(), 0u);
}

TEST_F(MailboxTest, AsksAgainUnderOneHoldUntilAnOkReplyBringsTheAddress) {
    // Each pass prepares one round: the request is accepted and the query refused. A refusal with
    // a negative state or with none leads to another round too; only state=0 ends the resolution
    // at once, as the table of failures shows.
    for (const char* state : {"state=2", "state=1", "nostate", "state=-4"}) {
        controller.AnswerNext(kOk);
        controller.AnswerNext(std::string("status=FAIL,x,error=waiting,") + state);
    }
    controller.AddHost("10.0.0.5", kMac);
    const auto start = board.Now();
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(mac, kMac);
    // Four refused rounds and the successful one, at two commands each.
    EXPECT_EQ(controller.Commands().size(), 10u);
    EXPECT_EQ(ReadsOf(kClaim), 1);
    EXPECT_EQ(ReadsOf(kRelease), 1);
    EXPECT_EQ((board.Now() - start) / 33ms, 10) << "two verticals a round";
    EXPECT_EQ(setup.LastError(), 26u) << "success clears nothing";
    EXPECT_EQ(setup.LastErrorText(), "waiting");
}

TEST_F(MailboxTest, GivesUpAfterThirtyRounds) {
    // One round more than the limit is prepared, so that the stop after 60 commands comes from the
    // limit and not from a lack of answers.
    for (int round = 0; round < 31; ++round) {
        controller.AnswerNext(kOk);
        controller.AnswerNext("status=FAIL,x,error=waiting,state=1");
    }
    EXPECT_FALSE(Resolve());
    EXPECT_EQ(setup.LastError(), 26u);
    EXPECT_EQ(controller.Commands().size(), 60u);
    EXPECT_EQ(mac, "");
}

TEST_F(MailboxTest, ResolvesOnlyAnAddressOfSixTwoDigitBytes) {
    for (const auto& test : kMacTexts) {
        SCOPED_TRACE(test.name);
        controller.AnswerNext(kOk);
        controller.AnswerNext("status=OK,x,MAC=" + test.text);
        CZYL4IpStreamSetup fresh(&card);
        // The output must change only on success, so a refused address leaves this text in place.
        // An accepted one is passed on as it came, without changing the case of its letters.
        mac = "before";
        EXPECT_EQ(fresh.ResolveMacAddress("10.0.0.5", 0, 0, mac), test.words.has_value());
        EXPECT_EQ(fresh.LastError(), test.words ? 0u : 25u);
        EXPECT_EQ(mac, test.words ? test.text : "before");
        EXPECT_FALSE(board.IsMailboxClaimed());
    }
    // Two commands for each text: unlike a refusal with a state, a malformed address ends the
    // resolution at once.
    EXPECT_EQ(controller.Commands().size(), 2 * std::size(kMacTexts)) << "no round after a refused address";
}

// The thread's clocks stand still but for the time that each request adds, so that a word that comes just under the
// time allowed for it comes in time however long the host holds the thread up, and `took` counts requests.
TEST(Mailbox, AnExchangeEndsWithinTwoSecondsHoweverSlowlyItsWordsCome) {
    const struct {
        const char* name;
        std::chrono::milliseconds perRequest, gap;  // gap: just under the time allowed for each word
        size_t textChars;
    } cases[] = {
        {"words trickle in", 1ms, 45ms, 400},       // 106 words: 4.8 s
        {"every access is slow", 10ms, 0ms, 4000},  // 1006 words, all there at once: 20 s
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        IpRig rig;
        rig.board.StopThreadClocks();
        rig.board.SetTimePerRequest(test.perRequest);
        rig.controller.Trickle(test.gap);
        rig.controller.AnswerNext("status=OK," + std::string(test.textChars, 'x'));
        std::string mac;
        const auto start = NowMs();
        // The marker and the sequence number arrive in time, so the limit falls within the text
        // and gives 19, the code of a reply cut short. Taking longer than two seconds shows that
        // the overall limit ended it and not the wait for a single word.
        EXPECT_FALSE(rig.setup.ResolveMacAddress("10.0.0.5", 0, 0, mac));
        const auto took = NowMs() - start;
        EXPECT_EQ(rig.setup.LastError(), 19u);
        EXPECT_GT(took, 2000ms);
        EXPECT_LT(took, 2000ms + 20 * test.perRequest) << "the claim before the exchange takes a few requests";
        EXPECT_FALSE(rig.board.IsMailboxClaimed());
        EXPECT_EQ(rig.controller.Misuses(), 0u);

        rig.board.SetTimePerRequest(1ms);  // With none the stopped clocks would end no wait.
        rig.controller.Trickle(0ms);
        rig.controller.AddHost("10.0.0.5", kMac);
        EXPECT_TRUE(rig.setup.ResolveMacAddress("10.0.0.5", 0, 0, mac)) << "the rest of the cut reply is skipped";
        EXPECT_EQ(mac, kMac);
    }
}

// The controller takes just under the time allowed for each word, so that no single wait runs out: the thread's clocks
// stand still but for each request's millisecond, so that the host cannot hold a wait up past its end either.
TEST_F(MailboxTest, AResolutionEndsWithinEightSecondsHoweverSlowlyTheControllerAnswers) {
    board.StopThreadClocks();
    board.SetTimePerRequest(1ms);
    controller.AddHost("10.0.0.5", kMac, 30);
    controller.Trickle(45ms);  // A round then takes about 0.9 s, and thirty would take half a minute.
    const auto start = NowMs();
    EXPECT_FALSE(Resolve());
    const auto took = NowMs() - start;
    // The code depends on the word being waited for when the time ran out: 17 for the start of a
    // frame, 18 for the sequence number, 19 for the count or the text.
    EXPECT_TRUE(setup.LastError() >= 17 && setup.LastError() <= 19) << setup.LastError();
    EXPECT_GT(took, 8000ms);
    EXPECT_LT(took, 8000ms + 20 * 1ms) << "the limit, then a few requests to give the lock back";
    EXPECT_GT(controller.Commands().size(), 10u) << "several rounds, each within its own bounds";
    EXPECT_FALSE(board.IsMailboxClaimed());

    controller.Trickle(0ms);
    controller.AddHost("10.0.0.5", kMac);
    EXPECT_TRUE(Resolve());
    EXPECT_EQ(mac, kMac);
}

TEST(Mailbox, EachFailureHasItsCodeAndFreesTheLock) {
    using Arrange = std::function<void(IpRig&)>;
    // The request FIFO takes this many words and then stays full, which moves the failure from the
    // marker (0) to the sequence number (1) and the count (2) and beyond.
    const auto full = [](uint32_t words) -> Arrange { return [=](IpRig& rig) { rig.controller.FillAfter(words); }; };
    // The first request carries sequence number 2.
    const auto raw = [](Words words) -> Arrange {
        return [=](IpRig& rig) { rig.controller.AnswerNextWith([=](uint32_t) { return words; }); };
    };
    // Queues replies in order. Once they are used up the controller answers by itself, so a case
    // lists only the replies up to the one that must fail.
    const auto says = [](Texts replies) -> Arrange {
        return [=](IpRig& rig) {
            for (const auto& reply : replies) rig.controller.AnswerNext(reply);
        };
    };
    // Codes 14 to 16 come from sending, 17 to 19 from waiting for the reply, 20 and 21 from its
    // count and 23 to 26 from its text; 7 is a refused driver request. A refused request ends the
    // resolution whatever its state: state=2 gives 26 here, while the same state in reply to the
    // query leads to another round.
    const struct {
        const char* name;
        uint32_t error;
        Arrange arrange;
    } cases[] = {
        {"full at the marker", 14, full(0)},
        {"full at the sequence number", 15, full(1)},
        {"full at the count", 16, full(2)},
        {"full within the text", 16, full(5)},
        {"silence", 17, raw({})},
        {"only a stale reply", 17, raw({kMarker, 9, 1, 0})},
        {"endless junk", 17, [](IpRig& rig) { rig.controller.Babble({1}); }},
        {"endless stale replies", 17,
         [](IpRig& rig) {
             // The start of a frame is found again and again but never with the awaited number 2,
             // so the search must end by its time limit and not by finding nothing.
             rig.controller.Babble({kMarker, 9});
         }},
        {"unreadable in the search", 17, [](IpRig& rig) { rig.board.FailRead(0x41C02); }},
        {"cut after the marker", 18, raw({kMarker})},
        {"cut after the sequence number", 19, raw({kMarker, 2})},
        {"cut within the text", 19, raw({kMarker, 2, 4, 0x74617473, 0x4F3D7375, 0x782C4B})},
        {"too long", 20, raw({kMarker, 2, 1025})},
        {"no words", 21, raw({kMarker, 2, 0})},
        {"no fields", 23, says({""})},
        {"a longer key", 23, says({"statusx=OK,x"})},
        {"another status", 23, says({"status=ok,x"})},
        {"short refusal of the request", 23, says({"status=FAIL,x,error=e"})},
        {"short refusal of the query", 23, says({kOk, "status=FAIL,x,error=e"})},
        {"one field", 24, says({"status=OK,"})},
        {"three fields", 24, says({"status=OK,x,y"})},
        {"four fields to the query", 24, says({kOk, "status=OK,x,MAC=1,y"})},
        {"no address", 25, says({kOk, "status=OK,x,mac=1"})},
        {"request refused", 26, says({"status=FAIL,x,error=e,state=2"})},
        {"state 0", 26, says({kOk, "status=FAIL,x,error=e,state=0"})},
        {"features unreadable", 7, [](IpRig& rig) { rig.board.FailRead(0x40020); }},
        {"features unreadable under the lock", 7, [](IpRig& rig) { rig.board.FailRead(0x40020, 2); }},
        {"status unreadable", 7, [](IpRig& rig) { rig.board.FailRead(0x41C04); }},
        {"request unwritable", 7, [](IpRig& rig) { rig.board.FailWrite(0x41C00, 4); }},
        {"text unreadable", 7, [](IpRig& rig) { rig.board.FailRead(0x41C02, 4); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        IpRig rig;
        rig.board.SetTimePerRequest(10ms);
        // With a host that resolves, a case fails only through what it arranges; if that were
        // ignored the call would succeed and the test would notice.
        rig.controller.AddHost("10.0.0.5", kMac);
        test.arrange(rig);
        std::string mac;
        EXPECT_FALSE(rig.setup.ResolveMacAddress("10.0.0.5", 0, 0, mac));
        EXPECT_EQ(rig.setup.LastError(), test.error);
        EXPECT_LT(rig.board.Requests().size(), 260u) << "2 s at 10 ms each, and the request";
        EXPECT_FALSE(rig.board.IsMailboxClaimed());
        EXPECT_EQ(rig.controller.Misuses(), 0u);
    }
}

TEST_F(MailboxTest, LeavesALockThatAnotherHolds) {
    board.SetMailboxClaimed(true);
    EXPECT_FALSE(Resolve());
    EXPECT_EQ(setup.LastError(), 22u);
    EXPECT_FALSE(setup.PublishSdp("a", "b"));
    // Twenty tries for each of the two calls.
    EXPECT_EQ(ReadsOf(kClaim), 40);
    EXPECT_EQ(board.Now() / 33ms, 40) << "a vertical after each try";
    // A caller that never got the lock must not release it, as that would break into the other
    // holder's exchange.
    EXPECT_TRUE(board.IsMailboxClaimed());
    // Done for TearDown, which expects the lock to be free.
    board.SetMailboxClaimed(false);
}

TEST_F(MailboxTest, SurvivesDamagedReplies) {
    board.SetTimePerRequest(20ms);
    Mutator mutator(13);
    int resolved = 0;
    for (int run = 0; run < 200; ++run) {
        controller.AnswerNext(kOk);
        controller.AnswerNextWith([&](uint32_t sequence) {
            Words words = Controller::Frame(sequence, "status=OK,some second field of no importance,MAC=" + kMac);
            const auto bytes = mutator.Mutate({reinterpret_cast<const uint8_t*>(words.data()), words.size() * 4});
            // Damage can leave a length that is not a multiple of four. The size is rounded down
            // and the copy uses the rounded size, so 42 bytes become 10 words and the last 2 bytes
            // are dropped.
            words.resize(bytes.size() / 4);
            std::copy_n(bytes.begin(), words.size() * 4, reinterpret_cast<uint8_t*>(words.data()));
            return words;
        });
        CZYL4IpStreamSetup fresh(&card);
        if (fresh.ResolveMacAddress("10.0.0.5", 0, 0, mac)) {
            ASSERT_TRUE(MacFromText(mac)) << mac;
            ++resolved;
        } else {
            // Damage may surface at any stage of reading the reply, but it must end in one of the
            // reply codes.
            ASSERT_TRUE(fresh.LastError() >= 17 && fresh.LastError() <= 26) << fresh.LastError();
        }
        ASSERT_FALSE(board.IsMailboxClaimed());
    }
    // Both outcomes have to occur, or the damage was either too mild or too heavy to test
    // anything.
    EXPECT_GT(resolved, 0);
    EXPECT_LT(resolved, 200);
}

TEST_F(MailboxTest, SendsNothingThatCouldAddFieldsOrOverrun) {
    for (const char* address : {"", "10.0.0.5,port=1", "10.0.0.5 ,x", "10.5", "10.0.0.256", "host"}) {
        CZYL4IpStreamSetup fresh(&card);
        EXPECT_FALSE(fresh.ResolveMacAddress(address, 0, 0, mac)) << address;
        EXPECT_EQ(fresh.LastError(), 12u) << address;
    }
    // The limits are 116 characters for the name and 3967 for the document, counted after
    // escaping: a comma becomes the 7 characters of &comma; so 3961 + 7 = 3968 is one too many. A
    // comma in the name is refused and not escaped.
    const std::pair<std::string, std::string> files[] = {
        {"a", std::string(3968, 'x')},
        {"a", std::string(3961, 'x') + ","},
        {std::string(117, 'n'), std::string(3967, 'x')},
        {"a,sdp=b", "c"},
    };
    for (const auto& [name, document] : files) {
        ROW_TRACE(name, document);
        CZYL4IpStreamSetup fresh(&card);
        EXPECT_FALSE(fresh.PublishSdp(name, document));
        EXPECT_EQ(fresh.LastError(), 28u);
    }
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});

    EXPECT_TRUE(setup.PublishSdp(std::string(116, 'n'), std::string(3967, 'x')));
    // 11 characters up to the name, 116 of name, 5 for the sdp key with its comma and 3967 of
    // document.
    EXPECT_EQ(controller.Commands().at(0).size(), 4099u);
}

TEST_F(MailboxTest, PublishesWithCommasEscaped) {
    EXPECT_TRUE(setup.PublishSdp("f.sdp", "a,,b\n"));
    EXPECT_EQ(controller.Commands(), Texts{"cmd=8,name=f.sdp,sdp=a&comma;&comma;b\n"});

    // A status alone is enough here, while resolving refuses a reply of one field with 24.
    controller.AnswerNext("status=OK");
    EXPECT_TRUE(setup.PublishSdp("f", "x"));

    controller.AnswerNext("status=FAIL,x,error=disk full");
    EXPECT_FALSE(setup.PublishSdp("f", "x"));
    EXPECT_EQ(setup.LastError(), 26u);

    // Without an error field a refusal counts as malformed, so the code is 23 and not 26.
    controller.AnswerNext("status=FAIL,x");
    EXPECT_FALSE(setup.PublishSdp("f", "x"));
    EXPECT_EQ(setup.LastError(), 23u);

    board.SetTimePerRequest(10ms);
    controller.FillAfter(0);
    EXPECT_FALSE(setup.PublishSdp("f", "x"));
    // A request that cannot be sent gives 21 here, where resolving tells 14, 15 and 16 apart. The
    // error text is still that of the last refusal that carried one, so it need not belong to the
    // latest code.
    EXPECT_EQ(setup.LastError(), 21u);
    EXPECT_EQ(setup.LastErrorText(), "disk full");
}

TEST_F(MailboxTest, CardWithoutOneSucceedsUntouched) {
    // Clears bit 2 of the features register, which says that the card has a mailbox. True from
    // Resolve then does not mean that an address was found.
    board.Poke(0x40020, ~4u);
    EXPECT_TRUE(setup.AcquireMailbox());
    setup.ReleaseMailbox();
    EXPECT_TRUE(setup.RequestArp("10.0.0.5", 0));
    EXPECT_EQ(setup.QueryArp("10.0.0.5", 0, 0, mac), 1);
    EXPECT_TRUE(Resolve());
    // The document is over the length limit, so the test for a mailbox must come before the check
    // of the length.
    EXPECT_TRUE(setup.PublishSdp("f", std::string(5000, 'x')));
    // Six calls with one read each, that of the features register.
    EXPECT_EQ(board.Reads(), Words(6, 0x40020));
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});
}

TEST(Mailbox, ParsesFields) {
    // Only one empty field at the end is dropped, which is why "status=OK," counts as one field.
    EXPECT_EQ(CZYL4CpuMailbox::SplitFields(",a,,b,"), (Texts{"", "a", "", "b"}));
    // Leading digits count and what follows is ignored. A value without digits still succeeds and
    // gives 0, replacing the 99.
    const std::pair<const char*, int> numbers[] = {{"k=12x", 12}, {"k=+3", 3}, {"k=-7", -7}, {"k=", 0}, {"k=x", 0}};
    for (const auto& [field, expected] : numbers) {
        ROW_TRACE(field);
        int value = 99;
        EXPECT_TRUE(CZYL4CpuMailbox::GetKeyValueInt(field, "k", value));
        EXPECT_EQ(value, expected) << field;
    }
    std::string text;
    // The key must stand at the very start of the field and be followed directly by the equals
    // sign.
    for (const char* field : {"k", "xk=1", "kk=1", ""}) EXPECT_FALSE(CZYL4CpuMailbox::GetKeyValue(field, "k", text));
}

TEST_F(MailboxTest, RegistersAroundTheController) {
    EXPECT_TRUE(setup.IsLinkConfigured(0));
    EXPECT_FALSE(setup.IsLinkConfigured(1));
    EXPECT_TRUE(setup.IsLinkConfigured(2));

    uint64_t session = 0;
    // This register holds the upper half of the session number.
    board.Poke(0x42025, 5);
    EXPECT_TRUE(setup.ReadSdpSessionId(session));
    EXPECT_EQ(session, 0x5'000004D2u);

    uint32_t value = 9;
    // Stream 2 has bits 16 to 23: 0x107 is cut to 0x07 and replaces 0x33, while the other bytes
    // stay. Stream 8 has no byte here, so it reads as 0 and its write changes nothing, yet both
    // calls succeed.
    board.Poke(0x4001D, 0x44332211);
    EXPECT_TRUE(setup.GetStreamVideoFormat(8, value));
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(setup.SetStreamVideoFormat(8, 1));
    EXPECT_TRUE(setup.SetStreamVideoFormat(2, 0x107));
    EXPECT_EQ(board.Peek(0x4001D), 0x44072211u);

    setup.SetBankSelect(0x84802, 5);
    // The value is shifted and then masked, 0xA << 4 = 0xA0, and the bits outside the mask are
    // kept, as the 0x64 read back below shows.
    EXPECT_TRUE(setup.WriteBankedRegister(0x84824, 0xA, 0xF0, 4));
    EXPECT_EQ(senders.Word(0, 9, 36), 0x64A0u);
    EXPECT_TRUE(setup.ReadBankedRegister(0x84824, value, 0xFF00, 8));
    EXPECT_EQ(value, 0x64u);
}

}  // namespace
