// Defines the GUIDs that the generated header declares.
#include <windows.h>
#include <ole2.h>

#include <initguid.h>

#include "tarvex_idl.h"
