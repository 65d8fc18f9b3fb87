// The embedded controller of an IP card, behind its mailbox: it answers ARP commands and stores SDP documents.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sim/board.h"
#include "sim/register_model.h"

namespace sim {

class Controller : public RegisterModel {
public:
    using Words = std::vector<uint32_t>;
    // Makes the words of an answer from the request's sequence number.
    using Answer = std::function<Words(uint32_t sequence)>;

    explicit Controller(Board board) : board(board) {}

    // A well-formed message.
    static Words Frame(uint32_t sequence, std::string_view text);

    // A host that answers ARP on either link, after `unansweredQueries` queries have been told to ask again (a FAIL
    // reply of state 2). Any other address ends in a FAIL reply of state 0. Adding a host again starts it afresh.
    void AddHost(const std::string& address, const std::string& mac, uint32_t unansweredQueries = 0);

    // The texts of the requests so far, and the documents by file name with their commas restored.
    const std::vector<std::string>& Commands() const { return commands; }
    const std::map<std::string, std::string>& Files() const { return files; }

    // Scripted answers are used up in order; a request that gets one is not carried out.
    void AnswerNext(std::string text);
    void AnswerNextWith(Answer answer) { script.push_back(std::move(answer)); }
    // Words that wait in the reply FIFO before the next request, as a reply that came too late leaves them.
    void LeaveReply(const Words& words) { reply.insert(reply.end(), words.begin(), words.end()); }
    // From now on the reply FIFO gives these words over and over.
    void Babble(Words words) { babble = std::move(words); }
    // The request FIFO is full once it has taken this many more words.
    void FillAfter(uint32_t words) { room = words; }
    // From now on each reply word reaches the reply FIFO `gap` after the word before it, and the first `gap` after
    // the request, by the clock of the thread that reads them. 0 gives them at once again.
    void Trickle(std::chrono::milliseconds gap) { trickleGap = gap; }

    // FIFO accesses without the driver's lock, writes to a full FIFO and reads of an empty one. They have no effect.
    uint32_t Misuses() const { return misuses; }

    std::optional<uint32_t> Read(uint32_t reg) override;
    bool Write(uint32_t reg, uint32_t bits, uint32_t mask) override;

private:
    using Fields = std::map<std::string, std::string>;

    bool WordArrived() const;
    uint32_t GiveWord();
    void TakeWord(uint32_t word);
    std::string Execute(Fields fields);
    std::string RequestArp(Fields& fields);
    std::string QueryArp(Fields& fields);

    Board board;
    Words request;
    std::deque<uint32_t> reply;
    std::deque<Answer> script;
    Words babble;
    std::optional<uint32_t> room;
    std::chrono::milliseconds trickleGap{};
    std::chrono::microseconds nextWordAt{};
    uint32_t misuses = 0;

    std::vector<std::string> commands;
    std::map<std::string, std::string> hosts;
    std::map<std::string, uint32_t> unanswered;
    std::set<std::string> askedFor;
    std::map<std::string, std::string> files;
};

}  // namespace sim
