// Usage: demo FOLDER [CLIP]
//
// Plays a generated programme or an AVI clip on a simulated card, and writes what came out to the folder.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "application/playout.h"
#include "foundation/system/text.h"
#include "sim/simulator.h"
#include "simulation/installed_filter.h"
#include "simulation/media_files.h"
#include "simulation/monitor.h"
#include "source/test_signal.h"

namespace {

using std::filesystem::path;

constexpr Raster kRaster{1920, 1080, 30'000 / 1001.0};
constexpr uint32_t kSeconds = 5;
// What makes a clip that the platform's splitter reads and the renderer takes whole, from any that ffmpeg reads.
constexpr char kPlayableClip[] =
    "ffmpeg -i INPUT -pix_fmt uyvy422 -c:v rawvideo -vtag UYVY -c:a pcm_s16le -ar 48000 build/converted.avi";

void Print(const char* label, const std::string& text) {
    std::printf("%-10s%s\n", label, text.c_str());
    std::fflush(stdout);
}

// The repeats are those of the first picture before the programme's start, of the last one after its end, and of any
// picture that the source was late to follow.
std::string FramesText(const FrameCounts& counts) {
    return Concat(counts.pictures, " played, ", counts.repeats, " repeated, ", counts.dropped, " dropped");
}

void AddClip(Playout& playout, const path& clip) {
    try {
        playout.AddClip(clip);
    } catch (const std::exception& error) {
        throw std::runtime_error(Concat(error.what(), ". To make a clip that plays: ", kPlayableClip));
    }
}

// A clip cut short plays what it holds and ends; its header still gives the whole length. The frames that the card put
// out, repeats among them, are compared with it rather than the pictures that the monitor told apart, since a clip may
// hold one picture for several frames: so a clip cut short by fewer frames than were repeated goes unremarked.
std::optional<std::string> ShortfallText(ULONG framesOut, ULONG picturesInClip) {
    if (framesOut >= picturesInClip) return std::nullopt;
    return Concat("early: the card put out ", framesOut, " frames in all, and the clip's length holds ", picturesInClip,
                  " pictures; the file may be cut short");
}

void AddTestSignal(Playout& playout) {
    Check(playout.Settings()->SetClosedCaptionTypes(/*line 21*/ FALSE, /*708*/ TRUE, /*608*/ TRUE, /*CC1 first*/ TRUE),
          "cannot choose the caption types");
    playout.AddSource(CreatePushSource(
        {TestPictures(kRaster, kSeconds), TestTone(kSeconds), TestCaptions(kRaster.framesPerSecond, kSeconds)}));
}

// Prints a line for each second.
void PlayWithProgress(Playout& playout, const Monitor& monitor) {
    const DWORD start = GetTickCount();
    DWORD secondsShown = 0;
    playout.Play([&](const PlayoutStatus&) {
        const DWORD seconds = (GetTickCount() - start) / 1000;
        if (std::exchange(secondsShown, seconds) != seconds) {
            Print("", Concat(seconds, " s: ", FramesText(monitor.Frames())));
        }
    });
}

// Over the whole play. The filter counts whole milliseconds, so 0 is in step to within one.
std::string AudioText(const PlayoutStatus& status) {
    if (!status.hasAudio) return "none";
    const int least = status.leastAudioLagMs;
    const int greatest = status.greatestAudioLagMs;
    if (least == 0 && greatest == 0) return "in step with the picture, to within 1 ms";
    if (least == greatest) return Concat(std::abs(least), least < 0 ? " ms ahead of" : " ms behind", " the picture");
    if (least >= 0) return Concat(least, " to ", greatest, " ms behind the picture");
    if (greatest <= 0) return Concat(-greatest, " to ", -least, " ms ahead of the picture");
    return Concat("up to ", -least, " ms ahead of the picture and ", greatest, " ms behind it");
}

void RunDemo(const path& folder, const path& clip) {
    sim::Card board(sim::kDefaultModel, sim::Pace::kRealTime);
    const InstalledFilter installed;
    const Monitor monitor(board);

    Playout playout;
    clip.empty() ? AddTestSignal(playout) : AddClip(playout, clip);
    Print("Output", path(playout.OutputName()).string() + ", on a simulated card");
    Print("Playing", clip.empty() ? "a generated picture with tone and captions" : clip.string());
    for (const std::string& note : playout.Notes()) Print("Left out", note);
    if (!playout.Notes().empty()) Print("", Concat("to keep it, make the clip with ", kPlayableClip));
    PlayWithProgress(playout, monitor);
    const PlayoutStatus status = playout.Status();

    Print("Format", monitor.Format());
    Print("Route", monitor.Route());
    Print("Frames", FramesText(monitor.Frames()));
    if (!clip.empty()) {
        const auto shortfall = ShortfallText(status.framesOut + status.framesDropped, PicturesInAviHeader(clip));
        if (shortfall) Print("Ended", *shortfall);
    }
    Print("Audio", AudioText(status));
    for (const std::string& name : monitor.Save(folder)) Print("Wrote", (folder / name).generic_string());
}

}  // namespace

int wmain(int argumentCount, wchar_t** arguments) {
    // Unix line ends, for the shell that Wine is run from.
    for (FILE* stream : {stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
    if (argumentCount != 2 && argumentCount != 3) {
        std::fputs("usage: demo FOLDER [CLIP]\n", stderr);
        return 2;
    }
    const path clip = argumentCount == 3 ? arguments[2] : L"";
    try {
        Check(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "COM does not start");
        RunDemo(arguments[1], clip);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo: %s%s%s\n", clip.string().c_str(), clip.empty() ? "" : ": ", error.what());
        return 1;
    }
}
