// The host's side of an IP card's embedded controller: text commands through its mailbox, and the registers around it.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/records/register_access.h"
#include "regdb/register_field.h"

class CZYL4Card;

enum IpError : uint32_t {
    kIpErrorNone = 0,
    kIpErrorBadStream = 1,
    kIpErrorNotReady = 7,  // The controller is not running, a register access failed or a link would not stop.
    kIpErrorLink0NotConfigured = 9,
    kIpErrorLink1NotConfigured = 10,
    kIpErrorMacNotResolved = 12,
    kIpErrorRequestMarkerTimeout = 14,
    kIpErrorRequestSequenceTimeout = 15,
    kIpErrorRequestBodyTimeout = 16,
    kIpErrorNoReply = 17,
    kIpErrorReplySequenceTimeout = 18,
    kIpErrorReplyBodyTimeout = 19,
    kIpErrorReplyTooLong = 20,
    kIpErrorReplyEmpty = 21,  // Also any failed exchange of an SDP document.
    kIpErrorMailboxBusy = 22,
    kIpErrorBadStatus = 23,
    kIpErrorBadFieldCount = 24,
    kIpErrorNoMacInReply = 25,
    kIpErrorRefused = 26,
    kIpErrorRequestUnfit = 28,  // Too long, or a file name that holds a comma.
};

// What QueryArp answers. Any other number is a state of the controller's that, like kArpPending, means "ask again".
constexpr int kArpFailed = 0;
constexpr int kArpResolved = 1;
constexpr int kArpPending = 2;

// Lives for one configuration call on one thread. An operation that returns false leaves its reason in LastError().
// Every wait is bounded, because callers hold the device's mutex: each word's, each exchange's (2 s) and each
// resolution's (8 s). Time running out fails as the wait under way does, and an exchange that a resolution has no time
// left for fails with kIpErrorNoReply and sends nothing. The mailbox is shared by all processes: an exchange needs the
// driver's lock, which ResolveMacAddress and PublishSdp take and give back themselves. On a card without a mailbox the
// commands succeed and do nothing.
class CZYL4CpuMailbox {
public:
    using Milliseconds = std::chrono::milliseconds;

    // The card must be open and outlive this object.
    explicit CZYL4CpuMailbox(CZYL4Card* card) : card(card) {}

    // Success clears neither. The text is the controller's, from the last command that it refused.
    IpError LastError() const { return lastError; }
    const std::string& LastErrorText() const { return lastErrorText; }

    // Commands (mailbox_commands.cpp).

    // `macText` becomes six two-digit hexadecimal bytes joined by colons; it is left alone unless the controller sent
    // such an address.
    bool ResolveMacAddress(const std::string& ipText, uint32_t link, uint32_t stream, std::string& macText);
    // The two steps of a resolution. The caller holds the lock.
    bool RequestArp(const std::string& ipText, uint32_t link);
    int QueryArp(const std::string& ipText, uint32_t link, uint32_t stream, std::string& macText);
    // Stores the document on the controller, which serves it to receivers.
    bool PublishSdp(std::string_view fileName, std::string document);

    // A reply is a list of key=value fields with commas between them.
    static std::vector<std::string> SplitFields(std::string_view text);
    static bool GetKeyValue(std::string_view field, std::string_view key, std::string& value);
    // Reads a sign and the leading digits; 0 when there are none.
    static bool GetKeyValueInt(std::string_view field, std::string_view key, int& value);

    // The lock and the wire (mailbox_framing.cpp).

    bool AcquireMailbox();
    void ReleaseMailbox();
    // Sends the text and reads its reply, as one exchange. The time-out is for each word up to the reply's start
    // marker.
    bool SendRequest(std::string_view request, Milliseconds markerTimeout);
    // Skips whatever comes before the reply to the last request. Called alone, it is an exchange of its own.
    bool ReadReply(Milliseconds markerTimeout);
    const std::string& GetReplyText() const { return replyText; }

    // Registers (controller_registers.cpp).

    bool ReadFeatureRegister(uint32_t& features);
    bool IsLinkConfigured(uint32_t link);
    bool ReadSdpSessionId(uint64_t& sessionId);

