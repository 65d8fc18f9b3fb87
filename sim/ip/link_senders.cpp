#include "sim/ip/link_senders.h"

namespace sim {
namespace {

constexpr uint32_t kControl = 0;
constexpr uint32_t kStatus = 1;
constexpr uint32_t kBankSelect = 2;

constexpr uint32_t kStopped = 0;
constexpr uint32_t kStatusStopping = 2;

constexpr uint32_t kVideoStreams = 4;

}  // namespace

uint32_t& LinkSenders::Word(uint32_t link, uint32_t stream, uint32_t offset) {
    const bool video = stream < kVideoStreams;
    return senders.at(2 * link + (video ? 0 : 1)).words.at(video ? stream : stream - kVideoStreams).at(offset);
}

LinkSenders::Sender* LinkSenders::SenderAt(uint32_t reg) {
    for (Sender& sender : senders) {
        if (reg - sender.base < kWords) return &sender;
    }
    return nullptr;
}

std::optional<uint32_t> LinkSenders::Read(uint32_t reg) {
    Sender* sender = SenderAt(reg);
    if (!sender) return std::nullopt;
    switch (const uint32_t offset = reg - sender->base) {
        case kStatus:
            if (sender->pollsLeft > 0) --sender->pollsLeft;
            return sender->pollsLeft > 0 ? kStatusStopping : 0;
        case kBankSelect: return sender->bank;
        default: return sender->words[sender->bank][offset];
    }
}

bool LinkSenders::Write(uint32_t reg, uint32_t bits, uint32_t mask) {
    Sender* sender = SenderAt(reg);
    if (!sender) return false;
    const uint32_t offset = reg - sender->base;
    if (offset == kBankSelect) {
        sender->bank = Merged(sender->bank, bits, mask) % kBanks;
        return true;
    }

    auto& words = sender->words[sender->bank];
    if (offset != kControl && (words[kControl] != kStopped || sender->pollsLeft > 0)) ++misuses;
    words[offset] = Merged(words[offset], bits, mask);
    if (offset == kControl && words[kControl] == kStopped) sender->pollsLeft = pollsToStop;
    return true;
}

}  // namespace sim
