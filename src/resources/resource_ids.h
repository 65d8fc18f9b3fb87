// The numbers of the DLL's resources. Macros, because the resource compiler reads this too.
#pragma once

#define IDR_TYPE_LIBRARY 1
#define IDR_FILTER_SCRIPT 101
