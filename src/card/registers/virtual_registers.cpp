// Settings that the driver keeps in its virtual registers.

#include "card/card.h"
#include "card/channel_registers.h"

namespace {

// Each channel has three payload-ID registers in a row.
constexpr PerChannel<RegisterField> VpidFields(uint32_t channel1Register) {
    PerChannel<RegisterField> fields;
    for (uint32_t channel = 0; channel < kChannelCount; ++channel) fields[channel] = {channel1Register + 3 * channel};
    return fields;
}

constexpr auto kVpidTransferCharacteristics = VpidFields(kVRegZYL4VPIDTransferCharacteristics);
constexpr auto kVpidColorimetry = VpidFields(kVRegZYL4VPIDColorimetry);
constexpr auto kVpidLuminance = VpidFields(kVRegZYL4VPIDLuminance);

}  // namespace

bool CZYL4Card::WriteVpidTransferCharacteristics(uint32_t value, ZYL4ChannelCode channel) {
    return WriteField(kVpidTransferCharacteristics, channel, value);
}

bool CZYL4Card::WriteVpidColorimetry(uint32_t value, ZYL4ChannelCode channel) {
    return WriteField(kVpidColorimetry, channel, value);
}

bool CZYL4Card::WriteVpidLuminance(uint32_t value, ZYL4ChannelCode channel) {
    return WriteField(kVpidLuminance, channel, value);
}
