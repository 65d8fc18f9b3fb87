#include "foundation/time/time_base.h"

#include <algorithm>
#include <iterator>

#include "foundation/system/clock.h"

namespace {

struct Rate {
    QORTimeBaseRate key;
    int64_t scale;
    int64_t duration;
};

constexpr Rate kRates[] = {
    {QOR_RATE_1498, 15000, 1001},   {QOR_RATE_1500, 15000, 1000},   {QOR_RATE_1798, 18000, 1001},
    {QOR_RATE_1800, 18000, 1000},   {QOR_RATE_1898, 19000, 1001},   {QOR_RATE_1900, 19000, 1000},
    {QOR_RATE_2398, 24000, 1001},   {QOR_RATE_2400, 24000, 1000},   {QOR_RATE_2500, 25000, 1000},
    {QOR_RATE_2997, 30000, 1001},   {QOR_RATE_3000, 30000, 1000},   {QOR_RATE_4795, 48000, 1001},
    {QOR_RATE_4800, 48000, 1000},   {QOR_RATE_5000, 50000, 1000},   {QOR_RATE_5994, 60000, 1001},
    {QOR_RATE_6000, 60000, 1000},   {QOR_RATE_10000, 100000, 1000}, {QOR_RATE_11988, 120000, 1001},
    {QOR_RATE_12000, 120000, 1000},
};

constexpr Rate kDefaultRate = *std::ranges::find(kRates, QOR_RATE_2997, &Rate::key);
constexpr int64_t kDefaultAudioRate = 48000;

}  // namespace

QORTimeBase::QORTimeBase(QORTimeBaseRate key) : QORTimeBase() { SetRateKey(key); }

QORTimeBase::QORTimeBase(int64_t scale, int64_t duration) : QORTimeBase() {
    frameScale = scale;
    frameDuration = duration;
}

void QORTimeBase::SetDefaults() {
    frameScale = kDefaultRate.scale;
    frameDuration = kDefaultRate.duration;
    audioRate = kDefaultAudioRate;
    tickRate = QORPerfCounterFrequency();
}

void QORTimeBase::SetRateKey(QORTimeBaseRate key) {
    const Rate* row = std::ranges::find(kRates, key, &Rate::key);
    const Rate& rate = row != std::end(kRates) ? *row : kDefaultRate;
    frameScale = rate.scale;
    frameDuration = rate.duration;
}

QORTimeBaseRate QORTimeBase::RateKey() const {
    for (const Rate& rate : kRates) {
        if (MatchesRate(rate.scale, rate.duration)) return rate.key;
    }
    return QOR_RATE_NONE;
}

void QORTimeBase::ReadRate(int64_t& scale, int64_t& duration) const {
    scale = frameScale;
    duration = frameDuration;
}

double QORTimeBase::SecondsOfFrames(int64_t frames) const {
    return static_cast<double>(frameDuration) * static_cast<double>(frames) / static_cast<double>(frameScale);
}

bool QORTimeBase::SameRate(const QORTimeBase& other) const {
    const double ratio = SecondsOfFrames(1) / other.SecondsOfFrames(1);
    return ratio >= 0.9999 && ratio <= 1.0001;
}

bool QORTimeBase::MatchesRate(int64_t scale, int64_t duration) const { return SameRate(QORTimeBase(scale, duration)); }
