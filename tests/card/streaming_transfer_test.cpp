#include <algorithm>
#include <cstring>

#include "device/records/circulate_messages.h"
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Words = std::vector<uint32_t>;
using Bytes = std::vector<uint8_t>;

// Offsets of buffer descriptors in the transfer message. The first three follow each other at 24
// bytes, the six words that DescriptorWords copies.
constexpr size_t kAncField1At = 80;
constexpr size_t kAncField2At = 104;
constexpr size_t kOutputTimecodesAt = 128;
constexpr size_t kInputTimecodesAt = 296;

// A view into the request's own buffer, not a copy: what a test writes through it is what the card
// gets back. The buffer must hold at least 27 entries.
std::span<ZYL4TimecodeWords> TimecodesAt(const sim::Request& request, size_t offset) {
    return {reinterpret_cast<ZYL4TimecodeWords*>(request.Buffer(offset).data()), 27};
}

// Stands in for the driver's handling of transfers.
void OnTransfer(sim::Board& board, std::function<bool(sim::Request&)> driver) {
    // The callback is captured by value because the interceptor outlives this call. Messages other
    // than transfers go on to the board.
    board.Intercept([driver](sim::Request& request) {
        if (!request.IsMessage("xfer")) return sim::Verdict::kServe;
        return driver(request) ? sim::Verdict::kSucceed : sim::Verdict::kFail;
    });
}

TEST(StreamingTransfer, AHundredFramesGoOutInOrderAndFallingBehindDropsOne) {
    constexpr ZYL4ChannelCode kChannel = ZYL4_CHANNEL3;
    CardOnBoard rig(sim::kDefaultModel, sim::Pace::kOnDemand);
    CZYL4Card& card = rig.card;
    ASSERT_TRUE(card.SetVideoFormat(ZYL4_FORMAT_720p_5000, false, false, kChannel));
    ASSERT_TRUE(card.StartOutputVerticalSubscription(kChannel));
    ASSERT_TRUE(card.RiduZerevizedInitForOutput(kChannel, 5, ZYL4_AUDIOSYSTEM_1, RIDUZEREVIZED_WITH_ANC, 1, 0, 0));
    ASSERT_TRUE(card.RiduZerevizedStart(kChannel));

    ZYL4CirculateStatusMsg status;
    ZYL4CirculateTransferMsg transfer;
    // The frame number fills picture, sound and ancillary data, so any mix-up between frames shows
    // in the output.
    const auto send = [&](uint8_t number) {
        const Bytes picture(64, number), anc(8, number);
        const int32_t sample = number;
        transfer.SetBuffers(picture.data(), 64, &sample, 4, anc.data(), 8, nullptr, 0);
        return card.RiduZerevizedTransfer(kChannel, transfer);
    };
    // Queues a frame while fewer than three are waiting and otherwise lets one vertical pass, so
    // the ring of five neither overflows nor runs dry. The status has to be read anew in each
    // round, as both the choice and the order of sending depend on its buffer level.
    for (uint8_t next = 0; rig.board.Stream(kChannel).processed < 100;) {
        ASSERT_TRUE(card.RiduZerevizedGetStatus(kChannel, status));
        ASSERT_TRUE(next < 100 && status.bufferLevel < 3 ? send(next++) : card.AwaitOutputVerticals(kChannel, 1));
    }
    EXPECT_EQ(status.state, kCirculateRunning);
    EXPECT_EQ(transfer.transferStatus.framesDropped, 0u);

    ASSERT_TRUE(card.AwaitOutputVerticals(kChannel, 1));  // with nothing queued
    ASSERT_TRUE(send(100));
    EXPECT_EQ(transfer.transferStatus.framesProcessed, 100u);
    EXPECT_EQ(transfer.transferStatus.framesDropped, 1u);

    const std::vector<sim::OutputFrame> output = rig.board.Output(kChannel);
    // The hundred pictures plus one entry for the vertical that found nothing queued.
    ASSERT_EQ(output.size(), 101u);
    for (uint8_t number = 0; number < 100; ++number) {
        ROW_TRACE(number);
        const sim::OutputFrame& frame = output[number];
        ASSERT_EQ(frame.picture, Bytes(64, number));
        ASSERT_EQ(frame.audio, std::vector<int32_t>{number});
        ASSERT_EQ(frame.anc1, Bytes(8, number));
        // At 50 frames a second each frame lasts 20 ms, so frame 7 is due 140 ms after the first;
        // a repeated or skipped frame would shift the rest.
        ASSERT_EQ(frame.time - output[0].time, number * std::chrono::milliseconds(20));
    }
    EXPECT_EQ(output[100].kind, sim::OutputFrame::Kind::kDropped);
    EXPECT_TRUE(card.RiduZerevizedStop(kChannel));
    EXPECT_EQ(rig.board.Stream(kChannel).state, sim::kIdle);
}

