/*
 * Checks how HDR metadata, its presets and the HDR and Dolby Vision enables reach the registers.
 * HdrCard supplies a card already subscribed to the verticals that an enable waits for, with an
 * empty log. MetadataWrites turns fourteen values into the expected writes, which the record,
 * float and preset tests share. Presets wrap those writes between turning HDR off and on again.
 */
#include "foundation/video/hdr.h"

#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;

constexpr uint32_t kHdrCard = 0x10798400;

// 50000 is the largest chromaticity accepted, and the values above 60000 show that this limit does
// not apply to the members after the first eight.
constexpr ZYL4HdrRegRecord kMetadata{50000, 2, 3, 4, 5, 6, 7, 8, 60000, 60001, 60002, 60003, 13, 14};

// The fourteen values, in the order of the record.
Writes MetadataWrites(const std::array<uint32_t, 14>& values) {
    Writes writes;
    // The registers are not contiguous: values 0 to 11 go to 10560 to 10571, while values 12 and
    // 13 go to 10530 and 10531.
    for (uint32_t i = 0; i < values.size(); ++i) writes.push_back({i < 12 ? 10560 + i : 10530 + (i - 12), values[i]});
    return writes;
}

struct HdrCard : CardOnBoard {
    HdrCard() : CardOnBoard(kHdrCard, sim::Pace::kOnDemand) {
        EXPECT_TRUE(card.StartOutputVerticalSubscription(ZYL4_CHANNEL1));
        // The subscription must not show up in what a test later takes from the log.
        board.ClearLog();
    }
};

TEST(Hdr, EachValueHasItsRegister) {
    HdrCard rig;
    EXPECT_TRUE(rig.card.SetHdrRegisters(kMetadata));
    EXPECT_EQ(rig.TakeWrites(), MetadataWrites({50000, 2, 3, 4, 5, 6, 7, 8, 60000, 60001, 60002, 60003, 13, 14}));
    ZYL4HdrRegRecord found;
    EXPECT_TRUE(rig.card.GetHdrRegisters(found));
    EXPECT_EQ(found, kMetadata);

    EXPECT_FALSE(rig.card.GetHdrConstantLuminance());
    EXPECT_TRUE(rig.card.SetHdrConstantLuminance(true));
    EXPECT_EQ(rig.TakeWrites(), (Writes{{10532, 1}}));
    EXPECT_TRUE(rig.card.GetHdrConstantLuminance());
}

TEST(Hdr, AnEnableWaitsForAFieldWhateverComesOfTheWait) {
    HdrCard rig;
    const auto before = rig.board.Now();
    EXPECT_TRUE(rig.card.SetHdmiDolbyVisionEnable(true));
    // Simulated time has moved on, which shows that the call waited.
    EXPECT_GT(rig.board.Now(), before);
    EXPECT_EQ(rig.board.Peek(336), 0x40u);
    EXPECT_TRUE(rig.card.GetHdmiDolbyVisionEnable());
    EXPECT_FALSE(rig.card.GetHdmiHdrOutEnable());

    // Without a subscription the wait cannot succeed, yet the enable is still written and reported
    // as done. The register goes from 0x40 to 0xC0, so bit 7 is added and bit 6 kept.
    EXPECT_TRUE(rig.card.StopOutputVerticalSubscription(ZYL4_CHANNEL1));
    EXPECT_TRUE(rig.card.SetHdmiHdrOutEnable(true));
    EXPECT_EQ(rig.board.Peek(336), 0xC0u);
    EXPECT_TRUE(rig.card.GetHdmiHdrOutEnable());
}

