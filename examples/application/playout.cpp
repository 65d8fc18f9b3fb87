/*
 * Builds a DirectShow graph that ends in a card's output filter, and plays a clip or a given
 * source through it. Construction finds the renderer and puts it in the graph; a source is then
 * added and its free outputs are joined straight to the renderer's free inputs, and only after
 * that can the graph run to its end. Outputs that find no input are turned into text: refused
 * pictures go into the exception, while sound and undescribed streams go into the notes that the
 * caller can read. The helpers at the top read names, pins and media types for this.
 */
#include "playout.h"

#include <dvdmedia.h>
#include <mmreg.h>

#include <vector>

namespace {

constexpr long kProgressIntervalMs = 100;

// Empty when the name cannot be read. The variant starts zeroed, which is VT_EMPTY, so testing and
// clearing it is valid even if nothing was read into it.
std::wstring FriendlyName(IMoniker& moniker) {
    ComPtr<IPropertyBag> properties;
    VARIANT value{};
    if (SUCCEEDED(moniker.BindToStorage(nullptr, nullptr, IID_PPV_ARGS(&properties)))) {
        properties->Read(L"FriendlyName", &value, nullptr);
    }
    const std::wstring name = V_VT(&value) == VT_BSTR ? V_BSTR(&value) : L"";
    VariantClear(&value);
    return name;
}

bool IsConnected(IPin& pin) {
    ComPtr<IPin> peer;
    return pin.ConnectedTo(&peer) == S_OK;
}

// Gathers the pins before any is connected, so the caller can change connections while it walks
// the result without upsetting the enumerator.
std::vector<ComPtr<IPin>> FreePins(const ComPtr<IBaseFilter>& filter, PIN_DIRECTION wanted) {
    ComPtr<IEnumPins> pins;
    Check(filter->EnumPins(&pins), "a filter does not list its pins");
    std::vector<ComPtr<IPin>> found;
    for (ComPtr<IPin> pin; pins->Next(1, &pin, nullptr) == S_OK;) {
        PIN_DIRECTION direction{};
        pin->QueryDirection(&direction);
        if (direction == wanted && !IsConnected(*pin.Get())) found.push_back(pin);
    }
    return found;
}

// The types that an output pin offers, which the platform's splitters fill in from the file's headers.
std::vector<AM_MEDIA_TYPE*> OfferedTypes(IPin& pin) {
    // The caller owns these types and must hand them to FreeTypes. An empty result means either
    // that the pin would not enumerate or that it listed nothing; NoteRefusal treats both alike.
    std::vector<AM_MEDIA_TYPE*> types;
    ComPtr<IEnumMediaTypes> offered;
    if (FAILED(pin.EnumMediaTypes(&offered))) return types;
    for (AM_MEDIA_TYPE* type = nullptr; offered->Next(1, &type, nullptr) == S_OK; type = nullptr) types.push_back(type);
    return types;
}

void FreeTypes(const std::vector<AM_MEDIA_TYPE*>& types) {
    for (AM_MEDIA_TYPE* type : types) {
        // The structure goes last, because it holds the pointers to the format block and to the
        // optional object.
        CoTaskMemFree(type->pbFormat);
        if (type->pUnk) type->pUnk->Release();
        CoTaskMemFree(type);
    }
}

std::string PinName(IPin& pin) {
    PIN_INFO info{};
    if (FAILED(pin.QueryPinInfo(&info))) return "?";
    // QueryPinInfo adds a reference to the owning filter, which would otherwise outlive the graph.
    if (info.pFilter) info.pFilter->Release();
    std::string name;
    for (const wchar_t* letter = info.achName; *letter; ++letter) name += *letter < 0x80 ? char(*letter) : '?';
    return name;
}

// The result points into the type's own format block, so it is valid only until FreeTypes runs.
// The size is checked before the cast, and null means there is no picture header to read.
const BITMAPINFOHEADER* BitmapOf(const AM_MEDIA_TYPE& type) {
    if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER)) {
        return &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
    }
    if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2)) {
        return &reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->bmiHeader;
    }
    return nullptr;
}

// "v210 1280x720", or "RGB 24-bit 1280x720" for the subtypes that are not a FOURCC.
std::string VideoText(const AM_MEDIA_TYPE& type) {
    std::string text;
    // A FOURCC subtype keeps its letters in Data1 with the first in the lowest byte: for v210 that
    // is 0x30313276, so the shifts by 0, 8, 16 and 24 give 'v', '2', '1' and '0'.
    const unsigned long code = type.subtype.Data1;
    for (int shift = 0; shift < 32; shift += 8) {
        const char letter = static_cast<char>(code >> shift);
        text += letter >= ' ' && letter <= '~' ? letter : '?';
    }
    const BITMAPINFOHEADER* bitmap = BitmapOf(type);
    // One unprintable byte is enough to drop the code as a name. Without a picture header the
    // depth reads 0 and no size follows.
    if (text.find('?') != std::string::npos) text = "RGB " + std::to_string(bitmap ? bitmap->biBitCount : 0) + "-bit";
    // The height is negative for rows stored top down.
    if (bitmap) text += " " + std::to_string(bitmap->biWidth) + "x" + std::to_string(std::abs(bitmap->biHeight));
    return text;
}

