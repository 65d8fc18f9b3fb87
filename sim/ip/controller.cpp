#include "sim/ip/controller.h"

#include <sstream>

#include "foundation/system/bits.h"
#include "foundation/system/clock.h"
#include "foundation/system/text.h"

namespace sim {
namespace {

constexpr uint32_t kSfpStatus = 0x4001A;
constexpr uint32_t kRequestFifo = 0x41C00;
constexpr uint32_t kReplyFifo = 0x41C02;
constexpr uint32_t kStatus = 0x41C04;
constexpr uint32_t kReplyEmpty = 1;
constexpr uint32_t kRequestFull = 2;

constexpr uint32_t kStartMarker = 0xFFFFFFFF;
constexpr size_t kSequenceAt = 1;
constexpr size_t kCountAt = 2;
constexpr size_t kTextAt = 3;

std::string TextOf(const Controller::Words& frame) {
    std::string text;
    for (size_t i = kTextAt; i < frame.size(); ++i) {
        for (unsigned shift = 0; shift < 32; shift += 8) text += static_cast<char>(frame[i] >> shift);
    }
    return text.substr(0, text.find('\0'));
}

std::map<std::string, std::string> FieldsOf(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream stream(text);
    for (std::string field; std::getline(stream, field, ',');) {
        const size_t equals = field.find('=');
        if (equals != std::string::npos) fields[field.substr(0, equals)] = field.substr(equals + 1);
    }
    return fields;
}

std::string Refusal(std::string_view command, std::string_view error, int state = 0) {
    return Concat("status=FAIL,cmd=", command, ",error=", error, ",state=", state);
}

// The reading thread's clock, which the product times its waits by.
std::chrono::microseconds ThreadNow() { return std::chrono::microseconds(QORClockMicroseconds()); }

}  // namespace

Controller::Words Controller::Frame(uint32_t sequence, std::string_view text) {
    const uint32_t count = text.size() / 4 + 1;
    Words frame{kStartMarker, sequence, count};
    frame.resize(kTextAt + count);
    for (size_t i = 0; i < text.size(); ++i) {
        frame[kTextAt + i / 4] |= uint32_t{static_cast<uint8_t>(text[i])} << (8 * (i % 4));
    }
    return frame;
}

void Controller::AddHost(const std::string& address, const std::string& mac, uint32_t unansweredQueries) {
    hosts[address] = mac;
    unanswered[address] = unansweredQueries;
}

void Controller::AnswerNext(std::string text) {
    AnswerNextWith([text = std::move(text)](uint32_t sequence) { return Frame(sequence, text); });
}

std::optional<uint32_t> Controller::Read(uint32_t reg) {
    switch (reg) {
        case kStatus: return (WordArrived() ? 0 : kReplyEmpty) | (room == 0u ? kRequestFull : 0);
        case kReplyFifo: return GiveWord();
        default: return std::nullopt;
    }
}

bool Controller::Write(uint32_t reg, uint32_t bits, uint32_t /*mask*/) {
    if (reg != kRequestFifo) return false;
    if (!board.IsMailboxClaimed() || room == 0u) {
        ++misuses;
        return true;
    }
    if (room) --*room;
    TakeWord(bits);
    return true;
}

bool Controller::WordArrived() const {
    return (!reply.empty() || !babble.empty()) && (trickleGap == trickleGap.zero() || ThreadNow() >= nextWordAt);
}

uint32_t Controller::GiveWord() {
    if (!WordArrived() || !board.IsMailboxClaimed()) {
        ++misuses;
        return 0;
    }
    if (reply.empty()) reply.assign(babble.begin(), babble.end());
    const uint32_t word = reply.front();
    reply.pop_front();
    nextWordAt = ThreadNow() + trickleGap;
    return word;
}

// No text holds a start marker, so one always begins a request and drops what is left of a cut one.
void Controller::TakeWord(uint32_t word) {
    if (word == kStartMarker) {
        request = {word};
        return;
    }
    if (request.empty()) return;
    request.push_back(word);
    if (request.size() <= kCountAt || request.size() - kTextAt < request[kCountAt]) return;

    const uint32_t sequence = request[kSequenceAt];
    commands.push_back(TextOf(request));
    request.clear();
    if (!babble.empty()) return;

    const Words answer = script.empty() ? Frame(sequence, Execute(FieldsOf(commands.back()))) : script[0](sequence);
    if (!script.empty()) script.pop_front();
    reply.insert(reply.end(), answer.begin(), answer.end());
    nextWordAt = ThreadNow() + trickleGap;
}

std::string Controller::Execute(Fields fields) {
    const std::string command = fields["cmd"];
    if (command == "3") return QueryArp(fields);
    if (command == "4") return RequestArp(fields);
    if (command != "8") return Refusal(command, "unknown command");
    files[fields["name"]] = QORReplaceEvery(fields["sdp"], "&comma;", ",");
    return "status=OK,cmd=8";
}

std::string Controller::RequestArp(Fields& fields) {
    if (!Bit(board.Peek(kSfpStatus), fields["port"] == "1" ? 30 : 31)) return Refusal("4", "link down");
    askedFor.insert(fields["ipaddr"]);
    return "status=OK,cmd=4";
}

std::string Controller::QueryArp(Fields& fields) {
    const auto host = hosts.find(fields["ipaddr"]);
    if (host == hosts.end() || !askedFor.contains(host->first)) return Refusal("3", "no answer");
    if (uint32_t& left = unanswered[host->first]; left > 0) {
        --left;
        return Refusal("3", "waiting", 2);
    }
    return "status=OK,cmd=3,MAC=" + host->second;
}

}  // namespace sim
