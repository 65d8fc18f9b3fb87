// What goes into the DLL's pins comes out of the card, in every raster and pixel format and on every model.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>

#include "filter/format/supported_devices.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/text.h"
#include "sim/ip/network.h"
#include "tests/system/playout_graph.h"

namespace {

using namespace std::chrono_literals;

// Frame durations are in units of 100 ns, rounded: 1001/30000 s becomes 333667 and 1001/60000 s
// becomes 166833.
struct Raster {
    const char* name;
    int width;
    int height;
    REFERENCE_TIME frameDuration;
    DWORD interlacing;
};

constexpr Raster k525i5994{"525i5994", 720, 486, 333667, kInterlacedLowerFirst};
constexpr Raster k625i50{"625i50", 720, 576, 400000, kInterlacedUpperFirst};
constexpr Raster k720p5994{"720p5994", 1280, 720, 166833, kProgressive};
constexpr Raster k1080i5994{"1080i5994", 1920, 1080, 333667, kInterlacedUpperFirst};
constexpr Raster k1080p50{"1080p50", 1920, 1080, 200000, kProgressive};
constexpr Raster k2160p25{"2160p25", 3840, 2160, 400000, kProgressive};
constexpr Raster k2160p5994{"2160p5994", 3840, 2160, 166833, kProgressive};

struct Pixels {
    const char* name;
    uint32_t fourcc;
    uint32_t frameStoreCode;  // bits 1 to 4 and 6 of the channel's control register
    bool rgb;
};

constexpr Pixels kV210{"v210", DS_FCC_V210, 0x00, false};
constexpr Pixels kUyvy{"UYVY", DS_FCC_UYVY, 0x02, false};
constexpr Pixels kYuy2{"YUY2", DS_FCC_YUY2, 0x0A, false};
constexpr Pixels kArgb{"ARGB", DS_FCC_ARGB, 0x04, true};
constexpr Pixels kAb10{"AB10", DS_FCC_AB10, 0x08, true};
constexpr Pixels kBr16{"BR16", DS_FCC_BR16, 0x40, true};

// `setting` is what the test hands to SetVideoOutput. The select lane is eight bits wide: register
// 138 with shift 8 means its bits 8 to 15.
struct Output {
    const char* name;
    uint32_t model;
    uint16_t setting;
    uint32_t selectRegister;  // and the lane in it that names the connector's source
    uint32_t selectShift;
};

constexpr Output kSdi{"Sdi", sim::kDefaultModel, 2, 138, 8};
constexpr Output kHdmi{"Hdmi", 0x10518400, 1, 141, 16};
constexpr Output kSt2110{"St2110", sim::kIpModel, 2, 138, 8};

struct FormatCase {
    Output output;
    Raster raster;
    Pixels pixels;
};

// gtest finds this by argument-dependent lookup and uses it for the test names as well, for
// instance Sdi_625i50_ARGB. The parts must therefore hold only letters, digits and underscores,
// and no two cases may give the same name.
void PrintTo(const FormatCase& format, std::ostream* out) {
    *out << format.output.name << '_' << format.raster.name << '_' << format.pixels.name;
}

// Every output meets every raster and every pixel format.
constexpr FormatCase kFormatCases[] = {
    {kSdi, k525i5994, kUyvy},     {kSdi, k625i50, kArgb},      {kSdi, k720p5994, kV210},   {kSdi, k1080i5994, kYuy2},
    {kSdi, k1080p50, kBr16},      {kSdi, k2160p25, kAb10},     {kSdi, k2160p5994, kV210},  {kHdmi, k525i5994, kV210},
    {kHdmi, k625i50, kAb10},      {kHdmi, k720p5994, kBr16},   {kHdmi, k1080i5994, kArgb}, {kHdmi, k1080p50, kYuy2},
    {kHdmi, k2160p25, kUyvy},     {kSt2110, k525i5994, kBr16}, {kSt2110, k625i50, kUyvy},  {kSt2110, k720p5994, kArgb},
    {kSt2110, k1080i5994, kAb10}, {kSt2110, k1080p50, kV210},  {kSt2110, k2160p25, kYuy2},
};

class Formats : public testing::TestWithParam<FormatCase> {
protected:
    static constexpr int kPictures = 4;
    static constexpr int kPairs = 2;
    // Two full packets, 3840 samples or 80 ms.
    static constexpr int kSamples = 2 * AudioFeed::kPacketSamples;

