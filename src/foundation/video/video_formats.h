// Takes video formats apart and puts them together again. A card keeps a format as frame rate, geometry and standard,
// and keeps a 4K or 8K format as the parts of one quadrant, hence the steps up and down. Nothing here fails: a value
// out of range gives the result's invalid value or 0, unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/codes/control_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"

// The display text, or "Unknown". `useFrameRate` names interlaced formats by frames ("1080i25"), not fields.
std::string VideoFormatCodeText(ZYL4VideoFormatCode format, bool useFrameRate);

// Never a geometry with VANC lines.
ZYL4GeometryCode GeometryOfVideoFormat(ZYL4VideoFormatCode format);

// A level B format counts as half the rate in its name: the card runs it as two pictures to a frame.
ZYL4FrameRateCode FrameRateOfVideoFormat(ZYL4VideoFormatCode format);

// `psfAsInterlaced` moves the segmented 2K and 4K formats from the progressive standards to the interlaced ones. The 4K
// and 8K level B formats have no standard.
ZYL4StandardCode StandardOfVideoFormat(ZYL4VideoFormatCode format, bool psfAsInterlaced);

uint32_t ActiveLinesOfVideoFormat(ZYL4VideoFormatCode format);
uint32_t ActiveWidthOfVideoFormat(ZYL4VideoFormatCode format);

// False only for 1080i, 525i59.94 and 625i50; true even for a value that is no format.
bool IsProgressiveStorageFormat(ZYL4VideoFormatCode format);

// Segmented frames, the 2048 x 1556 formats aside.
bool IsPsfFormat(ZYL4VideoFormatCode format);

// The formats whose names end in b, in every family.
bool IsLevelBFormat(ZYL4VideoFormatCode format);

// VANC lines included.
uint32_t LinesOfGeometry(ZYL4GeometryCode geometry);
uint32_t WidthOfGeometry(ZYL4GeometryCode geometry);

// The 720-line and 1556-line rasters have one VANC form for both modes; the 4K and 8K rasters have none.
ZYL4GeometryCode GeometryWithoutVanc(ZYL4GeometryCode geometry);
ZYL4GeometryCode GeometryWithVanc(ZYL4GeometryCode geometry, ZYL4VancModeCode mode);

// The step from a quadrant to the whole picture (HD to 4K, 4K to 8K) and back. A value with no such step is returned
// unchanged. `quadForm` chooses the 4x1920x1080 and 4x2048x1080 formats over the 3840x2160 and 4096x2160 ones.
ZYL4GeometryCode ScaledUpGeometry(ZYL4GeometryCode geometry);
ZYL4GeometryCode ScaledDownGeometry(ZYL4GeometryCode geometry);
ZYL4StandardCode ScaledUpStandard(ZYL4StandardCode standard, bool wide4096);
ZYL4StandardCode ScaledDownStandard(ZYL4StandardCode standard);
ZYL4VideoFormatCode ScaledUpVideoFormat(ZYL4VideoFormatCode format, bool quadForm);
ZYL4VideoFormatCode ScaledDownVideoFormat(ZYL4VideoFormatCode format);

// The standard of the raster code that an input's status register reports. Only the low byte of the code counts.
ZYL4StandardCode StandardOfScanCode(uint32_t scanCode, bool progressive);

// The two formats that a converter mode joins.
ZYL4VideoFormatCode UpDownModeInputFormat(ZYL4ConverterModeCode mode);
ZYL4VideoFormatCode UpDownModeOutputFormat(ZYL4ConverterModeCode mode);

// The format that a channel's register fields and mode bits describe. Gives false and ZYL4_FORMAT_UNKNOWN when there
// is none, which is always so for the two 2Kx1080 standards: pass 1080 or 1080p with a 2048-wide geometry.
bool ZYL4VideoFormatFromParts(ZYL4VideoFormatCode* result, ZYL4FrameRateCode rate, ZYL4GeometryCode geometry,
                              ZYL4StandardCode standard, bool linkB, bool progressivePicture, bool quadForm);

// The same with `quadForm` set.
bool ZYL4VideoFormatFromPartsAlt(ZYL4VideoFormatCode* result, ZYL4FrameRateCode rate, ZYL4GeometryCode geometry,
                                 ZYL4StandardCode standard, bool linkB, bool progressivePicture);
