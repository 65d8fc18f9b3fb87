// A set of enumerators that can be built at compile time, which std::bitset cannot.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

// Holds codes below `kLimit`.
template <typename Code, uint32_t kLimit>
class CodeSet {
public:
    constexpr CodeSet() = default;

    constexpr CodeSet(std::initializer_list<Code> codes) {
        for (const Code code : codes) Add(static_cast<uint32_t>(code));
    }

    // Every code from `first` to `last`, both included.
    static constexpr CodeSet Range(Code first, Code last) {
        CodeSet set;
        for (auto index = static_cast<uint32_t>(first); index <= static_cast<uint32_t>(last); ++index) set.Add(index);
        return set;
    }

    // Any value may be asked about.
    constexpr bool Contains(Code code) const {
        const auto index = static_cast<uint32_t>(code);
        return index < kLimit && (words[index / kWordBits] & BitOf(index)) != 0;
    }

    friend constexpr CodeSet operator|(CodeSet left, const CodeSet& right) {
        for (uint32_t word = 0; word < kWordCount; ++word) left.words[word] |= right.words[word];
        return left;
    }

private:
    static constexpr uint32_t kWordBits = 32;
    static constexpr uint32_t kWordCount = (kLimit + kWordBits - 1) / kWordBits;

    static constexpr uint32_t BitOf(uint32_t index) { return 1u << (index % kWordBits); }

    constexpr void Add(uint32_t index) { words[index / kWordBits] |= BitOf(index); }

    std::array<uint32_t, kWordCount> words{};
};
