// The video formats that the filter plays, in order of preference, and the searches over them.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>

#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"
#include "foundation/models/device_id.h"

// The bits of a scan mask: the kinds of picture that a format can carry, or that a search asks for.
constexpr uint32_t kScanProgressive = 1;
constexpr uint32_t kScanPsf = 2;
constexpr uint32_t kScanInterlaced = 4;
constexpr uint32_t kScanAny = kScanProgressive | kScanPsf | kScanInterlaced;

struct QORFormatRow {
    ZYL4VideoFormatCode format;
    int family;  // as RateFamilyOf gives it; a row with its own rate here is never found by family
    uint32_t scanMask;
};

constexpr size_t kFormatRowCount = 108;

std::span<const QORFormatRow, kFormatRowCount> VideoFormatTable();

bool IsListedVideoFormat(ZYL4VideoFormatCode format);
bool DeviceRunsListedFormat(ZYL4DeviceID device, ZYL4VideoFormatCode format);

// The first format of that raster (VANC lines aside), rate and scan, provided that the device runs it: later rows are
// not tried. Segmented SD falls back to its interlaced twin. No search finds the 3840x2160 formats.
ZYL4VideoFormatCode FindVideoFormat(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FrameRateCode rate,
                                    uint32_t scanMask);

// Rows of the table, by number.
using FormatRowSet = std::bitset<kFormatRowCount>;

// The formats that the device runs with that raster, scan and family of rates. An invalid geometry or an unknown rate
// matches every row.
FormatRowSet CollectVideoFormats(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FrameRateCode rate,
                                 uint32_t scanMask);

// The first row of that rate, else the nearest rate of its family, a faster one for preference; else null.
const QORFormatRow* PickByRateCode(const FormatRowSet& rows, ZYL4FrameRateCode rate);

// The first row whose frames come nearest to the duration; null if they differ by more than `maxDifference`.
const QORFormatRow* PickByDuration(const FormatRowSet& rows, int64_t duration, int64_t maxDifference);

const QORFormatRow* PickFirst(const FormatRowSet& rows);
