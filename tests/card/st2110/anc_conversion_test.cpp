/*
 * Checks how ancillary packets are converted between the device's byte form and RTP for an IP
 * card, in direct calls, in streaming transfers and in DMA copies. On output the caller's packets
 * are read into a list, VPID and timecode packets are added from registers or timecode slots, and
 * the list is encoded as RTP for each field. On input the packets yield timecodes and VPID
 * registers and turn back into the device's form. IpRig owns the buffers that the transfer refers
 * to, and PacketsIn decodes either form into short texts for comparison.
 */
#include <algorithm>

#include "anc/list/packet_list.h"
#include "anc/types/atc.h"
#include "card/st2110/anc_signal.h"
#include "device/records/circulate_messages.h"
#include "tests/anc/packets.h"
#include "tests/card/card_fixture.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/log_capture.h"
#include "tests/support/row_trace.h"

namespace {

using Texts = std::vector<std::string>;

constexpr uint32_t kIpModel = 0x10646706;
// On this model a field's region has a second part for the monitor, behind the part to transmit.
constexpr uint32_t kMonitorModel = 0x10710851;

// Of the first output and input.
constexpr uint32_t kOutVpidA = 234, kOutVpidB = 235, kRp188Dbb = 29, kRp188Low = 30, kRp188High = 31;
constexpr uint32_t kTaskMode = 10270;

// The device's form: 0xFF, two location bytes, DID, SDID, payload count, payload, checksum. The
// checksum is the low byte of the sum from the DID on: 0x61 + 0x02 + 0x03 + 0x8C + 0x94 + 0x2C is
// 0x1B2, stored as 0xB2.
const Bytes kCaptionDap = {0xFF, 0xA0, 0x09, 0x61, 0x02, 0x03, 0x8C, 0x94, 0x2C, 0xB2};
// The same packet as RTP. 0x24 in the first word is the size of 36 bytes, and 0x10 counts the 16
// bytes after the fifth word. The fifth word holds the packet count and then two bits for the
// field: 2 for the first, 3 for the second, 0 for a progressive frame. The sixth word begins with
// the line, here 9.
const Words32 kCaptionRtp = {0x80800024, 0, 0, 0x10, 0x01800000, 0x009FFD80, 0x5850280D, 0x8C6512CA, 0xC8000000};

// 01:02:03:20.
constexpr ZYL4TimecodeWords kTimecode{0x81, 0x00030200, 0x00010002};

Bytes Padded(Bytes bytes, size_t size = 512) {
    bytes.resize(size);
    return bytes;
}

// One text for each packet in a buffer of either form: its link, line and DID, and what a VPID or timecode says.
Texts PacketsIn(std::span<const uint8_t> bytes) {
    QORAncillaryList list;
    EXPECT_EQ(QORAncillaryList::AddFromDeviceAncBuffer(Borrow(bytes), list), QOR_STATUS_SUCCESS);
    Texts texts;
    for (uint32_t i = 0; i < list.GetPacketCount(); ++i) {
        const QORAncillaryData& packet = *list.PacketAt(i);
        std::string text = Concat("AB"[packet.QueryLocationVideoLink()], packet.QueryLocationLineNumber(), ' ',
                                  Hex(packet.GetDataID()));
        if (const auto* atc = dynamic_cast<const QORAncillaryData_Timecode_ATC*>(&packet)) {
            int32_t type = 0;
            atc->GetAtcPayloadType(type);
            text += Concat(" type ", type, ' ', atc->TimecodeText());
        } else if (packet.GetDataID() == 0x41) {
            text += Concat(' ', Hex(LoadBigEndian<uint32_t>(packet.PayloadBytes()), 8));
        }
        texts.push_back(text);
    }
    return texts;
}

// 01:02:03 and the given frame digits.
QORAncillaryData_Timecode_ATC Atc(uint8_t type, uint8_t frames, uint16_t line = 9) {
    QORAncillaryData_Timecode_ATC packet;
    packet.StoreAllDigits(0, 1, 0, 2, 0, 3, frames / 10, frames % 10);
    packet.SetAtcPayloadType(type);
    packet.SetLocationLineNumber(line);
    return packet;
}

// A card with a transfer whose ancillary buffers are `field1` and `field2`.
struct IpRig : CardOnBoard {
    explicit IpRig(uint32_t model = kIpModel) : CardOnBoard(model) {
        SetSignal(0, 4);
        Give({}, {});
        // All ones is no valid timecode, so a slot that nothing writes comes out of InputSlot as
        // an empty list.
        transfer.transferStatus.frameStamp.inputTimeCodes.FillBytes(0xFF);
    }