    Formats() {
        if (GetParam().output.model == sim::kIpModel) network.emplace(board);
    }

    // Returns every frame from cueing to the end of the clip. The ends are set before Cue, which
    // already starts feeding.
    std::vector<sim::OutputFrame> PlayClip(PlayoutGraph& playout) {
        playout.video.end = kPictures;
        playout.audio.end = kSamples;
        playout.captions.end = kPairs;
        playout.Cue();
        // The frames played while cueing count as well; the checks expect the first picture among
        // them.
        std::vector<sim::OutputFrame> played = board.Played();
        // The loop that follows plays single frames until the graph reports completion, and gives
        // up at 100 frames so that a clip that never completes cannot hang the test.
        playout.Run();
        while (playout.Events(EC_COMPLETE).empty() && played.size() < 100) played.push_back(playout.Play(1).at(0));
        std::ranges::copy(playout.Play(2), std::back_inserter(played));  // those that the card had queued
        return played;
    }

    // Paints the sent pictures anew and compares digests over all their bytes, so a single wrong
    // byte in a frame shows up.
    static void ExpectPictures(const std::vector<sim::OutputFrame>& played, size_t pictureBytes) {
        std::vector<uint8_t> picture(pictureBytes);
        std::vector<uint64_t> sent;
        for (int number = 0; number < kPictures; ++number) {
            PaintPicture(number, picture);
            sent.push_back(sim::Digest(picture));
        }
        // The first picture stands until the graph's start time, and the last one stays up.
        const int firstFrame = std::ranges::count(played, sent[0], &sim::OutputFrame::digest) - 1;
        // `firstFrame` is the index of the last frame that shows picture 0. If three frames show
        // it, the index is 2: frames 0 to 2 expect picture 0, frames 3, 4 and 5 expect pictures 1,
        // 2 and 3, and the clamp holds picture 3 from there on.
        for (int i = 0; i < std::ssize(played); ++i) {
            ASSERT_EQ(played[i].pictureBytes, pictureBytes);
            ASSERT_EQ(played[i].digest, sent[std::clamp(i - firstFrame, 0, kPictures - 1)]) << "frame " << i;
        }
        // Catches a clip that broke off before its last picture, which the loop alone would
        // accept.
        EXPECT_EQ(played.back().digest, sent.back());
    }

    static void ExpectSoundAndCaptions(const std::vector<sim::OutputFrame>& played) {
        std::vector<int> samples;
        std::vector<uint16_t> pairs;
        for (const sim::OutputFrame& frame : played) {
            std::ranges::copy(SampleNumbers(frame), std::back_inserter(samples));
            if (const auto pair = CaptionOf(frame)) pairs.push_back(*pair);
        }
        // If count 1 never came, `start` is the size of the list and the next check fails. That
        // check also keeps iota from writing past the end of `expected`.
        const ptrdiff_t start = std::ranges::find(samples, 1) - samples.begin();
        ASSERT_GE(std::ssize(samples) - start, kSamples);
        // Zeros stand for silence, so everything outside the 3840 counts must be silent for the
        // lists to match.
        std::vector<int> expected(samples.size());
        std::iota(expected.begin() + start, expected.begin() + start + kSamples, 1);
        EXPECT_TRUE(samples == expected) << "every sample once and in order, and silence around them";
        // Pairs are gathered from all frames, so one that is sent again while a picture stands
        // would fail here too.
        EXPECT_EQ(pairs, (std::vector{CaptionPair(0), CaptionPair(1)}));
    }

