// Where the lines of a signal, numbered as in the SMPTE standards, lie in a frame buffer.
#pragma once

#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"

constexpr int kNoSuchLine = -1;

// The row that carries the line. `vancOnly` refuses the lines of the picture, other than the caption lines of the
// 525-line standard. The quadrants of a 4K or 8K standard are numbered on from one link to the next.
int BufferLineOfSmpteLine(ZYL4StandardCode standard, int line, ZYL4VancModeCode vancMode, bool vancOnly);

// The offset of that row, or kNoSuchLine.
int ByteOffsetOfSmpteLine(int line, ZYL4VideoFormatCode format, ZYL4VancModeCode vancMode,
                          ZYL4FbfCode frameBufferFormat, bool vancOnly);
