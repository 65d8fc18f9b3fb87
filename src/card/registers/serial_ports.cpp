// The RS-422 serial ports. A port that cannot be set up runs as if its control register were 0: odd parity, 38400 baud.

#include <algorithm>

#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/serial_port_fields.h"
#include "regdb/register_numbers.h"

namespace {

// Sets and reads the parity and baud rate of each serial port, whose index picks its control
// register. The setters fail on a port that is absent or cannot be set up. The getters accept any
// port the model has, and decode a 0 where there is no setup to read.
constexpr std::array kControlRegisters{kRegRS422Control, kRegRS4222Control};

constexpr auto kControl = WholeRegisters(kControlRegisters);
constexpr auto kNoParity = OnEach(kControlRegisters, kSerialNoParity);
constexpr auto kBaudRateCode = OnEach(kControlRegisters, kSerialBaudRateCode);

// Indexed by code.
constexpr std::array<uint32_t, 3> kBaudRates{38400, 19200, 9600};

bool CanSetUp(ZYL4DeviceID device, uint32_t port) {
    return ZYL4DeviceOffersSerialPortSetup(device) && port < ZYL4DeviceCountOfSerialPorts(device);
}

bool ReadSetting(const CZYL4Card& card, std::span<const RegisterField> fields, uint32_t port, uint32_t& value) {
    const ZYL4DeviceID device = card.GetDeviceID();
    if (port >= ZYL4DeviceCountOfSerialPorts(device)) return false;
    // Stays 0 on a card without port setup, which the getters decode as odd parity and 38400 baud.
    value = 0;
    return !ZYL4DeviceOffersSerialPortSetup(device) || card.ReadField(fields, port, value);
}

}  // namespace

bool CZYL4Card::SetSerialPortParity(uint32_t port, SerialParity parity) {
    if (!CanSetUp(GetDeviceID(), port)) return false;
    // The even parity bit keeps its old value, which does not matter while the no-parity bit is
    // set.
    if (parity == SerialParity::kNone) return WriteField(kNoParity, port, true);
    if (parity != SerialParity::kOdd && parity != SerialParity::kEven) return false;

    uint32_t control = 0;
    if (!ReadField(kControl, port, control)) return false;
    control &= ~kSerialNoParity.mask;
    // Both parity bits change in a single write, and the other bits of the register, such as the
    // baud rate code, go back as they were read.
    control = (control & ~kSerialEvenParity.mask) | kSerialEvenParity.Placed(parity == SerialParity::kEven);
    return WriteField(kControl, port, control);
}

bool CZYL4Card::GetSerialPortParity(uint32_t port, SerialParity& parity) const {
    parity = SerialParity::kInvalid;
    uint32_t control = 0;
    if (!ReadSetting(*this, kControl, port, control)) return false;

    // This bit comes first: when it is set, the even parity bit is not looked at.
    if (kSerialNoParity.ValueIn(control) != 0) {
        parity = SerialParity::kNone;
    } else {
        parity = kSerialEvenParity.ValueIn(control) != 0 ? SerialParity::kEven : SerialParity::kOdd;
    }
    return true;
}

bool CZYL4Card::SetSerialPortBaudRate(uint32_t port, uint32_t baud) {
    const auto rate = std::ranges::find(kBaudRates, baud);
    if (rate == kBaudRates.end() || !CanSetUp(GetDeviceID(), port)) return false;
    // The position in the table is the code, so 9600 is written as 2.
    return WriteField(kBaudRateCode, port, rate - kBaudRates.begin());
}

bool CZYL4Card::GetSerialPortBaudRate(uint32_t port, uint32_t& baud) const {
    baud = 0;
    uint32_t code = 0;
    // A code beyond the table fails and leaves baud at 0.
    if (!ReadSetting(*this, kBaudRateCode, port, code) || code >= kBaudRates.size()) return false;
    baud = kBaudRates[code];
    return true;
}
