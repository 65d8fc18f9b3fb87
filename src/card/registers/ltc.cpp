// The linear-timecode connectors.

#include "card/card.h"
#include "regdb/register_numbers.h"

namespace {

constexpr RegisterField kConnectorCarriesLtc = RegisterBit(kRegSync1ReferenceSelect, 4);
constexpr RegisterField kConnectorCarriesReference = RegisterBit(kRegSync1ReferenceSelect, 5);

}  // namespace

bool CZYL4Card::SetLtcInputEnable(bool enable) {
    if (_boardID == DEVICE_ID_10402100) enable = !enable;
    const bool ltcWritten = WriteField(kConnectorCarriesLtc, enable);
    const bool referenceWritten = WriteField(kConnectorCarriesReference, !enable);
    return ltcWritten && referenceWritten;
}
