/*
 * Keeps the fixed table of video formats and answers searches over it. FindVideoFormat goes
 * straight from raster, rate and scan to one format. The other path has two steps:
 * CollectVideoFormats marks the suitable rows in a bit set, and one of the Pick functions then
 * chooses among them by rate, by frame duration or by position. The searches visit rows in table
 * order, so that order settles ties. The table is constant and nothing else is shared, so calls do
 * not affect each other.
 */
#include "filter/format/format_table.h"

#include <algorithm>
#include <cstdlib>

#include "filter/format/output_format.h"
#include "filter/format/rate_codes.h"
#include "filter/format/stream_time.h"
#include "filter/format/supported_devices.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"

namespace {

// Moving a row changes results. Among the 1080-line rows of family 2997, for instance, 1080i_5994
// stands before 1080psf_2997 and 1080p_2997, so PickFirst takes the interlaced one whenever it was
// collected. A mask may hold more than the format's own kind of scan: 1080psf_2398 has 2 | 4 = 6,
// so a search for interlaced pictures (4) accepts it, while 1080p_2398 with mask 1 is passed over.
constexpr QORFormatRow kFormatRows[] = {
    {ZYL4_FORMAT_525i_5994, 2997, kScanInterlaced},
    {ZYL4_FORMAT_525psf_2997, 2997, kScanProgressive | kScanPsf},
    {ZYL4_FORMAT_525i_2398, 2398, kScanAny},
    {ZYL4_FORMAT_525i_2400, 2400, kScanAny},

    {ZYL4_FORMAT_625i_5000, 2500, kScanInterlaced},
    {ZYL4_FORMAT_625psf_2500, 2500, kScanProgressive | kScanPsf},

    {ZYL4_FORMAT_720p_5994, 2997, kScanAny},
    {ZYL4_FORMAT_720p_5000, 2500, kScanAny},
    {ZYL4_FORMAT_720p_6000, 3000, kScanAny},

    {ZYL4_FORMAT_1080i_5994, 2997, kScanInterlaced},
    {ZYL4_FORMAT_1080psf_2997, 2997, kScanPsf},
    {ZYL4_FORMAT_1080i_5000, 2500, kScanInterlaced},
    {ZYL4_FORMAT_1080psf_2500, 2500, kScanPsf},
    {ZYL4_FORMAT_1080i_6000, 3000, kScanInterlaced},
    {ZYL4_FORMAT_1080psf_3000, 3000, kScanPsf},
    {ZYL4_FORMAT_1080psf_2398, 2398, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_1080psf_2400, 2400, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_1080p_2997, 2997, kScanProgressive},
    {ZYL4_FORMAT_1080p_2500, 2500, kScanProgressive},
    {ZYL4_FORMAT_1080p_3000, 3000, kScanProgressive},
    {ZYL4_FORMAT_1080p_2398, 2398, kScanProgressive},
    {ZYL4_FORMAT_1080p_2400, 2400, kScanProgressive},
    {ZYL4_FORMAT_1080p_5994a, 2997, kScanAny},
    {ZYL4_FORMAT_1080p_5000a, 2500, kScanAny},
    {ZYL4_FORMAT_1080p_6000a, 3000, kScanAny},

    {ZYL4_FORMAT_2048x1080psf_2500, 2500, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_2048x1080psf_2398, 2398, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_2048x1080psf_2400, 2400, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_2048x1080p_2997, 2997, kScanAny},
    {ZYL4_FORMAT_2048x1080p_2500, 2500, kScanProgressive},
    {ZYL4_FORMAT_2048x1080p_3000, 3000, kScanAny},
    {ZYL4_FORMAT_2048x1080p_2398, 2398, kScanProgressive},
    {ZYL4_FORMAT_2048x1080p_2400, 2400, kScanProgressive},
    {ZYL4_FORMAT_2048x1080p_5994a, 2997, kScanAny},
    {ZYL4_FORMAT_2048x1080p_5000a, 2500, kScanAny},
    {ZYL4_FORMAT_2048x1080p_6000a, 3000, kScanAny},
    {ZYL4_FORMAT_2048x1080p_4795a, 2398, kScanAny},
    {ZYL4_FORMAT_2048x1080p_4800a, 2400, kScanAny},

    {ZYL4_FORMAT_4x1920x1080psf_2500, 2500, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4x1920x1080psf_2398, 2398, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4x1920x1080psf_2400, 2400, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4x1920x1080p_2997, 2997, kScanAny},
    {ZYL4_FORMAT_4x1920x1080p_2500, 2500, kScanProgressive},
    {ZYL4_FORMAT_4x1920x1080p_3000, 3000, kScanAny},
    {ZYL4_FORMAT_4x1920x1080p_2398, 2398, kScanProgressive},
    {ZYL4_FORMAT_4x1920x1080p_2400, 2400, kScanProgressive},
    {ZYL4_FORMAT_4x1920x1080p_5994, 2997, kScanAny},
    {ZYL4_FORMAT_4x1920x1080p_5000, 2500, kScanAny},
    {ZYL4_FORMAT_4x1920x1080p_6000, 3000, kScanAny},

    {ZYL4_FORMAT_4x2048x1080psf_2500, 2500, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4x2048x1080psf_2398, 2398, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4x2048x1080psf_2400, 2400, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4x2048x1080p_2997, 2997, kScanAny},
    {ZYL4_FORMAT_4x2048x1080p_2500, 2500, kScanProgressive},
    {ZYL4_FORMAT_4x2048x1080p_3000, 3000, kScanAny},
    {ZYL4_FORMAT_4x2048x1080p_2398, 2398, kScanProgressive},
    {ZYL4_FORMAT_4x2048x1080p_2400, 2400, kScanProgressive},
    {ZYL4_FORMAT_4x2048x1080p_5994, 2997, kScanAny},
    {ZYL4_FORMAT_4x2048x1080p_5000, 2500, kScanAny},
    {ZYL4_FORMAT_4x2048x1080p_6000, 3000, kScanAny},
    {ZYL4_FORMAT_4x2048x1080p_4795, 2398, kScanAny},
    {ZYL4_FORMAT_4x2048x1080p_4800, 2400, kScanAny},

    {ZYL4_FORMAT_3840x2160psf_2997, 2997, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_3840x2160psf_2500, 2500, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_3840x2160psf_3000, 3000, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_3840x2160psf_2398, 2398, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_3840x2160psf_2400, 2400, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_3840x2160p_2997, 2997, kScanProgressive},
    {ZYL4_FORMAT_3840x2160p_2500, 2500, kScanProgressive},
    {ZYL4_FORMAT_3840x2160p_3000, 3000, kScanProgressive},
    {ZYL4_FORMAT_3840x2160p_2398, 2398, kScanProgressive},
    {ZYL4_FORMAT_3840x2160p_2400, 2400, kScanProgressive},
    {ZYL4_FORMAT_3840x2160p_5994, 5994, kScanAny},
    {ZYL4_FORMAT_3840x2160p_5000, 5000, kScanAny},
    {ZYL4_FORMAT_3840x2160p_6000, 6000, kScanAny},

    {ZYL4_FORMAT_4096x2160psf_2997, 2997, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4096x2160psf_2500, 2500, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4096x2160psf_3000, 3000, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4096x2160psf_2398, 2398, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4096x2160psf_2400, 2400, kScanPsf | kScanInterlaced},
    {ZYL4_FORMAT_4096x2160p_2997, 2997, kScanProgressive},
    {ZYL4_FORMAT_4096x2160p_2500, 2500, kScanProgressive},
    {ZYL4_FORMAT_4096x2160p_3000, 3000, kScanProgressive},
    {ZYL4_FORMAT_4096x2160p_2398, 2398, kScanProgressive},
    {ZYL4_FORMAT_4096x2160p_2400, 2400, kScanProgressive},
    {ZYL4_FORMAT_4096x2160p_5994, 5994, kScanAny},
    {ZYL4_FORMAT_4096x2160p_5000, 5000, kScanAny},
    {ZYL4_FORMAT_4096x2160p_6000, 6000, kScanAny},
    {ZYL4_FORMAT_4096x2160p_4795, 4795, kScanAny},
    {ZYL4_FORMAT_4096x2160p_4800, 4800, kScanAny},

    {ZYL4_FORMAT_4x3840x2160p_2997, 2997, kScanProgressive},
    {ZYL4_FORMAT_4x3840x2160p_2500, 2500, kScanProgressive},
    {ZYL4_FORMAT_4x3840x2160p_3000, 3000, kScanProgressive},
    {ZYL4_FORMAT_4x3840x2160p_2398, 2398, kScanProgressive},
    {ZYL4_FORMAT_4x3840x2160p_2400, 2400, kScanProgressive},
    {ZYL4_FORMAT_4x3840x2160p_5994, 5994, kScanProgressive},
    {ZYL4_FORMAT_4x3840x2160p_5000, 5000, kScanProgressive},
    {ZYL4_FORMAT_4x3840x2160p_6000, 6000, kScanProgressive},

    {ZYL4_FORMAT_4x4096x2160p_2997, 2997, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_2500, 2500, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_3000, 3000, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_2398, 2398, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_2400, 2400, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_5994, 5994, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_5000, 5000, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_6000, 6000, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_4795, 4795, kScanProgressive},
    {ZYL4_FORMAT_4x4096x2160p_4800, 4800, kScanProgressive},
};

// Shuts out a half-open range of format codes: 3840x2160psf_2398 is the first one excluded and
// 4096x2160psf_2398 the first one admitted again. The test goes by the numeric value of the code,
// not by the position of the row, so it depends on how the codes are numbered. IsListedVideoFormat
// does not apply it and still finds those rows.
bool IsSearchable(const QORFormatRow& row) {
    return row.format < ZYL4_FORMAT_3840x2160psf_2398 || row.format >= ZYL4_FORMAT_4096x2160psf_2398;
}

// An invalid geometry matches every raster.
bool Matches(const QORFormatRow& row, ZYL4GeometryCode raster, uint32_t scanMask) {
    // One shared scan bit is enough: a row with mask 3 (progressive and segmented) matches a
    // search for 2. A scan mask of zero matches nothing. Even with an invalid geometry, the rows
    // that IsSearchable shuts out stay out.
    return IsSearchable(row) && (row.scanMask & scanMask) != 0 &&
           (!IsValidGeometry(raster) || GeometryOfVideoFormat(row.format) == raster);
}

// Progressive SD pictures travel as segmented frames, which not every device runs.
bool MustInterlace(ZYL4DeviceID device, ZYL4GeometryCode raster) {
    // Only the two SD rasters can give true, each tested against its own segmented format; for any
    // other raster the scan that was asked for stands.
    return (raster == ZYL4_FG_720x486 && !ZYL4DeviceAcceptsVideoFormat(device, ZYL4_FORMAT_525psf_2997)) ||
           (raster == ZYL4_FG_720x576 && !ZYL4DeviceAcceptsVideoFormat(device, ZYL4_FORMAT_625psf_2500));
}

// The recursion goes one level deep at most: the interlaced formats it passes on are not segmented
// ones, so the second call returns either the format itself or ZYL4_FORMAT_UNKNOWN.
ZYL4VideoFormatCode RunnableFormOf(ZYL4DeviceID device, ZYL4VideoFormatCode format) {
    if (ZYL4DeviceAcceptsVideoFormat(device, format)) return format;
    if (format == ZYL4_FORMAT_525psf_2997) return RunnableFormOf(device, ZYL4_FORMAT_525i_5994);
    if (format == ZYL4_FORMAT_625psf_2500) return RunnableFormOf(device, ZYL4_FORMAT_625i_5000);
    return ZYL4_FORMAT_UNKNOWN;
}

// The row must be a reference into kFormatRows, because its number comes from its address. A copy
// of a row would give a meaningless index, and the bit set does not check it.
bool Contains(const FormatRowSet& rows, const QORFormatRow& row) { return rows[&row - kFormatRows]; }

}  // namespace

