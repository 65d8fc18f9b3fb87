// The registers of the four DMA engines.
#include "regdb/decoders/decoders.h"
#include "regdb/register_expert.h"
#include "regdb/register_numbers.h"

void RegisterExpert::SetupDMARegisters() {
    for (uint32_t number = kRegDMA1HostAddr; number <= kRegDMA4NextDesc; ++number) {
        AddRegister(number, {}, kDecoder<Decoder>, kAccessReadWrite, {kRegClass_DMA});
    }
    for (uint32_t number = kRegDMA1HostAddrHigh; number <= kRegDMA4NextDescHigh; ++number) {
        AddRegister(number, {}, kDecoder<Decoder>, kAccessReadWrite, {kRegClass_DMA});
    }
    AddRegister(kRegDMAControl, {}, kDecoder<DecodeDMAControl>, kAccessReadWrite, {kRegClass_DMA});
    AddRegister(kRegDMAIntControl, {}, kDecoder<DecodeDMAIntControl>, kAccessReadWrite, {kRegClass_DMA});
}
