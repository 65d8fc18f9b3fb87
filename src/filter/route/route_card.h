// The card as an output route needs it.
#pragma once

#include "card/card.h"
#include "foundation/codes/analog_codes.h"

// CZYL4CardEx, a layer above, supplies the one operation that the plain card lacks.
class CRouteCard : public CZYL4Card {
public:
    // Sets the analog output to the form of `analogFormat` that can show the video and pixel formats.
    virtual bool SetAnalogOutput(AnalogFormat analogFormat, ZYL4VideoFormatCode videoFormat,
                                 ZYL4FbfCode frameBufferFormat) = 0;
};
