#include "regdb/register_expert.h"

#include <tuple>

#include "foundation/system/log.h"
#include "foundation/system/map_lookup.h"
#include "foundation/system/text.h"
#include "regdb/base_register_names.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_numbers.h"

namespace {

using Instance = SharedInstance<RegisterExpert>;

constexpr uint32_t kNotFound = 0xFFFFFFFF;

// Readers of the log tell the database's lines apart by this file name and these line numbers.
constexpr char kLogFile[] = "..\\src\\zyl4registerexpert";
constexpr int32_t kLogLineConstructed = 90;
constexpr int32_t kLogLineSizes = 99;
constexpr int32_t kLogLineDestroyed = 106;

void PostCensus(const RegisterExpert* expert, std::string_view function, int32_t line) {
    if (!QORLogRing::AdmitLine(kLogUnitRegisterDatabase)) return;
    QORLogRing::PostText(kLogUnitRegisterDatabase, kLogNotice, kLogFile, line,
                         InstanceLogPrefix(expert, function) + Instance::Census());
}

std::string FallbackLabel(uint32_t number) {
    if (number <= kBaseRegisterCount) return Concat("Reg ", number);
    return "Reg " + Hex0x(number, number <= 0xFFFF ? 4 : 8);
}

std::string LowerCaseCopy(std::string_view text) {
    std::string copy(text);
    QORLowerInPlace(copy);
    return copy;
}

}  // namespace

RegisterExpert::RegisterExpert() {
    QORAutoLock guard(&instanceLock);
    for (uint32_t number = 0; number < kBaseRegisterCount; ++number) AddRegisterName(number, BaseRegisterName(number));

    // Where two groups define one register, the earlier gives its name and its decoder.
    SetupBasicRegisters();
    SetupVPIDRegisters();
    SetupAncRegisters();
    SetupCrosspointSelectRegisters();
    SetupDMARegisters();
    SetupTimecodeRegisters();
    SetupAudioRegisters();
    SetupMixerColorRegisters();
    SetupHDMIRegisters();
    SetupSDIErrorRegisters();
    SetupEnhancedCSCRegisters();
    SetupVirtualRegisters();

    // Counted last, so that a construction that throws leaves the counts right.
    Instance::CountConstruction();
    constexpr std::string_view kFunction = "RegisterExpert::RegisterExpert";
    PostCensus(this, kFunction, kLogLineConstructed);
    if (QORLogRing::IsUnitEnabled(kLogUnitRegisterDatabase)) {
        QORLogRing::PostText(kLogUnitRegisterDatabase, kLogDebug, kLogFile, kLogLineSizes,
                             InstanceLogPrefix(this, kFunction) + DescribeSizes());
    }
}

RegisterExpert::~RegisterExpert() {
    Instance::CountDestruction();
    PostCensus(this, "RegisterExpert::~RegisterExpert", kLogLineDestroyed);
}

RegisterExpertHandle RegisterExpert::AcquireInstance(bool create) { return Instance::Acquire(create); }

bool RegisterExpert::FindCrosspointSelectRegister(ZYL4InputXptCode input, uint32_t& number, uint32_t& lane) {
    return Instance::Query(
        [&](const RegisterExpert& expert) { return expert.LookUpCrosspointSelectRegister(input, number, lane); });
}

ZYL4InputXptCode RegisterExpert::InputCrosspointOfLane(uint32_t number, uint32_t lane) {
    return Instance::Query([&](const RegisterExpert& expert) { return expert.LookUpInputCrosspoint(number, lane); });
}

std::string RegisterExpert::GetRegisterLabel(uint32_t number) {
    return Instance::Query([&](const RegisterExpert& expert) { return expert.LabelOf(number); });
}

std::set<uint32_t> RegisterExpert::ListRegistersInClass(std::string_view className) {
    return Instance::Query([&](const RegisterExpert& expert) { return expert.CollectRegistersInClass(className); });
}