    // Members are destroyed in reverse order: the server goes before the network and the card it
    // used, and the apartment goes last.
    ComApartment apartment;
    sim::Card board{GetParam().output.model};
    std::optional<sim::Network> network;
    Server server;
};

TEST_P(Formats, ComeOutAsTheyWentIn) {
    const auto& [output, raster, pixels] = GetParam();
    // A negative height marks an RGB picture as stored from the top row down.
    const TestMediaType type = VideoType(raster.width, pixels.rgb ? -raster.height : raster.height,
                                         raster.frameDuration, raster.interlacing, pixels.fourcc);
    PlayoutGraph playout(server.CreateFilter(0), board);
    ASSERT_EQ(playout.As<IQORTarvex>()->SetVideoOutput(output.setting), S_OK);
    ASSERT_NO_FATAL_FAILURE(playout.Connect(type));
    // Paints the whole buffer, since the feed's default of 4 bytes would leave the rest of the
    // picture unchecked.
    playout.video.pictureBytes = type.record.lSampleSize;

    const std::vector<sim::OutputFrame> played = PlayClip(playout);
    ExpectPictures(played, type.record.lSampleSize);
    ExpectSoundAndCaptions(played);
    EXPECT_EQ(played.at(0).anc1.at(0), network ? 0x80 : 0xFF) << "an RTP packet, or one for the inserter";
    // The tolerance of one unit allows for rounding in the frame times.
    EXPECT_NEAR((played.at(2).time - played.at(1).time).count(), raster.frameDuration, 1);
    // 0x5E selects bits 1 to 4 and 6, the ones that `frameStoreCode` describes.
    EXPECT_EQ(board.Peek(1) & 0x5E, pixels.frameStoreCode);
    // The shift binds before the mask, so for HDMI this reads bits 16 to 23 of register 141.
    EXPECT_NE(board.Peek(output.selectRegister) >> output.selectShift & 0xFF, 0u) << "the connector is fed";
    EXPECT_EQ(board.Stream().dropped, 0u);
}

INSTANTIATE_TEST_SUITE_P(, Formats, testing::ValuesIn(kFormatCases), testing::PrintToStringParamName());

// A failed ASSERT ends only this function, so the caller goes on to the next channel.
void ExpectToPlay(Server& server, sim::Board board, uint32_t channel) {
    ComPtr<IBaseFilter> renderer;
    ASSERT_EQ(server.Create(channel, renderer), S_OK);
    PlayoutGraph playout(renderer, board, channel);
    ASSERT_EQ(playout.ConnectVideo(Video625i50()), S_OK);
    ASSERT_EQ(playout.ConnectAudio(), S_OK);
    // A picture of zeros would read as number 0; starting at 7 shows that the frame came from this
    // feed.
    playout.video.next = 7;
    board.ClearOutput();
    playout.Cue();
    // Cueing has to put out exactly one frame on this channel; a second one would fail the
    // comparison too.
    EXPECT_EQ(PictureNumbers(board.Played(channel)), std::vector{7});
}

TEST(Models, EachChannelThatIsRegisteredPlays) {
    const ComApartment apartment;
    int models = 0;
    for (const ZYL4DeviceID model : SupportedDevices()) {
        sim::Card board(model);
        board.ShortenWait(50ms, 5ms);  // the wait for a vertical, which each start and stop sits out
        std::optional<sim::Network> network;
        if (ZYL4DeviceOffersIPVideo(model)) network.emplace(board);
        Server server;
        // A model that does not register is skipped without a failure here; the total at the end
        // is what notices one too many or too few.
        if (server.Register() == S_OK) {
            ++models;
            for (uint32_t channel = 0; channel < ZYL4DeviceCountOfAudioSystems(model); ++channel) {
                // Adds the model and channel to failures reported from ExpectToPlay, whose own
                // lines are the same for all of them.
                SCOPED_TRACE(Concat("model ", Hex(model, 8), ", channel ", channel));
                ExpectToPlay(server, board, channel);
            }
        }
        server.Unregister();
    }
    // The total has to be adjusted when a supported model is added or removed, or when one starts
    // or stops registering.
    EXPECT_EQ(models, 18) << "all but those with one audio system, one that only captures, and 0x10756600";
}

}  // namespace
