// Each channel's RP-188 timecode registers. Streaming carries its timecodes in the transfer instead.

#include "card/card.h"
#include "card/channel_registers.h"
#include "foundation/time/timecode_words.h"
#include "regdb/fields/control_fields.h"
#include "regdb/fields/timecode_fields.h"

namespace {

// Gives access to one channel's RP-188 timecode words, output enable, filter and bypass directly
// in the card's registers. The constants pair a bit field with its per-channel registers, and the
// methods hand such a pair to WriteField or ReadField together with the channel. DBB, bypass
// source, bypass switch and filter are fields of the same register family, while the low and high
// words fill registers of their own.
constexpr auto kDbb = OnEach(kRp188DbbRegisters, kRp188Dbb);
constexpr auto kBypassSource = OnEach(kRp188DbbRegisters, kRp188BypassSource);
constexpr auto kBypass = OnEach(kRp188DbbRegisters, kRp188Bypass);
constexpr auto kFilter = OnEach(kRp188DbbRegisters, kRp188Filter);

constexpr auto kLowWord = WholeRegisters(kRp188LowRegisters);
constexpr auto kHighWord = WholeRegisters(kRp188HighRegisters);

constexpr uint32_t kOutputEnableUnknown = 2;

// From a channel's place in its group of four to the bypass code, and back: the table is its own inverse.
constexpr std::array<uint32_t, 4> kBypassOrder{0, 2, 1, 3};

}  // namespace

bool CZYL4Card::SetRP188Output(ZYL4ChannelCode channel, uint32_t enable) {
    return WriteField(kRp188OutputFields, channel, enable);
}

bool CZYL4Card::GetRP188Output(ZYL4ChannelCode channel, uint32_t& enabled) const {
    if (IsBadChannel(channel)) return false;
    // Set before the read, so a caller can tell 2 from a real off or on. A bad channel returns
    // earlier and leaves the caller's variable alone.
    enabled = kOutputEnableUnknown;
    return ReadField(kRp188OutputFields, channel, enabled);
}

// An invalid timecode is refused before the first write. After that the writes stop at the first
// failure, so false can also mean that DBB, or DBB and the low word, already hold the new
// timecode.
bool CZYL4Card::SetRP188Data(ZYL4ChannelCode channel, const ZYL4TimecodeWords& timecode) {
    return timecode.IsValid() && WriteField(kDbb, channel, kRp188Dbb.ValueIn(timecode.dbb)) &&
           WriteField(kLowWord, channel, timecode.low) && WriteField(kHighWord, channel, timecode.high);
}

bool CZYL4Card::GetRP188Data(ZYL4ChannelCode channel, ZYL4TimecodeWords& timecode) const {
    const bool read = ReadField(kDbb, channel, timecode.dbb) && ReadField(kLowWord, channel, timecode.low) &&
                      ReadField(kHighWord, channel, timecode.high);
    // A read that stops halfway would leave new words beside the caller's old ones, so a failure
    // resets the whole timecode.
    if (!read) timecode = {};
    return read;
}

bool CZYL4Card::SetRP188DataCopy(ZYL4ChannelCode channel, uint32_t /*ignored*/, ZYL4TimecodeWords timecode) {
    return SetRP188Data(channel, timecode);
}

bool CZYL4Card::GetRP188DataCopy(ZYL4ChannelCode channel, uint32_t /*ignored*/, ZYL4TimecodeWords& timecode) const {
    return GetRP188Data(channel, timecode);
}

bool CZYL4Card::SetRP188Filter(ZYL4ChannelCode channel, uint16_t filter) {
    return WriteField(kFilter, channel, Bits(filter, 0, 7));
}

bool CZYL4Card::GetRP188Filter(ZYL4ChannelCode channel, uint16_t& filter) const {
    return ReadField(kFilter, channel, filter);
}

bool CZYL4Card::EnableRP188Bypass(ZYL4ChannelCode channel) { return WriteField(kBypass, channel, true); }

bool CZYL4Card::DisableRP188Bypass(ZYL4ChannelCode channel) { return WriteField(kBypass, channel, false); }

bool CZYL4Card::IsRP188BypassEnabled(ZYL4ChannelCode channel, bool& enabled) const {
    return ReadField(kBypass, channel, enabled);
}

bool CZYL4Card::SetRP188BypassSource(ZYL4ChannelCode channel, ZYL4ChannelCode source) {
    // The code tells the source's place in its group of four and drops the group: a source of 5
    // has place 1 and is stored as code 2.
    return IsValidChannel(source) && WriteField(kBypassSource, channel, kBypassOrder[source % kBypassOrder.size()]);
}

bool CZYL4Card::GetRP188BypassSource(ZYL4ChannelCode channel, ZYL4ChannelCode& source) const {
    uint32_t code = 0;
    if (!ReadField(kBypassSource, channel, code)) return false;
    // The group comes from the channel that is asked about: for channel 6 it starts at 4, and code
    // 2 stands for place 1, so the source is 5.
    const uint32_t firstOfGroup = channel - channel % kBypassOrder.size();
    source = static_cast<ZYL4ChannelCode>(firstOfGroup + kBypassOrder[code]);
    return true;
}