TEST(StreamingTransfer, APlainFrameCostsOneReadAndOneMessage) {
    CardOnBoard rig;
    // Byte 584 holds the selector, 10 for channel 5 as output. Finding that direction costs the
    // one register read.
    OnTransfer(rig.board, [](sim::Request& request) { return request.U32(584) == 10; });
    ZYL4CirculateTransferMsg transfer;
    EXPECT_TRUE(rig.card.RiduZerevizedTransfer(ZYL4_CHANNEL5, transfer));
    EXPECT_EQ(rig.board.Requests().size(), 2u);
    rig.ExpectRefused({CARD_CALL(RiduZerevizedTransfer(Code{8}, transfer))});
}

TEST(StreamingTransfer, OneOutputTimecodeFillsTheSlotsThatThePictureHas) {
    constexpr ZYL4TimecodeWords kSingle{1, 2, 3}, kFirstSlot{4, 5, 6}, kOwn{7, 8, 9}, kNone;
    // The single timecode goes before the first array slot, and that goes before the values
    // already in the slots. Formats 24, 19 and 101 fill only the first field's slots and empty
    // those of field 2, although the caller had set kOwn there.
    const struct {
        uint32_t format;
        ZYL4TimecodeWords single, firstSlot, expected, expectedInField2;
    } cases[] = {
        {2, kSingle, kFirstSlot, kSingle, kSingle}, {2, kNone, kFirstSlot, kFirstSlot, kFirstSlot},
        {24, kSingle, kNone, kSingle, kNone},       {19, kSingle, kNone, kSingle, kNone},
        {101, kSingle, kNone, kSingle, kNone},      {2, kNone, kNone, kOwn, kOwn},
    };
    CardOnBoard rig;
    std::vector<ZYL4TimecodeWords> slots;
    OnTransfer(rig.board, [&](sim::Request& request) {
        const auto sent = TimecodesAt(request, kOutputTimecodesAt);
        slots.assign(sent.begin() + 1, sent.end());
        return true;
    });
    for (const auto& c : cases) {
        ROW_TRACE_AT(cases, c);
        ASSERT_TRUE(rig.card.SetVideoFormat(Code{c.format}, false, false, ZYL4_CHANNEL1));
        ZYL4CirculateTransferMsg transfer;
        transfer.SetOutputTimeCodes(kOwn, true);
        transfer.outputTimeCodes.Elements<ZYL4TimecodeWords>()[0] = c.firstSlot;
        transfer.outputTimeCode = c.single;
        EXPECT_TRUE(rig.card.RiduZerevizedTransfer(ZYL4_CHANNEL1, transfer));

        // Slot 0 is left out of the comparison: slots 1-18 belong to the first part and 19-26 to
        // field 2.
        std::vector expected(18, c.expected);
        expected.resize(26, c.expectedInField2);
        EXPECT_TRUE(slots == expected) << &c - cases;
    }
}

TEST(StreamingTransfer, TheDriversServiceChoosesTheDefaultInputTimecode) {
    // On input 1, source 1 leads to slot 2 and source 2 to slot 20, the same 18 slots apart as the
    // two fields above. Task mode 2 yields an empty timecode, yet the call still returns true.
    const struct {
        uint32_t taskMode, input, source, high;
        ZYL4TimecodeWords expected;  // the low word is the slot
    } cases[] = {
        {1, 0, 1, 9, {0, 1, 9}},  {1, 1, 1, 9, {0, 2, 9}},         {1, 2, 2, 9, {0, 19, 9}},
        {1, 1, 2, 9, {0, 20, 9}}, {1, 0, 0, 9, {0, 5, 9}},         {1, 1, 3, 9, {0, 6, 9}},
        {2, 0, 1, 9, {}},         {1, 1, 254, 9, {0x20000, 7, 9}}, {1, 0, 254, 0, {0, 7, 0}},
    };
    CardOnBoard rig;
    // Makes channel 2 capture, so its transfers carry the input selector, 3.
    rig.board.Poke(5, 1);
    for (const auto& c : cases) {
        ROW_TRACE(c.taskMode, c.input, c.source, c.high);
        rig.board.Poke(10270, c.taskMode);
        rig.board.Poke(10020, c.input);
        rig.board.Poke(10165, c.source);
        OnTransfer(rig.board, [&](sim::Request& request) {
            const auto slots = TimecodesAt(request, kInputTimecodesAt);
            EXPECT_TRUE(std::ranges::none_of(slots, &ZYL4TimecodeWords::IsValid));
            // Each slot carries its own number, so the timecode returned tells which slot was
            // chosen.
            for (uint32_t slot = 1; slot < 27; ++slot) slots[slot] = {0, slot, c.high};
            return request.U32(584) == 3;
        });
        ZYL4CirculateTransferMsg transfer;
        ZYL4TimecodeWords timecode;
        EXPECT_TRUE(rig.card.RiduZerevizedTransfer(ZYL4_CHANNEL2, transfer));
        EXPECT_TRUE(transfer.GetInputTimeCode(timecode, ZYL4_TCINDEX_DEFAULT));
        EXPECT_TRUE(timecode == c.expected) << &c - cases;
    }
}