    // The rate is split: its low three bits start at bit 0 and its fourth goes to bit 22, so rate
    // 9 becomes 1 | 1 << 22. The poke replaces the whole of register 0.
    void SetSignal(uint32_t standard, uint32_t rate) { board.Poke(0, standard << 7 | (rate & 7) | (rate >> 3) << 22); }

    // The transfer refers to the memory of field1 and field2, so both are attached again after
    // they are assigned. A direct conversion works in place, so a test gives the packets anew
    // before converting again.
    void Give(const Bytes& first, const Bytes& second, size_t size = 512) {
        field1 = Padded(first, size);
        field2 = Padded(second, size);
        transfer.SetAncBuffers(field1.data(), size, field2.data(), size);
    }

    void GiveAsRtp(std::initializer_list<const QORAncillaryData*> packets) {
        QORAncillaryList list;
        for (const QORAncillaryData* packet : packets) list.AddAncillaryData(packet);
        Give({}, {});
        list.FillRTPTransmitBuffers(transfer.ancField1Buffer, transfer.ancField2Buffer, false, 560);
    }

    bool ConvertOutput() { return card.S2110DeviceAncToXferBuffers(ZYL4_CHANNEL1, transfer); }
    ZYL4TimecodeWords& OutputSlot(size_t index) {
        return transfer.outputTimeCodes.Elements<ZYL4TimecodeWords>()[index];
    }

    // The first word of the timecode is left out of the result.
    Words32 InputSlot(uint32_t index) const {
        ZYL4TimecodeWords words;
        transfer.GetInputTimeCode(words, Code{index});
        return words.IsValid() ? Words32{words.low, words.high} : Words32{};
    }

