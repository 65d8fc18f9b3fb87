// The modes in which several channels make one picture:
//
//   quad       4K as four quadrants, on a group of four channels
//   TSI        4K as two-sample interleave, on a pair of channels; on the 8K cards, on one channel alone
//   quad-quad  8K, on a pair of 4K channels; as squares, on four
//
// Quad and TSI exclude each other. While channels are not independent, a mode is switched for all of them.

#include "card/card.h"
#include "card/channel_registers.h"
#include "foundation/models/capabilities.h"

namespace {

// One field per channel: the same bit position in each channel's global control register, indexed
// by channel.
constexpr auto kTsiOfChannel = OnEach(kGlobalControlRegisters, kGlobalChannelTsi);
constexpr std::array<RegisterField, 2> kQuadQuadOfPair{kGlobal3QuadQuad1To4, kGlobal3QuadQuad5To8};

// The 8K cards have four channels.
constexpr uint32_t kQuadQuadChannelCount = 4;
constexpr auto kTsiOfAllChannels = std::span(kTsiOfChannel).first(kQuadQuadChannelCount);

// Channels count from 0, so channel index 5 is in group 1 (indexes 4 to 7) and in pair 2 (indexes
// 4 and 5).
constexpr uint32_t GroupOf(ZYL4ChannelCode channel) { return channel / 4; }
constexpr uint32_t PairOf(ZYL4ChannelCode channel) { return channel / 2; }
// Everything above the second channel falls to pair 1, so the result stays inside the two entries
// of kQuadQuadOfPair, whereas PairOf gives 2 for index 4.
constexpr uint32_t QuadQuadPairOf(ZYL4ChannelCode channel) { return channel <= ZYL4_CHANNEL2 ? 0 : 1; }

// Either ability brings TSI, but in different registers: SetChannelTsiMode and GetChannelTsiMode
// use the per-channel bits where the card does 8K and the per-pair bits otherwise.
bool HasTsi(ZYL4DeviceID device) { return ZYL4DeviceOffers425Mux(device) || ZYL4DeviceOffersQuadQuadFrames(device); }

// Stops at the first write that fails.
bool WriteEach(CZYL4Card& card, std::span<const RegisterField> fields, bool value) {
    for (const RegisterField& field : fields) {
        // Fields written before the failing one keep their new value; nothing is rolled back.
        if (!card.WriteField(field, value)) return false;
    }
    return true;
}

// Turns a start and a count into the inclusive range that CopyChannelFormat takes: 4 and 4 mean
// indexes 4 to 7. The count must be at least 1.
bool CopyFormatTo(CZYL4Card& card, ZYL4ChannelCode source, uint32_t firstTarget, uint32_t count) {
    return card.CopyChannelFormat(source, static_cast<ZYL4ChannelCode>(firstTarget),
                                  static_cast<ZYL4ChannelCode>(firstTarget + count - 1));
}

bool CopyFormatToAll(CZYL4Card& card, ZYL4ChannelCode source) { return CopyFormatTo(card, source, 0, kChannelCount); }

// Goes through the public setter, so each channel also drops the modes that exclude 4K interleave.
// It stops at the first channel that fails and leaves the earlier ones switched.
bool Enable4kOn(CZYL4Card& card, uint32_t firstChannel, uint32_t count) {
    for (uint32_t channel = firstChannel; channel < firstChannel + count; ++channel) {
        if (!card.SetChannel4kMode(true, static_cast<ZYL4ChannelCode>(channel))) return false;
    }
    return true;
}

bool SetTsiByChannel(CZYL4Card& card, bool enable, ZYL4ChannelCode channel, bool independent) {
    // Enabling clears quad on all groups and TSI on all pairs, even for independent channels,
    // before any channel bit is set. If that fails, the channel bits are left as they were.
    if (enable && !(WriteEach(card, kQuadOfGroup, false) && WriteEach(card, kTsiOfPair, false))) return false;
    // No format is copied here, because an independent channel carries the whole picture alone.
    if (independent) return card.WriteField(kTsiOfChannel, channel, enable);
    return WriteEach(card, kTsiOfAllChannels, enable) && (!enable || CopyFormatToAll(card, channel));
}

bool SetTsiByPair(CZYL4Card& card, bool enable, ZYL4ChannelCode channel, bool independent) {
    const uint32_t pair = PairOf(channel);
    if (!enable) return independent ? card.WriteField(kTsiOfPair, pair, false) : WriteEach(card, kTsiOfPair, false);
    if (independent) {
        // Index 5 sets pair 2, clears quad on group 1 and copies its format to indexes 4 and 5.
        // The other pair of the group loses quad as well, since the group has a single quad bit.
        return card.WriteField(kTsiOfPair, pair, true) && card.WriteField(kQuadOfGroup, GroupOf(channel), false) &&
               CopyFormatTo(card, channel, 2 * pair, 2);
    }
    return WriteEach(card, kQuadOfGroup, false) && WriteEach(card, kTsiOfPair, true) && CopyFormatToAll(card, channel);
}

}  // namespace

