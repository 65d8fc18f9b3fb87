// How an application plays out through Tarvex. This folder needs only the platform and tarvex_idl.h: copy it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com.h"
#include "tarvex_idl.h"

struct PlayoutStatus {
    // The frames that the card put out from the filter (GetCurrentFrame), and those that it showed again for want of
    // one (GetDroppedFrames).
    ULONG framesOut = 0;
    ULONG framesDropped = 0;
    bool hasAudio = false;
    // How far the sound on air is behind where its frame places it, in whole ms (negative: ahead): on the last frame
    // that had sound, and the least and greatest since play began.
    int audioLagMs = 0;
    int leastAudioLagMs = 0;
    int greatestAudioLagMs = 0;
};

// A filter graph that ends in the first registered output of a card. COM must be initialised. Failures throw.
class Playout {
public:
    Playout();
    Playout(const Playout&) = delete;
    Playout& operator=(const Playout&) = delete;
    ~Playout();

    const std::wstring& OutputName() const { return outputName; }
    ComPtr<IQORRenderFilter> Settings() const { return Query<IQORRenderFilter>(renderer); }

    // Either connects the pictures, and the sound and captions if the renderer takes them. Without pictures it throws,
    // saying whether the source offered none or the renderer refused them, and which.
    void AddClip(const std::wstring& path);
    void AddSource(const ComPtr<IBaseFilter>& source);
    // What was left out, and why: sound that the renderer does not take, streams that the source cannot describe.
    const std::vector<std::string>& Notes() const { return notes; }

    // Returns once the last frame has been on air. Until then calls `onProgress` ten times a second.
    void Play(const std::function<void(const PlayoutStatus&)>& onProgress);
    PlayoutStatus Status() const;

private:
    void FindRenderer();
    // `sourceLimits` says what the source is known not to read.
    void ConnectToRenderer(const ComPtr<IBaseFilter>& source, const std::string& sourceName,
                           const std::string& sourceLimits);
    void NoteRefusal(IPin& output, std::string& refusedVideo);

    ComPtr<IGraphBuilder> graph = Create<IGraphBuilder>(CLSID_FilterGraph);
    ComPtr<IMediaControl> control = Query<IMediaControl>(graph);
    ComPtr<IBaseFilter> renderer;
    std::wstring outputName;
    std::vector<std::string> notes;
};
