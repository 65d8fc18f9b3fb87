/*
 * Carries out device operations on a remote server, each as one query packet and one reply. A
 * QueryKind constant describes the sizes, result codes and time limit of an operation, and a
 * Transaction built from it takes the query words, exchanges the packets and judges the reply. The
 * calls must come in that order: Put, then Run or Exchange, then the reply accessors. Opening
 * comes first, as it yields the handle and protocol version that the other operations need. Caller
 * data is updated only from a reply that passed the type and size checks.
 */
#include "device/remote/transactions.h"

#include <cstdio>
#include <cstring>

#include "device/remote/transport.h"
#include "foundation/system/bits.h"
#include "foundation/system/handle.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t kWordBytes = sizeof(uint32_t);

// What tells one kind of transaction from another. Word 0 of both bodies is the device's handle; only the open reply
// has neither that nor a success word.
struct QueryKind {
    NubPacketType request;
    // Body sizes leave out the tag and its NUL, which ZYL4BuildNubPacket adds.
    uint64_t queryBytes;
    uint64_t replyBytes;  // a shorter body is unexpected
    // The default suits only the open query, which goes through Exchange and so is never judged by
    // a success word.
    size_t successWord = 0;
    NubResult unexpectedReply;
    NubResult remoteFailure = kNubInvalidHandle;
    const char* name = "";  // in the diagnostic about an invalid handle
    NubTimeLimit timeLimit{.whole = kNubReplyLimit};
};

constexpr QueryKind kOpen{
    .request = NUB_OPEN_REQUEST,
    .queryBytes = 12,
    .replyBytes = 12,
    .unexpectedReply = kNubUnexpectedOpenReply,
};

// The query fills words 0 to 4 with handle, register number, value, mask and shift. The reply
// brings the value in word 2 and success in word 5, the last word of its 24 bytes.
constexpr QueryKind kReadOne{
    .request = NUB_READ1_REQUEST,
    .queryBytes = 24,
    .replyBytes = 24,
    .successWord = 5,
    .unexpectedReply = kNubUnexpectedReadReply,
    .remoteFailure = kNubReadFailedRemotely,
    .name = "register read.",
};

constexpr QueryKind kWriteOne{
    .request = NUB_WRITE1_REQUEST,
    .queryBytes = 24,
    .replyBytes = 24,
    .successWord = 5,
    .unexpectedReply = kNubUnexpectedWriteReply,
    .remoteFailure = kNubWriteFailedRemotely,
    .name = "register write.",
};

constexpr QueryKind kCirculateStatus{
    .request = NUB_GETAC_REQUEST,
    .queryBytes = 104,
    .replyBytes = 104,
    .successWord = 1,
    .unexpectedReply = kNubUnexpectedCirculateReply,
    .remoteFailure = kNubStatusFailedRemotely,
    .name = "riduzerevized status.",
};

// The reply is just the handle and the success word, hence 8 bytes against the query's 72.
constexpr QueryKind kCirculateControl{
    .request = NUB_ACCTRL_REQUEST,
    .queryBytes = 72,
    .replyBytes = 8,
    .successWord = 1,
    .unexpectedReply = kNubUnexpectedCirculateReply,
    .remoteFailure = kNubCirculateFailedRemotely,
    .name = "riduzerevized control.",
};

constexpr QueryKind kInterruptWait{
    .request = NUB_WAITINT_REQUEST,
    .queryBytes = 16,
    .replyBytes = 8,
    .successWord = 1,
    .unexpectedReply = kNubUnexpectedWaitReply,
    .remoteFailure = kNubWaitFailedRemotely,
    .name = "interrupt wait.",
};

constexpr QueryKind kBitfileInfo{
    .request = NUB_GETBFI_REQUEST,
    .queryBytes = 1120,
    .replyBytes = 1120,
    .successWord = 1,
    .unexpectedReply = kNubUnexpectedBitfileInfoReply,
    .remoteFailure = kNubBitfileInfoFailedRemotely,
    .name = "get bitfile info.",
};

