// Streams as sources make them, with gaps, wrong stamps and changes of rate: from the first picture after the fault
// each picture goes out on the frame that its own stamp makes due, with the sound of each frame's own time, and the
// clip ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/system/text.h"
#include "tests/system/frame_judge.h"
#include "tests/system/playout_graph.h"

namespace {

enum class Fault {
    kThreeNeverSent,  // 50 to 52
    kRepeatedStamp,   // 60 stamped as 59
    kBackwardStamp,   // 60 stamped as 57
    kJitter,          // every stamp after the first up to a quarter of a picture off
    kNoStamps,
    kNoneOnEveryTenth,   // 0, 10, 20, ... without a time
    kDeliveredTwice,     // 60
    kRateUpByType,       // from picture 200 twice as fast, told by the sample's media type
    kRateDownByType,     // from picture 200 half as fast, told by the sample's media type
    kRateUpByTypeAlone,  // the same as kRateUpByType with no stamps from picture 200 on: only the type tells
    kRateUpByStamps,     // from picture 200 twice as fast, told by nothing but the stamps
    kRateDownByStamps,
};

struct OutputPair {
    const char* name;
    REFERENCE_TIME pictureDuration;  // before any change of rate, as the source rounds it
    double pictureMs;
    int format;  // 1080p50 (23), 1080p59.94 (24), 1080p25 (10)
    double frameMs;
};

constexpr OutputPair k25On50{"1080p25_On1080p50", 400000, 40, 23, 20};
constexpr OutputPair k2997On5994{"1080p2997_On1080p5994", 333667, 1001 / 30.0, 24, 1001 / 60.0};
constexpr OutputPair k25On25{"1080p25_On1080p25", 400000, 40, 10, 40};
constexpr OutputPair k50On50{"1080p50_On1080p50", 200000, 20, 23, 20};

struct StampRow {
    std::string name;
    OutputPair pair;
    Fault fault;
};

void PrintTo(const StampRow& row, std::ostream* out) { *out << row.name; }

std::vector<StampRow> Rows() {
    std::vector<StampRow> rows;
    const struct {
        const char* name;
        Fault fault;
    } stampFaults[] = {
        {"ThreeNeverSent", Fault::kThreeNeverSent},
        {"RepeatedStamp", Fault::kRepeatedStamp},
        {"BackwardStamp", Fault::kBackwardStamp},
        {"Jitter", Fault::kJitter},
        {"NoStamps", Fault::kNoStamps},
        {"NoneOnEveryTenth", Fault::kNoneOnEveryTenth},
        {"DeliveredTwice", Fault::kDeliveredTwice},
    };
    for (const OutputPair& pair : {k25On50, k2997On5994, k25On25}) {
        for (const auto& [name, fault] : stampFaults) rows.push_back({Concat(pair.name, "_", name), pair, fault});
    }
    rows.push_back({"1080p25_On1080p50_RateUpByType", k25On50, Fault::kRateUpByType});
    rows.push_back({"1080p50_On1080p50_RateDownByType", k50On50, Fault::kRateDownByType});
    rows.push_back({"1080p25_On1080p50_RateUpByTypeAlone", k25On50, Fault::kRateUpByTypeAlone});
    rows.push_back({"1080p25_On1080p50_RateUpByStamps", k25On50, Fault::kRateUpByStamps});
    rows.push_back({"1080p50_On1080p50_RateDownByStamps", k50On50, Fault::kRateDownByStamps});
    rows.push_back({"1080p2997_On1080p5994_RateUpByType", k2997On5994, Fault::kRateUpByType});
    return rows;
}

constexpr int kFaultAt = 60;
constexpr int kRateChangeAt = 200;

bool ChangesRate(Fault fault) {
    return fault == Fault::kRateUpByType || fault == Fault::kRateDownByType || fault == Fault::kRateUpByTypeAlone ||
           fault == Fault::kRateUpByStamps || fault == Fault::kRateDownByStamps;
}

// The source's samples, and the judge's view of them.
struct Stream {
    std::vector<ScriptedPicture> script;
    std::vector<SentPicture> pictures;
    std::set<int> mayBeLost;
    REFERENCE_TIME end = 0;  // of the last picture
};

Stream StreamOf(const StampRow& row, double seconds, const TestMediaType& newType) {
    Stream stream;
    const bool typed = row.fault == Fault::kRateUpByType || row.fault == Fault::kRateDownByType ||
                       row.fault == Fault::kRateUpByTypeAlone;
    const bool faster = row.fault == Fault::kRateUpByType || row.fault == Fault::kRateUpByTypeAlone ||
                        row.fault == Fault::kRateUpByStamps;
    REFERENCE_TIME duration = row.pair.pictureDuration;
    REFERENCE_TIME time = 0;
    uint32_t noise = 12345;
    for (int number = 0; time < std::llround(seconds * 1e7); ++number) {
        if (ChangesRate(row.fault) && number == kRateChangeAt) duration = faster ? duration / 2 : duration * 2;
        ScriptedPicture sample{number, time, duration};
        SentPicture judged{number, time / 1e4};
        switch (row.fault) {
            case Fault::kThreeNeverSent:
                if (number >= kFaultAt - 10 && number < kFaultAt - 7) {
                    time += duration;
                    continue;
                }
                break;
            case Fault::kRepeatedStamp:
            case Fault::kBackwardStamp:
                if (number == kFaultAt) {
                    sample.start = time - (row.fault == Fault::kRepeatedStamp ? 1 : 3) * duration;
                    judged = {number, *sample.start / 1e4, false};
                    if (row.fault == Fault::kRepeatedStamp) stream.mayBeLost.insert(number - 1);
                }
                break;
            case Fault::kJitter: {
                // The first stamp is where the stream begins.
                if (number == 0) break;
                noise = noise * 1664525 + 1013904223;
                const double offset = (static_cast<double>(noise >> 8) / (1 << 24) - 0.5) / 2;  // -1/4 to 1/4
                sample.start = time + std::llround(offset * duration * 0.99);
                break;
            }
            case Fault::kNoStamps: sample.start.reset(); break;
            case Fault::kNoneOnEveryTenth:
                if (number % 10 == 0) sample.start.reset();
                break;
            case Fault::kDeliveredTwice:
                if (number == kFaultAt) {
                    stream.script.push_back(sample);
                    stream.pictures.push_back(judged);
                }
                break;
            default:
                if (typed && number == kRateChangeAt) sample.type = &newType;
                if (row.fault == Fault::kRateUpByTypeAlone && number >= kRateChangeAt) sample.start.reset();
                break;
        }
        stream.script.push_back(sample);
        stream.pictures.push_back(judged);
        time += duration;
    }
    stream.end = time;
    return stream;
}

class Stamps : public testing::TestWithParam<StampRow> {
protected:
    Stamps() {
        playout.video.pin.bufferCount = 8;
        board.TruncatePictures(64);
        EXPECT_EQ(playout.As<IQORRenderFilter>()->SetDefaultVideoFormat(row.pair.format), S_OK);
        EXPECT_EQ(playout.ConnectVideo(VideoType(1920, 1080, row.pair.pictureDuration)), S_OK);
        EXPECT_EQ(playout.ConnectAudio(), S_OK);
    }
    ~Stamps() override { EXPECT_TRUE(playout.Events(EC_ERRORABORT).empty()); }