    Bytes field1, field2;
    ZYL4CirculateTransferMsg transfer;
};

TEST(St2110Output, ACaptionAndTheVpidBecomeOneRtpPacketAField) {
    IpRig rig;
    rig.board.Poke(kOutVpidA, 0x85060001);
    rig.Give(kCaptionDap, {}, 64);
    ASSERT_TRUE(rig.ConvertOutput());
    EXPECT_EQ(BigEndianWords(rig.field1),
              (Words32{0x80800034, 0, 0, 32, 0x02800000, 0x009FFD80, 0x5850280D, 0x8C6512CA, 0xC8000000, 0x00AFFE80,
                       0x90501411, 0x8581A004, 0x06D20000, 0, 0, 0}));
    EXPECT_EQ(BigEndianWords(Slice(rig.field2, 0, 40)),
              (Words32{0x80800024, 0, 0, 16, 0x01C00000, 0x23CFFE80, 0x90501411, 0x8581A004, 0x06D20000, 0}));

    // The driver can ask for one RTP packet for each.
    rig.Give(kCaptionDap, {});
    rig.transfer.transferStatus.state = Code{7};
    ASSERT_TRUE(rig.ConvertOutput());
    // The first header lacks the marker bit 0x00800000, which the last RTP packet of the field
    // carries. Both count one packet now, and the second starts at byte 40, past the 36 bytes of
    // the first.
    EXPECT_EQ(Slice(BigEndianWords(rig.field1), 0, 5), (Words32{0x80000024, 0, 0, 16, 0x01800000}));
    EXPECT_EQ(Slice(BigEndianWords(rig.field1), 10, 6), (Words32{0x80800024, 0, 0, 16, 0x01800000, 0x00AFFE80}));
}

TEST(St2110Output, EachStandardHasItsLinesAndFields) {
    const struct {
        uint32_t standard;
        bool quad;
        // A second line of 0 means that nothing is expected in field 2. Standard 5 is such a case,
        // although its first field is signalled as one of two.
        uint32_t vpidLine1, vpidLine2, fieldSignal;
    } cases[] = {
        {0, false, 10, 572, 2}, {1, false, 10, 0, 0},  {2, false, 13, 276, 2},
        {3, false, 9, 322, 2},  {4, false, 10, 0, 0},  {5, false, 10, 0, 2},
        {7, false, 10, 572, 2}, {0, true, 10, 572, 2}, {4, true, 10, 0, 0},
    };
    IpRig rig;
    rig.board.Poke(kOutVpidA, 0x85060001);
    rig.board.Poke(kOutVpidB, 0x85060041);
    // Slot 19 feeds the type 2 timecode of the first channel, which is sent in field 2 one line
    // above the VPID.
    rig.OutputSlot(19) = kTimecode;
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        ASSERT_TRUE(rig.card.SetChannel4kMode(c.quad, ZYL4_CHANNEL1));
        rig.SetSignal(c.standard, 5);
        rig.Give(kCaptionDap, {});
        ASSERT_TRUE(rig.ConvertOutput());

        // Byte 17 follows the packet count, and its top two bits are the field code.
        EXPECT_EQ(rig.field1[17] >> 6, c.fieldSignal);
        EXPECT_EQ(PacketsIn(rig.field1),
                  (Texts{"A9 61", Concat('A', c.vpidLine1, " 41 85060001"), Concat('B', c.vpidLine1, " 41 85060041")}));
        // For a second line of 0 the subtraction wraps around, but that text is then not used.
        const Texts inField2 = {Concat('A', c.vpidLine2 - 1, " 60 type 2 01:02:03:20"),
                                Concat('A', c.vpidLine2, " 41 85060001"), Concat('B', c.vpidLine2, " 41 85060041")};
        EXPECT_EQ(PacketsIn(rig.field2), c.vpidLine2 != 0 ? inField2 : Texts{});
    }
}

TEST(St2110Output, TheTimecodeKeepsItsDigitsAtEveryRate) {
    IpRig rig;
    rig.OutputSlot(5) = kTimecode;
    // Slot 5 goes out as type 0. Rates above 7 also need the bit that SetSignal puts at 22.
    for (uint32_t rate = 1; rate <= 12; ++rate) {
        rig.SetSignal(4, rate);
        rig.Give({}, {});
        ASSERT_TRUE(rig.ConvertOutput());
        EXPECT_EQ(PacketsIn(rig.field1), Texts{"A9 60 type 0 01:02:03:20"}) << rate;
    }

    // The drop-frame flag travels too, and the low byte of the binary bits as DBB2.
    rig.SetSignal(4, 4);
    rig.OutputSlot(5).low |= 0x400;
    rig.Give({}, {});
    ASSERT_TRUE(rig.ConvertOutput());
    QORAncillaryData packet;
    // The packet starts after the five header words.
    uint32_t index = 5;
    ASSERT_EQ(packet.InitWithReceivedData(Swapped(BigEndianWords(rig.field1)), index), QOR_STATUS_SUCCESS);
    // A payload byte has four bits of the timecode in its upper half, lowest first, with digits
    // and user bits in turn. The third byte is 0x60: 2 for the tens of frames plus 4 for
    // drop-frame. Bit 3 of the last eight bytes carries DBB2 from bit 0 up; it is set in the first
    // and last of them, which gives 0x81, as in kTimecode.
    EXPECT_EQ(PayloadOf(packet), (Bytes{0, 0, 0x60, 0, 0x30, 0, 0, 0, 0x28, 0, 0, 0, 0x10, 0, 0, 0x08}));
}

TEST(St2110Output, TheStandardTaskModeSpeaksThroughTheThirdOutput) {
    IpRig rig;
    rig.board.Poke(kOutVpidA, 0x11111111);
    rig.board.Poke(271, 0x33333333);
    rig.OutputSlot(1) = kTimecode;
    // With task mode 1 the VPID comes from register 271 instead of 234, and slot 13 is used
    // although slot 1 is filled as well. Its 3 reads as frame 3.
    rig.OutputSlot(13) = {0, 3, 0};
    rig.board.Poke(kTaskMode, 1);
    ASSERT_TRUE(rig.ConvertOutput());
    EXPECT_EQ(PacketsIn(rig.field1), (Texts{"A9 60 type 0 00:00:00:03", "A10 41 33333333"}));
}