// Only the latest protocol has a tag for this type. With version 1 or 2 the query cannot be built,
// and the caller gets kNubCannotBuildQuery without anything being sent.
constexpr QueryKind kBuildInfo{
    .request = NUB_GETBI_REQUEST,
    .queryBytes = 2056,
    .replyBytes = 1040,
    .successWord = 1,
    .unexpectedReply = kNubUnexpectedBuildInfoReply,
    .remoteFailure = kNubBuildInfoFailedRemotely,
    .name = "get build info.",
};

constexpr QueryKind kTestPattern{
    .request = NUB_DLTP_REQUEST,
    .queryBytes = 28,
    .replyBytes = 8,
    .successWord = 1,
    .unexpectedReply = kNubUnexpectedTestPatternReply,
    .remoteFailure = kNubTestPatternFailedRemotely,
    .name = "download test pattern.",
};

// A register list is four leading words and four words for each access, both ways.
constexpr size_t kListEntryWords = 4;

// For 3 accesses the body is (3 + 1) * 4 * 4 = 64 bytes. The count is widened first, so a huge one
// gives a huge size that the packet builder refuses instead of wrapping to a small one. The
// payload limit allows at most 510 accesses.
constexpr QueryKind ReadListKind(uint32_t count) {
    const uint64_t bodyBytes = (uint64_t{count} + 1) * kListEntryWords * kWordBytes;
    return {
        .request = NUB_READM_REQUEST,
        .queryBytes = bodyBytes,
        .replyBytes = bodyBytes,
        .successWord = 2,
        .unexpectedReply = kNubUnexpectedReadListReply,
        .remoteFailure = kNubReadListFailedRemotely,
        .name = "read reg multi.",
        // A long list comes in many pieces, each soon after the last; a trickle still ends in time.
        .timeLimit = {.whole = kNubReplyLimit, .perPiece = 250ms},
    };
}

// One query and its reply. Words are counted from the start of a body.
class Transaction {
public:
    // The query is built from the stored kind, so `kind` must stay declared before `query`:
    // members are initialised in declaration order.
    Transaction(const QueryKind& queryKind, uint32_t version)
        : kind(queryKind), query(ZYL4BuildNubPacket(version, kind.request, kind.queryBytes)) {}
    // `replyBody` points into this object's own reply, so a copy would refer to the payload of the
    // original.
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool IsBuilt() const { return query.has_value(); }

    // An unbuilt query ignores the words, and Exchange reports the failure later, so callers need
    // not check first. The words must lie within the kind's query size; there is no range check
    // here.
    void Put(size_t firstWord, std::initializer_list<uint32_t> words) {
        if (!query) return;
        const std::span<uint8_t> body = *query->Body(kind.request);
        for (const uint32_t word : words) StoreBigEndian<uint32_t>(&body[firstWord++ * kWordBytes], word);
    }

    // Success means that a reply of the right type and size has come, whatever it says.
    NubResult Exchange(NubSocket socket) {
        // A missing connection is reported ahead of a query that cannot be built; Unbuildable
        // keeps the same order for callers that give up earlier.
        if (socket == kNoSocket) return kNubNotConnected;
        if (!query) return kNubCannotBuildQuery;
        if (const NubResult result = ExchangeNubPackets(socket, *query, reply, kind.timeLimit); result != kNubSuccess) {
            return result;
        }
        // Relies on the enumeration placing every reply directly after its request. Body checks
        // against the version in the reply's own header, which may differ from the query's.
        const auto body = reply.Body(static_cast<NubPacketType>(kind.request + 1));
        if (!body || body->size() < kind.replyBytes) return kind.unexpectedReply;
        // Set only after both checks, so a non-empty body means that words up to the kind's reply
        // size can be read.
        replyBody = *body;
        return kNubSuccess;
    }

    // Exchanges the packets and judges the reply's handle and success word.
    NubResult Run(NubSocket socket) {
        NubResult result = Exchange(socket);
        if (result != kNubSuccess) return result;

        if (Word(0) == kInvalidRemoteHandle) {
            std::printf("Got invalid nub handle back from %s\n", kind.name);
            result = kNubInvalidHandle;
        }
        // A zero success word outranks an invalid handle. With a nonzero one, kNubInvalidHandle is
        // returned although Succeeded() is true, which is why callers test Succeeded() and not the
        // result before they take data.
        return Succeeded() ? result : kind.remoteFailure;
    }

