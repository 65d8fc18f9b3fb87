// Judges frame by frame what the card put out of numbered pictures and numbered 48 kHz samples: each frame shows the
// newest picture due at its time, and carries the sound of its own time.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "sim/stream.h"

// One picture as the source sent it.
struct SentPicture {
    int number = 0;
    // Where on air the picture belongs: its stamp or, where the stamps jitter, the time that they jitter about; for a
    // picture sent without a stamp, the time of its place in the stream.
    double dueMs = 0;
    // False for a picture whose own stamp is wrong: where it goes, and whether it goes at all, is not judged.
    bool judged = true;
};

// The pictures of a stream at one rate, from picture 0 at time 0.
std::vector<SentPicture> EvenPictures(double pictureMs, int count);

struct DesynchFigures {
    int lastMs = 0;
    int leastMs = 0;
    int mostMs = 0;
};

std::string Told(const DesynchFigures& figures);

class PlayoutGraph;
// As the filter reports them.
DesynchFigures DesynchOf(const PlayoutGraph& playout);

// What the frames of a play showed, beside the rules that they broke.
struct JudgedPlay {
    std::string figures;
    int framesWithSound = 0;
    // How far each frame's sound is behind where the frame places it: at its picture's time, and a frame later for
    // each frame that has shown the picture before. Desynch reads this, cut to whole ms toward zero.
    double leastBehindMs = 0;
    double mostBehindMs = 0;
    double lastBehindMs = 0;
};

struct FrameJudge {
    // How far the sound at a picture's first frame may lie from the picture's time: 1 ms where one rate is a whole
    // multiple of the other, and half an output frame where it is not.
    static double MostSoundLeadMs(double pictureMs, double frameMs);

    // Judges the fresh frames of a play, which the card put out without running dry, and the Desynch figures read
    // after them, which tell of these frames alone. Returns the row's figures.
    std::string Judge(const std::vector<sim::OutputFrame>& played, const DesynchFigures& desynch) const;
    // The same for the frames alone, for a play whose figures tell of frames before these too.
    JudgedPlay JudgeFrames(const std::vector<sim::OutputFrame>& played) const;

    double frameMs = 0;  // of the output, as the card plays it
    double mostSoundLeadMs = 0;
    std::vector<SentPicture> sent;  // in the order sent
    std::set<int> mayBeLost{};      // pictures that share a frame with a newer one whose stamp is wrong
    // How far a frame's sound may lie from the frame's own time; more than 1 ms only where the sound's stamps jitter.
    double mostSoundOffMs = 1;
    // The silence before the sound begins goes unjudged, for at most this long.
    double mostSilenceBeforeMs = 1000;
};
