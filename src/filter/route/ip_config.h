// The filter's side of an IP card, whose channels leave as SMPTE ST 2110 streams.
#pragma once

#include <windows.h>

#include <cstdint>

#include "foundation/codes/audio_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"

class CZYL4Card;

// Keeps nothing of its own: everything lives on the card.
class CIPConfig {
public:
    explicit CIPConfig(CZYL4Card& card) : card(card) {}

    // S_OK once the card's controller runs and its links have been configured.
    HRESULT CheckIpReady() const;

    // For the first instance on the card: locks the outputs to PTP on the first link, or lets them run free.
    HRESULT InitIpDevice(bool usePtp);

    // Fits the channel's video, audio and ancillary streams to the format and starts them on the links where its video
    // is enabled already; where they go is for the card's owner to set. Without an audio system the audio stream is
    // switched off. Stops at the first step that fails.
    bool ConfigTx(uint32_t channel, ZYL4VideoFormatCode videoFormat, ZYL4FbfCode pixelFormat,
                  ZYL4AudioSystemCode audioSystem);

private:
    CZYL4Card& card;
};
