// Samples whose data has been used up, on their way back to their allocators. A sample's return wakes the upstream
// thread that waits for a buffer, so the worker gives them back only once it holds none of the filter's locks.
#pragma once

#include <vector>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"

using SpentSamples = std::vector<ComPtr<IMediaSample>>;
