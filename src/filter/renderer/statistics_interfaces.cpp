/*
 * Answers statistics queries on the renderer from figures held in the shared context. The
 * IQualProp getters come through Report, which picks one figure under the filter lock;
 * GetClockStat reads the clock's deviations under the same lock. GetAudioStat checks the pin and
 * then asks the audio inputs.
 */
#include "filter/renderer/statistics_interfaces.h"

HRESULT IQualPropImpl::Report(int* out, int QualityFigures::*figure) {
    CriticalSectionLock lock(Context().filterLock);
    return Answer(out, QualityFiguresOf(Context().receiveStats).*figure);
}

STDMETHODIMP IQORRenderStatImpl::GetClockStat(QORRenStat_Clock kind, double* value1, double* value2) {
    Answer(value1, 0);
    Answer(value2, 0);
    if (kind > QORRS_Clock_Last) return E_INVALIDARG;

    CriticalSectionLock lock(Context().filterLock);
    const ClockDeviationStats& stats = Context().clockStats;
    // Only the first value is filled for this kind, so the second stays at the 0 set above.
    if (kind == QORRS_Clock_Diff) {
        Answer(value1, stats.LastDiffMs());
        return S_OK;
    }
    const std::optional<FittedLine> trend = stats.Trend();
    if (!trend) return S_FALSE;
    Answer(value1, trend->slope);
    Answer(value2, trend->intercept);
    return S_OK;
}

STDMETHODIMP IQORRenderStatImpl::GetAudioStat(QORRenStat_Audio kind, int pin, int* value1, int* value2) {
    if (kind > QORRS_Aud_Last || pin < 0) return E_INVALIDARG;
    Answer(value1, 0);
    Answer(value2, 0);

    const auto input = static_cast<uint32_t>(pin);
    const PinSet::Pins pins = Context().pins.Audio();
    if (input >= pins.size()) return VFW_S_NO_MORE_ITEMS;
    if (!pins[input]->IsConnected()) return VFW_E_NOT_CONNECTED;
    int first = 0;
    int second = 0;
    const HRESULT result = Context().inputs.audio.GetStat(kind, input, &first, &second);
    // Even a success code other than S_OK ends here, with both values left at 0.
    if (result != S_OK) return result;
    Answer(value1, first);
    Answer(value2, second);
    return S_OK;
}
