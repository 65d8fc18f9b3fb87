// How long a test waits for another thread or process before it takes the silence for a hang.
#pragma once

#include <windows.h>

inline constexpr DWORD kHangMs = 60'000;