// Compares the descriptor itself, not the data: a buffer swapped for another with equal contents
// would still be noticed.
Words DescriptorWords(const ZYL4HostBuffer& buffer) {
    Words words(6);
    std::memcpy(words.data(), &buffer, sizeof(buffer));
    return words;
}

TEST(StreamingTransfer, St2110OutputSendsCopiesAndLeavesTheCallersBuffersAlone) {
    // On the first model only an empty buffer is replaced, by 0x5000 or 0x3000 bytes. The second
    // model also grows 100 bytes to 0x5000, but leaves 0x3004 alone because that is already large
    // enough.
    const struct {
        uint32_t model, monitor1;
        uint32_t given1, given2, sent1, sent2;
    } cases[] = {
        {0x10646706, 0, 100, 200, 100, 200},
        {0x10646706, 0, 100, 0, 100, 0x3000},
        {0x10646706, 0, 0, 0, 0x5000, 0x3000},
        {0x10710851, 0x6000, 100, 0x3004, 0x5000, 0x3004},  // large enough for the monitor parts
        {0x10710851, 0x9000, 100, 0, 100, 0},               // regions out of order
    };
    for (const auto& c : cases) {
        CardOnBoard rig(c.model);
        rig.board.Poke(10393, 0x3000);
        rig.board.Poke(10389, c.monitor1);
        // The refusal checks that the caller's buffers are put back on the failure path too.
        for (const bool accepted : {true, false, true}) {
            SCOPED_TRACE(testing::Message() << &c - cases << (accepted ? " accepted" : " refused"));
            const Bytes field1(c.given1, 0x11);
            ZYL4CirculateTransferMsg transfer;
            transfer.ancField1Buffer.Attach(field1.data(), c.given1);
            transfer.ancField2Buffer.AllocateOwned(c.given2);
            transfer.ancField2Buffer.FillBytes(0x22);
            const std::array before{DescriptorWords(transfer.ancField1Buffer),
                                    DescriptorWords(transfer.ancField2Buffer)};

            // The channel has no frame rate, so nothing is converted and the copies arrive as they were made.
            OnTransfer(rig.board, [&](sim::Request& request) {
                Bytes copy1(c.given1, 0x11), copy2(c.given2, 0x22);
                copy1.resize(c.sent1);
                copy2.resize(c.sent2);
                EXPECT_TRUE(std::ranges::equal(request.Buffer(kAncField1At), copy1));
                EXPECT_TRUE(std::ranges::equal(request.Buffer(kAncField2At), copy2));
                // Scribbles over what was sent; had the card passed on the caller's own memory,
                // 0xEE would show up in the checks below.
                std::ranges::fill(request.Buffer(kAncField1At), 0xEE);
                std::ranges::fill(request.Buffer(kAncField2At), 0xEE);
                return accepted;
            });
            EXPECT_EQ(rig.card.RiduZerevizedTransfer(ZYL4_CHANNEL1, transfer), accepted);
            EXPECT_EQ(
                (std::array{DescriptorWords(transfer.ancField1Buffer), DescriptorWords(transfer.ancField2Buffer)}),
                before);
            EXPECT_EQ(field1, Bytes(c.given1, 0x11));
            EXPECT_TRUE(std::ranges::equal(transfer.ancField2Buffer.Elements(), Bytes(c.given2, 0x22)));
        }
    }
}

}  // namespace
