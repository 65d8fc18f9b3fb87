// The "Settings" page: the card's identity, the state of input and output, the output settings and the audio map.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/models/device_id.h"
#include "pages/audio_map_editor.h"
#include "pages/property_page.h"

struct ControlSetting;

// A setting goes to the filter as soon as its control changes. Only the audio map waits for Apply.
class CRenSettingsPP final : public PropertyPage {
public:
    CRenSettingsPP();

private:
    void ShowFilter() override;
    void ForgetFilter() override { audioMap.Forget(); }
    void OnTimer() override;
    void OnApply() override { audioMap.Apply(); }
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void EnableControls(bool enabled) const;
    void FillIdentity() const;
    void FillLists() const;
    void FillCheckBoxes();
    // These show what the filter holds. Reselect also returns it.
    int Reselect(const ControlSetting& list) const;
    void Recheck(const ControlSetting& box) const;
    void ShowDefaultFormat() const;
    void ShowCaptionTypes() const;

    void OnCommand(int control, int notification);
    void OnSelectionChanged(int control) const;
    void OnVideoOutputChanged() const;
    void OnClicked(int control);
    void OnCaptionTypeClicked() const;
    // These two report a refusal to the user and return false.
    bool SendSelection(const ControlSetting& list) const;
    bool IsAccepted(HRESULT result, const char* refusal) const;

    void RefreshStatus();
    void RefreshInput(uint32_t colorSpace);
    void RefreshOutput(uint32_t colorSpace);
    HBRUSH OnCtlColorStatic(HDC context, HWND control) const;

    bool HasAnalogOutput() const;
    bool CanDownConvert() const;

    AudioMapEditor audioMap{dialog, filter};
    ZYL4DeviceID deviceID = DEVICE_ID_NONE;
    uint32_t channelNumber = 0;
    std::string inputText;  // what the Input field shows
    bool videoConnected = false;
    bool reserveChecked = false;
    bool outputSteady = true;
    bool textShown = false;  // in the current phase of a blinking Output field
};
