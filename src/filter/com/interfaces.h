// DirectShow's interfaces and the filter's own, which are generated from resources/tarvex.idl.
#pragma once

#include <windows.h>
#include <dshow.h>

#include "tarvex_idl.h"

// The platform's header leaves this one out.
__CRT_UUID_DECL(IQualProp, 0x1bd0ecb0, 0xf8e2, 0x11ce, 0xaa, 0xc6, 0x00, 0x20, 0xaf, 0x0b, 0x99, 0xa3)
