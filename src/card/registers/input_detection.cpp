// What arrives at the inputs: formats, link properties, payload identifiers and receiver errors.

#include <optional>

#include "card/card.h"
#include "card/channel_registers.h"
#include "card/input_raster.h"
#include "card/registers/sdi_input_status.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"
#include "foundation/video/vpid.h"
#include "regdb/fields/hdmi_fields.h"
#include "regdb/fields/sdi_fields.h"
#include "regdb/fields/status_fields.h"
#include "regdb/register_blocks.h"

namespace {

// An identifier takes up a full register, so these tables have no narrower mask.
constexpr auto kVpidA = WholeRegisters(kInputVpidARegisters);
constexpr auto kVpidB = WholeRegisters(kInputVpidBRegisters);

// Two inputs to a register.
constexpr std::array kRasterRegisters{kRegInputStatus, kRegInputStatus2, kRegInput56Status, kRegInput78Status};

// The analog and HDMI status registers have these in common.
constexpr bool SignalInStatus(uint32_t status) { return kAnalogInSignalPresent.ValueIn(status) != 0; }
// Rate, standard and signal flag are taken from a word the caller has already read, so all three
// describe the same moment.
constexpr ZYL4FrameRateCode RateInStatus(uint32_t status) {
    return static_cast<ZYL4FrameRateCode>(kAnalogInRate.ValueIn(status));
}
constexpr ZYL4StandardCode StandardInStatus(uint32_t status) {
    return static_cast<ZYL4StandardCode>(kAnalogInStandard.ValueIn(status));
}

constexpr uint32_t kNoScanCode = 0;
// Scan codes from the register have four bits and end at 15, so 20 can't be mistaken for a
// measured one.
constexpr uint32_t kScanCodeInvalid = 20;

// The defaults are the answer for an input that does not exist.
struct SdiRaster {
    ZYL4FrameRateCode rate = ZYL4_FRAMERATE_UNKNOWN;
    uint32_t scanCode = kScanCodeInvalid;
    bool progressive = false;
};

// One read, so that the parts belong to one signal. Rate and scan code each have a fourth bit at the register's top.
SdiRaster ReadSdiRaster(const CZYL4Card& card, uint32_t input) {
    // Must come before the table lookup below, which has no bounds check of its own.
    if (CZYL4Card::IsBadChannel(input)) return {};
    // Inputs count from zero: input 5 uses the third register, kRegInput56Status, and its second
    // half. A failed read is treated as a status of 0, which gives rate and scan code 0 and not
    // the defaults of SdiRaster.
    const auto status = card.ReadFieldOr<uint32_t>({kRasterRegisters[input / 2]}, 0);
    const uint32_t second = input % 2;
    // Both steps are 0 for the first input of a register. They differ because the main fields and
    // the extra high bits are spaced differently.
    const unsigned byteStep = kInputRasterByteStep * second;
    const unsigned highBitStep = kInputRasterHighBitStep * second;
    // The high bit goes directly above the lower ones: three low bits 010 with the high bit set
    // give 1010, or 10.
    return {
        .rate = static_cast<ZYL4FrameRateCode>(WithBit(kInputRasterRate.Above(byteStep).ValueIn(status),
                                                       kInputRasterRate.Width(),
                                                       kInputRasterRateHigh.Above(highBitStep).ValueIn(status))),
        .scanCode = WithBit(kInputRasterGeometry.Above(byteStep).ValueIn(status), kInputRasterGeometry.Width(),
                            kInputRasterGeometryHigh.Above(highBitStep).ValueIn(status)),
        .progressive = kInputRasterProgressive.Above(byteStep).ValueIn(status) != 0,
    };
}

// Takes a field described for input 0 and moves it to the given input. The field is a by-value
// copy, so the shared constant is not altered. A bad input, a device without these counters and a
// failed read all give 0, the same as a count of zero.
uint32_t ReadReceiver(const CZYL4Card& card, RegisterField field, uint32_t input) {
    if (CZYL4Card::IsBadChannel(input) || !ZYL4DeviceOffersSDIErrorCounters(card.GetDeviceID())) return 0;
    // The distance between the two base registers is added, which keeps the field's own offset
    // within the receiver's block.
    field.registerNumber += SdiReceiverBaseRegisters[input] - SdiReceiverBaseRegisters[0];
    return card.ReadFieldOr<uint32_t>(field, 0);
}

// All models but one keep an input's identifier with its first byte lowest. The swap is the same both ways.
uint32_t SwapVpidFor(ZYL4DeviceID device, uint32_t word) {
    // On the other models 0x01020304 becomes 0x04030201, and a second swap restores it, so reading
    // and writing can share this function.
    return device == DEVICE_ID_10266400 ? word : ByteSwap32(word);
}

ZYL4VideoFormatCode Detect3GFormat(const CZYL4Card& card, uint32_t input, const std::optional<CZYL4VPID>& vpid,
                                   bool psf) {
    // A format named by the identifier takes precedence. The measured raster is used only without
    // an identifier or when no format can be derived from it.
    const ZYL4VideoFormatCode announced = vpid ? vpid->DeriveVideoFormat() : ZYL4_FORMAT_UNKNOWN;
    if (announced != ZYL4_FORMAT_UNKNOWN) return announced;

    const SdiRaster raster = ReadSdiRaster(card, input);
    const bool is3G = card.IsFieldSet(kSdiInput3GFields[input]);
    return VideoFormatFromInputScan(raster.rate, raster.scanCode, raster.progressive, is3G, psf);
}

// The receiver measures one quadrant of a 6G or 12G signal, which may itself be a quarter of an 8K picture.
ZYL4VideoFormatCode Detect12GFormat(const CZYL4Card& card, uint32_t input, const std::optional<CZYL4VPID>& vpid,
                                    bool psf) {
    ZYL4VideoFormatCode format = Detect3GFormat(card, input, vpid, psf);
    // An unknown quadrant can't be scaled, so it is returned at once.
    if (format == ZYL4_FORMAT_UNKNOWN) return format;

    if (card.IsFieldSet(kSdiInput6GFields[input]) || card.IsFieldSet(kSdiInput12GFields[input])) {
        format = ScaledUpVideoFormat(format, !ZYL4DeviceOffersQuadQuadFrames(card.OpenedDeviceID()));
    }
    // This step comes on top of the one above, so a 1080-line quadrant can be scaled twice, first
    // to the 4K picture and then to the 8K one.
    return vpid && vpid->IsStandardD0OrD2() ? ScaledUpVideoFormat(format, true) : format;
}

ZYL4VideoFormatCode DetectPlainFormat(const CZYL4Card& card, uint32_t input, const std::optional<CZYL4VPID>& vpid,
                                      bool psf) {
    SdiRaster raster = ReadSdiRaster(card, input);
    // The identifier overrides the measured scan and the caller's psf, while rate and scan code
    // are still the measured ones. Without it, psf is the caller's word for how to read the
    // signal.
    if (vpid) {
        raster.progressive = vpid->TransportIsProgressive();
        psf = vpid->PictureIsProgressive();
    }
    // These two models report 3G although their input counts as a plain one.
    const ZYL4DeviceID device = card.OpenedDeviceID();
    const bool reports3G = device == DEVICE_ID_10266400 || device == DEVICE_ID_10266401;
    const bool is3G = reports3G && card.IsFieldSet(kSdiInput3GFields[0]);
    return VideoFormatFromInputScan(raster.rate, raster.scanCode, raster.progressive, is3G, psf);
}

// Used for HDMI and analog inputs, whose callers have neither a level B flag nor a psf hint to
// pass on.
ZYL4VideoFormatCode FormatOfRaster(ZYL4FrameRateCode rate, ZYL4StandardCode standard, uint32_t scanCode) {
    return VideoFormatFromInputRaster(rate, standard, /*levelB=*/false, scanCode, /*psf=*/false, /*squareFamily=*/true);
}

}  // namespace

