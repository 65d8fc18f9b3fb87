// The settings of a filter instance and the values it reports about its card, by number.
#pragma once

#include <cstdint>

enum QORRenProp : uint32_t {
    // Set by the filter as its pins connect.
    QORRP_AudioActive = 0,
    QORRP_CaptionsActive = 1,

    // The fields of QORRenSettings. The upper channel and the key mode cannot be set.
    QORRP_DefaultVideoFormat = 2,
    QORRP_VideoOutput = 3,
    QORRP_AnalogVideoFormat = 4,
    QORRP_4KMode = 5,
    QORRP_UpperChannel = 6,
    QORRP_HDMIDownConvert = 7,
    QORRP_VANC = 8,
    QORRP_CaptionCarrier = 9,
    QORRP_PsfMode = 10,
    QORRP_BlackOnConnection = 11,
    QORRP_VidKeyMode = 12,

    // Kept by the card, for all its channels.
    QORRP_ReferenceSource = 13,

    // Read only. Up to the audio channels they are read from the card.
    QORRP_FrameBufferFormat = 14,
    QORRP_FrameGeometry = 15,
    QORRP_FrameRate = 16,
    QORRP_Standard = 17,
    QORRP_ProgressivePicture = 18,
    QORRP_VideoFormat = 19,
    QORRP_BoardAudioChannels = 20,
    QORRP_Real4KMode = 21,
    QORRP_NumBoards = 22,
    QORRP_SerialNumber = 23,  // a BSTR, for the caller to free

    // Read only: what the card answered to the last transfer.
    QORRP_CurrentFrame = 24,
    QORRP_DroppedFrames = 25,
    QORRP_BufferLevel = 26,
};

constexpr bool IsValidProperty(QORRenProp property) { return property <= QORRP_BufferLevel; }