// Chooses the kind of 4K by what the card can do: quad where there is no TSI, TSI otherwise.
bool CZYL4Card::SetChannel4kMode(bool enable, ZYL4ChannelCode channel) {
    if (!ZYL4DeviceOffersQuadFrames(_boardID)) return false;
    if (!HasTsi(_boardID)) return SetChannelQuadMode(enable, channel);
    // The TSI setter clears quad itself when enabling, so quad needs a separate write just for
    // switching off; otherwise a channel in quad mode would stay in 4K.
    return SetChannelTsiMode(enable, channel) && (enable || SetChannelQuadMode(false, channel));
}

bool CZYL4Card::GetChannel4kMode(bool& enabled, ZYL4ChannelCode channel) const {
    bool quad = false;
    bool tsi = false;
    // GetChannelTsiMode fails on cards without TSI, so it is asked only where TSI exists;
    // otherwise the whole read would fail on quad-only cards.
    const bool read = GetChannelQuadMode(quad, channel) && (!HasTsi(_boardID) || GetChannelTsiMode(tsi, channel));
    enabled = read && (quad || tsi);
    return read;
}

bool CZYL4Card::SetChannelQuadMode(bool enable, ZYL4ChannelCode channel) {
    bool independent = false;
    if (IsBadChannel(channel) || !ZYL4DeviceOffersQuadFrames(_boardID) || !AreChannelsIndependent(independent)) {
        return false;
    }
    const uint32_t group = GroupOf(channel);
    if (!enable) return independent ? WriteField(kQuadOfGroup, group, false) : WriteEach(*this, kQuadOfGroup, false);
    if (independent) {
        // Index 5 sets quad on group 1, clears TSI on pairs 2 and 3, which lie in that group, and
        // copies its format to indexes 4 to 7.
        return WriteField(kQuadOfGroup, group, true) &&
               WriteEach(*this, std::span(kTsiOfPair).subspan(2 * group, 2), false) &&
               CopyFormatTo(*this, channel, 4 * group, 4);
    }
    const bool switched = WriteEach(*this, kQuadOfGroup, true) && WriteEach(*this, kTsiOfPair, false) &&
                          WriteEach(*this, kTsiOfAllChannels, false);
    // The copy is tried even when a mode write failed, so it stands outside the chain above;
    // either failure still makes the result false.
    const bool copied = CopyFormatToAll(*this, channel);
    return switched && copied;
}

bool CZYL4Card::GetChannelQuadMode(bool& enabled, ZYL4ChannelCode channel) const {
    enabled = false;
    return IsValidChannel(channel) && ReadField(kQuadOfGroup, GroupOf(channel), enabled);
}

bool CZYL4Card::SetChannelTsiMode(bool enable, ZYL4ChannelCode channel) {
    bool independent = false;
    if (IsBadChannel(channel) || !HasTsi(_boardID) || !AreChannelsIndependent(independent)) return false;
    return ZYL4DeviceOffersQuadQuadFrames(_boardID) ? SetTsiByChannel(*this, enable, channel, independent)
                                                    : SetTsiByPair(*this, enable, channel, independent);
}