// The tests rely on the order of the source codes: analog is taken out first, then everything up
// to HDMI 4, and the rest is counted from SDI 1. Only SDI detection makes use of psf.
ZYL4VideoFormatCode CZYL4Card::GetInputVideoFormat(ZYL4InputSourceCode source, bool psf) const {
    if (source == ZYL4_INPUTSOURCE_ANALOG) return GetAnalogInputVideoFormat();
    if (source <= ZYL4_INPUTSOURCE_HDMI4) return GetHdmiInputVideoFormat(source - ZYL4_INPUTSOURCE_HDMI1);
    return GetSdiInputVideoFormat(source - ZYL4_INPUTSOURCE_SDI1, psf);
}

ZYL4VideoFormatCode CZYL4Card::GetSdiInputVideoFormat(uint32_t input, bool psf) const {
    if (IsBadChannel(input)) return ZYL4_FORMAT_UNKNOWN;
    std::optional<CZYL4VPID> vpid;
    // Only link A's word is used for detection. An invalid identifier and a failed read both leave
    // vpid empty, and the format then comes from measurement.
    if (uint32_t vpidA = 0, vpidB = 0; ReadSdiInVpid(input, vpidA, vpidB)) vpid.emplace(vpidA);

    const auto connector = static_cast<uint16_t>(input);
    // The fastest kind is asked about first, so an input that also answers to a slower kind still
    // gets the detector that can scale up.
    if (ZYL4DeviceHas12GSDIInput(_boardID, connector)) return Detect12GFormat(*this, input, vpid, psf);
    if (ZYL4DeviceHas3GSDIInput(_boardID, connector)) return Detect3GFormat(*this, input, vpid, psf);
    if (ZYL4DeviceHasPlainSDIInput(_boardID, connector)) return DetectPlainFormat(*this, input, vpid, psf);
    return ZYL4_FORMAT_UNKNOWN;
}

