/*
 * Shows one filter's settings in a dialog and sends a change to the filter at once. Small table
 * entries tie a control to a setter and a getter, so the same few methods serve lists and check
 * boxes alike. ShowFilter reads the card and channel first, then enables the controls, fills them
 * and starts the status. A user's change runs from OnCommand through a setter, and the control is
 * then usually read back from the filter. OnTimer repeats only the status, comparing it with
 * members that remember what the page showed last.
 */
#include "pages/settings_page.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "filter/com/names.h"
#include "filter/format/negotiation.h"
#include "filter/format/settings.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/text.h"
#include "pages/dialog_ids.h"
#include "pages/error_box.h"
#include "pages/setting_choices.h"
#include "pages/status_texts.h"

// A list or check box and the setting of the filter that it stands for.
struct ControlSetting {
    // The struct stays outside the unnamed namespace because the header declares it for the
    // parameters of Reselect, Recheck and SendSelection.
    int control;
    HRESULT (*set)(const FilterLink& filter, int value);
    int (*get)(const FilterLink& filter);
    const char* refusal;  // null when a refusal goes unnoticed
};

namespace {

using Filter = IQORRenderFilter;

// This is also the length of a blink phase, since RefreshOutput flips an unsteady text once per
// refresh.
constexpr std::chrono::milliseconds kRefreshPeriod{200};
constexpr size_t kMaxOutputTextLength = 256;
constexpr COLORREF kAlarmColor = RGB(255, 0, 0);

template <auto setter>
HRESULT Set(const FilterLink& filter, int value) {
    return filter.Write(setter, value);
}

template <auto getter, int initial = 0>
int Get(const FilterLink& filter) {
    return filter.Read(getter, initial);
}

// Get does not fit here because the method fills two values. Only the first is used, and its
// preset DS_4K_Auto is what shows if the call leaves it alone.
int Get4KMode(const FilterLink& filter) {
    tagQORDSMode4K mode = DS_4K_Auto;
    tagQORDSMode4K realMode = DS_4K_Invalid;
    filter.Call(&Filter::Get4KMode, &mode, &realMode);
    return static_cast<int>(mode);
}

HRESULT SetPsf(const FilterLink& filter, int psf) { return filter.Write(&Filter::SetProgressiveMode, !psf); }
int GetPsf(const FilterLink& filter) { return !filter.Read(&Filter::GetProgressiveMode); }

constexpr ControlSetting kVideoOutput{IDC_VIDEO_OUTPUT, Set<&IQORTarvex::SetVideoOutput>,
                                      Get<&IQORTarvex::GetVideoOutput, kVideoOutputAll>,
                                      "Video output can not be changed"};
constexpr ControlSetting kAnalogFormat{IDC_ANALOG_FORMAT, Set<&Filter::SetAnalogVideoFormat>,
                                       Get<&Filter::GetAnalogVideoFormat, kAnalogFormatInvalid>,
                                       "Analog video format can not be changed"};
constexpr ControlSetting kReference{IDC_REFERENCE, Set<&Filter::SetReferenceSource>, Get<&Filter::GetReferenceSource>,
                                    "Reference Source can not be changed"};
constexpr ControlSetting kDefaultFormat{IDC_VIDEO_FORMAT, Set<&Filter::SetDefaultVideoFormat>,
                                        Get<&Filter::GetDefaultVideoFormat>, "Default video format can not be changed"};
constexpr ControlSetting k4KMode{IDC_4K_MODE, Set<&Filter::Set4KMode>, Get4KMode, "4K mode can not be changed"};

constexpr ControlSetting kReserve{IDC_RESERVE, Set<&Filter::ReserveBoard>, Get<&Filter::GetBoardReserved>,
                                  "Device can not be reserved - another instance using it already"};
constexpr ControlSetting kVanc{IDC_VANC, Set<&Filter::SetVANC>, Get<&Filter::GetVANC>,
                               "VANC geometry can't be changed"};

// EnableControls, FillCheckBoxes and OnClicked all walk this table, so a plain check box needs
// only a new row here.
constexpr ControlSetting kCheckBoxes[] = {
    kReserve,
    kVanc,
    {IDC_HDMI_DOWN_CONVERT, Set<&Filter::SetHDMIOutDownConvert>, Get<&Filter::GetHDMIOutDownConvert>,
     "Can't use 4K Down Converter"},
    {IDC_CHANGE_FIELDS, Set<&Filter::SetFieldsChanged>, Get<&Filter::GetFieldsChanged>, nullptr},
    {IDC_BLACK_ON_CONNECT, Set<&Filter::SetBlackOnConnection>, Get<&Filter::GetBlackOnConnection>, nullptr},
    {IDC_PSF, SetPsf, GetPsf, "Progressive/psf mode can't be changed"},
    {IDC_ANC_INSERTER, Set<&Filter::SetClosedCaptionCarrier>, Get<&Filter::GetClosedCaptionCarrier, TRUE>,
     "Can't change Closed Caption carrier"},
};

// These four are one setting.
constexpr int kCaptionTypeBoxes[] = {IDC_CAPTIONS_LINE21, IDC_CAPTIONS_708, IDC_CAPTIONS_608, IDC_CC1_TO_FIELD1};

std::string SerialNumberOf(const FilterLink& filter) {
    // The text is a BSTR that the caller has to free, which happens here on return. A null one is
    // not passed to SysFreeString and gives an empty text.
    const std::unique_ptr<OLECHAR, decltype(&SysFreeString)> text(filter.Read(&Filter::GetSerialNumber), SysFreeString);
    return text ? NarrowText(text.get()) : "";
}

}  // namespace