// Why the renderer, which takes 48 kHz PCM of 16 to 32 bits, would not take this sound.
std::string SoundText(const AM_MEDIA_TYPE& type) {
    if (type.formattype != FORMAT_WaveFormatEx || type.cbFormat < sizeof(WAVEFORMATEX))
        return "sound of an unknown kind";
    const auto& wave = *reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    char text[160];
    // Only the first reason found is given: 8-bit PCM at 44100 Hz is reported for its rate alone.
    // The last branch is for sound that passes these tests and was still refused, so it shows the
    // channel count as well.
    if (wave.wFormatTag != WAVE_FORMAT_PCM && wave.wFormatTag != WAVE_FORMAT_EXTENSIBLE) {
        std::snprintf(text, sizeof text, "compressed sound (format 0x%04X): the renderer takes only PCM",
                      wave.wFormatTag);
    } else if (wave.nSamplesPerSec != 48000) {
        std::snprintf(text, sizeof text, "sound at %lu Hz: the renderer takes only 48 kHz, so resample the clip",
                      static_cast<unsigned long>(wave.nSamplesPerSec));
    } else if (wave.wBitsPerSample < 16 || wave.wBitsPerSample > 32) {
        std::snprintf(text, sizeof text, "%u-bit sound: the renderer takes 16 to 32 bits", wave.wBitsPerSample);
    } else {
        std::snprintf(text, sizeof text, "%u-channel %u-bit sound, which the renderer refuses", wave.nChannels,
                      wave.wBitsPerSample);
    }
    return text;
}

}  // namespace

Playout::Playout() {
    // Must come first, since it sets both the filter and the name that joining the graph needs.
    FindRenderer();
    Check(graph->AddFilter(renderer.Get(), outputName.c_str()), "the renderer does not join the graph");
    // With the card's own clock leading the graph, nothing can drift.
    Check(Query<IMediaFilter>(graph)->SetSyncSource(Query<IReferenceClock>(renderer).Get()), "cannot set the clock");
}

// Also stops a graph that is still running because Play threw, before the members release the
// filters.
Playout::~Playout() { control->Stop(); }

// There is one filter for each channel of each card. Their merit keeps them out of automatically built graphs.
void Playout::FindRenderer() {
    // A pair of major type and subtype; GUID_NULL lets any subtype match.
    const GUID video[] = {MEDIATYPE_Video, GUID_NULL};
    ComPtr<IEnumMoniker> filters;
    Check(Create<IFilterMapper2>(CLSID_FilterMapper2)
              ->EnumMatchingFilters(&filters, 0, FALSE, MERIT_DO_NOT_USE, /*input needed*/ TRUE, 1, video, nullptr,
                                    nullptr, FALSE, /*output needed*/ FALSE, 0, nullptr, nullptr, nullptr),
          "cannot list the filters");
    for (ComPtr<IMoniker> filter; filters->Next(1, &filter, nullptr) == S_OK;) {
        // Overwritten by each candidate in turn, so it holds the right name only because the
        // search returns at the first match.
        outputName = FriendlyName(*filter.Get());
        if (!outputName.starts_with(L"QOR Tarvex")) continue;
        return Check(filter->BindToObject(nullptr, nullptr, IID_PPV_ARGS(&renderer)), "cannot open the card");
    }
    throw std::runtime_error("no Tarvex output is registered");
}

void Playout::AddClip(const std::wstring& path) {
    const auto file = Create<IBaseFilter>(CLSID_AsyncReader);
    const auto splitter = Create<IBaseFilter>(CLSID_AviSplitter);
    Check(Query<IFileSourceFilter>(file)->Load(path.c_str(), nullptr), "cannot open the file");
    Check(graph->AddFilter(file.Get(), L"File"), "the file source does not join the graph");
    Check(graph->AddFilter(splitter.Get(), L"Splitter"), "the splitter does not join the graph");
    // ConnectDirect needs both filters in the graph already. The splitter reads the file's headers
    // through this connection and only then has output pins, so it must precede ConnectToRenderer.
    Check(graph->ConnectDirect(FreePins(file, PINDIR_OUTPUT).at(0).Get(), FreePins(splitter, PINDIR_INPUT).at(0).Get(),
                               nullptr),
          "not an AVI file");
    ConnectToRenderer(splitter, "the platform's AVI splitter", "under Wine it reads no v210 or Motion JPEG clips");
}

