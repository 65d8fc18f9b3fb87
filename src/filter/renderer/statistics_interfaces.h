// The interfaces that report how playing goes.
#pragma once

#include "filter/renderer/quality_figures.h"
#include "filter/renderer/renderer_interface.h"

// Every getter names one field of QualityFigures and leaves the rest to Report, so locking and the
// handling of the result live in one place.
class IQualPropImpl : public RendererInterface<IQualProp> {
public:
    STDMETHODIMP get_FramesDroppedInRenderer(int* count) override {
        return Report(count, &QualityFigures::framesDropped);
    }
    STDMETHODIMP get_FramesDrawn(int* count) override { return Report(count, &QualityFigures::framesDrawn); }
    STDMETHODIMP get_AvgFrameRate(int* rate) override { return Report(rate, &QualityFigures::averageFrameRate); }
    STDMETHODIMP get_Jitter(int* jitter) override { return Report(jitter, &QualityFigures::jitter); }
    STDMETHODIMP get_AvgSyncOffset(int* offset) override { return Report(offset, &QualityFigures::averageOffset); }
    STDMETHODIMP get_DevSyncOffset(int* deviation) override {
        return Report(deviation, &QualityFigures::offsetDeviation);
    }

private:
    // `figure` is a pointer to a member: get_Jitter passes &QualityFigures::jitter, and that field
    // is read from figures worked out anew for this call.
    HRESULT Report(int* out, int QualityFigures::*figure);
};

// The caller may leave out either value of a statistic.
class IQORRenderStatImpl : public RendererInterface<IQORRenderStat> {
public:
    // S_FALSE, with both values 0, means that no trend line can be fitted yet; otherwise value1 is
    // its slope and value2 its intercept.
    STDMETHODIMP GetClockStat(QORRenStat_Clock kind, double* value1, double* value2) override;
    STDMETHODIMP GetAudioStat(QORRenStat_Audio kind, int pin, int* value1, int* value2) override;
};