TEST(St2110Output, AddsNothingThatTheCallerBringsOrTheCardCannotTell) {
    IpRig rig;
    LogCapture log(49);
    const auto logged = [&](std::string_view text) {
        return std::ranges::any_of(log.Take(), [&](const std::string& line) { return line.ends_with(text); });
    };
    ASSERT_TRUE(rig.ConvertOutput());
    // With nothing to send, the buffer stays zero, without even an empty RTP header.
    EXPECT_EQ(rig.field1, Padded({}));

    // Not even the RTP time stamp is touched.
    rig.board.Poke(kOutVpidA, 0x85060001);
    rig.transfer.SetOutputTimeCodes(kTimecode, true);
    const auto vpid = VpidSample();
    const auto atc = Atc(0, 7);
    rig.GiveAsRtp({&vpid, &atc});
    // A mark in the last byte of the time stamp, bytes 4 to 7 of the header, shows whether the RTP
    // was encoded again.
    rig.field1[7] = 0x2A;
    const std::array given{rig.field1, rig.field2};
    ASSERT_TRUE(rig.ConvertOutput());
    EXPECT_EQ((std::array{rig.field1, rig.field2}), given);
    EXPECT_TRUE(logged("1 VPID packet(s) already provided, won't insert any here"));

    // Packets in the device's form are converted all the same.
    rig.board.FailRead(kOutVpidB);
    rig.transfer.outputTimeCodes.Attach(nullptr, 0);
    rig.Give(kCaptionDap, {});
    ASSERT_TRUE(rig.ConvertOutput());
    EXPECT_EQ(rig.field1, Padded(BigEndianBytes(kCaptionRtp)));
    EXPECT_TRUE(logged("Xfer struct has no outputTimeCodes array!"));
}

TEST(St2110Output, FollowsItsOwnChannelAndReadsNoRegisterTwice) {
    for (const uint32_t model : {kIpModel, kMonitorModel}) {
        ROW_TRACE(model);
        IpRig rig(model);
        ASSERT_TRUE(rig.card.SetIndependentChannelMode(true));
        ASSERT_TRUE(rig.card.SetVideoFormat(ZYL4_FORMAT_625i_5000, false, false, ZYL4_CHANNEL2));
        rig.OutputSlot(20) = kTimecode;
        rig.Give(kCaptionDap, {});
        rig.board.ClearLog();
        ASSERT_TRUE(rig.card.S2110DeviceAncToXferBuffers(ZYL4_CHANNEL2, rig.transfer));
        EXPECT_EQ(PacketsIn(rig.field2), Texts{"A321 60 type 2 01:02:03:20"});

        // The log was cleared just before the conversion, so reads during the set-up do not count.
        const std::vector<uint32_t> reads = rig.board.Reads();
        for (const uint32_t reg : reads) EXPECT_EQ(std::ranges::count(reads, reg), 1) << "register " << reg;
    }
}

