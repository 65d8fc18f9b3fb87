// Logging from the card's member functions.
#pragma once

#include "foundation/system/log.h"

// Names the object, the operation and the card before the message. Nothing is evaluated while the unit is disabled,
// which matters here: the card's label costs a register read.
#define CARD_LOG(unit, severity, ...) \
    QOR_LOG(unit, severity, this << "::" << __func__ << ": '" << GetDeviceLabel() << "': " << __VA_ARGS__)
