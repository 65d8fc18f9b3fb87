// A frame rate held exactly, as a time scale over a frame duration.
#pragma once

#include <cstdint>

// In hundredths of a frame per second, in rising order.
enum QORTimeBaseRate : uint32_t {
    QOR_RATE_NONE = 0,
    QOR_RATE_1498 = 1,
    QOR_RATE_1500 = 2,
    QOR_RATE_1798 = 3,
    QOR_RATE_1800 = 4,
    QOR_RATE_1898 = 5,
    QOR_RATE_1900 = 6,
    QOR_RATE_2398 = 7,
    QOR_RATE_2400 = 8,
    QOR_RATE_2500 = 9,
    QOR_RATE_2997 = 10,
    QOR_RATE_3000 = 11,
    QOR_RATE_4795 = 12,
    QOR_RATE_4800 = 13,
    QOR_RATE_5000 = 14,
    QOR_RATE_5994 = 15,
    QOR_RATE_6000 = 16,
    QOR_RATE_10000 = 17,
    QOR_RATE_11988 = 18,
    QOR_RATE_12000 = 19,
};

class QORTimeBase {
public:
    QORTimeBase() { SetDefaults(); }
    explicit QORTimeBase(QORTimeBaseRate key);
    QORTimeBase(int64_t scale, int64_t duration);

    // 30000/1001 frames and 48,000 audio samples a second.
    void SetDefaults();

    // An unknown key gives 30000/1001.
    void SetRateKey(QORTimeBaseRate key);

    // The key of the same rate, or QOR_RATE_NONE.
    QORTimeBaseRate RateKey() const;

    void ReadRate(int64_t& scale, int64_t& duration) const;
    double SecondsOfFrames(int64_t frames) const;

    // Rates within 0.01 % of each other are the same, so 29970/1000 is 30000/1001.
    bool SameRate(const QORTimeBase& other) const;
    bool MatchesRate(int64_t scale, int64_t duration) const;

    int64_t AudioRate() const { return audioRate; }

    // Of the system's high-resolution counter.
    int64_t TickRate() const { return tickRate; }

private:
    int64_t frameScale;
    int64_t frameDuration;
    int64_t audioRate;
    int64_t tickRate;
};