// Converting the array to a span of fixed extent compiles only when the number of rows equals
// kFormatRowCount, so adding or removing a row means changing that constant too.
std::span<const QORFormatRow, kFormatRowCount> VideoFormatTable() { return kFormatRows; }

bool IsListedVideoFormat(ZYL4VideoFormatCode format) {
    return std::ranges::find(kFormatRows, format, &QORFormatRow::format) != std::end(kFormatRows);
}

// Both tests are needed: a device may accept formats that the table does not list, and the table
// lists formats that a given device may refuse.
bool DeviceRunsListedFormat(ZYL4DeviceID device, ZYL4VideoFormatCode format) {
    return ZYL4DeviceAcceptsVideoFormat(device, format) && IsListedVideoFormat(format);
}

ZYL4VideoFormatCode FindVideoFormat(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FrameRateCode rate,
                                    uint32_t scanMask) {
    // An invalid geometry is refused here, whereas CollectVideoFormats takes it as a wildcard.
    if (!IsSupportedDevice(device) || !IsValidGeometry(geometry)) return ZYL4_FORMAT_UNKNOWN;

    // The table is compared by plain raster, so a geometry with VANC lines has to be reduced first
    // or it would match no row.
    const ZYL4GeometryCode raster = GeometryWithoutVanc(geometry);
    for (const QORFormatRow& row : kFormatRows) {
        // The rate is compared by its exact code, not by family, so the family column plays no
        // part in this search.
        if (Matches(row, raster, scanMask) && FrameRateOfVideoFormat(row.format) == rate) {
            return RunnableFormOf(device, row.format);
        }
    }
    return ZYL4_FORMAT_UNKNOWN;
}