CRenSettingsPP::CRenSettingsPP() : PropertyPage(IDD_SETTINGS, IDS_SETTINGS_TITLE, kRefreshPeriod) {}

// Forgetting the last input text makes RefreshInput write the field and the VANC box afresh.
// Starting as steady makes a blinking output begin with its text visible.
void CRenSettingsPP::ShowFilter() {
    outputSteady = true;
    inputText.clear();
    deviceID = filter.Read(&Filter::GetBoardID, DEVICE_ID_NONE);
    channelNumber = static_cast<uint32_t>(filter.Read(&IQORTarvex::GetChannelNumber));

    EnableControls(static_cast<bool>(filter));
    if (!filter) {
        // This relies on the IDs from IDC_DEVICE_NUMBER to IDC_OUTPUT being consecutive; a control
        // whose ID falls between them is blanked too.
        for (int field = IDC_DEVICE_NUMBER; field <= IDC_OUTPUT; ++field) dialog.SetText(field, "");
        audioMap.Hide();
        return;
    }
    FillIdentity();
    FillLists();
    FillCheckBoxes();
    // Comes after FillCheckBoxes, which sets the reserveChecked that the status refresh tests.
    RefreshStatus();
    audioMap.Show();
}

// Configuring the output may change the number of audio channels, and a reserved board does that on connection.
void CRenSettingsPP::OnTimer() {
    // RefreshInput overwrites videoConnected, so the old state has to be kept first.
    const bool wasConnected = videoConnected;
    RefreshStatus();
    if (reserveChecked && videoConnected != wasConnected) audioMap.Show();
}

std::optional<LRESULT> CRenSettingsPP::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(
                OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        default: return std::nullopt;
    }
}

void CRenSettingsPP::EnableControls(bool enabled) const {
    for (const int list : {IDC_VIDEO_OUTPUT, IDC_REFERENCE, IDC_VIDEO_FORMAT}) dialog.Enable(list, enabled);
    for (const ControlSetting& box : kCheckBoxes) dialog.Enable(box.control, enabled);
    for (const int box : kCaptionTypeBoxes) dialog.Enable(box, enabled);
    dialog.Enable(IDC_4K_MODE, enabled && ChannelOffers4K(deviceID, channelNumber));
    // The loop over kCheckBoxes has just set this box like the others, so the card's limit must be
    // applied after it.
    dialog.Enable(IDC_HDMI_DOWN_CONVERT, enabled && CanDownConvert());
    for (const int control : {IDC_ANALOG_FORMAT_LABEL, IDC_ANALOG_FORMAT}) dialog.Show(control, HasAnalogOutput());
}

void CRenSettingsPP::FillIdentity() const {
    dialog.SetText(IDC_DEVICE_NUMBER, Concat("Device ", filter.Read(&Filter::GetBoardNumber), ':', channelNumber));
    dialog.SetText(IDC_SERIAL_NUMBER, SerialNumberOf(filter));
    dialog.SetText(IDC_DEVICE_ID, Dec(static_cast<int32_t>(deviceID)));
}

void CRenSettingsPP::FillLists() const {
    dialog.FillList(IDC_VIDEO_OUTPUT, VideoOutputChoices(deviceID, channelNumber));
    dialog.FillList(IDC_ANALOG_FORMAT, AnalogFormatChoices(deviceID));
    dialog.FillList(IDC_REFERENCE, ReferenceChoices(deviceID));
    dialog.FillList(IDC_VIDEO_FORMAT, VideoFormatChoices(deviceID, channelNumber));
    dialog.FillList(IDC_4K_MODE, Mode4KChoices(deviceID, channelNumber));

    // The lists must hold their entries before a value can be selected in them. The filter's
    // output then decides whether the analog format is open to choice.
    const int output = Reselect(kVideoOutput);
    if (HasAnalogOutput()) {
        Reselect(kAnalogFormat);
        dialog.Enable(IDC_ANALOG_FORMAT, output == kVideoOutputAnalog);
    }
    Reselect(kReference);
    ShowDefaultFormat();
    if (ChannelOffers4K(deviceID, channelNumber)) Reselect(k4KMode);
}

