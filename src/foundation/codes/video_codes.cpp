#include "foundation/codes/video_codes.h"

uint32_t FrameSizeCodeBytes(ZYL4FrameSizeCode size) {
    static constexpr uint32_t kMebibytes[ZYL4_FRAMESIZE_INVALID] = {2,  4,  8,  16, 6,  10, 12, 14,
                                                                    18, 20, 22, 24, 26, 28, 30, 32};
    return size < ZYL4_FRAMESIZE_INVALID ? kMebibytes[size] * 1024 * 1024 : 0;
}