void Playout::AddSource(const ComPtr<IBaseFilter>& source) {
    Check(graph->AddFilter(source.Get(), L"Source"), "the source does not join the graph");
    ConnectToRenderer(source, "the source", "");
}

// The inputs are "Vid", "CC1", "CC2" and "Aud 1"; another audio input appears whenever the last one is taken.
void Playout::ConnectToRenderer(const ComPtr<IBaseFilter>& source, const std::string& sourceName,
                                const std::string& sourceLimits) {
    std::string refusedVideo;
    for (const ComPtr<IPin>& output : FreePins(source, PINDIR_OUTPUT)) {
        bool connected = false;
        // Listed afresh for each output, so that an audio input which appeared after the previous
        // connection can be taken too.
        for (const ComPtr<IPin>& input : FreePins(renderer, PINDIR_INPUT)) {
            // A direct connection inserts no decoder or converter: the two pins must agree on a
            // type themselves, and the first input that accepts wins.
            if ((connected = SUCCEEDED(graph->ConnectDirect(output.Get(), input.Get(), nullptr)))) break;
        }
        if (!connected) NoteRefusal(*output.Get(), refusedVideo);
    }
    ComPtr<IPin> video;
    Check(renderer->FindPin(L"Vid", &video), "the renderer has no video input");
    // The video input alone decides success. Refused sound is then left to the notes, and a
    // picture stream refused beside a connected one raises nothing.
    if (IsConnected(*video.Get())) return;
    if (!refusedVideo.empty()) {
        throw std::runtime_error("the renderer refuses the pictures, " + refusedVideo +
                                 ": it takes UYVY, YUY2, v210, ARGB32, A2B10G10R10 or 48-bit RGB (BR16)");
    }
    if (notes.empty()) throw std::runtime_error(sourceName + " offers no video stream");
    throw std::runtime_error(sourceName + " cannot read the pictures: " + notes.front() +
                             (sourceLimits.empty() ? "" : "; " + sourceLimits));
}

// Tells apart a stream that the source describes in no type, video that the renderer refuses, and sound that it does.
void Playout::NoteRefusal(IPin& output, std::string& refusedVideo) {
    const std::vector<AM_MEDIA_TYPE*> types = OfferedTypes(output);
    if (types.empty()) notes.push_back("stream \"" + PinName(output) + "\" is offered in no media type");
    for (const AM_MEDIA_TYPE* type : types) {
        if (type->majortype == MEDIATYPE_Video) {
            // Every video type offered is listed, as in "v210 1280x720, YUY2 1280x720", whereas
            // for sound the first type is enough.
            refusedVideo += (refusedVideo.empty() ? "" : ", ") + VideoText(*type);
        } else if (type->majortype == MEDIATYPE_Audio) {
            notes.push_back(SoundText(*type));
            break;
        }
    }
    FreeTypes(types);
}

void Playout::Play(const std::function<void(const PlayoutStatus&)>& onProgress) {
    ComPtr<IMediaEvent> events;
    Check(graph->QueryInterface(IID_IMediaEvent, &events), "the graph has no events");
    // Run returns while the graph plays on, so the loop below does the waiting. E_ABORT there
    // means only that the interval passed, and onProgress runs on the calling thread, between
    // waits.
    Check(control->Run(), "the output does not start");
    long event = 0;
    while (events->WaitForCompletion(kProgressIntervalMs, &event) == E_ABORT) onProgress(Status());
    // Reached on an abort by the user or by an error, and also if the wait itself fails, as event
    // starts at 0. The graph is not stopped here; the destructor does that.
    if (event != EC_COMPLETE) throw std::runtime_error("playing was aborted");
    // The renderer completes once the card has put out the last frame, so nothing is lost by stopping now.
    Check(control->Stop(), "the output does not stop");
}

PlayoutStatus Playout::Status() const {
    PlayoutStatus status;
    Settings()->GetCurrentFrame(&status.framesOut);
    Settings()->GetDroppedFrames(&status.framesDropped);
    const ComPtr<IQORRenderStat> statistics = Query<IQORRenderStat>(renderer);
    // Both queries must return exactly S_OK: another success code, such as S_FALSE, also counts as
    // no sound. The lag fields mean something only when this is true.
    status.hasAudio =
        statistics->GetAudioStat(QORRS_Aud_Out_Diff, 0, &status.audioLagMs, nullptr) == S_OK &&
        statistics->GetAudioStat(QORRS_Aud_Out_Range, 0, &status.leastAudioLagMs, &status.greatestAudioLagMs) == S_OK;
    return status;
}