    bool WasAnswered() const { return !replyBody.empty(); }
    // The test for an answer must come first, since Word would read from an empty body.
    bool Succeeded() const { return WasAnswered() && Word(kind.successWord) != 0; }
    uint32_t ReplyVersion() const { return reply.header.version; }
    // The index is not checked, so it must stay below the kind's reply size in words, for example
    // below 6 for a 24-byte reply.
    uint32_t Word(size_t index) const { return LoadBigEndian<uint32_t>(&replyBody[index * kWordBytes]); }

    // Copies reply bytes as they are, from that word on.
    template <class T>
    void CopyBytes(size_t firstWord, T& destination) const {
        // No byte order is converted, so this suits text and data kept in the sender's order;
        // numbers in network order go through Word.
        std::memcpy(&destination, replyBody.subspan(firstWord * kWordBytes, sizeof(T)).data(), sizeof(T));
    }

private:
    QueryKind kind;
    std::optional<NubPacket> query;
    NubPacket reply;
    std::span<const uint8_t> replyBody;
};

NubResult Unbuildable(NubSocket socket) { return socket == kNoSocket ? kNubNotConnected : kNubCannotBuildQuery; }

CirculateStatusBlock StatusBlockOf(const Transaction& status) {
    CirculateStatusBlock block;
    // The block's fields start after the handle, the success word and a third word that is not
    // read here. From there on, the order of these statements is the wire layout, so they cannot
    // be rearranged.
    size_t word = 3;
    block.channelDir = status.Word(word++);
    for (uint32_t& stateWord : block.stateWords) stateWord = status.Word(word++);
    status.CopyBytes(word, block.times);  // the server sends these in its own byte order
    // The times were copied as raw bytes, so the position moves on by their size in words.
    word += sizeof(block.times) / kWordBytes;
    for (uint32_t& counter : block.counters) counter = status.Word(word++);
    // A flag takes a whole word on the wire but one byte in the block, and any nonzero word
    // becomes 1.
    for (uint8_t& flag : block.flags) flag = status.Word(word++) != 0;
    return block;
}

NubResult QueryCirculateStatus(NubSocket socket, uint32_t handle, uint32_t version,
                               const ZYL4CirculateCommand& command) {
    // With nowhere to put the status, the query is not sent at all.
    if (!command.block1) return Unbuildable(socket);

    Transaction status(kCirculateStatus, version);
    status.Put(0, {handle, 0, static_cast<uint32_t>(command.command), command.channelDir});
    const NubResult result = status.Run(socket);
    if (status.Succeeded()) {
        const CirculateStatusBlock block = StatusBlockOf(status);
        // The caller's block must have room for a whole CirculateStatusBlock. It keeps its former
        // content when the query fails.
        std::memcpy(command.block1, &block, sizeof(block));
    }
    if (result == kNubStatusFailedRemotely) std::printf("Riduzerevized GET failed on remote side.\n");
    return result;
}

NubResult SendCirculateControl(NubSocket socket, uint32_t handle, uint32_t version,
                               const ZYL4CirculateCommand& command) {
    constexpr size_t kResumeWord = 10;

    Transaction control(kCirculateControl, version);
    control.Put(0, {handle, 0, static_cast<uint32_t>(command.command), command.channelDir});
    // Only a pause carries this option; for the other commands the word stays zero, as the body
    // starts zeroed.
    if (command.command == CirculateOp::Pause) control.Put(kResumeWord, {command.optionBytes[0]});
    return control.Run(socket);
}

// The word of a bitfile-information body that holds the field at this offset of the record.
constexpr size_t BitfileInfoWord(size_t fieldOffset) { return 3 + fieldOffset / kWordBytes; }