FormatRowSet CollectVideoFormats(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FrameRateCode rate,
                                 uint32_t scanMask) {
    FormatRowSet rows;
    // An empty mask has to be caught before the SD adjustment below, which would otherwise see no
    // interlaced bit and could turn a search for nothing into one for interlaced formats.
    if (!IsSupportedDevice(device) || (scanMask & kScanAny) == 0) return rows;

    const ZYL4GeometryCode raster = GeometryWithoutVanc(geometry);
    // Replaces the mask instead of adding to it. A progressive search (1) for 720x486 on a device
    // without 525psf_2997 becomes 4; this matches 525i_5994, and also 525i_2398 and 525i_2400,
    // whose masks hold every bit. A mask that already includes interlaced is left alone.
    if ((scanMask & kScanInterlaced) == 0 && MustInterlace(device, raster)) scanMask = kScanInterlaced;

    for (size_t number = 0; number < kFormatRowCount; ++number) {
        const QORFormatRow& row = kFormatRows[number];
        // A rate that is not playable drops the family condition altogether. The device is asked
        // last, only about rows that passed the other tests.
        rows[number] = Matches(row, raster, scanMask) && (!IsPlayableRate(rate) || row.family == RateFamilyOf(rate)) &&
                       ZYL4DeviceAcceptsVideoFormat(device, row.format);
    }
    return rows;
}

