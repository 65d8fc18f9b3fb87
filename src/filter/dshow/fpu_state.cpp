#include "filter/dshow/fpu_state.h"

namespace {

constexpr uint16_t kPrecisionMask = 0x300;
constexpr uint16_t kAllRegistersEmpty = 0xFFFF;

// As FNSTENV stores it in 32-bit mode.
struct FpuEnvironment {
    uint32_t control;
    uint32_t status;
    uint32_t tags;
    uint32_t lastInstruction[4];
};

uint16_t ReadControlWord() {
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

}  // namespace

void ClearMmxState() { asm volatile("emms"); }

bool IsFpuStackInUse() {
    FpuEnvironment environment{};
    // Storing the environment masks all exceptions, so it is loaded back.
    asm volatile("fnstenv %0\n\tfldenv %0" : "+m"(environment));
    return static_cast<uint16_t>(environment.tags) != kAllRegistersEmpty;
}

uint16_t GetFpuPrecision() { return ReadControlWord() & kPrecisionMask; }

uint16_t SetFpuPrecision(uint16_t bits) {
    const uint16_t previous = ReadControlWord();
    const auto word = static_cast<uint16_t>((previous & ~kPrecisionMask) | (bits & kPrecisionMask));
    asm volatile("fldcw %0" : : "m"(word));
    return previous;
}
