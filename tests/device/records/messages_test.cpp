#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "device/records/circulate_messages.h"
#include "device/records/data_messages.h"
#include "device/records/register_messages.h"
#include "tests/support/row_trace.h"

namespace {

using Words = std::vector<uint32_t>;
using WordsByOffset = std::map<size_t, uint32_t>;

template <class Record>
uint32_t WordAt(const Record& record, size_t offset) {
    uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const uint8_t*>(&record) + offset, sizeof(word));
    return word;
}

template <class Record>
void SetWordAt(Record& record, size_t offset, uint32_t word) {
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + offset, &word, sizeof(word));
}

// Builds a message in dirty memory, so that a byte that its constructor leaves alone shows.
template <class Message>
class InDirtyMemory {
public:
    template <class... Arguments>
    explicit InDirtyMemory(const Arguments&... arguments) {
        std::memset(storage, 0xCC, sizeof(storage));
        message = new (storage) Message(arguments...);
    }
    ~InDirtyMemory() { message->~Message(); }

    Message& operator*() const { return *message; }
    Message* operator->() const { return message; }

private:
    alignas(Message) uint8_t storage[sizeof(Message)];
    Message* message;
};

// The words that a message should hold; all others are zero.
struct Layout {
    Layout& Frame(size_t at, uint32_t type, uint32_t size, size_t trailerAt) {
        Set(at, {0x5A594C34, type, 0, 0, size, 4});
        return Set(at + trailerAt, {0x03C50402, 0x7A796C34});
    }
    Layout& Buffer(size_t at, const void* memory, uint32_t size, uint32_t flags) {
        return Set(at, {0xBAADF00D, reinterpret_cast<uintptr_t>(memory), size, flags});
    }
    Layout& Set(size_t at, const Words& values) {
        for (size_t i = 0; i < values.size(); ++i) words[at + 4 * i] = values[i];
        return *this;
    }

    template <class Message>
    void ExpectOf(const Message& message) {
        for (size_t at = 0; at < sizeof(message); at += 4) EXPECT_EQ(WordAt(message, at), words[at]) << "offset " << at;
    }

    WordsByOffset words;
};

Words WordsOf(const ZYL4HostBuffer& buffer) {
    Words words;
    buffer.ReadWords(words);
    return words;
}

Layout NewTransferLayout(const ZYL4CirculateTransferMsg& transfer) {
    return Layout()
        .Frame(0, 0x78666572, 600, 588)
        .Buffer(128, transfer.outputTimeCodes.Data(), 324, 1)
        .Frame(152, 0x78667374, 280, 272)
        .Frame(208, 0x73746D70, 200, 192)
        .Buffer(296, transfer.transferStatus.frameStamp.inputTimeCodes.Data(), 324, 1)
        .Set(388, {~0u, ~0u, ~0u})
        .Set(464, {4})
        .Set(564, {1, ~0u, ~0u, ~0u, ~0u, 18});
}

constexpr ZYL4TimecodeWords kTimecode{1, 2, 3};

TEST(CirculateMessages, ANewTransferHasItsDefaultsAndNoStrayByte) {
    const InDirtyMemory<ZYL4CirculateTransferMsg> transfer;
    NewTransferLayout(*transfer).ExpectOf(*transfer);
    EXPECT_EQ(std::memcmp(&*transfer, "4LYZrefx", 8), 0);
    EXPECT_EQ(WordsOf(transfer->outputTimeCodes), Words(81, ~0u));
    EXPECT_EQ(WordsOf(transfer->transferStatus.frameStamp.inputTimeCodes), Words(81, 0));
}

TEST(CirculateMessages, ATransferBorrowsItsMediaAndResetRestoresTheDriversWords) {
    uint8_t media[4];
    ZYL4CirculateTransferMsg transfer;
    transfer.SetBuffers(media, 10, media + 1, 11, media + 2, 12, media + 3, 13);
    Layout layout = NewTransferLayout(transfer);
    for (uint32_t i = 0; i < 4; ++i) layout.Buffer(32 + 24 * i, media + i, 10 + i, 0);
    layout.ExpectOf(transfer);

    const std::pair<size_t, size_t> driverRanges[] = {{184, 204}, {240, 252}, {256, 292}, {320, 332},
                                                      {336, 372}, {376, 388}, {408, 424}, {432, 460},
                                                      {464, 472}, {496, 536}, {560, 572}};
    for (const auto& [begin, end] : driverRanges) {
        for (size_t at = begin; at < end; at += 4) SetWordAt(transfer, at, at);
    }
    const ZYL4TransferResultRecord& result = transfer.transferStatus;
    EXPECT_EQ(
        (Words{result.state, result.transferFrame, result.bufferLevel, result.framesProcessed, result.framesDropped}),
        (Words{184, 188, 192, 196, 200}));

    transfer.modeValueBuffer.buffer.AllocateOwned(8);
    transfer.outputTimeCode = kTimecode;
    transfer.channelDir = ZYL4_CHANNELDIR_OUTPUT3;
    transfer.Reset();
    for (const size_t at : {32, 56, 80, 104, 472}) layout.Buffer(at, nullptr, 0, 0);
    layout.Set(572, {1, 2, 3, 6}).ExpectOf(transfer);
}

