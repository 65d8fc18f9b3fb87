// The mailbox's lock and wire format. Either way a message is a start marker, a sequence number, a count of words and
// those words, which hold a NUL-terminated text with its first byte lowest.
#include <algorithm>

#include "card/card.h"
#include "foundation/system/clock.h"
#include "ipconfig/cpu_mailbox.h"
#include "ipconfig/register_fields.h"
#include "ipconfig/registers.h"

using namespace std::chrono_literals;

namespace {

constexpr uint32_t kStartMarker = 0xFFFFFFFF;
constexpr uint32_t kLastSequenceNumber = 500;
constexpr uint32_t kMaxReplyWords = 1024;
constexpr uint32_t kReplyHeaderWords = 3;  // marker, sequence number, count
constexpr uint32_t kClaimAttempts = 20;

constexpr auto kWordTimeout = 50ms;
// The whole of one exchange: stale words, the request and its reply, however slowly the words come and even though
// other words keep coming.
constexpr auto kExchangeLimit = 2000ms;
// Time enough to read away the longest reply. Whatever is left of one has no start marker, so the search skips it.
constexpr auto kDiscardLimit = 100ms;

}  // namespace

std::chrono::milliseconds NowMs() { return std::chrono::milliseconds(QORClockMicroseconds() / 1000); }

std::optional<bool> CZYL4CpuMailbox::ResultWithoutMailbox() {
    uint32_t features = 0;
    if (!ReadFeatureRegister(features)) return false;
    if (kIpFeatureMailbox.ValueIn(features) == 0) return true;
    return std::nullopt;
}

bool CZYL4CpuMailbox::AcquireMailbox() {
    if (const auto result = ResultWithoutMailbox()) return *result;
    for (uint32_t attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (card->ClaimMailbox()) return true;
        card->AwaitOutputVerticals(ZYL4_CHANNEL1, 1);
    }
    return Fail(kIpErrorMailboxBusy);
}

void CZYL4CpuMailbox::ReleaseMailbox() {
    // A failed read is no reason to keep every other process out.
    uint32_t features = 0;
    if (!card->ReadRegister(kRegIpFeatures, features) || kIpFeatureMailbox.ValueIn(features) != 0) card->FreeMailbox();
}

bool CZYL4CpuMailbox::SendRequest(std::string_view request, Milliseconds markerTimeout) {
    if (request.size() > kMaxRequestChars) return Fail(kIpErrorRequestUnfit);
    std::vector<uint32_t> words(request.size() / sizeof(uint32_t) + 1);
    request.copy(reinterpret_cast<char*>(words.data()), request.size());

    // No request that there is no time left to wait for: its reply would only be left for the next exchange to skip.
    if (!StartExchange()) return Fail(kIpErrorNoReply);
    DiscardLateReplies();
    if (!WriteWord(kStartMarker, kWordTimeout, kIpErrorRequestMarkerTimeout)) return false;
    sequence = sequence % kLastSequenceNumber + 1;
    if (!WriteWord(sequence, kWordTimeout, kIpErrorRequestSequenceTimeout)) return false;
    if (!WriteWord(words.size(), kWordTimeout, kIpErrorRequestBodyTimeout)) return false;
    for (const uint32_t word : words) {
        if (!InTime(kIpErrorRequestBodyTimeout) || !WriteWord(word, kWordTimeout, kIpErrorRequestBodyTimeout)) {
            return false;
        }
    }
    return ReceiveReply(markerTimeout);
}

// Every configuration object numbers its first request 2, so a reply that came after an earlier request had given up
// could pass for the answer to this one, and bring another host's address. Whatever waits before a request is stale.
void CZYL4CpuMailbox::DiscardLateReplies() {
    const auto deadline = std::min(NowMs() + kDiscardLimit, exchangeEnd);
    uint32_t status = 0;
    uint32_t word = 0;
    for (uint32_t words = 0; words < kMaxReplyWords + kReplyHeaderWords && NowMs() < deadline; ++words) {
        if (!card->ReadRegister(kRegMailboxStatus, status) || kMailboxReplyEmpty.ValueIn(status) != 0) return;
        if (!card->ReadRegister(kRegMailboxReply, word)) return;
    }
}

bool CZYL4CpuMailbox::ReadReply(Milliseconds markerTimeout) {
    return StartExchange() ? ReceiveReply(markerTimeout) : Fail(kIpErrorNoReply);
}

bool CZYL4CpuMailbox::StartExchange() {
    const auto now = NowMs();
    exchangeEnd = std::min(now + kExchangeLimit, resolutionEnd);
    return now < exchangeEnd;
}

// Checked at every word of a text, so that slow accesses to a thousand words that are all there cannot outlast the
// exchange either.
bool CZYL4CpuMailbox::InTime(IpError timeoutError) { return NowMs() < exchangeEnd || Fail(timeoutError); }

bool CZYL4CpuMailbox::ReceiveReply(Milliseconds markerTimeout) {
    replyText.clear();
    uint32_t wordCount = 0;
    if (!SeekReply(markerTimeout) || !ReadWord(wordCount, kWordTimeout, kIpErrorReplyBodyTimeout)) return false;
    if (wordCount > kMaxReplyWords) return Fail(kIpErrorReplyTooLong);
    if (wordCount == 0) return Fail(kIpErrorReplyEmpty);

    std::vector<uint32_t> words(wordCount);
    for (uint32_t& word : words) {
        if (!InTime(kIpErrorReplyBodyTimeout) || !ReadWord(word, kWordTimeout, kIpErrorReplyBodyTimeout)) return false;
    }
    words.push_back(0);  // The controller need not end its text.
    replyText = reinterpret_cast<const char*>(words.data());
    return true;
}

// Reads up to and including a start marker that is followed by the number of the last request.
bool CZYL4CpuMailbox::SeekReply(Milliseconds markerTimeout) {
    while (NowMs() < exchangeEnd) {
        uint32_t word = 0;
        if (!ReadWord(word, markerTimeout, kIpErrorNoReply)) break;
        if (word != kStartMarker) continue;
        if (!ReadWord(word, kWordTimeout, kIpErrorReplySequenceTimeout)) return false;
        if (word == sequence) return true;
    }
    return Fail(kIpErrorNoReply);
}

// Spins, because a message may have a thousand words and even the shortest sleep takes a millisecond.
bool CZYL4CpuMailbox::WaitForFifo(const RegisterField& notReady, Milliseconds timeout, IpError timeoutError) {
    const auto start = NowMs();
    const auto limit = std::min(timeout, exchangeEnd - start);
    for (uint32_t status = 0; Read(notReady.registerNumber, status);) {
        if (notReady.ValueIn(status) == 0) return true;
        if (NowMs() - start > limit) return Fail(timeoutError);
    }
    return false;
}

bool CZYL4CpuMailbox::WaitRequestSpace(Milliseconds timeout, IpError timeoutError) {
    return WaitForFifo(kMailboxRequestFull, timeout, timeoutError);
}

bool CZYL4CpuMailbox::WaitReplyWord(Milliseconds timeout, IpError timeoutError) {
    return WaitForFifo(kMailboxReplyEmpty, timeout, timeoutError);
}

bool CZYL4CpuMailbox::WriteWord(uint32_t word, Milliseconds timeout, IpError timeoutError) {
    return WaitRequestSpace(timeout, timeoutError) && Write(kRegMailboxRequest, word);
}

bool CZYL4CpuMailbox::ReadWord(uint32_t& word, Milliseconds timeout, IpError timeoutError) {
    return WaitReplyWord(timeout, timeoutError) && Read(kRegMailboxReply, word);
}
