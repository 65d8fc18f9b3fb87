#include "device/records/device_info.h"

#include <span>

void ZYL4BitfileInfo::TerminateTexts() {
    for (const std::span<char> text :
         std::initializer_list<std::span<char>>{dateText, timeText, designName, partName}) {
        text.back() = '\0';
    }
}