    // The low byte of a transmitted video format. Beyond the last slot there is only 0, which cannot be changed.
    bool GetStreamVideoFormat(uint32_t slot, uint32_t& format);
    bool SetStreamVideoFormat(uint32_t slot, uint32_t format);

    // Each banked access selects its bank anew, in one step with the access.
    void SetBankSelect(uint32_t registerNumber, uint32_t bank) { bankSelect = {registerNumber, bank}; }
    bool ReadBankedRegister(uint32_t registerNumber, uint32_t& value, uint32_t mask = kWholeRegister,
                            uint32_t shift = 0);
    bool WriteBankedRegister(uint32_t registerNumber, uint32_t value, uint32_t mask = kWholeRegister,
                             uint32_t shift = 0);

    // 0 for a link or stream that does not exist.
    static uint32_t IgmpBlockOffset(uint32_t link, uint32_t stream);
    bool JoinIgmpGroup(uint32_t link, uint32_t stream, uint32_t group, uint32_t source, bool joined);
    bool ClearIgmpGroup(uint32_t link, uint32_t stream);
    // Leaves a cleared block alone.
    bool UpdateIgmpControl(uint32_t link, uint32_t stream, bool joined);

protected:
    struct BlockWord {
        uint32_t offset;
        uint32_t value;
    };

    // Records the error and returns false.
    bool Fail(IpError error) {
        lastError = error;
        return false;
    }

    // These fail with kIpErrorNotReady, at the first access that does.
    bool Read(uint32_t registerNumber, uint32_t& value);
    bool Write(uint32_t registerNumber, uint32_t value);
    bool WriteBlock(uint32_t block, std::initializer_list<BlockWord> words);
    bool WriteBankedBlock(uint32_t block, std::initializer_list<BlockWord> words);
    // The register is read and written whole; only the field's bits change.
    bool ReadField(const RegisterField& field, uint32_t& value);
    bool ReplaceField(const RegisterField& field, uint32_t value);
    bool QueryLinkConfigured(uint32_t link, bool& configured);

    CZYL4Card* card;

private:
    static constexpr size_t kMaxRequestChars = 4099;

    // An operation's result when the card has no mailbox, or cannot say; nothing when it has one.
    std::optional<bool> ResultWithoutMailbox();

    bool Resolve(const std::string& ipText, uint32_t link, uint32_t stream, std::string& macText);
    bool ExchangeArp(std::string_view request, const std::string& ipText);
    // True when the reply's status is OK. A FAIL reply needs `failFields` fields to count as a refusal.
    bool AcceptReply(const std::vector<std::string>& fields, size_t failFields);

    // These fail with `timeoutError` when the FIFO is not ready in time, and then leave it untouched.
    bool WaitForFifo(const RegisterField& notReady, Milliseconds timeout, IpError timeoutError);
    bool WaitRequestSpace(Milliseconds timeout, IpError timeoutError);
    bool WaitReplyWord(Milliseconds timeout, IpError timeoutError);
    bool WriteWord(uint32_t word, Milliseconds timeout, IpError timeoutError);
    bool ReadWord(uint32_t& word, Milliseconds timeout, IpError timeoutError);
    // Sets the time by which the exchange must end. False when there is none left.
    bool StartExchange();
    // Fails with `timeoutError` once the exchange's time is up.
    bool InTime(IpError timeoutError);
    bool ReceiveReply(Milliseconds markerTimeout);
    bool SeekReply(Milliseconds markerTimeout);
    // Empties the reply FIFO, within the words and the time of the longest reply. It records no error: the request
    // will.
    void DiscardLateReplies();

    bool WriteIgmpBlock(uint32_t link, uint32_t stream, uint32_t group, uint32_t source, uint32_t control);

    IpError lastError = kIpErrorNone;
    std::string lastErrorText;
    ZYL4RegisterAccess bankSelect;
    std::string replyText;
    uint32_t sequence = 1;  // of the last request
    // When the exchange and the resolution under way must end, by NowMs(). Every FIFO wait stops there.
    Milliseconds exchangeEnd = Milliseconds::max();
    Milliseconds resolutionEnd = Milliseconds::max();
};

// The performance counter, by which the waits are timed.
std::chrono::milliseconds NowMs();