void TakeBitfileInfo(const Transaction& query, ZYL4BitfileInfo& info) {
    // The wire body mirrors the record's layout, so offsets locate the fields: numbers are
    // converted word by word, while texts are copied as bytes.
    info.driverWord0 = query.Word(BitfileInfoWord(offsetof(ZYL4BitfileInfo, driverWord0)));
    info.driverWord1 = query.Word(BitfileInfoWord(offsetof(ZYL4BitfileInfo, driverWord1)));
    info.structSize = query.Word(BitfileInfoWord(offsetof(ZYL4BitfileInfo, structSize)));
    info.bitstreamBytes = query.Word(BitfileInfoWord(offsetof(ZYL4BitfileInfo, bitstreamBytes)));
    query.CopyBytes(BitfileInfoWord(offsetof(ZYL4BitfileInfo, dateText)), info.dateText);
    query.CopyBytes(BitfileInfoWord(offsetof(ZYL4BitfileInfo, timeText)), info.timeText);
    query.CopyBytes(BitfileInfoWord(offsetof(ZYL4BitfileInfo, designName)), info.designName);
    info.bitfileType = query.Word(BitfileInfoWord(offsetof(ZYL4BitfileInfo, bitfileType)));
    info.fpgaSelector = query.Word(BitfileInfoWord(offsetof(ZYL4BitfileInfo, fpgaSelector)));
    // Comes after the copies, because the received texts need not end in a NUL.
    info.TerminateTexts();
}

}  // namespace

NubResult ZYL4RemoteOpen(NubSocket socket, uint16_t deviceIndex, uint16_t selector, uint32_t& handle,
                         uint32_t& version) {
    // The query goes out in the latest version, and the version of the reply is handed back for
    // the caller to use in later queries on this connection.
    Transaction open(kOpen, kNubLatestVersion);
    open.Put(0, {deviceIndex, selector});
    // Exchange is used instead of Run because this reply has its handle in word 2 and no success
    // word.
    if (const NubResult result = open.Exchange(socket); result != kNubSuccess) return result;

    // Both outputs are set even when the handle turns out to be invalid, so the result must be
    // checked before they are used.
    handle = open.Word(2);
    version = open.ReplyVersion();
    if (handle != kInvalidRemoteHandle) return kNubSuccess;
    std::printf("Got invalid handle on open response.\n");
    return kNubInvalidHandle;
}

NubResult ZYL4ReadRegisterRemote(NubSocket socket, uint32_t handle, uint32_t version, uint32_t registerNumber,
                                 uint32_t& value, uint32_t mask, uint32_t shift) {
    Transaction read(kReadOne, version);
    read.Put(0, {handle, registerNumber, 0, mask, shift});
    const NubResult result = read.Run(socket);
    // The value is stored even when the result is kNubInvalidHandle; after any other failure the
    // caller's variable is unchanged.
    if (read.Succeeded()) value = read.Word(2);
    return result;
}

NubResult ZYL4WriteRegisterRemote(NubSocket socket, uint32_t handle, uint32_t version, uint32_t registerNumber,
                                  uint32_t value, uint32_t mask, uint32_t shift) {
    Transaction write(kWriteOne, version);
    write.Put(0, {handle, registerNumber, value, mask, shift});
    const NubResult result = write.Run(socket);
    if (result == kNubWriteFailedRemotely) {
        std::printf("Write Register %d failed on remote side.\n", static_cast<int>(registerNumber));
    }
    return result;
}

NubResult ZYL4RemoteRegisterListRead(NubSocket socket, uint32_t handle, uint32_t version, uint32_t count,
                                     uint32_t& failingRegister, ZYL4RegisterAccess* accesses) {
    // Entries follow the four leading words: entry 0 starts at word 4 and entry 2 at word 12.
    const auto entryWord = [](uint32_t index) { return (index + 1) * kListEntryWords; };

    Transaction list(ReadListKind(count), version);
    // Giving up here means that a count too large for a packet never leads to a walk over the
    // accesses.
    if (!list.IsBuilt()) return Unbuildable(socket);
    list.Put(0, {handle, count});
    for (uint32_t i = 0; i < count; ++i) {
        list.Put(entryWord(i), {accesses[i].registerNumber, 0, accesses[i].mask, accesses[i].shift});
    }
    const NubResult result = list.Run(socket);
    // Without a valid reply, neither the failing register nor the accesses change.
    if (!list.WasAnswered()) return result;

    failingRegister = list.Word(3);
    if (list.Succeeded()) {
        for (uint32_t i = 0; i < count; ++i) {
            // The register number is taken from the reply as well, so the accesses end up
            // describing what the server reports it read.
            accesses[i].registerNumber = list.Word(entryWord(i));
            accesses[i].value = list.Word(entryWord(i) + 1);
        }
    } else {
        std::printf("Read register multi failed on remote side on register number %d.\n",
                    static_cast<int>(failingRegister));
        // Values ahead of the failing register are still delivered. If registers 10, 20 and 30
        // were asked for and 20 failed, only the value of 10 is stored. With duplicates, the loop
        // ends at the first match.
        for (uint32_t i = 0; i < count && accesses[i].registerNumber != failingRegister; ++i) {
            accesses[i].value = list.Word(entryWord(i) + 1);
        }
    }
    return result;
}

