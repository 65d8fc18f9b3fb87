// Stands between a page and the real filter: notes what the page changes, and gives other answers where a test asks.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "filter/com/com_object.h"
#include "foundation/system/text.h"
#include "pages/filter_link.h"

// The stringized name serves as log text and reply key. SPY_1(IQORRenderFilter, SetVANC, LONG)
// becomes SetVANC(LONG a), returning Handle("SetVANC", &IQORRenderFilter::SetVANC, a). The
// parameter list stands in its own parentheses so that its commas don't split the macro argument,
// and override stops the build when a type differs from the interface's.
#define SPY_METHOD(Interface, Name, parameters, ...) \
    STDMETHODIMP Name parameters override { return Handle(#Name, &Interface::Name, __VA_ARGS__); }
#define SPY_1(Interface, Name, A) SPY_METHOD(Interface, Name, (A a), a)
#define SPY_2(Interface, Name, A, B) SPY_METHOD(Interface, Name, (A a, B b), a, b)
#define SPY_3(Interface, Name, A, B, C) SPY_METHOD(Interface, Name, (A a, B b, C c), a, b, c)
#define SPY_4(Interface, Name, A, B, C, D) SPY_METHOD(Interface, Name, (A a, B b, C c, D d), a, b, c, d)

// The interface methods made by the macros all end in Handle, which notes the call, looks for a
// scripted reply and goes to the filter when it finds none. A scripted setter is therefore noted
// as a change although the filter has not made it.
class SpyFilter final : public ComObject<IQORRenderFilter, IQORTarvex, IQORRenderAudio, IQORRenderStat, IQualProp> {
public:
    // The defaults let a test fill in one half: values alone leave S_OK, and a result alone leaves
    // the caller's out-parameters untouched.
    struct Reply {
        HRESULT result = S_OK;
        std::vector<double> values{};  // for the out-parameters, in their order
    };

    explicit SpyFilter(IUnknown* filter) : real(filter) {}

    // The calls without an out-parameter since the last time, such as "SetChannelMap(2, 3, 1)".
    std::vector<std::string> TakeChanges() { return std::exchange(changes, {}); }

    // In place of the filter's, for a method or for one call of it: "GetAudioStat" or "GetAudioStat(0, 1)".
    std::map<std::string, Reply> replies;
    std::vector<IID> missingInterfaces;

    SPY_1(IQORRenderFilter, GetBoardNumber, USHORT*)
    SPY_1(IQORRenderFilter, ReserveBoard, USHORT)
    SPY_1(IQORRenderFilter, GetNumBoards, USHORT*)
    SPY_1(IQORRenderFilter, SetReferenceSource, USHORT)
    SPY_1(IQORRenderFilter, GetReferenceSource, USHORT*)
    SPY_1(IQORRenderFilter, SetAnalogVideoFormat, USHORT)
    SPY_1(IQORRenderFilter, GetAnalogVideoFormat, USHORT*)
    SPY_1(IQORRenderFilter, SetBlackOnConnection, LONG)
    SPY_1(IQORRenderFilter, GetBlackOnConnection, LONG*)
    SPY_1(IQORRenderFilter, SetSimultaneousCapturePlayback, LONG)
    SPY_1(IQORRenderFilter, GetSimultaneousCapturePlayback, LONG*)
    SPY_1(IQORRenderFilter, GetCurrentFrame, ULONG*)
    SPY_1(IQORRenderFilter, GetDroppedFrames, ULONG*)
    SPY_1(IQORRenderFilter, GetBufferLevel, ULONG*)
    SPY_1(IQORRenderFilter, GetBoardID, ULONG*)
    SPY_1(IQORRenderFilter, GetSerialNumber, BSTR*)
    SPY_1(IQORRenderFilter, SetFieldsChanged, LONG)
    SPY_1(IQORRenderFilter, GetFieldsChanged, LONG*)
    SPY_1(IQORRenderFilter, SetVANC, LONG)
    SPY_1(IQORRenderFilter, GetVANC, LONG*)
    SPY_1(IQORRenderFilter, GetVideoFormat, int*)
    SPY_1(IQORRenderFilter, GetBoardReserved, USHORT*)
    SPY_1(IQORRenderFilter, SetHDMIOutDownConvert, LONG)
    SPY_1(IQORRenderFilter, GetHDMIOutDownConvert, LONG*)
    SPY_4(IQORRenderFilter, GetOutputProps, int*, int*, double*, int*)
    SPY_1(IQORRenderFilter, SetDefaultVideoFormat, int)
    SPY_1(IQORRenderFilter, GetDefaultVideoFormat, int*)
    SPY_1(IQORRenderFilter, SetProgressiveMode, LONG)
    SPY_1(IQORRenderFilter, GetProgressiveMode, LONG*)
    SPY_1(IQORRenderFilter, SetVidKeyMode, LONG)
    SPY_1(IQORRenderFilter, GetVidKeyMode, LONG*)
    SPY_1(IQORRenderFilter, GetColorSpace, tagQORDSFCCMode*)
    SPY_1(IQORRenderFilter, Set4KMode, tagQORDSMode4K)
    SPY_2(IQORRenderFilter, Get4KMode, tagQORDSMode4K*, tagQORDSMode4K*)
    SPY_1(IQORRenderFilter, SetClosedCaptionCarrier, LONG)
    SPY_1(IQORRenderFilter, GetClosedCaptionCarrier, LONG*)
    SPY_4(IQORRenderFilter, SetClosedCaptionTypes, LONG, LONG, LONG, LONG)
    SPY_4(IQORRenderFilter, GetClosedCaptionTypes, LONG*, LONG*, LONG*, LONG*)

    SPY_1(IQORTarvex, GetChannelNumber, int*)
    SPY_1(IQORTarvex, SetVideoOutput, USHORT)
    SPY_1(IQORTarvex, GetVideoOutput, USHORT*)

    SPY_1(IQORRenderAudio, NumBoardAudioChannels, int*)
    SPY_1(IQORRenderAudio, NumAudioPins, int*)
    SPY_2(IQORRenderAudio, NumChannels, int, int*)
    SPY_3(IQORRenderAudio, SetChannelMap, int, int, int)
    SPY_3(IQORRenderAudio, GetChannelMap, int, int*, int*)

    SPY_3(IQORRenderStat, GetClockStat, QORRenStat_Clock, double*, double*)
    SPY_4(IQORRenderStat, GetAudioStat, QORRenStat_Audio, int, int*, int*)

    SPY_1(IQualProp, get_FramesDroppedInRenderer, int*)
    SPY_1(IQualProp, get_FramesDrawn, int*)
    SPY_1(IQualProp, get_AvgFrameRate, int*)
    SPY_1(IQualProp, get_Jitter, int*)
    SPY_1(IQualProp, get_AvgSyncOffset, int*)
    SPY_1(IQualProp, get_DevSyncOffset, int*)

private:
    // The missing list comes first, so that it can hide IBaseFilter and IReferenceClock too. Those
    // two are handed out from the real filter, and calls on them bypass Handle: they are neither
    // noted nor answered from replies.
    void* FindInterface(REFIID id) override {
        if (std::ranges::count(missingInterfaces, id) != 0) return nullptr;
        if (id == IID_IBaseFilter) return real.As<IBaseFilter>().Get();
        if (id == IID_IReferenceClock) return real.As<IReferenceClock>().Get();
        return InterfaceTable<IQORRenderFilter, IQORTarvex, IQORRenderAudio, IQORRenderStat, IQualProp>::Find(this, id);
    }

    template <class Method, class... Arguments>
    HRESULT Handle(const std::string& name, Method method, Arguments... arguments) {
        // Holds the plain arguments in order, with pointers left out, so that a test can name a
        // call without its addresses: GetAudioStat(0, 1, &a, &b) becomes "GetAudioStat(0, 1)", and
        // a getter with nothing but pointers ends in "()".
        std::string inputs;
        (Describe(inputs, arguments), ...);
        const std::string call = name + "(" + inputs + ")";
        // One pointer among the parameters is enough to count the call as a read. The note is
        // taken before the call is carried out, so a setter that fails is listed as well.
        if (!(std::is_pointer_v<Arguments> || ...)) changes.push_back(call);

        // The exact call wins over the bare name, so a test can script one case and leave a
        // general answer for the rest.
        const auto reply = replies.find(replies.contains(call) ? call : name);
        if (reply == replies.end()) return real.Call(method, arguments...);
        std::span<const double> values = reply->second.values;
        (Answer(values, arguments), ...);
        return reply->second.result;
    }

    template <class Argument>
    static void Describe(std::string& inputs, Argument argument) {
        if constexpr (!std::is_pointer_v<Argument>) inputs += (inputs.empty() ? "" : ", ") + Dec(argument);
    }

    template <class Argument>
    static void Answer(std::span<const double>& values, Argument argument) {
        // A BSTR* is passed over without using up a value, because a number can't stand for a
        // string.
        if constexpr (std::is_pointer_v<Argument> && !std::is_same_v<Argument, BSTR*>) {
            // With too few values the remaining out-parameters keep what the caller put there:
            // {-2.5} for a method with two fills the first.
            if (values.empty()) return;
            *argument = static_cast<std::remove_pointer_t<Argument>>(values.front());
            // The span is shared by reference, so the next out-parameter gets the next value,
            // while the stored reply stays whole for later calls.
            values = values.subspan(1);
        }
    }

    FilterLink real;
    std::vector<std::string> changes;
};
