// The driver's second message channel: one record that states its own size, answered in place.

#include <cstddef>

#include "card/card.h"

namespace {

// Sends typed requests to the driver in a record that begins with a type, its own total size and
// 16 reserved bytes, and takes the answer from the same record. The public methods check the
// caller's pointer, shape the payload where the driver's layout differs from the caller's, and go
// through Exchange. Exchange works on a copy, so a failed message leaves the caller's data as it
// was.
enum class SizedType : uint32_t { kBlock1 = 1, kValue = 2, kBlock3 = 3, kWords = 4, kBlock5 = 5, kBlock6 = 6 };

template <typename Payload>
struct ZYL4SizedMessage {
    SizedType type;
    // Counts the 24 bytes of header too: a ValueRequest of 24 bytes gives a size of 48.
    uint32_t sizeInBytes = sizeof(ZYL4SizedMessage);
    std::array<uint8_t, 16> reserved{};
    Payload payload;
};

// One layout serves reading and writing, and the two flag bytes tell which is meant. The explicit
// padding brings the struct to 24 bytes, so no byte of it is left unset.
struct ValueRequest {
    uint32_t first = 0;
    uint32_t valueToWrite = 0;
    uint32_t valueRead = 0;
    uint32_t third = 0;
    uint32_t fourth = 0;
    uint8_t isWrite = 0;
    uint8_t isRead = 0;
    uint16_t padding = 0;
};

// The caller's words travel in three groups, each followed by a reserved word.
using SpacedWords = std::array<uint32_t, 18>;
// Places 3, 11 and 17 are the reserved ones and are missing here. The caller's word 3 therefore
// goes to place 4, word 10 to place 12 and word 14 to place 16.
constexpr std::array<size_t, ZYL4SizedMessageWords{}.size()> kPlaceOfWord{0, 1,  2,  4,  5,  6,  7, 8,
                                                                          9, 10, 12, 13, 14, 15, 16};

// The driver reads these records by position, so a change of member order, type or alignment has
// to stop the build here.
static_assert(offsetof(ZYL4SizedMessage<ValueRequest>, payload) == 24 && offsetof(ValueRequest, isWrite) == 20);
static_assert(sizeof(ZYL4SizedMessage<ZYL4SizedBlock1>) == 404);
static_assert(sizeof(ZYL4SizedMessage<ValueRequest>) == 48);
static_assert(sizeof(ZYL4SizedMessage<ZYL4SizedBlock3>) == 200);
static_assert(sizeof(ZYL4SizedMessage<SpacedWords>) == 96);
static_assert(sizeof(ZYL4SizedMessage<ZYL4SizedBlock5>) == 1152);
static_assert(sizeof(ZYL4SizedMessage<ZYL4SizedBlock6>) == 2624);

// The payload becomes the driver's answer, or stays as it is.
template <typename Payload>
bool Exchange(CZYL4Card& card, SizedType type, Payload& payload) {
    ZYL4SizedMessage<Payload> message{.type = type, .payload = payload};
    if (!card.SendSizedDriverMessage(&message)) return false;
    payload = message.payload;
    return true;
}

}  // namespace

bool CZYL4Card::SendSizedMessage1(ZYL4SizedBlock1* block) {
    return block && Exchange(*this, SizedType::kBlock1, *block);
}
bool CZYL4Card::SendSizedMessage3(ZYL4SizedBlock3* block) {
    return block && Exchange(*this, SizedType::kBlock3, *block);
}
bool CZYL4Card::SendSizedMessage5(ZYL4SizedBlock5* block) {
    return block && Exchange(*this, SizedType::kBlock5, *block);
}
bool CZYL4Card::SendSizedMessage6(ZYL4SizedBlock6* block) {
    return block && Exchange(*this, SizedType::kBlock6, *block);
}

bool CZYL4Card::SendSizedMessage4(ZYL4SizedMessageWords* words) {
    if (!words) return false;

    // Zeroed first, because the loop does not touch the reserved places.
    SpacedWords spaced{};
    for (size_t i = 0; i < words->size(); ++i) spaced[kPlaceOfWord[i]] = (*words)[i];
    if (!Exchange(*this, SizedType::kWords, spaced)) return false;
    for (size_t i = 0; i < words->size(); ++i) (*words)[i] = spaced[kPlaceOfWord[i]];
    return true;
}

bool CZYL4Card::SendSizedWriteMessage(uint32_t first, uint32_t value, uint32_t third, uint32_t fourth) {
    // The answer lands in this local request and is dropped; success is all the caller learns.
    ValueRequest request{.first = first, .valueToWrite = value, .third = third, .fourth = fourth, .isWrite = 1};
    return Exchange(*this, SizedType::kValue, request);
}

bool CZYL4Card::SendSizedReadMessage(uint32_t first, uint32_t& value, uint32_t third, uint32_t fourth) {
    ValueRequest request{.first = first, .third = third, .fourth = fourth, .isRead = 1};
    if (!Exchange(*this, SizedType::kValue, request)) return false;
    value = request.valueRead;
    return true;
}

bool CZYL4Card::SendSizedReadMessage(uint32_t first, uint32_t* value, uint32_t third, uint32_t fourth) {
    // Passing the dereferenced value picks the overload that takes a reference, so this is no
    // recursion.
    return value && SendSizedReadMessage(first, *value, third, fourth);
}
