#include "simulation/monitor.h"

#include <stdexcept>

#include "card/card.h"
#include "card/routing/signal_router.h"
#include "foundation/system/text.h"
#include "foundation/video/video_formats.h"
#include "simulation/media_files.h"

namespace {

constexpr size_t kBoardAudioChannels = 16;

struct FirstCard : CZYL4Card {
    FirstCard() {
        if (!Open(0)) throw std::runtime_error("the simulated card does not open");
    }
};

ZYL4RasterLayout LayoutOnAir() {
    const FirstCard card;
    ZYL4VideoFormatCode format = ZYL4_FORMAT_UNKNOWN;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    ZYL4FbfCode pixelFormat = ZYL4_FBF_INVALID;
    card.GetVideoFormat(format, ZYL4_CHANNEL1);
    card.GetFrameBufferLayout(ZYL4_CHANNEL1, geometry, pixelFormat);
    return {format, pixelFormat};
}

}  // namespace

Monitor::Monitor(sim::Board watched) : board(watched) {
    board.SetLogging(false);
    board.SendOutputTo([this](const sim::OutputFrame& frame) { Record(frame); });
}

Monitor::~Monitor() { board.SendOutputTo(nullptr); }

std::string Monitor::Format() const {
    const ZYL4RasterLayout layout = LayoutOnAir();
    // A name may stand for two formats (UHDsf25 is 82 on four links and 202 on one), so the code goes beside it.
    return Concat(VideoFormatCodeText(layout.videoFormat, /*useFrameRate*/ false), " (code ",
                  static_cast<unsigned>(layout.videoFormat), "), ", layout.pixels, " x ", layout.lines, ", ",
                  FbfCodeText(layout.pixelFormat, /*displayForm*/ true));
}

std::string Monitor::Route() const {
    CZYL4SignalRouter router;
    FirstCard().GetRoutingForChannel(ZYL4_CHANNEL1, router);
    std::string route;
    for (const auto& [input, output] : router.CopyConnections()) {
        route += Concat(route.empty() ? "" : ", ", OutputXptCodeText(output, /*displayForm*/ true), " -> ",
                        InputXptCodeText(input, /*displayForm*/ true));
    }
    return route;
}

std::vector<std::string> Monitor::Save(const std::filesystem::path& folder) const {
    const ZYL4RasterLayout layout = LayoutOnAir();
    std::scoped_lock guard(lock);
    if (pictureBytes == 0) throw std::runtime_error("no picture has gone out");

    std::vector<std::string> names;
    const auto picture = board.ReadMemory(board.FrameAddress(lastFrameBuffer), pictureBytes);
    if (WriteBitmap(folder / "picture.bmp", layout, picture)) names.push_back("picture.bmp");
    if (!stereo.empty()) WriteWave(folder / names.emplace_back("sound.wav"), stereo);
    if (!captions.Text().empty()) WriteFileBytes(folder / names.emplace_back("captions.txt"), captions.Text());
    return names;
}

FrameCounts Monitor::Frames() const {
    std::scoped_lock guard(lock);
    return counts;
}

void Monitor::Record(const sim::OutputFrame& frame) {
    std::scoped_lock guard(lock);
    if (frame.kind == sim::OutputFrame::Kind::kDropped) ++counts.dropped;
    if (frame.kind != sim::OutputFrame::Kind::kFresh) return;
    const bool repeat = counts.pictures != 0 && frame.digest == lastDigest;
    ++(repeat ? counts.repeats : counts.pictures);
    lastDigest = frame.digest;
    lastFrameBuffer = frame.frame;
    pictureBytes = frame.pictureBytes;
    for (size_t i = 0; i < frame.audio.size(); ++i) {
        if (i % kBoardAudioChannels < 2) stereo.push_back(static_cast<int16_t>(frame.audio[i] >> 16));
    }
    captions.AddPackets(frame.anc1);
}
