// The controller's three commands and their replies.
#include <algorithm>
#include <cstdlib>

#include "card/card.h"
#include "foundation/system/text.h"
#include "ipconfig/cpu_mailbox.h"
#include "ipconfig/ipv4.h"
#include "ipconfig/mac_address.h"

namespace {

constexpr int kCommandQueryArp = 3;
constexpr int kCommandRequestArp = 4;
constexpr int kCommandStoreSdp = 8;

// The places of a reply's fields. The second one is the controller's own business.
constexpr size_t kStatusField = 0;
constexpr size_t kMacField = 2;
constexpr size_t kErrorField = 2;
constexpr size_t kStateField = 3;

constexpr size_t kRequestArpOkFields = 2;
constexpr size_t kQueryArpOkFields = 3;
constexpr size_t kArpFailFields = 4;
constexpr size_t kStoreSdpFailFields = 3;

constexpr std::chrono::milliseconds kReplyTimeout{500};
constexpr uint32_t kArpRounds = 30;
// The whole resolution, claims of the lock included, since it holds the device's mutex throughout. Twenty claims and
// thirty rounds wait for eighty verticals, 4 s in all at the longest, and this leaves as long again for the exchanges.
constexpr std::chrono::milliseconds kResolutionLimit{8000};
constexpr uint16_t kVerticalsForArpAnswer = 2;
constexpr size_t kMaxEscapedSdpChars = 3967;

// Gives back a mailbox that has been acquired.
class ReleaseAtExit {
public:
    explicit ReleaseAtExit(CZYL4CpuMailbox& mailbox) : mailbox(mailbox) {}
    ReleaseAtExit(const ReleaseAtExit&) = delete;
    ReleaseAtExit& operator=(const ReleaseAtExit&) = delete;
    ~ReleaseAtExit() { mailbox.ReleaseMailbox(); }

private:
    CZYL4CpuMailbox& mailbox;
};

}  // namespace

bool CZYL4CpuMailbox::ResolveMacAddress(const std::string& ipText, uint32_t link, uint32_t stream,
                                        std::string& macText) {
    resolutionEnd = NowMs() + kResolutionLimit;
    const bool resolved = Resolve(ipText, link, stream, macText);
    resolutionEnd = Milliseconds::max();
    return resolved;
}

bool CZYL4CpuMailbox::Resolve(const std::string& ipText, uint32_t link, uint32_t stream, std::string& macText) {
    if (const auto result = ResultWithoutMailbox()) return *result;
    if (!AcquireMailbox()) return false;
    const ReleaseAtExit release(*this);

    for (uint32_t round = 0; round < kArpRounds; ++round) {
        if (!RequestArp(ipText, link)) return false;
        card->AwaitOutputVerticals(ZYL4_CHANNEL1, kVerticalsForArpAnswer);
        const int state = QueryArp(ipText, link, stream, macText);
        if (state == kArpResolved || state == kArpFailed) return state == kArpResolved;
    }
    return false;
}

bool CZYL4CpuMailbox::RequestArp(const std::string& ipText, uint32_t link) {
    if (const auto result = ResultWithoutMailbox()) return *result;
    if (!ExchangeArp(Concat("cmd=", kCommandRequestArp, ",ipaddr=", ipText, ",port=", link), ipText)) return false;

    const auto fields = SplitFields(replyText);
    if (!AcceptReply(fields, kArpFailFields)) return false;
    return fields.size() == kRequestArpOkFields || Fail(kIpErrorBadFieldCount);
}

int CZYL4CpuMailbox::QueryArp(const std::string& ipText, uint32_t link, uint32_t stream, std::string& macText) {
    if (const auto result = ResultWithoutMailbox()) return *result ? kArpResolved : kArpFailed;
    const auto request = Concat("cmd=", kCommandQueryArp, ",ipaddr=", ipText, ",port=", link, ",stream=", stream);
    if (!ExchangeArp(request, ipText)) return kArpFailed;

    const auto fields = SplitFields(replyText);
    if (!AcceptReply(fields, kArpFailFields)) {
        if (lastError != kIpErrorRefused) return kArpFailed;
        int state = kArpPending;
        GetKeyValueInt(fields[kStateField], "state", state);
        return state == kArpResolved ? kArpPending : state;  // A refusal brings no address, whatever its state.
    }
    if (fields.size() != kQueryArpOkFields) {
        lastError = kIpErrorBadFieldCount;
        return kArpFailed;
    }
    // An address that is not one would go on the wire with whatever bytes could be made of it.
    std::string value;
    if (!GetKeyValue(fields[kMacField], "MAC", value) || !MacFromText(value)) {
        lastError = kIpErrorNoMacInReply;
        return kArpFailed;
    }
    macText = std::move(value);
    return kArpResolved;
}

bool CZYL4CpuMailbox::ExchangeArp(std::string_view request, const std::string& ipText) {
    // Any other text could add fields to the request.
    return IsDottedIpv4(ipText) ? SendRequest(request, kReplyTimeout) : Fail(kIpErrorMacNotResolved);
}

bool CZYL4CpuMailbox::PublishSdp(std::string_view fileName, std::string document) {
    if (const auto result = ResultWithoutMailbox()) return *result;
    QORReplaceEvery(document, ",", "&comma;");
    const auto request = Concat("cmd=", kCommandStoreSdp, ",name=", fileName, ",sdp=", document);
    if (document.size() > kMaxEscapedSdpChars || request.size() > kMaxRequestChars ||
        fileName.find(',') != std::string_view::npos) {
        return Fail(kIpErrorRequestUnfit);
    }

    if (!AcquireMailbox()) return false;
    const ReleaseAtExit release(*this);
    if (!SendRequest(request, kReplyTimeout)) return Fail(kIpErrorReplyEmpty);
    return AcceptReply(SplitFields(replyText), kStoreSdpFailFields);
}

bool CZYL4CpuMailbox::AcceptReply(const std::vector<std::string>& fields, size_t failFields) {
    std::string status;
    if (fields.empty() || !GetKeyValue(fields[kStatusField], "status", status)) return Fail(kIpErrorBadStatus);
    if (status == "OK") return true;
    if (status != "FAIL" || fields.size() < failFields) return Fail(kIpErrorBadStatus);
    GetKeyValue(fields[kErrorField], "error", lastErrorText);
    return Fail(kIpErrorRefused);
}

std::vector<std::string> CZYL4CpuMailbox::SplitFields(std::string_view text) {
    std::vector<std::string> fields;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(',', start), text.size());
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

bool CZYL4CpuMailbox::GetKeyValue(std::string_view field, std::string_view key, std::string& value) {
    if (!field.starts_with(key) || !field.substr(key.size()).starts_with('=')) return false;
    value = field.substr(key.size() + 1);
    return true;
}

bool CZYL4CpuMailbox::GetKeyValueInt(std::string_view field, std::string_view key, int& value) {
    std::string text;
    if (!GetKeyValue(field, key, text)) return false;
    value = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}
