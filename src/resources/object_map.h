// Every class that the DLL serves.
#pragma once

#include "filter/com/class_factory.h"

ObjectMap ServerObjectMap();