TEST(CirculateMessages, StatusResetsToNoChannelAndNoAudio) {
    const InDirtyMemory<ZYL4CirculateStatusMsg> status(ZYL4_CHANNELDIR_INPUT3);
    Layout layout = Layout().Frame(0, 0x73746174, 120, 108).Set(32, {8}).Set(104, {8});
    layout.ExpectOf(*status);

    for (size_t at = 32; at < 108; at += 4) SetWordAt(*status, at, at);
    EXPECT_EQ((Words{status->state, status->startFrame, status->endFrame, status->bufferLevel}),
              (Words{36, 40, 44, 96}));
    status->Reset();
    layout.Set(32, {18}).ExpectOf(*status);
}

TEST(CirculateMessages, OutputTimecodesReachTheSecondFieldOnlyWhenAsked) {
    ZYL4CirculateTransferMsg transfer;
    for (const bool alsoSecondField : {true, false}) {
        ROW_TRACE(alsoSecondField);
        ASSERT_TRUE(transfer.SetOutputTimeCodes(kTimecode, alsoSecondField));
        const auto slots = transfer.outputTimeCodes.Elements<ZYL4TimecodeWords>();
        for (size_t i = 0; i < 27; ++i) {
            EXPECT_EQ(slots[i], i < 19 || alsoSecondField ? kTimecode : ZYL4TimecodeWords{}) << i;
        }
    }
    transfer.outputTimeCodes.ReleaseOwned();
    EXPECT_FALSE(transfer.SetOutputTimeCodes(kTimecode, true));
}

TEST(CirculateMessages, InputTimecodesAreFoundByIndexAndChannel) {
    ZYL4CirculateTransferMsg transfer;
    ZYL4StampRecord& stamp = transfer.transferStatus.frameStamp;
    ASSERT_TRUE(stamp.SetInputTimeCode(ZYL4_TCINDEX_SDI1_LTC, {~0u, ~0u, 0}));
    ASSERT_TRUE(stamp.SetInputTimeCode(ZYL4_TCINDEX_SDI1_2, {}));
    EXPECT_FALSE(stamp.SetInputTimeCode(ZYL4_TCINDEX_INVALID, kTimecode));
    EXPECT_EQ(WordsOf(stamp.inputTimeCodes)[5 * 3], ~0u);

    ZYL4TimecodeMap map;
    ASSERT_TRUE(stamp.GetInputTimeCodes(map, ZYL4_CHANNEL1, true));
    EXPECT_EQ(map, (ZYL4TimecodeMap{{ZYL4_TCINDEX_SDI1, {0, 0, 0}}, {ZYL4_TCINDEX_SDI1_LTC, {~0u, ~0u, 0}}}));
    ASSERT_TRUE(stamp.GetInputTimeCodes(map, ZYL4_CHANNEL1, false));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_FALSE(stamp.GetInputTimeCodes(map, ZYL4_CHANNEL_INVALID, false));
    EXPECT_TRUE(map.empty());

    ZYL4TimecodeWords timecode;
    EXPECT_TRUE(transfer.GetInputTimeCode(timecode, ZYL4_TCINDEX_SDI8_2));
    EXPECT_TRUE(timecode.IsValid());
    EXPECT_FALSE(transfer.GetInputTimeCode(timecode, ZYL4_TCINDEX_INVALID));
    EXPECT_FALSE(timecode.IsValid());

    std::vector<ZYL4TimecodeWords> all;
    for (const auto& [blockBytes, slotCount] : {std::pair{400u, 27u}, {35u, 2u}, {0u, 0u}}) {
        ROW_TRACE(blockBytes, slotCount);
        stamp.inputTimeCodes.AllocateOwned(blockBytes);
        EXPECT_EQ(stamp.ReadTimeCodes(all), blockBytes != 0);
        EXPECT_EQ(all.size(), slotCount);
    }
}