const QORFormatRow* PickByRateCode(const FormatRowSet& rows, ZYL4FrameRateCode rate) {
    uint8_t wanted = 0;
    // The multiplier tells apart the rates within one family; rows of another family are never
    // chosen, however near their rate.
    const int family = RateFamilyOf(rate, &wanted);

    const QORFormatRow* nearest = nullptr;
    int nearestDistance = 0;
    for (const QORFormatRow& row : kFormatRows) {
        if (!Contains(rows, row)) continue;
        uint8_t multiplier = 0;
        // The family is worked out from the format's own rate here, not read from the family
        // column.
        if (RateFamilyOf(FrameRateOfVideoFormat(row.format), &multiplier) != family) continue;
        // An exact match ends the search at once, so the earliest such row wins.
        if (multiplier == wanted) return &row;

        // Both operands are promoted to int before the subtraction, so 1 - 2 gives a distance of 1
        // and does not wrap round.
        const int distance = std::abs(multiplier - wanted);
        // On equal distances the faster row wins whatever the order. With 2 wanted and rows of 1
        // and 3, both at distance 1, the 3 replaces a 1 found earlier, and a 1 found later does
        // not replace the 3.
        if (!nearest || distance < nearestDistance || (distance == nearestDistance && multiplier > wanted)) {
            nearest = &row;
            nearestDistance = distance;
        }
    }
    return nearest;
}

const QORFormatRow* PickByDuration(const FormatRowSet& rows, int64_t duration, int64_t maxDifference) {
    const QORFormatRow* nearest = nullptr;
    int64_t nearestDistance = kEndOfTime;
    for (const QORFormatRow& row : kFormatRows) {
        if (!Contains(rows, row)) continue;
        const int64_t distance = TimeDistance(duration, DurationOfRateCode(FrameRateOfVideoFormat(row.format)));
        // The strict comparison keeps the earlier row when two are equally near, so table order
        // decides between formats of the same frame rate.
        if (distance < nearestDistance) {
            nearest = &row;
            nearestDistance = distance;
        }
    }
    // The limit is inclusive. For a duration of 400000 and rows lasting 333667 and 417083, the
    // distances are 66333 and 17083: the second row is returned if maxDifference is at least
    // 17083, otherwise null. An empty set leaves nearest null, so the result is null either way.
    return nearestDistance <= maxDifference ? nearest : nullptr;
}

// Returns the marked row with the lowest number, or null for an empty set.
const QORFormatRow* PickFirst(const FormatRowSet& rows) {
    for (const QORFormatRow& row : kFormatRows) {
        if (Contains(rows, row)) return &row;
    }
    return nullptr;
}
