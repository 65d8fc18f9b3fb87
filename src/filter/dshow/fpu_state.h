// The state of the x87 unit, which the host and other filters share with us. Our own arithmetic uses SSE.
#pragma once

#include <cstdint>

// Ends MMX use and marks every x87 register as empty.
void ClearMmxState();

bool IsFpuStackInUse();

// The precision-control bits of the control word: 0 for 24 bits, 0x200 for 53, 0x300 for 64.
uint16_t GetFpuPrecision();

// Returns the whole previous control word.
uint16_t SetFpuPrecision(uint16_t bits);
