// The card's own uses of the flash classes. Those open the local card of an index for themselves, so a card that is
// closed or remote must not reach them: they would work on some other card.

#include <algorithm>
#include <new>

#include "card/card.h"
#include "card/flash/axi_spi_flash.h"
#include "card/flash/flash_programmer.h"

bool CZYL4Card::ProgramFlashFromBitfile(const std::string& path, bool prepareIpDevice, bool quiet) {
    if (!IsDeviceOpen() || IsRemoteConnection()) return false;

    try {
        CZYL4TeskFlashProgram programmer;
        if (!programmer.AttachToDevice(GetDeviceIndex(), /*flashSelect*/ 0)) return false;
        if (quiet) programmer.SuppressProgressOutput();
        programmer.LoadBitfile(path, kFlashBlockMain);
        if (prepareIpDevice) programmer.PrepareIpDeviceForFlash();
        programmer.WriteBitfileToFlash(/*fullVerify*/ false);
        return true;
    } catch (const char*) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CZYL4Card::HasAxiSpiFlash(ZYL4DeviceID device) const { return CZYL4AxiSpiFlash::HandlesDevice(device); }

bool CZYL4Card::ReadAxiFlashPackage(std::span<uint8_t> bytes) {
    if (!IsDeviceOpen() || IsRemoteConnection()) return false;

    CZYL4AxiSpiFlash flash(GetDeviceIndex(), /*verboseOutput*/ false);
    std::vector<uint8_t> package;
    if (!flash.ReadBytes(flash.RegionStart(kSpiRegionPackageInfo), package, bytes.size())) return false;
    std::ranges::copy(package, bytes.begin());
    return true;
}