void CRenSettingsPP::FillCheckBoxes() {
    for (const ControlSetting& box : kCheckBoxes) Recheck(box);
    if (!CanDownConvert()) dialog.SetChecked(IDC_HDMI_DOWN_CONVERT, false);
    reserveChecked = dialog.IsChecked(IDC_RESERVE);
    ShowCaptionTypes();
}

// Returns the filter's value even when the list has no entry for it, so callers judge by the
// filter and not by the selection.
int CRenSettingsPP::Reselect(const ControlSetting& list) const {
    const int value = list.get(filter);
    dialog.SelectComboByData(list.control, value);
    return value;
}

void CRenSettingsPP::Recheck(const ControlSetting& box) const { dialog.SetChecked(box.control, box.get(filter) != 0); }

// A chosen format settles the scan, so segmented frames are an option only without one.
void CRenSettingsPP::ShowDefaultFormat() const {
    dialog.Enable(IDC_PSF, Reselect(kDefaultFormat) == ZYL4_FORMAT_UNKNOWN);
}

void CRenSettingsPP::ShowCaptionTypes() const {
    LONG line21 = FALSE;
    LONG cea708 = FALSE;
    LONG cea608 = FALSE;
    LONG field1FromCC1 = FALSE;
    filter.Call(&Filter::GetClosedCaptionTypes, &line21, &cea708, &cea608, &field1FromCC1);
    dialog.SetChecked(IDC_CAPTIONS_LINE21, line21);
    dialog.SetChecked(IDC_CAPTIONS_708, cea708);
    dialog.SetChecked(IDC_CAPTIONS_608, cea608);
    dialog.SetChecked(IDC_CC1_TO_FIELD1, field1FromCC1);
}

// Lists and check boxes report only what the user does, so the page may set them freely.
void CRenSettingsPP::OnCommand(int control, int notification) {
    // The audio map sees a command first, even without a filter. Its changes mark the page dirty
    // because they wait for Apply.
    if (audioMap.OnCommand(control, notification)) SetDirty(true);
    if (!filter) return;
    if (notification == CBN_SELCHANGE) OnSelectionChanged(control);
    if (notification == BN_CLICKED) OnClicked(control);
}

// Most cases read the list back whether or not the filter accepted, so that it shows what is
// really in force. The 4K list is read back only after a refusal.
void CRenSettingsPP::OnSelectionChanged(int control) const {
    switch (control) {
        case IDC_VIDEO_OUTPUT:
            // OnVideoOutputChanged reads the user's choice from the list, so it has to run before
            // Reselect, which may replace that choice.
            if (SendSelection(kVideoOutput) && HasAnalogOutput()) OnVideoOutputChanged();
            Reselect(kVideoOutput);
            break;
        case IDC_ANALOG_FORMAT:
            if (!HasAnalogOutput()) break;
            SendSelection(kAnalogFormat);
            Reselect(kAnalogFormat);
            break;
        case IDC_REFERENCE:
            SendSelection(kReference);
            Reselect(kReference);
            break;
        case IDC_VIDEO_FORMAT:
            SendSelection(kDefaultFormat);
            ShowDefaultFormat();
            break;
        case IDC_4K_MODE:
            if (!SendSelection(k4KMode)) Reselect(k4KMode);
            break;
    }
}

// On a switch to analog, the format that the list shows is sent again and then read back, in case
// the filter settled on another. For other outputs the list is only disabled.
void CRenSettingsPP::OnVideoOutputChanged() const {
    const bool analog = dialog.SelectedValue(IDC_VIDEO_OUTPUT) == kVideoOutputAnalog;
    dialog.Enable(IDC_ANALOG_FORMAT, analog);
    if (!analog) return;
    IsAccepted(kAnalogFormat.set(filter, dialog.SelectedValue(IDC_ANALOG_FORMAT)),
               "Selected analog video format can not be set");
    Reselect(kAnalogFormat);
}

void CRenSettingsPP::OnClicked(int control) {
    // The caption boxes have no row in kCheckBoxes, since one call carries all four.
    if (std::ranges::count(kCaptionTypeBoxes, control) != 0) return OnCaptionTypeClicked();

    const ControlSetting* box = std::ranges::find(kCheckBoxes, control, &ControlSetting::control);
    if (box == std::end(kCheckBoxes)) return;
    const HRESULT result = box->set(filter, dialog.IsChecked(control));
    // Without a refusal text the result is dropped and the box keeps the user's state. Otherwise a
    // refused click is undone from the filter.
    if (box->refusal && !IsAccepted(result, box->refusal)) Recheck(*box);

    if (control == IDC_RESERVE) {
        // Taken after a possible Recheck, so a refused reservation is not remembered as checked.
        reserveChecked = dialog.IsChecked(IDC_RESERVE);
        if (videoConnected) audioMap.Show();
    }
}