TEST(RegisterMessages, BankSelectCarriesBothAccesses) {
    const InDirtyMemory<ZYL4BankSelectRegsMsg> bank(ZYL4RegisterAccess{1, 2, 3, 4}, ZYL4RegisterAccess{5, 6, 7, 8},
                                                    true);
    Layout()
        .Frame(0, 0x626E6B53, 96, 88)
        .Set(32, {1})
        .Buffer(40, bank->bankSelect.Data(), 16, 1)
        .Buffer(64, bank->bankedRegs.Data(), 16, 1)
        .ExpectOf(*bank);
    EXPECT_EQ(WordsOf(bank->bankSelect), (Words{1, 2, 3, 4}));
    EXPECT_EQ(bank->GetBankedAccess(0), (ZYL4RegisterAccess{5, 6, 7, 8}));
    EXPECT_EQ(bank->GetBankedAccess(1), (ZYL4RegisterAccess{0, 0, ~0u, 0}));
}

TEST(RegisterMessages, ReadListTakesWhatTheDriverRead) {
    std::vector<ZYL4RegisterAccess> list{{5, 99}, {1}, {3}};
    EXPECT_EQ(WordsOf(ZYL4ReadRegsMsg(std::set<uint32_t>{5, 1, 3}).inRegisters), (Words{1, 3, 5}));
    const InDirtyMemory<ZYL4ReadRegsMsg> read(list);
    EXPECT_EQ(WordsOf(read->inRegisters), (Words{5, 1, 3}));
    Layout()
        .Frame(0, 0x72656752, 128, 120)
        .Set(32, {3})
        .Buffer(40, read->inRegisters.Data(), 12, 1)
        .Buffer(72, read->outGoodRegisters.Data(), 12, 1)
        .Buffer(96, read->outValues.Data(), 12, 1)
        .ExpectOf(*read);

    read->outGoodRegisters.WriteWords({1, 3, 5});
    read->outValues.WriteWords({10, 30, 50});
    for (const uint32_t impossibleCount : {0, 4}) {
        ROW_TRACE(impossibleCount);
        std::map<uint32_t, uint32_t> values{{7, 7}};
        SetWordAt(*read, 64, impossibleCount);
        EXPECT_FALSE(read->GetRegisterValues(values));
        EXPECT_TRUE(values.empty());
    }
    SetWordAt(*read, 64, 2);
    EXPECT_FALSE(read->FillRegisterValues(list));
    EXPECT_EQ(list, (std::vector<ZYL4RegisterAccess>{{5, 99}, {1, 10}, {3, 30}}));
    SetWordAt(*read, 64, 3);
    EXPECT_TRUE(read->FillRegisterValues(list));
    EXPECT_EQ(FindRegisterInList(list, 5)->value, 50u);
    EXPECT_EQ(FindRegisterInList(list, 2), list.end());
}

TEST(RegisterMessages, WriteListCarriesItsAccessesAndFailures) {
    const InDirtyMemory<ZYL4WriteRegsMsg> write(std::vector<ZYL4RegisterAccess>{{1, 2, 3, 4}, {5, 6}, {7, 8}});
    write->RecordFailure(2);
    Layout()
        .Frame(0, 0x72656757, 104, 96)
        .Set(32, {3})
        .Buffer(40, write->inRegInfos.Data(), 48, 1)
        .Set(64, {1})
        .Buffer(72, write->outBadRegIndexes.Data(), 6, 1)
        .ExpectOf(*write);
    EXPECT_EQ(WordsOf(write->inRegInfos), (Words{1, 2, 3, 4, 5, 6, ~0u, 0, 7, 8, ~0u, 0}));
    EXPECT_EQ(WordsOf(write->outBadRegIndexes), Words{2});
}

TEST(DataMessages, BorrowTheCallersMemoryAndHaveNoStrayByte) {
    const ZYL4HostBuffer memory(64);
    const InDirtyMemory<ZYL4LockBufferMsg> lock(memory, ZYL4LockBufferMsg::kLock);
    Layout().Frame(0, 0x62666C6B, 200, 188).Buffer(32, memory.Data(), 64, 0).Set(56, {1}).ExpectOf(*lock);

    const InDirtyMemory<ZYL4TaggedDataMsg> data(77u, memory.Data(), 9u, true);
    Layout().Frame(0, 0x76646174, 72, 64).Set(32, {77, 1}).Buffer(40, memory.Data(), 9, 0).ExpectOf(*data);

    const InDirtyMemory<ZYL4SdiInputStatsMsg> stats;
    Layout().Frame(0, 0x73646953, 64, 56).Buffer(32, stats->inputStats.Data(), 224, 1).ExpectOf(*stats);
    stats->inputStats.FillBytes(1);
    stats->ClearStats();
    EXPECT_EQ(WordsOf(stats->inputStats), Words(56));
}

}  // namespace