bool CZYL4Card::GetChannelTsiMode(bool& enabled, ZYL4ChannelCode channel) const {
    enabled = false;
    if (IsBadChannel(channel) || !HasTsi(_boardID)) return false;
    // Both channels of a pair share this bit and so report the same mode.
    if (!ZYL4DeviceOffersQuadQuadFrames(_boardID)) return ReadField(kTsiOfPair, PairOf(channel), enabled);
    // 8K is interleaved whatever the channel's own bit says.
    return GetChannelQuadQuadMode(enabled, channel) && (enabled || ReadField(kTsiOfChannel, channel, enabled));
}

bool CZYL4Card::SetChannelQuadQuadMode(bool enable, ZYL4ChannelCode channel) {
    bool independent = false;
    if (IsBadChannel(channel) || !ZYL4DeviceOffersQuadQuadFrames(_boardID) || !AreChannelsIndependent(independent)) {
        return false;
    }
    const uint32_t pair = QuadQuadPairOf(channel);
    // Writes the value of enable to the channel's own pair, or to both pairs while the channels
    // are shared.
    const auto writeMode = [&] {
        return independent ? WriteField(kQuadQuadOfPair, pair, enable) : WriteEach(*this, kQuadQuadOfPair, enable);
    };
    if (!enable) {
        // Squares use all four channels and have a single bit, so taking even one independent pair
        // out of 8K ends them. Clearing squares does not call back into this method, so the two do
        // not recurse endlessly.
        const bool squaresOff = SetQuadQuadSquaresMode(false);
        if (independent) return squaresOff && writeMode();
        // Shared channels leave 8K on both pairs even when the squares bit would not clear.
        return AllSucceeded({squaresOff, WriteField(kQuadQuadOfPair[0], false), WriteField(kQuadQuadOfPair[1], false)});
    }

    // 4K has to be running before the 8K bit is set. Independent index 2 gives pair 1 and enables
    // indexes 2 and 3; shared channels enable all four. Independent channels past the fourth skip
    // this step.
    const bool runs4k = independent ? channel >= kQuadQuadChannelCount || Enable4kOn(*this, 2 * pair, 2)
                                    : Enable4kOn(*this, 0, kQuadQuadChannelCount);
    return runs4k && writeMode() && CopyFormatTo(*this, channel, 2 * pair, 2);
}

bool CZYL4Card::GetChannelQuadQuadMode(bool& enabled, ZYL4ChannelCode channel) const {
    enabled = false;
    if (IsBadChannel(channel)) return false;
    // A card without 8K answers successfully that the mode is off, unlike the setter, which fails
    // there.
    return !ZYL4DeviceOffersQuadQuadFrames(_boardID) || ReadField(kQuadQuadOfPair, QuadQuadPairOf(channel), enabled);
}

bool CZYL4Card::SetQuadQuadSquaresMode(bool enable, ZYL4ChannelCode /*ignored*/) {
    if (!ZYL4DeviceOffersQuadQuadFrames(_boardID)) return false;
    // Channels 1 and 3 stand for the two pairs, so both are in 8K before the squares bit is
    // written. Switching off clears just that bit and leaves 8K and 4K running.
    if (enable && !(Enable4kOn(*this, 0, kQuadQuadChannelCount) && SetChannelQuadQuadMode(true, ZYL4_CHANNEL1) &&
                    SetChannelQuadQuadMode(true, ZYL4_CHANNEL3))) {
        return false;
    }
    return WriteField(kGlobal3QuadQuadSquares, enable);
}

bool CZYL4Card::GetQuadQuadSquaresMode(bool& enabled, ZYL4ChannelCode /*ignored*/) const {
    enabled = false;
    return ZYL4DeviceOffersQuadQuadFrames(_boardID) && ReadField(kGlobal3QuadQuadSquares, enabled);
}
