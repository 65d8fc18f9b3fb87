/*
 * Turns a description of numbered pictures into a push source with a single video stream, whose
 * pictures the caller's paint function fills.
 */
#include "tests/system/pushed_pictures.h"

#include <dvdmedia.h>

#include "source/push_source.h"

IBaseFilter* CreatePushSourceOf(const PushedPictures& pictures) {
    const SourceStream stream{.majorType = MEDIATYPE_Video,
                              .subtype = pictures.subtype,
                              .formatType = FORMAT_VideoInfo2,
                              .format = pictures.format,
                              .sampleBytes = pictures.pictureBytes,
                              .sampleCount = pictures.count,
                              .samplesPerSecond = pictures.framesPerSecond,
                              .fill = pictures.paint};
    // Detach hands the reference over without releasing it, so the caller has to release it.
    return CreatePushSource({stream}).Detach();
}
