// The numbers of the pages' dialogs, titles and controls. Macros, because the resource compiler reads this too.
#pragma once

#define IDD_SETTINGS 110
#define IDS_SETTINGS_TITLE 112

#define IDC_DEVICE_NUMBER 201
#define IDC_SERIAL_NUMBER 202
#define IDC_DEVICE_ID 203
#define IDC_INPUT 204
#define IDC_OUTPUT 205
#define IDC_VIDEO_FORMAT 210
#define IDC_VIDEO_OUTPUT 211
#define IDC_4K_MODE 212
#define IDC_REFERENCE 213
#define IDC_ANALOG_FORMAT_LABEL 214
#define IDC_ANALOG_FORMAT 215
#define IDC_RESERVE 220
#define IDC_VANC 221
#define IDC_HDMI_DOWN_CONVERT 222
#define IDC_CHANGE_FIELDS 223
#define IDC_BLACK_ON_CONNECT 224
#define IDC_PSF 225
#define IDC_ANC_INSERTER 230
#define IDC_CC1_TO_FIELD1 231
#define IDC_CAPTIONS_LINE21 232
#define IDC_CAPTIONS_708 233
#define IDC_CAPTIONS_608 234
#define IDC_AUDIO_MAP 240
#define IDC_SEQUENTIAL_MAP 241
// The first of sixteen each, one for every board channel.
#define IDC_MAP_EDIT 250
#define IDC_MAP_LABEL 270

#define IDD_STATISTICS 120
#define IDS_STATISTICS_TITLE 122

#define IDC_STATISTICS 300
