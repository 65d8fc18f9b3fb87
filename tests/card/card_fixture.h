// What the card tests share: a card opened on a simulated board, and checks that suit many operations.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "card/card.h"
#include "sim/simulator.h"

// Tests give channels, formats and other codes as numbers: Code{3} converts to whichever enumeration is wanted.
struct Code {
    uint32_t number;

    template <typename Enumeration>
    requires std::is_enum_v<Enumeration>
    constexpr operator Enumeration() const { return static_cast<Enumeration>(number); }
};

// In register 267.
inline constexpr uint32_t kAudioMixerPresent = 1u << 18;

constexpr sim::RegisterWrite BitWrite(uint32_t reg, uint32_t bit, uint32_t value) {
    return {reg, value, 1u << bit, bit};
}

using CardCall = std::function<bool(CZYL4Card&)>;

struct NamedCall {
    std::string name;
    CardCall call;
};

// CARD_CALL(SetChannelMode(Code{8}, 1)). Variables are captured by reference.
#define CARD_CALL(...)                                                           \
    NamedCall {                                                                  \
#__VA_ARGS__, [&](CZYL4Card & card) -> bool { return card.__VA_ARGS__; } \
    }

// The accessors of one run of bits in one register. Either may be missing.
struct FieldCase {
    std::string name;
    uint32_t reg = 0;
    uint32_t mask = 0;
    std::function<bool(CZYL4Card&, uint32_t)> set;
    std::function<bool(CZYL4Card&, uint32_t&)> get;
    uint32_t highestValue = 0xFFFFFFFF;
    bool inverted = false;

    // For a setter that refuses the field's highest values.
    FieldCase UpTo(uint32_t value) const;
    // For a field that holds the complement of the value.
    FieldCase Inverted() const;
};

// The calls name their argument `value`, which has the given type. Variables are captured by copy:
//
//     FIELD(257, 0x400, uint32_t, SetChannelVerticalFlip(Code{2}, value), GetChannelVerticalFlip(Code{2}, value))
#define FIELD(reg, mask, Type, setCall, getCall) \
    FieldCase { #setCall, reg, mask, FIELD_SETTER(Type, setCall), FIELD_GETTER(Type, getCall) }
#define WRITE_ONLY_FIELD(reg, mask, Type, setCall) \
    FieldCase { #setCall, reg, mask, FIELD_SETTER(Type, setCall), nullptr }
#define READ_ONLY_FIELD(reg, mask, Type, getCall) \
    FieldCase { #getCall, reg, mask, nullptr, FIELD_GETTER(Type, getCall) }

#define FIELD_SETTER(Type, call)                   \
    [=](CZYL4Card& card, uint32_t raw) -> bool {   \
        const auto value = static_cast<Type>(raw); \
        return card.call;                          \
    }
#define FIELD_GETTER(Type, call)                  \
    [=](CZYL4Card& card, uint32_t& raw) -> bool { \
        Type value{};                             \
        const bool succeeded = card.call;         \
        raw = static_cast<uint32_t>(value);       \
        return succeeded;                         \
    }

// One at a time: a process has one simulated machine.
struct CardOnBoard {
    // The board's log starts empty.
    explicit CardOnBoard(uint32_t model = sim::kDefaultModel, sim::Pace pace = sim::Pace::kStepped);

    // On a board of all zeros and one of all ones, each setter changes its field and nothing else, and each getter sees
    // its field and nothing else. Both fail when their register does. `presets` go on top of either background.
    void ExpectFields(const std::vector<FieldCase>& fields, const sim::RegisterWrites& presets = {});

    // Each call succeeds, and fails when any one of its driver requests does; the registers are put back between runs.
    // Reads of the model (50), and accesses to the `excused` registers, are left to succeed.
    void ExpectFailWithEachRequest(const std::vector<NamedCall>& calls, const std::set<uint32_t>& excused = {});

    // Each call fails, having asked the driver for nothing but the model (50) and the feature bits (267).
    void ExpectRefused(const std::vector<NamedCall>& calls);

    // The register writes since the last call, or since the log was cleared.
    sim::RegisterWrites TakeWrites();
    std::vector<uint32_t> PeekBlock(uint32_t base, const std::vector<uint32_t>& offsets) const;

    sim::Card board;
    CZYL4Card card;
};