TEST(Hdr, APresetTurnsHdrOffWhileTheMetadataChanges) {
    HdrCard rig;
    const auto withHdrOff = [](Writes writes) {
        writes.insert(writes.begin(), BitWrite(336, 7, 0));
        writes.push_back(BitWrite(336, 7, 1));
        return writes;
    };
    EXPECT_TRUE(rig.card.EnableHdrBT2020());
    EXPECT_EQ(rig.TakeWrites(),
              withHdrOff(MetadataWrites({8500, 39850, 6550, 2300, 35400, 14600, 15635, 16450, 10000, 50, 0, 0, 2, 0})));
    EXPECT_TRUE(rig.card.EnableHdrDciP3());
    EXPECT_EQ(rig.board.Peek(10560), 13250u);

    // One failure hits the enable bit and the other the middle of the metadata. Either way the
    // call reports false but attempts all 16 writes, 14 values and two of the enable, so an error
    // does not cut the sequence short.
    for (const uint32_t reg : {336u, 10565u}) {
        ROW_TRACE(reg);
        rig.board.ClearLog();
        rig.board.FailWrite(reg);
        EXPECT_FALSE(rig.card.EnableHdrBT2020());
        EXPECT_EQ(rig.TakeWrites().size(), 16u);
        rig.board.Heal();
    }
}

TEST(Hdr, AChromaticityOutOfRangeIsSkippedAndReported) {
    HdrCard rig;
    using Record = ZYL4HdrRegRecord;
    const auto chromaticities = {&Record::greenX, &Record::greenY, &Record::blueX,  &Record::blueY,
                                 &Record::redX,   &Record::redY,   &Record::whiteX, &Record::whiteY};
    for (const auto& chromaticity : chromaticities) {
        ROW_TRACE_AT(chromaticities, chromaticity);
        Record metadata = kMetadata;
        // One above the limit. Only this member's write is dropped, so 13 of 14 remain, and the
        // result is still false.
        metadata.*chromaticity = 50001;
        EXPECT_FALSE(rig.card.SetHdrRegisters(metadata));
        EXPECT_EQ(rig.TakeWrites().size(), 13u);
    }
}

TEST(Hdr, FloatsAreConvertedWholeOrNotAtAll) {
    HdrCard rig;
    ZYL4HdrFloatRecord floats{.whiteX = 0.5F, .maxContentLightLevel = 1000};
    EXPECT_TRUE(rig.card.SetHdrFloats(floats));
    // Chromaticities are scaled by 50000, so 0.5 becomes 25000 in the seventh place, while the
    // light level of 1000 is stored as it is.
    EXPECT_EQ(rig.TakeWrites(), MetadataWrites({0, 0, 0, 0, 0, 0, 25000, 0, 0, 0, 1000, 0, 0, 0}));
    ZYL4HdrFloatRecord found;
    EXPECT_TRUE(rig.card.GetHdrFloats(found));
    EXPECT_EQ(found, floats);
    rig.ExpectFailWithEachRequest({CARD_CALL(SetHdrFloats(floats)), CARD_CALL(GetHdrFloats(found))});
    // A failed read leaves the caller's record as it was.
    EXPECT_EQ(found, floats);

    // This would scale to 75000. Where SetHdrRegisters skips one value and writes the rest, the
    // float call writes none.
    floats.whiteX = 1.5F;
    rig.ExpectRefused({CARD_CALL(SetHdrFloats(floats))});
}

TEST(Hdr, ACardWithoutHdrRefusesEverything) {
    CardOnBoard rig;
    // With every bit set, a getter that read a register instead of checking the model would answer
    // true or change the metadata.
    rig.board.FillRegisters(~0u);
    ZYL4HdrRegRecord metadata = kMetadata;
    ZYL4HdrFloatRecord floats;
    rig.ExpectRefused({
        CARD_CALL(SetHdmiHdrOutEnable(true)),
        CARD_CALL(GetHdmiHdrOutEnable()),
        CARD_CALL(GetHdmiDolbyVisionEnable()),
        CARD_CALL(SetHdrConstantLuminance(true)),
        CARD_CALL(GetHdrConstantLuminance()),
        CARD_CALL(SetHdrRegisters(metadata)),
        CARD_CALL(GetHdrRegisters(metadata)),
        CARD_CALL(SetHdrFloats(floats)),
        CARD_CALL(GetHdrFloats(floats)),
        CARD_CALL(EnableHdrBT2020()),
        CARD_CALL(EnableHdrDciP3()),
    });
    EXPECT_EQ(metadata, kMetadata);
}

}  // namespace
