/*
 * Translates between property numbers and the fields of a configuration, with int32_t as the
 * common form. The two switches name the same properties, so a new setting needs a case in both.
 * Neither method touches the card or takes a lock; the caller works on its own copy or guards the
 * object.
 */
#include "filter/playout/configuration.h"

int32_t PlayoutConfiguration::ReadSetting(QORRenProp property) const {
    switch (property) {
        case QORRP_AudioActive: return audioActive;
        case QORRP_CaptionsActive: return captionsActive;
        case QORRP_DefaultVideoFormat: return static_cast<int32_t>(settings.defaultVideoFormat);
        case QORRP_VideoOutput: return settings.videoOutput;
        case QORRP_AnalogVideoFormat: return static_cast<int32_t>(settings.analogFormat);
        case QORRP_4KMode: return static_cast<int32_t>(settings.mode4K);
        case QORRP_UpperChannel: return settings.upperChannel != 0;
        case QORRP_HDMIDownConvert: return settings.hdmiDownConvert != 0;
        case QORRP_VANC: return settings.vanc != 0;
        case QORRP_CaptionCarrier: return settings.captionsViaAnc != 0;
        case QORRP_PsfMode: return settings.psfMode != 0;
        case QORRP_BlackOnConnection: return settings.blackOnConnection != 0;
        case QORRP_VidKeyMode: return settings.vidKeyMode != 0;
        // Flags read as 0 or 1 and so never collide with this value, but a plain number that was
        // stored as -1 reads the same.
        default: return kNoSetting;
    }
}

void PlayoutConfiguration::WriteSetting(QORRenProp property, int32_t value) {
    // Any nonzero value switches a flag on, so a 2 that is written reads back as 1.
    const bool on = value != 0;
    switch (property) {
        case QORRP_AudioActive: audioActive = on; break;
        case QORRP_CaptionsActive: captionsActive = on; break;
        case QORRP_DefaultVideoFormat: settings.defaultVideoFormat = static_cast<ZYL4VideoFormatCode>(value); break;
        case QORRP_VideoOutput: settings.videoOutput = value; break;
        case QORRP_AnalogVideoFormat: settings.analogFormat = static_cast<AnalogFormat>(value); break;
        case QORRP_4KMode: settings.mode4K = static_cast<uint32_t>(value); break;
        case QORRP_HDMIDownConvert: settings.hdmiDownConvert = on; break;
        case QORRP_VANC: settings.vanc = on; break;
        case QORRP_CaptionCarrier: settings.captionsViaAnc = on; break;
        case QORRP_PsfMode: settings.psfMode = on; break;
        case QORRP_BlackOnConnection: settings.blackOnConnection = on; break;

        // These two exclude each other.
        case QORRP_UpperChannel:
            // Only switching on clears the other one. With vidKeyMode at 1, writing 1 here leaves
            // 1 and 0, while writing 0 changes nothing else, so both may be off.
            settings.upperChannel = on;
            if (on) settings.vidKeyMode = false;
            break;
        case QORRP_VidKeyMode:
            settings.vidKeyMode = on;
            if (on) settings.upperChannel = false;
            break;
        // An unknown property is dropped without a report.
        default: break;
    }
}
