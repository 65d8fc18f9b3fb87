#include "filter/route/ip_config.h"

#include "card/card.h"
#include "filter/com/errors.h"
#include "foundation/models/capabilities.h"

namespace {

// Zero until the card's links have been configured.
constexpr uint32_t kRegSfpStatus = 0x4001A;

}  // namespace

HRESULT CIPConfig::CheckIpReady() const {
    if (!card.IsDeviceOpen()) return E_FAIL;
    if (!ZYL4DeviceOffersIPVideo(card.GetDeviceID())) return kErrorNotSupported;
    if (!card.IsIpControllerRunning()) return kErrorIpControllerNotRunning;

    uint32_t linkStatus = 0;
    if (!card.IsIpControllerValid() || !card.ReadRegister(kRegSfpStatus, linkStatus)) return E_FAIL;
    return linkStatus != 0 ? S_OK : kErrorIpNotConfigured;
}

HRESULT CIPConfig::InitIpDevice(bool usePtp) {
    const HRESULT result = CheckIpReady();
    if (SUCCEEDED(result)) card.SelectReferenceSource(usePtp ? ZYL4_REFERENCE_SFP1_PTP : ZYL4_REFERENCE_FREERUN);
    return result;
}