NubResult ZYL4RemoteInterruptWait(NubSocket socket, uint32_t handle, uint32_t version, ZYL4EventType type,
                                  uint32_t timeoutMs) {
    // The server answers once the wait is over, so the reply has that long on top of the usual limit. Without it a
    // long wait would time out, and its connection with it.
    QueryKind kind = kInterruptWait;
    // Both limits are raised, so that neither ends the exchange while the server is still waiting.
    // A timeout of 5000 adds five seconds to the usual limit; kWaitForever is handled apart
    // because, added as milliseconds, it would still be a finite time.
    kind.timeLimit.whole = kind.timeLimit.perPiece =
        timeoutMs == kWaitForever ? kNubNoLimit : kind.timeLimit.whole + std::chrono::milliseconds(timeoutMs);
    Transaction wait(kind, version);
    wait.Put(0, {handle, 0, type, timeoutMs});
    return wait.Run(socket);
}

NubResult ZYL4RiduZerevizedRemote(NubSocket socket, uint32_t handle, uint32_t version,
                                  const ZYL4CirculateCommand& command) {
    // A status request brings data back and the others only change state, so they use different
    // packet types. Any other command is refused without sending anything.
    switch (command.command) {
        case CirculateOp::GetStatus: return QueryCirculateStatus(socket, handle, version, command);
        case CirculateOp::Start:
        case CirculateOp::Stop:
        case CirculateOp::Pause:
        case CirculateOp::Flush:
        case CirculateOp::Abort: return SendCirculateControl(socket, handle, version, command);
        default: return Unbuildable(socket);
    }
}

NubResult ZYL4DriverGetBitFileInformationRemote(NubSocket socket, uint32_t handle, uint32_t version,
                                                ZYL4BitfileInfo& info, uint32_t selector) {
    Transaction query(kBitfileInfo, version);
    query.Put(0, {handle, 0, selector});
    // The selector is read from the caller's record, so it must be set before the call. A
    // successful reply then overwrites it with the server's value.
    query.Put(BitfileInfoWord(offsetof(ZYL4BitfileInfo, fpgaSelector)), {info.fpgaSelector});
    const NubResult result = query.Run(socket);
    if (query.Succeeded()) TakeBitfileInfo(query, info);
    return result;
}

NubResult ZYL4RemoteBuildInfoQuery(NubSocket socket, uint32_t handle, uint32_t version, ZYL4BuildInfo& info) {
    Transaction query(kBuildInfo, version);
    query.Put(0, {handle});
    const NubResult result = query.Run(socket);
    if (query.Succeeded()) {
        info.buildWord0 = query.Word(2);
        info.buildWord1 = query.Word(3);
        // The text starts at byte 16, which leaves 1024 of the guaranteed 1040 reply bytes for it.
        query.CopyBytes(4, info.buildText);
        // The last character is given up so that the text ends even if the server filled the whole
        // array.
        std::span(info.buildText).back() = '\0';
    }
    return result;
}

NubResult ZYL4RemoteTestPatternDownload(NubSocket socket, uint32_t handle, uint32_t version, uint32_t channel,
                                        uint32_t pixelFormat, uint16_t componentMask, uint8_t dmaOption,
                                        uint32_t patternIndex) {
    Transaction download(kTestPattern, version);
    // Seven words make up the 28 bytes of the query; the narrower mask and DMA option are widened
    // to a word each.
    download.Put(0, {handle, 0, channel, pixelFormat, componentMask, dmaOption, patternIndex});
    const NubResult result = download.Run(socket);
    if (result == kNubTestPatternFailedRemotely) std::printf("Download test pattern failed on remote side.\n");
    return result;
}