void CRenSettingsPP::OnCaptionTypeClicked() const {
    const HRESULT result = filter.Call(&Filter::SetClosedCaptionTypes, dialog.IsChecked(IDC_CAPTIONS_LINE21),
                                       dialog.IsChecked(IDC_CAPTIONS_708), dialog.IsChecked(IDC_CAPTIONS_608),
                                       dialog.IsChecked(IDC_CC1_TO_FIELD1));
    if (!IsAccepted(result, "Can't change Closed Caption types")) ShowCaptionTypes();
}

// A list needs a refusal text, because it is passed on here without a test for null.
bool CRenSettingsPP::SendSelection(const ControlSetting& list) const {
    return IsAccepted(list.set(filter, dialog.SelectedValue(list.control)), list.refusal);
}

bool CRenSettingsPP::IsAccepted(HRESULT result, const char* refusal) const {
    if (result != S_OK) ShowErrorBox(dialog.Window(), refusal, "QOR Tarvex", result);
    return result == S_OK;
}

void CRenSettingsPP::RefreshStatus() {
    const uint32_t colorSpace = filter.Read(&Filter::GetColorSpace, DS_FCC_UNK);
    RefreshInput(colorSpace);
    RefreshOutput(colorSpace);

    // The filter gives up a reservation that it cannot honour, and adapts the analog format to the video format.
    if (reserveChecked && !kReserve.get(filter)) {
        reserveChecked = false;
        dialog.SetChecked(IDC_RESERVE, false);
    }
    // An open list is left alone, or the refresh would move the selection while the user is
    // choosing.
    if (HasAnalogOutput() && !dialog.IsDroppedDown(IDC_ANALOG_FORMAT)) Reselect(kAnalogFormat);
}

void CRenSettingsPP::RefreshInput(uint32_t colorSpace) {
    const std::optional<QORMediaFormat> media = ConnectedVideoFormat(filter);
    videoConnected = media.has_value();
    const bool vancPossible = media && IsValidGeometry(PictureUnderVancLines(colorSpace, media->width, media->Lines()));
    // Done before the early return below, because the color space can change while the input text
    // stays the same.
    dialog.Enable(IDC_VANC, vancPossible);

    const std::string text = media ? InputText(*media) : "Not connected";
    if (text == inputText) return;
    inputText = text;
    dialog.SetText(IDC_INPUT, text);
    if (media) dialog.SetChecked(IDC_VANC, vancPossible && kVanc.get(filter));
}

void CRenSettingsPP::RefreshOutput(uint32_t colorSpace) {
    const OutputStatus status = ReadOutputStatus(filter, colorSpace);
    // The new state is stored before any text is written, since repainting the field asks
    // OnCtlColorStatic, which reads outputSteady. A return to steady rewrites the field whatever
    // it holds, as it may be blank or still red.
    const bool wasSteady = std::exchange(outputSteady, status.steady);
    if (!status.steady) {
        // Going from steady to unsteady shows the text, the next refresh blanks it, and the one
        // after shows it again.
        textShown = wasSteady || !textShown;
        dialog.SetText(IDC_OUTPUT, textShown ? status.text : "");
    } else if (!wasSteady || status.text != dialog.Text(IDC_OUTPUT, kMaxOutputTextLength)) {
        // Writing the same text again would flicker and undo the user's selection.
        dialog.SetText(IDC_OUTPUT, status.text);
    }
}

HBRUSH CRenSettingsPP::OnCtlColorStatic(HDC context, HWND control) const {
    if (outputSteady || control != dialog.Item(IDC_OUTPUT)) return nullptr;
    // The dialog is asked for its own background brush, so that the red text sits on a matching
    // ground. The colors are set afterwards, as that message gets the same context and its handler
    // may set its own.
    const LRESULT background = SendMessageW(dialog.Window(), WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(context),
                                            reinterpret_cast<LPARAM>(dialog.Window()));
    SetTextColor(context, kAlarmColor);
    SetBkMode(context, TRANSPARENT);
    return reinterpret_cast<HBRUSH>(background);
}

bool CRenSettingsPP::HasAnalogOutput() const { return ZYL4DeviceOffersAnalogVideoOut(deviceID); }

bool CRenSettingsPP::CanDownConvert() const {
    return ZYL4DeviceOffers425Mux(deviceID) || ZYL4DeviceTraitCount12(deviceID) != 0;
}
