/*
 * Gives a new card its default test-pattern settings and checks SDI connector numbers against the
 * model's counts, allowing for a monitor output.
 */
#include "card/card.h"

#include "foundation/models/capabilities.h"

namespace {

constexpr uint32_t kMonitorSdiOutput = 4;

}  // namespace

CZYL4Card::CZYL4Card() { InitTestPatternSettings(); }

bool CZYL4Card::IsBadSdiOutput(uint32_t output) const {
    if (output < ZYL4DeviceCountOfSDIOut(_boardID)) return false;
    // With two SDI outputs and a monitor, 0, 1 and 4 pass while 2 and 3 are refused.
    return output != kMonitorSdiOutput || !ZYL4DeviceHasWidget(_boardID, ZYL4_WgtSDIMonOut1);
}

bool CZYL4Card::IsBadSdiInput(uint32_t input) const { return input >= ZYL4DeviceCountOfSDIIn(_boardID); }
