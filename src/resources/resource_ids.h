// The numbers of the DLL's resources. Macros, because the resource compiler reads this too.
#pragma once

#define IDR_TYPE_LIBRARY 1
#define IDR_FILTER_SCRIPT 101
#define IDR_SETTINGS_PAGE_SCRIPT 111
#define IDR_STATISTICS_PAGE_SCRIPT 121
