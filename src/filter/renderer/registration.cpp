/*
 * Registers and removes filter classes, one for each board and channel pair, in the registry and
 * in two filter mapper categories. RegisterFilterClasses scans the boards and asks
 * ChannelsToRegister how many outputs each one gets; UnregisterFilterClasses needs no scan and
 * walks every possible pair. Both go through UpdateFilterClass, where the registry script has to
 * run before the mapper, because FilterMapperRegister reads the filter's name from the class key
 * when installing.
 */
#include "filter/renderer/registration.h"

#include <algorithm>
#include <array>
#include <string>

#include "card/device_scanner.h"
#include "filter/com/class_ids.h"
#include "filter/com/com_ptr.h"
#include "filter/com/module.h"
#include "filter/com/registry_key.h"
#include "filter/format/supported_devices.h"
#include "foundation/models/capabilities.h"

namespace {

// Applications choose a card's output on purpose; automatic graph building must not.
constexpr DWORD kMerit = MERIT_DO_NOT_USE;

constexpr REGPINTYPES kVideoType{&MEDIATYPE_Video, &GUID_NULL};
constexpr REGPINTYPES kCaptionType{&MEDIATYPE_AUXLine21Data, &MEDIASUBTYPE_Line21_BytePair};
constexpr REGPINTYPES kAudioType{&MEDIATYPE_Audio, &GUID_NULL};

constexpr REGFILTERPINS InputPin(const wchar_t* name, bool many, const REGPINTYPES& type) {
    // The structure keeps bare pointers to the name and the type, so both have to outlive it, as
    // literals and the constants above do.
    return {const_cast<wchar_t*>(name), FALSE, FALSE, FALSE, many, &GUID_NULL, nullptr, 1, &type};
}

constexpr std::array kPins{
    InputPin(L"Video", false, kVideoType),
    InputPin(L"ClosedCap", true, kCaptionType),
    InputPin(L"Audio", true, kAudioType),
};

// Each channel needs an audio system. 0 for a board that the filter does not play on.
uint32_t ChannelsToRegister(ZYL4DeviceID device) {
    if (!IsSupportedDevice(device) || !ZYL4DeviceOffersPlayout(device) || device == DEVICE_ID_10756600) return 0;
    const uint32_t audioSystems = ZYL4DeviceCountOfAudioSystems(device);
    // A board with one audio system gets no channel at all; one with more gets as many as it has,
    // up to kMaxOutputChannels.
    return audioSystems < 2 ? 0 : std::min(audioSystems, kMaxOutputChannels);
}

HRESULT UpdateFilterClass(bool install, int scriptResourceId, uint32_t index, const std::wstring& name) {
    const CLSID classId = MakeFilterClassId(index);
    HRESULT result = CQORTarvexModule::Instance().UpdateRegistryFromResource(
        scriptResourceId, install, {{L"FILTER_CLSID", FormatGuidText(classId)}, {L"FILTER_NAME", name}});
    for (const GUID& category : {CLSID_LegacyAmFilterCategory, CLSID_TransmitCategory}) {
        // Once a step fails, the loop calls nothing more and the first failure is kept.
        if (SUCCEEDED(result)) result = FilterMapperRegister(install, classId, kMerit, category);
    }
    return result;
}

}  // namespace

HRESULT RegisterFilterClasses(int scriptResourceId) {
    CZYL4DeviceScanner scanner;
    if (scanner.DeviceCount() == 0) return VFW_E_NOT_FOUND;

    // Remains the result if no board yields a channel; a class that fails returns from the loop at
    // once.
    HRESULT result = REGDB_E_CLASSNOTREG;
    for (uint32_t board = 0; board < std::min(scanner.DeviceCount(), kMaxBoards); ++board) {
        ZYL4ScannedDevice device;
        if (!scanner.CopyDeviceAt(board, device)) continue;
        for (uint32_t channel = 0; channel < ChannelsToRegister(device.deviceID); ++channel) {
            const std::wstring name = MakeFilterFriendlyName(device.label, channel);
            result = UpdateFilterClass(true, scriptResourceId, MakeFilterIndex(board, channel), name);
            if (FAILED(result)) return result;
        }
    }
    return FAILED(result) ? result : S_OK;
}

HRESULT UnregisterFilterClasses(int scriptResourceId) {
    HRESULT firstFailure = S_OK;
    for (uint32_t board = 0; board < kMaxBoards; ++board) {
        for (uint32_t channel = 0; channel < kMaxOutputChannels; ++channel) {
            const HRESULT result = UpdateFilterClass(false, scriptResourceId, MakeFilterIndex(board, channel), L"");
            // The loop goes on after a failure, so one broken entry does not keep the others
            // registered.
            if (FAILED(result) && SUCCEEDED(firstFailure)) firstFailure = result;
        }
    }
    return firstFailure;
}

HRESULT FilterMapperRegister(bool install, const CLSID& classId, DWORD merit, const GUID& category) {
    // Made before the redirection, which hides the machine's classes.
    ComPtr<IFilterMapper2> mapper;
    HRESULT result =
        CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2, mapper.PutVoid());
    if (FAILED(result)) return result;
    const UserClassesRedirection redirection(CQORTarvexModule::Instance().IsPerUserRegistration());
    if (FAILED(redirection.Result())) return redirection.Result();

    // Installing begins with a removal too, so an entry from an earlier registration does not
    // linger. Its result is then ignored, since on a first install there is nothing to find.
    result = mapper->UnregisterFilter(&category, nullptr, classId);
    // An entry that was already absent counts as removed.
    if (!install) return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : result;

    std::wstring name;
    if (result = ReadClassName(classId, name); FAILED(result)) return result;
    if (name.empty()) return E_FAIL;
    REGFILTER2 description{};
    description.dwVersion = 1;
    description.dwMerit = merit;
    description.cPins = kPins.size();
    description.rgPins = kPins.data();
    return mapper->RegisterFilter(classId, name.c_str(), nullptr, &category, nullptr, &description);
}

const REGFILTERPINS* RegistrationPin(uint32_t index) { return index < kPins.size() ? &kPins[index] : nullptr; }