std::string RegisterExpert::DecodeRegisterValue(uint32_t number, uint32_t value, ZYL4DeviceID deviceID) {
    // The decoder runs outside the locks: it has no state, and it may query the database itself.
    const Decoder* decoder = Instance::Query([&](const RegisterExpert& expert) { return expert.DecoderOf(number); });
    return decoder ? decoder->DecodeValue(number, value, deviceID) : std::string();
}

void RegisterExpert::AddRegisterName(uint32_t number, std::string_view name) {
    if (name.empty()) return;
    const bool isFirstName = RegsToStrsMap.try_emplace(number, name).second;
    if (isFirstName) StrToRegsMMap.emplace(LowerCaseCopy(name), number);
}

void RegisterExpert::AttachDecoder(uint32_t number, const Decoder& decoder) {
    RegsToDecodersMap.try_emplace(number, &decoder);
}

void RegisterExpert::SetRegisterAccess(uint32_t number, RegisterAccess access) {
    if (access == kAccessReadOnly) AddRegisterToClass(number, kRegClass_ReadOnly);
    if (access == kAccessWriteOnly) AddRegisterToClass(number, kRegClass_WriteOnly);
}

void RegisterExpert::AddRegisterToClass(uint32_t number, std::string_view className) {
    if (!className.empty()) ClassToRegsMMap.emplace(className, number);
}

void RegisterExpert::AddRegister(uint32_t number, std::string_view name, const Decoder& decoder, RegisterAccess access,
                                 std::initializer_list<std::string_view> classNames) {
    AddRegisterName(number, name);
    AttachDecoder(number, decoder);
    SetRegisterAccess(number, access);
    for (std::string_view className : classNames) AddRegisterToClass(number, className);
}

void RegisterExpert::AddChannelRegisters(const PerChannel<uint32_t>& numbers, const Decoder& decoder,
                                         RegisterAccess access, std::initializer_list<std::string_view> classNames) {
    for (uint32_t channel = 0; channel < kChannelCount; ++channel) {
        AddRegister(numbers[channel], {}, decoder, access, classNames);
        AddRegisterToClass(numbers[channel], ChannelRegisterClassNames[channel]);
    }
}

bool RegisterExpert::LookUpCrosspointSelectRegister(ZYL4InputXptCode input, uint32_t& number, uint32_t& lane) const {
    std::tie(number, lane) = ValueOr(InpXptsToXptRegInfoMap, input, {kNotFound, kNotFound});
    return number != kNotFound;
}

ZYL4InputXptCode RegisterExpert::LookUpInputCrosspoint(uint32_t number, uint32_t lane) const {
    return ValueOr(XptRegInfoToInpXptsMap, {number, lane}, ZYL4_INPUT_CROSSPOINT_INVALID);
}

std::string RegisterExpert::LabelOf(uint32_t number) const {
    const auto found = RegsToStrsMap.find(number);
    return found != RegsToStrsMap.end() ? found->second : FallbackLabel(number);
}

std::set<uint32_t> RegisterExpert::CollectRegistersInClass(std::string_view className) const {
    return ValuesUnderKey(ClassToRegsMMap, className);
}

const RegisterExpert::Decoder* RegisterExpert::DecoderOf(uint32_t number) const {
    return ValueOr(RegsToDecodersMap, number, nullptr);
}

std::string RegisterExpert::DescribeSizes() const {
    TextStream text;
    text << "RegsToStrsMap=" << RegsToStrsMap.size();
    text << " RegsToDecodersMap=" << RegsToDecodersMap.size();
    text << " ClassToRegsMMap=" << ClassToRegsMMap.size();
    text << " StrToRegsMMap=" << StrToRegsMMap.size();
    text << " InpXptsToXptRegInfoMap=" << InpXptsToXptRegInfoMap.size();
    text << " XptRegInfoToInpXptsMap=" << XptRegInfoToInpXptsMap.size();
    text << " RegClasses=" << RegClasses.size();
    return text.str();
}