ZYL4VideoFormatCode CZYL4Card::GetHdmiInputVideoFormat(uint32_t input) const {
    uint32_t status = 0;
    // Without a signal the rate and standard bits are not interpreted at all.
    if (!ReadHdmiInStatus(status, input) || !SignalInStatus(status)) return ZYL4_FORMAT_UNKNOWN;

    const uint32_t generation = ZYL4DeviceHDMIGeneration(_boardID);
    if (generation == 0) return ZYL4_FORMAT_UNKNOWN;
    // The first generation shares the analog layout for its standard. Later ones use a field of
    // their own, read below.
    if (generation == 1) {
        // Here the code of the 2K standard stands for one fixed format, whatever the rate.
        if (StandardInStatus(status) == ZYL4_STANDARD_2K) return ZYL4_FORMAT_1080p_6000a;
        return FormatOfRaster(RateInStatus(status), StandardInStatus(status), kNoScanCode);
    }
    const auto standard = static_cast<ZYL4StandardCode>(kHdmiInStandardCode.ValueIn(status));
    const bool is2Kx1080 = standard == ZYL4_STANDARD_2Kx1080p || standard == ZYL4_STANDARD_2Kx1080i;
    return FormatOfRaster(RateInStatus(status), standard, is2Kx1080 ? kScanCode2048Wide : kNoScanCode);
}

ZYL4VideoFormatCode CZYL4Card::GetAnalogInputVideoFormat() const {
    // A failed read gives 0, in which the signal bit is clear, so it ends as an unknown format.
    const uint32_t status = ReadRegisterOrZero(kRegAnalogInputStatus);
    if (!SignalInStatus(status)) return ZYL4_FORMAT_UNKNOWN;
    return FormatOfRaster(RateInStatus(status), StandardInStatus(status), kNoScanCode);
}

ZYL4VideoFormatCode CZYL4Card::GetAnalogInputCompositeFormat() const {
    const uint32_t status = ReadRegisterOrZero(kRegAnalogInputStatus);
    const bool is625 = kAnalogInComposite625.ValueIn(status) != 0;
    // The line count and the field rate must agree: 625 lines need the 50 Hz flag and 525 lines
    // need it clear. A mixed pair, such as 525 lines at 50 Hz, is reported as unknown.
    if (kAnalogInCompositePresent.ValueIn(status) == 0 || is625 != (kAnalogInComposite50Hz.ValueIn(status) != 0)) {
        return ZYL4_FORMAT_UNKNOWN;
    }
    return is625 ? ZYL4_FORMAT_625i_5000 : ZYL4_FORMAT_525i_5994;
}

ZYL4VideoFormatCode CZYL4Card::GetReferenceVideoFormat() const {
    uint32_t status = 0;
    // Rate, geometry and scan all come from this one word, so they can't belong to different
    // signals.
    if (!ReadInputStatusRegister(&status)) return ZYL4_FORMAT_UNKNOWN;
    const auto rate = static_cast<ZYL4FrameRateCode>(kReferenceRate.ValueIn(status));
    const uint32_t scanCode = kReferenceGeometry.ValueIn(status);
    const bool progressive = kReferenceProgressive.ValueIn(status) != 0;
    return VideoFormatFromInputScan(rate, scanCode, progressive, /*levelB=*/false, /*psf=*/false);
}

