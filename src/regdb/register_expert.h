// The register database: the name, classes and value decoder of every register, and the crosspoint-select map.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/codes/crosspoint_codes.h"
#include "foundation/models/device_id.h"
#include "regdb/crosspoint_lane.h"
#include "regdb/decoders/decoder_list.h"
#include "regdb/register_classes.h"
#include "regdb/register_families.h"
#include "regdb/shared_instance.h"

class RegisterExpert;
using RegisterExpertHandle = CountedHandle<RegisterExpert>;

enum RegisterAccess : uint32_t { kAccessReadOnly = 1, kAccessWriteOnly = 2, kAccessReadWrite = 3 };

// Built by the first query of the process and never changed afterwards. Any thread may ask, and asking about
// something unknown is no error. See SharedInstance for the locks.
class RegisterExpert {
public:
    class Decoder;
#define TARVEX_DECLARE_DECODER(Name) class Name;
    TARVEX_REGISTER_DECODERS(TARVEX_DECLARE_DECODER)
#undef TARVEX_DECLARE_DECODER

    ~RegisterExpert();

    // The handle is not valid when there is no instance yet and create is false.
    static RegisterExpertHandle AcquireInstance(bool create);

    // The register and byte lane that select the input's source. False, with both 0xFFFFFFFF, when it has none.
    static bool FindCrosspointSelectRegister(ZYL4InputXptCode input, uint32_t& number, uint32_t& lane);
    // ZYL4_INPUT_CROSSPOINT_INVALID when the lane serves no input.
    static ZYL4InputXptCode InputCrosspointOfLane(uint32_t number, uint32_t lane);

    // The register's name, or "Reg " and its number when it has none.
    static std::string GetRegisterLabel(uint32_t number);
    static std::set<uint32_t> ListRegistersInClass(std::string_view className);
    // The value's fields as lines of text; empty for a register without a decoder.
    static std::string DecodeRegisterValue(uint32_t number, uint32_t value, ZYL4DeviceID deviceID);

private:
    friend class SharedInstance<RegisterExpert>;
    using SelectLane = std::pair<uint32_t, uint32_t>;  // register number, byte lane

    RegisterExpert();

    // The register groups, each in its own file under groups/.
    void SetupBasicRegisters();
    void SetupVPIDRegisters();
    void SetupAncRegisters();
    void SetupCrosspointSelectRegisters();
    void SetupDMARegisters();
    void SetupTimecodeRegisters();
    void SetupAudioRegisters();
    void SetupMixerColorRegisters();
    void SetupHDMIRegisters();
    void SetupSDIErrorRegisters();
    void SetupEnhancedCSCRegisters();
    void SetupVirtualRegisters();

    // For the groups, which run inside the constructor and so under its lock. A register keeps its first name and
    // its first decoder, while classes add up. An empty name or class is skipped.
    void AddRegisterName(uint32_t number, std::string_view name);
    void AttachDecoder(uint32_t number, const Decoder& decoder);
    void SetRegisterAccess(uint32_t number, RegisterAccess access);
    void AddRegisterToClass(uint32_t number, std::string_view className);
    void AddRegister(uint32_t number, std::string_view name, const Decoder& decoder, RegisterAccess access,
                     std::initializer_list<std::string_view> classNames);
    // One register for each channel; each also joins its channel's class.
    void AddChannelRegisters(const PerChannel<uint32_t>& numbers, const Decoder& decoder, RegisterAccess access,
                             std::initializer_list<std::string_view> classNames);
    void AddCrosspointSelectRegister(uint32_t number, std::span<const ZYL4InputXptCode, kCrosspointLaneCount> lanes);

    bool LookUpCrosspointSelectRegister(ZYL4InputXptCode input, uint32_t& number, uint32_t& lane) const;
    ZYL4InputXptCode LookUpInputCrosspoint(uint32_t number, uint32_t lane) const;
    std::string LabelOf(uint32_t number) const;
    std::set<uint32_t> CollectRegistersInClass(std::string_view className) const;
    const Decoder* DecoderOf(uint32_t number) const;

    std::string DescribeSizes() const;

    QORLock instanceLock{nullptr, LOCK_IDENTITY("RegisterExpert::instanceLock", LockRank::kUnranked)};
    std::map<uint32_t, std::string> RegsToStrsMap;
    std::map<uint32_t, const Decoder*> RegsToDecodersMap;
    std::multimap<std::string, uint32_t, std::less<>> ClassToRegsMMap;
    std::multimap<std::string, uint32_t> StrToRegsMMap;  // by lower-case name; some registers share a name
    std::set<std::string> RegClasses;                    // stays empty: classes exist only through their registers
    std::map<ZYL4InputXptCode, SelectLane> InpXptsToXptRegInfoMap;
    std::map<SelectLane, ZYL4InputXptCode> XptRegInfoToInpXptsMap;
};

inline std::string RegisterNameText(uint32_t number) { return RegisterExpert::GetRegisterLabel(number); }