// The channel registers cannot name these standards, but a quadrant can carry them.
TEST(St2110Signal, StandardsBeyondTheRegistersHaveTheirFieldsAndLines) {
    const struct {
        uint32_t standard;
        // A start line of 0 stands for a progressive signal, whose packets all go into field 1.
        uint32_t field2Start;
        Texts field1, field2;
    } cases[] = {
        {8, 0, {"A9 61", "A10 41 85060001"}, {}},
        {12, 0, {"A9 61", "A10 41 85060001"}, {}},
        {13, 0, {"A9 61", "A10 41 85060001"}, {}},
        {14, 560, {"A9 61", "A10 41 85060001"}, {"A572 41 85060001"}},
        {15, 560, {"A9 61", "A10 41 85060001"}, {"A572 41 85060001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        const std::optional<AncSignal> signal = AncSignal::Of(ZYL4_FRAMERATE_2500, Code{c.standard});
        ASSERT_TRUE(signal);
        EXPECT_EQ(signal->Field2StartLine(), c.field2Start);
        EXPECT_EQ(signal->IsProgressive(), c.field2Start == 0);

        QORAncillaryList list;
        list.AddAncillaryData(Cea608Sample());
        // A second VPID of 0 adds no packet for link B.
        signal->AddVpidPackets(list, 0x85060001, 0);
        Bytes field1(512), field2(512);
        ZYL4HostBuffer buffer1 = Borrow(field1), buffer2 = Borrow(field2);
        ASSERT_EQ(list.FillRTPTransmitBuffers(buffer1, buffer2, signal->IsProgressive(), signal->Field2StartLine()),
                  QOR_STATUS_SUCCESS);
        EXPECT_EQ(PacketsIn(field1), c.field1);
        EXPECT_EQ(PacketsIn(field2), c.field2);
    }
    EXPECT_FALSE(AncSignal::Of(ZYL4_FRAMERATE_2500, ZYL4_STANDARD_INVALID));
    EXPECT_FALSE(AncSignal::Of(ZYL4_FRAMERATE_UNKNOWN, ZYL4_STANDARD_1080));
    EXPECT_FALSE(AncSignal::Of(ZYL4_FRAMERATE_INVALID, ZYL4_STANDARD_1080));
}

TEST(St2110Conversions, FailWithoutASignalOrWithBrokenBuffers) {
    IpRig rig;
    rig.board.Poke(kOutVpidA, 0x85060001);
    // Tries both directions, on a transfer and on bare buffers. A refusal must leave bytes and
    // registers as they were, so writes from the set-up are drained first.
    const auto expectAllFail = [&](ZYL4ChannelCode channel) {
        const Bytes given = rig.field1;
        ZYL4CirculateTransferMsg& transfer = rig.transfer;
        rig.TakeWrites();
        EXPECT_FALSE(rig.card.S2110DeviceAncToXferBuffers(channel, transfer));
        EXPECT_FALSE(rig.card.S2110DeviceAncFromXferBuffers(channel, transfer));
        EXPECT_FALSE(rig.card.S2110DeviceAncToBuffers(channel, transfer.ancField1Buffer, transfer.ancField2Buffer));
        EXPECT_FALSE(rig.card.S2110DeviceAncFromBuffers(channel, transfer.ancField1Buffer, transfer.ancField2Buffer));
        EXPECT_EQ(rig.field1, given);
        EXPECT_TRUE(rig.TakeWrites().empty());
    };
    // Nine bytes cut off the checksum, so the packet is incomplete.
    rig.Give(kCaptionDap, {}, 9);
    expectAllFail(ZYL4_CHANNEL1);

    // From here on the packet is complete and the signal is the cause: channel 8 is out of range,
    // and then rate 0 is no rate.
    rig.Give(kCaptionDap, {}, 48);
    expectAllFail(Code{8});
    rig.SetSignal(0, 0);
    expectAllFail(ZYL4_CHANNEL1);

    rig.SetSignal(0, 4);
    // The caption alone would fit with its 36 bytes, but the VPID makes it 52, more than the 48
    // given.
    EXPECT_FALSE(rig.ConvertOutput()) << "52 bytes of RTP";
}

TEST(St2110Output, MonitorPartsGetTheCallersPacketsInTheDevicesForm) {
    // Field 1 is 100 bytes to transmit and 60 to monitor; field 2 is 80 and 40.
    IpRig rig(kMonitorModel);
    // The offsets count back from the end: 280 - 180 is 100, 180 - 120 is 60, 120 - 40 is 80, and
    // the last 40 bytes are the monitor part of field 2.
    for (const auto& [reg, offset] : {std::pair{10392, 280}, {10389, 180}, {10393, 120}, {10390, 40}})
        rig.board.Poke(reg, offset);
    rig.board.Poke(kOutVpidA, 0x85060001);

    const auto field2Packet = Packet(1, 2, {3}, 600);
    for (const bool field1IsRtp : {false, true}) {
        ROW_TRACE(field1IsRtp);
        rig.GiveAsRtp({&field2Packet});
        // Overwrites the attached buffer in place, so field 2 stays RTP while field 1 takes either
        // form.
        std::ranges::copy(Padded(field1IsRtp ? BigEndianBytes(kCaptionRtp) : kCaptionDap), rig.field1.begin());
        ASSERT_TRUE(rig.ConvertOutput());
        EXPECT_EQ(PacketsIn(Slice(rig.field1, 0, 100)), (Texts{"A9 61", "A10 41 85060001"}));
        EXPECT_EQ(PacketsIn(Slice(rig.field2, 0, 80)), (Texts{"A572 41 85060001", "A600 1"}));
        EXPECT_EQ(Slice(rig.field1, 100, 60), Padded(kCaptionDap, 60));
        EXPECT_EQ(Slice(rig.field2, 80, 40), Padded({0xFF, 0xA4, 0x58, 1, 2, 1, 3, 7}, 40));
    }

    // A buffer that is too small for its region, or regions out of order, leave all of it for transmission.
    for (const auto& [size, monitor1] : {std::pair{159, 180}, {160, 300}, {160, 0}}) {
        ROW_TRACE(size, monitor1);
        const GuardedBuffer field1(Padded(kCaptionDap, size));
        rig.board.Poke(10389, monitor1);
        rig.transfer.SetAncBuffers(field1.data(), size, nullptr, 0);
        ASSERT_TRUE(rig.ConvertOutput());
        EXPECT_EQ(PacketsIn(field1), (Texts{"A9 61", "A10 41 85060001"}));
        // The RTP takes 52 bytes and the rest is zero, so no monitor copy sits at byte 100.
        EXPECT_EQ(Bytes(field1.begin() + 52, field1.end()), Bytes(size - 52));
    }
}

TEST(St2110Streaming, TheCardPlaysRtpWhileTheCallersRecordStaysAsGiven) {
    for (const uint32_t model : {kIpModel, kMonitorModel}) {
        ROW_TRACE(model);
        IpRig rig(model);
        ASSERT_TRUE(rig.card.SetVideoFormat(ZYL4_FORMAT_1080i_5994, false, false, ZYL4_CHANNEL1));
        ASSERT_TRUE(rig.card.RiduZerevizedInitForOutput(ZYL4_CHANNEL1, 5, ZYL4_AUDIOSYSTEM_INVALID,
                                                        RIDUZEREVIZED_WITH_ANC, 1, 0, 0));
        const Bytes picture(64);
        Bytes anc = Padded(kCaptionDap);
        rig.transfer.SetBuffers(picture.data(), 64, nullptr, 0, anc.data(), anc.size(), nullptr, 0);
        rig.transfer.outputTimeCode = kTimecode;
        ASSERT_TRUE(rig.card.RiduZerevizedTransfer(ZYL4_CHANNEL1, rig.transfer));
        // Unlike the direct call, streaming converts in memory other than the caller's, and
        // afterwards the transfer refers to the caller's buffers again, including the missing
        // second one.
        EXPECT_EQ(anc, Padded(kCaptionDap));
        EXPECT_EQ(rig.transfer.ancField1Buffer.Data(), anc.data());
        EXPECT_EQ(rig.transfer.ancField2Buffer.Data(), nullptr);

        // The same record again: nothing of the first frame may go out twice.
        std::ranges::fill(anc, 0);
        rig.transfer.outputTimeCode.low += 1;
        ASSERT_TRUE(rig.card.RiduZerevizedTransfer(ZYL4_CHANNEL1, rig.transfer));
        ASSERT_TRUE(rig.card.RiduZerevizedStart(ZYL4_CHANNEL1));
        rig.board.Step(2);

        const std::vector<sim::OutputFrame> output = rig.board.Output(ZYL4_CHANNEL1);
        ASSERT_EQ(output.size(), 2u);
        // An RTP header begins with 0x80, a packet in the device's form with 0xFF.
        EXPECT_EQ(output[0].anc1.at(0), 0x80);
        EXPECT_EQ(PacketsIn(output[0].anc1), (Texts{"A9 61", "A9 60 type 1 01:02:03:20", "A9 60 type 0 01:02:03:20"}));
        // Field 2 goes out although the caller gave no buffer for it.
        EXPECT_EQ(PacketsIn(output[0].anc2), Texts{"A571 60 type 2 01:02:03:20"});
        EXPECT_EQ(PacketsIn(output[1].anc1), (Texts{"A9 60 type 1 01:02:03:21", "A9 60 type 0 01:02:03:21"}));
        if (model == kMonitorModel) {
            // The monitor copy at 0x2000 keeps the device's form. For the second frame it is blank
            // and does not show the old caption.
            EXPECT_EQ(Slice(output[0].anc1, 0x2000, 512), Padded(kCaptionDap));
            EXPECT_EQ(Slice(output[1].anc1, 0x2000, 512), Padded({}));
        }
    }
}

TEST(St2110Streaming, ACapturedFrameYieldsItsTimecodesItsVpidAndDevicePackets) {
    IpRig rig;
    rig.board.Poke(5, 1);
    rig.board.Poke(2056, 0x0010FFFF);
    const auto caption = Cea608Sample();
    const auto vpidB = VpidSample();
    const auto notInHanc = Packet(0x41, 0x01, {1, 2, 3, 4}, 10);
    const auto ltc = Atc(0, 10), vitc2 = Atc(2, 12, 571), other = Atc(6, 13);
    rig.GiveAsRtp({&caption, &vpidB, &notInHanc, &ltc, &vitc2, &other});
    // The transfer succeeds without being served, so the buffers still hold the RTP given above
    // when the conversion begins.
    rig.board.Intercept([](sim::Request& request) {
        return request.IsMessage("xfer") ? sim::Verdict::kSucceed : sim::Verdict::kServe;
    });

    ASSERT_TRUE(rig.card.RiduZerevizedTransfer(ZYL4_CHANNEL2, rig.transfer));
    // For channel 2, type 0 goes to slot 6 and type 2 to slot 20. Frame 12 ends in 0x102: tens
    // from bit 8, units at the bottom. Slot 2 stays empty, as no type 1 was given.
    EXPECT_EQ(rig.InputSlot(6), (Words32{0x30030100, 0x00010002}));
    EXPECT_EQ(rig.InputSlot(20), (Words32{0x30030102, 0x00010002}));
    EXPECT_EQ(rig.InputSlot(2), Words32{});
    // The VPID 0x85062001 is stored with its bytes reversed. In register 2056 the old bit 20 is
    // cleared and bit 21 set, because a VPID came for register 239 and none for 238; the low half
    // is kept. The notInHanc packet has the same DID but is not taken.
    EXPECT_EQ(rig.PeekBlock(0, {238, 239, 2056}), (Words32{0, 0x01200685, 0x0020FFFF}));
    EXPECT_EQ(Slice(rig.field1, 0, 10), kCaptionDap);
    EXPECT_EQ(rig.field2[0], 0xFF);
    EXPECT_EQ(PacketsIn(rig.field2), (Texts{"A571 60 type 2 01:02:03:12", "A572 41 85062001"}));

    rig.transfer.SetAncBuffers(nullptr, 0, nullptr, 0);
    ASSERT_TRUE(rig.card.RiduZerevizedTransfer(ZYL4_CHANNEL2, rig.transfer));
    // Without buffers bit 21 goes off too, while the old VPID stays in its register. The bit, not
    // the value, tells whether a VPID is current.
    EXPECT_EQ(rig.PeekBlock(0, {239, 2056}), (Words32{0x01200685, 0x0000FFFF}));
}

TEST(St2110Input, TheTimecodeKeepsItsDigitsAndFlags) {
    // The user bits announce the nominal rate. Only the high-rate formats keep the field mark.
    const struct {
        // The tens of the nominal rate are in bits 28 to 31 and the units in bits 20 to 23, so
        // 0x20530600 says 25. Its 0x600 is drop-frame, 0x400, and two tens of frames. The field
        // mark is bit 27, in the high word for rate 8 and in the low word for rates 1, 9 and 11.
        uint32_t rate;
        Words32 words;
    } cases[] = {
        {1, {0x68030600, 0x00010002}}, {2, {0x30030600, 0x00010002}},  {4, {0x30030600, 0x00010002}},
        {5, {0x20530600, 0x00010002}}, {7, {0x20430600, 0x00010002}},  {8, {0x50030600, 0x08010002}},
        {9, {0x58030600, 0x00010002}}, {11, {0x68030600, 0x00010002}},
    };
    IpRig rig;
    auto vitc = Atc(1, 20);
    vitc.StoreDropFrameMark(true);
    vitc.StoreFieldMark(true, QORTimecodeRateClass_30);
    vitc.StoreFieldMark(true, QORTimecodeRateClass_25);
    for (const auto& c : cases) {
        ROW_TRACE(c.rate, c.words);
        rig.SetSignal(4, c.rate);
        rig.GiveAsRtp({&vitc});
        ASSERT_TRUE(rig.card.S2110DeviceAncFromXferBuffers(ZYL4_CHANNEL1, rig.transfer));
        EXPECT_EQ(rig.InputSlot(1), c.words) << c.rate;
    }
}

TEST(St2110Dma, AStoreConvertsInPlaceOnlyWhenItAddsAPacket) {
    IpRig rig;
    const auto stored = [&](uint32_t offset) { return rig.board.ReadMemory(rig.board.FrameAddress(2) + offset, 512); };
    ZYL4HostBuffer none;
    rig.Give(kCaptionDap, {});
    // With an unreadable timecode and no VPID there is nothing to add, so the device's form goes
    // to memory as it is.
    rig.board.FailRead(kRp188Low);
    ASSERT_TRUE(rig.card.DmaStoreAncFields(2, rig.transfer.ancField1Buffer, none, ZYL4_CHANNEL1));
    EXPECT_EQ(stored(0x7F8000), Padded(kCaptionDap));

    rig.board.Heal();
    rig.board.Poke(kTaskMode, 1);
    rig.board.Poke(kOutVpidA, 0x85060001);
    rig.board.Poke(kRp188Low, kTimecode.low);
    rig.board.Poke(kRp188High, kTimecode.high);
    ASSERT_TRUE(rig.card.DmaStoreAncFields(2, rig.transfer.ancField1Buffer, none, ZYL4_CHANNEL1));
    // The caller's own buffer is converted as well, so it no longer holds the packets in the form
    // in which they were given.
    EXPECT_EQ(stored(0x7F8000), rig.field1);
    EXPECT_EQ(rig.field1[0], 0x80);
    EXPECT_EQ(PacketsIn(rig.field1),
              (Texts{"A9 61", "A9 60 type 1 01:02:03:20", "A9 60 type 0 01:02:03:20", "A10 41 85060001"}));
    // Field 2 lies 0x4000 bytes after field 1 and is stored although the buffer passed for it was
    // empty.
    EXPECT_EQ(PacketsIn(stored(0x7FC000)), (Texts{"A571 60 type 2 01:02:03:20", "A572 41 85060001"}));
}

TEST(St2110Dma, AFetchLeavesRtpAndPutsTheLastTimecodeIntoTheRegisters) {
    IpRig rig;
    const auto ltc = Atc(0, 10), vitc = Atc(1, 11);
    rig.GiveAsRtp({&ltc, &vitc});
    // Copied before Give replaces the buffers. As they are then cleared, the bytes checked below
    // must come from the card's memory.
    const Bytes received = rig.field1;
    rig.board.WriteMemory(rig.board.FrameAddress(2) + 0x7F8000, received);
    rig.Give({}, {});

    ASSERT_TRUE(rig.card.DmaFetchAncFields(2, rig.transfer.ancField1Buffer, rig.transfer.ancField2Buffer, Code{0}));
    EXPECT_EQ(rig.field1, received);
    // Of the two timecodes the registers get type 0 with frame 10, not type 1 with frame 11.
    EXPECT_EQ(rig.PeekBlock(0, {kRp188Dbb, kRp188Low, kRp188High}), (Words32{0, 0x30030100, 0x00010002}));
}

}  // namespace
