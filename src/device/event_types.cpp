#include "device/event_types.h"

std::string_view InterruptTypeName(ZYL4EventType type) {
#define ZYL4_EVENT_NAME(name) #name,
    static constexpr std::string_view kNames[] = {ZYL4_EVENT_TYPES(ZYL4_EVENT_NAME)};
#undef ZYL4_EVENT_NAME
    return IsValidEventType(type) ? kNames[type] : "";
}
