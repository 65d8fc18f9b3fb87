// Register access that records its failures, and the small register operations around the controller.
#include <algorithm>

#include "card/card.h"
#include "ipconfig/cpu_mailbox.h"
#include "ipconfig/register_fields.h"
#include "ipconfig/registers.h"

namespace {

constexpr uint32_t IgmpMembership(bool joined) { return joined ? igmp_block::kJoined : igmp_block::kLeft; }

}  // namespace

bool CZYL4CpuMailbox::Read(uint32_t registerNumber, uint32_t& value) {
    return card->ReadRegister(registerNumber, value) || Fail(kIpErrorNotReady);
}

bool CZYL4CpuMailbox::Write(uint32_t registerNumber, uint32_t value) {
    return card->WriteRegister(registerNumber, value) || Fail(kIpErrorNotReady);
}

bool CZYL4CpuMailbox::WriteBlock(uint32_t block, std::initializer_list<BlockWord> words) {
    return std::ranges::all_of(words, [&](BlockWord word) { return Write(block + word.offset, word.value); });
}

bool CZYL4CpuMailbox::ReadField(const RegisterField& field, uint32_t& value) {
    uint32_t word = 0;
    if (!Read(field.registerNumber, word)) return false;
    value = field.ValueIn(word);
    return true;
}

bool CZYL4CpuMailbox::ReplaceField(const RegisterField& field, uint32_t value) {
    uint32_t word = 0;
    return Read(field.registerNumber, word) && Write(field.registerNumber, field.ReplacedIn(word, value));
}

bool CZYL4CpuMailbox::ReadBankedRegister(uint32_t registerNumber, uint32_t& value, uint32_t mask, uint32_t shift) {
    ZYL4RegisterAccess access{registerNumber, 0, mask, shift};
    if (!card->ReadBankRegister(bankSelect, access)) return Fail(kIpErrorNotReady);
    value = access.value;
    return true;
}

bool CZYL4CpuMailbox::WriteBankedRegister(uint32_t registerNumber, uint32_t value, uint32_t mask, uint32_t shift) {
    return card->WriteBankRegister(bankSelect, {registerNumber, value, mask, shift}) || Fail(kIpErrorNotReady);
}

bool CZYL4CpuMailbox::WriteBankedBlock(uint32_t block, std::initializer_list<BlockWord> words) {
    return std::ranges::all_of(words,
                               [&](BlockWord word) { return WriteBankedRegister(block + word.offset, word.value); });
}

bool CZYL4CpuMailbox::ReadFeatureRegister(uint32_t& features) { return Read(kRegIpFeatures, features); }

bool CZYL4CpuMailbox::QueryLinkConfigured(uint32_t link, bool& configured) {
    uint32_t bit = 0;
    if (!ReadField(SfpLinkConfigured(link), bit)) return false;
    configured = bit != 0;
    return true;
}

bool CZYL4CpuMailbox::IsLinkConfigured(uint32_t link) {
    bool configured = false;
    return QueryLinkConfigured(link, configured) && configured;
}

bool CZYL4CpuMailbox::ReadSdpSessionId(uint64_t& sessionId) {
    uint32_t high = 0;
    uint32_t low = 0;
    if (!Read(kRegSessionIdHigh, high) || !Read(kRegSessionIdLow, low)) return false;
    sessionId = uint64_t{high} << 32 | low;
    return true;
}

bool CZYL4CpuMailbox::GetStreamVideoFormat(uint32_t slot, uint32_t& format) {
    format = 0;
    if (slot >= kIpChannelCount) return true;
    return ReadField(TransmitFormatByte(slot), format);
}

bool CZYL4CpuMailbox::SetStreamVideoFormat(uint32_t slot, uint32_t format) {
    return slot >= kIpChannelCount || ReplaceField(TransmitFormatByte(slot), format);
}

uint32_t CZYL4CpuMailbox::IgmpBlockOffset(uint32_t link, uint32_t stream) {
    return link < kIpLinkCount && stream < kIpStreamCount ? igmp_block::kWords * (link * kIpStreamCount + stream) : 0;
}

bool CZYL4CpuMailbox::WriteIgmpBlock(uint32_t link, uint32_t stream, uint32_t group, uint32_t source,
                                     uint32_t control) {
    using namespace igmp_block;
    return WriteBlock(kBase + IgmpBlockOffset(link, stream),
                      {{kControl, kChanging}, {kGroup, group}, {kSource, source}, {kControl, control}});
}

bool CZYL4CpuMailbox::JoinIgmpGroup(uint32_t link, uint32_t stream, uint32_t group, uint32_t source, bool joined) {
    return WriteIgmpBlock(link, stream, group, source, IgmpMembership(joined));
}

bool CZYL4CpuMailbox::ClearIgmpGroup(uint32_t link, uint32_t stream) {
    return WriteIgmpBlock(link, stream, 0, 0, igmp_block::kCleared);
}

bool CZYL4CpuMailbox::UpdateIgmpControl(uint32_t link, uint32_t stream, bool joined) {
    using namespace igmp_block;
    const uint32_t block = kBase + IgmpBlockOffset(link, stream);
    uint32_t control = kCleared;
    if (!Read(block + kControl, control)) return false;
    return control == kCleared || WriteBlock(block, {{kControl, kChanging}, {kControl, IgmpMembership(joined)}});
}