    const StampRow& row = GetParam();
    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, sim::Pace::kStepped};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
};

TEST_P(Stamps, EachPictureGoesOutOnTheFrameOfItsOwnStampWithItsSound) {
    // Seconds of play after the fault, and the end of the clip.
    const double seconds = ChangesRate(row.fault) ? 14 : 10;
    const REFERENCE_TIME newDuration =
        row.fault == Fault::kRateDownByType ? row.pair.pictureDuration * 2 : row.pair.pictureDuration / 2;
    const TestMediaType newType = VideoType(1920, 1080, newDuration);
    const Stream stream = StreamOf(row, seconds, newType);
    playout.video.script = stream.script;
    playout.video.end = static_cast<int>(stream.script.size());
    const int samples = static_cast<int>(stream.end * 48 / 10'000);
    playout.audio.end = samples;

    playout.Cue();
    playout.Run();
    std::vector<sim::OutputFrame> played =
        playout.Play(static_cast<int>(std::ceil((seconds + 1) * 1000 / row.pair.frameMs)));

    // Judged up to the last sound; the last picture stands on after it.
    const auto lastSound = std::ranges::find_if(played.rbegin(), played.rend(), [](const sim::OutputFrame& frame) {
        const std::vector<int> numbers = SampleNumbers(frame);
        return !numbers.empty() && numbers[0] != 0;
    });
    ASSERT_NE(lastSound, played.rend()) << "no sound went out";
    const std::vector<int> lastNumbers = SampleNumbers(*lastSound);
    EXPECT_EQ(*std::ranges::max_element(lastNumbers), samples) << "the last sample";
    played.erase(lastSound.base(), played.end());

    const FrameJudge judge{row.pair.frameMs, FrameJudge::MostSoundLeadMs(row.pair.pictureMs, row.pair.frameMs),
                           stream.pictures, stream.mayBeLost};
    RecordProperty("figures", judge.Judge(played, DesynchOf(playout)));
    EXPECT_EQ(playout.Events(EC_COMPLETE).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, Stamps, testing::ValuesIn(Rows()), testing::PrintToStringParamName());

}  // namespace
