// The driver's virtual registers.
#include <string>

#include "regdb/decoders/decoders.h"
#include "regdb/register_expert.h"
#include "regdb/register_numbers.h"

namespace {

struct NamedRegister {
    uint32_t number;
    std::string_view name;
};

#define TARVEX_NAMED_REGISTER(name, number) {number, #name},
constexpr NamedRegister kNamedVirtualRegisters[] = {TARVEX_VIRTUAL_REGISTERS(TARVEX_NAMED_REGISTER)};
#undef TARVEX_NAMED_REGISTER

}  // namespace

void RegisterExpert::SetupVirtualRegisters() {
    for (const auto& [number, name] : kNamedVirtualRegisters) AddRegisterName(number, name);

    // A register keeps its first name, so the generated names only fill the gaps.
    for (uint32_t offset = 0; offset < kVirtualRegisterCount; ++offset) {
        AddRegister(VIRTUALREG_START + offset, "VIRTUALREG_START+" + std::to_string(offset), kDecoder<Decoder>,
                    kAccessReadWrite, {kRegClass_Virtual});
    }
    for (uint32_t number :
         {kVRegMonAncField1Offset, kVRegMonAncField2Offset, kVRegAncField1Offset, kVRegAncField2Offset}) {
        AddRegisterToClass(number, kRegClass_Anc);
    }
}
