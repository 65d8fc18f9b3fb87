// How each model's frame memory is cut into frame buffers.
//
// The size of a frame buffer and the number of them come from separate rules, which disagree for some rasters and pixel
// formats. Both mirror the card's memory map, so neither may be derived from the other.
#include "foundation/models/capabilities.h"
#include "foundation/models/model_table.h"

namespace {

// On the 8K models each audio system takes this many units, on the others one.
constexpr uint32_t kQuadQuadAudioUnits = 4;

constexpr uint32_t kQuadrants = 4;

constexpr PixelFormatSet k12BitRgb = {ZYL4_FBF_48BIT_RGB, ZYL4_FBF_12BIT_RGB_PACKED};

// The pixel formats that double the size of a frame buffer, by raster.
constexpr PixelFormatSet kDoubledInUhd = k12BitRgb | PixelFormatSet{ZYL4_FBF_10BIT_ARGB};
constexpr PixelFormatSet kDoubledInHd = kDoubledInUhd | PixelFormatSet{ZYL4_FBF_16BIT_ARGB};
constexpr PixelFormatSet kDoubledIn4K =
    kDoubledInUhd | PixelFormatSet{ZYL4_FBF_ARGB,      ZYL4_FBF_RGBA,      ZYL4_FBF_ABGR,
                                   ZYL4_FBF_10BIT_RGB, ZYL4_FBF_10BIT_DPX, ZYL4_FBF_10BIT_DPX_LE};

using GeometrySet = CodeSet<ZYL4GeometryCode, ZYL4_FG_INVALID>;

// The single rasters that take two units. Models that size by raster alone leave the 1114-line ones at one.
constexpr GeometrySet kLargeByRaster = {ZYL4_FG_1920x1112, ZYL4_FG_2048x1080, ZYL4_FG_2048x1112, ZYL4_FG_2048x1556,
                                        ZYL4_FG_2048x1588};
constexpr GeometrySet kLargeByPixelFormat = kLargeByRaster | GeometrySet{ZYL4_FG_1920x1114, ZYL4_FG_2048x1114};

uint32_t TwoIf(bool doubled) { return doubled ? 2 : 1; }

uint32_t LargeRasterUnits(ZYL4FbfCode pixelFormat) { return 2 * TwoIf(pixelFormat == ZYL4_FBF_16BIT_ARGB); }

uint32_t UnitsByPixelFormat(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    switch (geometry) {
        case ZYL4_FG_1920x1080: return TwoIf(kDoubledInHd.Contains(pixelFormat));
        case ZYL4_FG_4x1920x1080: return kQuadrants * TwoIf(kDoubledInUhd.Contains(pixelFormat));
        case ZYL4_FG_4x2048x1080: return kQuadrants * TwoIf(kDoubledIn4K.Contains(pixelFormat));
        case ZYL4_FG_4x3840x2160: return kQuadrants * UnitsByPixelFormat(ZYL4_FG_4x1920x1080, pixelFormat);
        case ZYL4_FG_4x4096x2160: return kQuadrants * UnitsByPixelFormat(ZYL4_FG_4x2048x1080, pixelFormat);
        default: return kLargeByPixelFormat.Contains(geometry) ? LargeRasterUnits(pixelFormat) : 1;
    }
}

uint32_t DivisorByPixelFormat(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    switch (geometry) {
        case ZYL4_FG_4x1920x1080: return kQuadrants * UnitsByPixelFormat(ZYL4_FG_1920x1080, pixelFormat);
        case ZYL4_FG_4x2048x1080: return kQuadrants * UnitsByPixelFormat(ZYL4_FG_2048x1080, pixelFormat);
        case ZYL4_FG_4x3840x2160:
        case ZYL4_FG_4x4096x2160: return kQuadrants * kQuadrants;
        default: return UnitsByPixelFormat(geometry, pixelFormat);
    }
}

uint32_t UnitsPerFrame(FrameSizing sizing, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    if (sizing == FrameSizing::kByPixelFormat) return UnitsByPixelFormat(geometry, pixelFormat);
    return TwoIf(sizing == FrameSizing::kByRaster && kLargeByRaster.Contains(geometry));
}

uint32_t CountDivisor(FrameSizing sizing, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    const uint32_t divisor = sizing == FrameSizing::kByPixelFormat ? DivisorByPixelFormat(geometry, pixelFormat)
                                                                   : UnitsPerFrame(sizing, geometry, pixelFormat);
    return divisor * TwoIf(k12BitRgb.Contains(pixelFormat));
}

uint32_t Reduced(uint32_t count, uint32_t amount) { return count > amount ? count - amount : 0; }

}  // namespace

uint32_t ZYL4DeviceFrameMemoryBytes(ZYL4DeviceID device) { return ModelOf(device).memory.bytes; }

uint32_t ZYL4DeviceBaseFrameBytes(ZYL4DeviceID) { return kFrameUnitBytes; }

bool ZYL4DeviceReservesAudioFrames(ZYL4DeviceID device) { return ModelOf(device).memory.reservesAudioFrames; }

uint32_t ZYL4DeviceCountOfFrames(ZYL4DeviceID device) {
    const CardModel& model = ModelOf(device);
    if (!model.memory.reservesAudioFrames) return model.memory.fixedFrameCount;
    const uint32_t unitsPerSystem = ZYL4DeviceOffersQuadQuadFrames(device) ? kQuadQuadAudioUnits : 1;
    return model.memory.bytes / kFrameUnitBytes - model.audio.systems * unitsPerSystem;
}

uint32_t ZYL4DeviceFrameCountLessTwo(ZYL4DeviceID device) { return Reduced(ZYL4DeviceCountOfFrames(device), 2); }

uint32_t ZYL4DeviceFrameCountLessAudio(ZYL4DeviceID device) {
    return Reduced(ZYL4DeviceCountOfFrames(device), ZYL4DeviceCountOfAudioSystems(device));
}

uint32_t ZYL4DeviceFrameBytesFor(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    return kFrameUnitBytes * UnitsPerFrame(ModelOf(device).memory.sizing, geometry, pixelFormat);
}

uint32_t ZYL4DeviceCountOfFramesFor(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    return ZYL4DeviceCountOfFrames(device) / CountDivisor(ModelOf(device).memory.sizing, geometry, pixelFormat);
}

uint32_t ZYL4DeviceFrameCountForLessOne(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    return Reduced(ZYL4DeviceCountOfFramesFor(device, geometry, pixelFormat), 1);
}

uint32_t ZYL4DeviceFrameCountForLessTwo(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) {
    return Reduced(ZYL4DeviceCountOfFramesFor(device, geometry, pixelFormat), 2);
}
