// Turns the standard containers' allocation failures into a status.
#pragma once

#include <new>
#include <stdexcept>

#include "foundation/system/status.h"

template <class Action>
QORStatus TryAllocating(Action action) {
    try {
        action();
        return QOR_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return QOR_STATUS_MEMORY;
    } catch (const std::length_error&) {
        return QOR_STATUS_MEMORY;
    }
}
