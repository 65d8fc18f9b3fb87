/*
 * Checks a media type in stages, first its identifiers and length, then its sample kind, then its
 * numbers, and turns it into an AudioFormat or nothing.
 */
#include "filter/audio/audio_format.h"

#include <mmreg.h>

#include <algorithm>
#include <cstring>

#include "filter/audio/sample_time.h"
#include "foundation/system/bits.h"

std::optional<AudioFormat> AudioFormat::FromMediaType(const AM_MEDIA_TYPE* type) {
    constexpr uint32_t kFewestBits = 16;
    constexpr uint32_t kMostBits = 32;

    if (!type || type->majortype != MEDIATYPE_Audio || type->subtype != MEDIASUBTYPE_PCM ||
        type->formattype != FORMAT_WaveFormatEx || !type->pbFormat || type->cbFormat < sizeof(WAVEFORMATEX)) {
        return std::nullopt;
    }
    // A plain block is shorter than the extensible structure, so the copy takes the smaller size
    // and the rest stays zero.
    WAVEFORMATEXTENSIBLE block{};
    std::memcpy(&block, type->pbFormat, std::min<size_t>(type->cbFormat, sizeof block));
    const WAVEFORMATEX& wave = block.Format;

    // An extensible block names its samples' own kind; floating-point ones would play as noise. The PCM kind has the
    // same identifier as the PCM subtype.
    const bool extensible = wave.wFormatTag == WAVE_FORMAT_EXTENSIBLE && type->cbFormat >= sizeof block;
    if (extensible ? block.SubFormat != MEDIASUBTYPE_PCM : wave.wFormatTag != WAVE_FORMAT_PCM) return std::nullopt;

    const AudioFormat format{
        .sampleRate = wave.nSamplesPerSec,
        .channels = wave.nChannels,
        .bytesPerSample = DivideRoundingUp<uint32_t>(wave.wBitsPerSample, 8),
        .validBits = extensible ? block.Samples.wValidBitsPerSample : wave.wBitsPerSample,
    };
    // 24-bit stereo gives 3 bytes a sample and a frame of 6, which nBlockAlign must match. An
    // extensible block that leaves its valid bits at 0 is refused, as 0 is below 16.
    const bool usable = format.sampleRate == kAudioSampleRate && format.channels != 0 &&
                        format.validBits >= kFewestBits && format.validBits <= wave.wBitsPerSample &&
                        wave.wBitsPerSample <= kMostBits && wave.nBlockAlign == format.FrameBytes();
    return usable ? std::optional(format) : std::nullopt;
}