// Each of these three getters reads the register afresh, so values from separate calls may span a
// signal change. A bad input gives an unknown rate, scan code 20 and false.
ZYL4FrameRateCode CZYL4Card::GetSdiInputFrameRate(uint32_t input) const { return ReadSdiRaster(*this, input).rate; }
uint32_t CZYL4Card::GetSdiInputScanGeometry(uint32_t input) const { return ReadSdiRaster(*this, input).scanCode; }
bool CZYL4Card::IsSdiInputProgressive(uint32_t input) const { return ReadSdiRaster(*this, input).progressive; }

// The return value tells whether the flag could be read, and the flag itself is in the reference
// argument.
bool CZYL4Card::IsSdiInput3G(bool& is3G, uint32_t input) const { return ReadFlag(kSdiInput3GFields, input, is3G); }
bool CZYL4Card::IsSdiInput6G(bool& is6G, uint32_t input) const { return ReadFlag(kSdiInput6GFields, input, is6G); }
bool CZYL4Card::IsSdiInput12G(bool& is12G, uint32_t input) const { return ReadFlag(kSdiInput12GFields, input, is12G); }

bool CZYL4Card::IsSdiInputLevelB(bool& levelB, uint32_t input) const {
    return ReadFlag(kSdiInputLevelBFields, input, levelB);
}

// Here the flag is the return value, so a bad input looks the same as an invalid identifier. The
// channel test must stay first, as it guards the table index.
bool CZYL4Card::IsSdiInLinkAVpidValid(uint32_t input) const {
    return !IsBadChannel(input) && IsFieldSet(kSdiInputVpidAValidFields[input]);
}

bool CZYL4Card::IsSdiInLinkBVpidValid(uint32_t input) const {
    return !IsBadChannel(input) && IsFieldSet(kSdiInputVpidBValidFields[input]);
}

// Returns true only with a valid identifier on link A. An invalid one sets both outputs to 0,
// whereas a failed read leaves them as they were.
bool CZYL4Card::ReadSdiInVpid(uint32_t input, uint32_t& vpidA, uint32_t& vpidB) const {
    bool valid = false;
    if (!ReadField(kSdiInputVpidAValidFields, input, valid)) return false;
    if (!valid) {
        vpidA = vpidB = 0;
        return false;
    }

    // Local words keep the outputs untouched until every read has succeeded.
    uint32_t wordA = 0;
    uint32_t wordB = 0;
    if (!ReadField(kVpidA, input, wordA) || !ReadField(kSdiInputVpidBValidFields, input, valid)) return false;
    // A missing identifier on link B is no failure: wordB stays 0, and vpidB becomes 0 in either
    // byte order.
    if (valid && !ReadField(kVpidB, input, wordB)) return false;

    vpidA = SwapVpidFor(_boardID, wordA);
    vpidB = SwapVpidFor(_boardID, wordB);
    return true;
}

// Takes identifiers in the same byte order as ReadSdiInVpid returns them. Link B is not written if
// link A fails, and the valid flags are not set here.
bool CZYL4Card::WriteSdiInVpid(uint32_t input, uint32_t vpidA, uint32_t vpidB) {
    return WriteField(kVpidA, input, SwapVpidFor(_boardID, vpidA)) &&
           WriteField(kVpidB, input, SwapVpidFor(_boardID, vpidB));
}

// False can also mean that the device has no such receiver status, not just that the input is
// unlocked.
bool CZYL4Card::IsSdiInLocked(uint32_t input) const { return ReadReceiver(*this, kSdiReceiverLocked, input) != 0; }
bool CZYL4Card::IsSdiInTrsErrorDetected(uint32_t input) const {
    return ReadReceiver(*this, kSdiReceiverTrsError, input) != 0;
}
uint32_t CZYL4Card::GetSdiInLockCount(uint32_t input) const {
    return ReadReceiver(*this, kSdiReceiverLockCount16, input);
}
// A count of 0 is no proof of a good link, since ReadReceiver also gives 0 when it can't read the
// counter.
uint32_t CZYL4Card::GetSdiInLinkACrcErrors(uint32_t input) const {
    return ReadReceiver(*this, kSdiReceiverLinkACrcErrors, input);
}
uint32_t CZYL4Card::GetSdiInLinkBCrcErrors(uint32_t input) const {
    return ReadReceiver(*this, kSdiReceiverLinkBCrcErrors, input);
}
