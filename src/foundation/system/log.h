// The debug logger: lock-free posting into a ring that an outside reader shares, and the QOR_LOG macro.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/system/text.h"

struct QORLogRingBlock;

// The component that posts a line. The ring's owner enables each unit separately.
inline constexpr int32_t kLogUnitBase = 0;
inline constexpr int32_t kLogUnitCard = 5;
inline constexpr int32_t kLogUnitDma = 8;
inline constexpr int32_t kLogUnitRouting = 9;
inline constexpr int32_t kLogUnitRegisterDatabase = 11;
inline constexpr int32_t kLogUnitAncData = 32;
inline constexpr int32_t kLogUnitAncList = 33;
inline constexpr int32_t kLogUnitDriverInterface = 38;
inline constexpr int32_t kLogUnitRiduZerevized = 39;
inline constexpr int32_t kLogUnitAncOutput = 49;
inline constexpr int32_t kLogUnitAncInput = 50;

enum QORLogSeverity : int32_t {
    kLogEmergency,
    kLogAlert,
    kLogAssert,
    kLogError,
    kLogWarning,
    kLogNotice,
    kLogInfo,
    kLogDebug,
};

// "emergency" to "debug"; empty for any other value.
std::string_view QORLogSeverityName(QORLogSeverity severity);

// Any thread may post at any time, also while the module loads or unloads. A unit out of range posts as unit 0, a
// severity out of range as a warning, and texts are cut to 511 characters.
class QORLogRing {
public:
    // While this is null, every call costs one test of it. The ring must outlive all posting.
    static inline QORLogRingBlock* AttachedRing = nullptr;

    // Whether a ring is attached and has the unit enabled; the ring's active flag is not consulted.
    static bool IsUnitEnabled(uint32_t unit) noexcept { return AttachedRing && IsUnitEnabledInRing(unit); }

    // Whether a line of this unit would be stored now. A refusal because the unit is disabled counts as a dropped line.
    static bool AdmitLine(int32_t unit) noexcept { return AttachedRing && AdmitLineToRing(unit); }

    static void PostText(int32_t unit, int32_t severity, const char* file, int32_t line,
                         std::string_view text) noexcept {
        if (AttachedRing) PostTextToRing(unit, severity, file, line, text);
    }

    // Formats as printf does. A null format posts "no message".
    template <typename... Arguments>
    static void PostFormat(int32_t unit, int32_t severity, const char* file, int32_t line, const char* format,
                           Arguments... arguments) noexcept {
        if (AttachedRing) PostFormatToRing(unit, severity, file, line, format, arguments...);
    }

    // Takes the next slot and fills all of it but the message and the sequence number.
    static bool ClaimSlot(int32_t unit, int32_t severity, const char* file, int32_t line, uint64_t& sequence,
                          uint32_t& slotIndex) noexcept;

private:
    static bool IsUnitEnabledInRing(uint32_t unit) noexcept;
    static bool AdmitLineToRing(int32_t unit) noexcept;
    static void PostTextToRing(int32_t unit, int32_t severity, const char* file, int32_t line,
                               std::string_view text) noexcept;
    static void PostFormatToRing(int32_t unit, int32_t severity, const char* file, int32_t line, const char* format,
                                 ...) noexcept;
};

// Posts a stream-style message, which is evaluated only if the line will be stored. It never throws.
//
//     QOR_LOG(kLogUnitCard, kLogError, __func__ << ": no register " << Hex0x(number, 4));
#define QOR_LOG(unit, severity, ...)                                                                     \
    do {                                                                                                 \
        if (QORLogRing::AdmitLine(unit)) [[unlikely]] {                                                  \
            try {                                                                                        \
                TextStream qorLogMessage;                                                                \
                qorLogMessage << __VA_ARGS__;                                                            \
                QORLogRing::PostText((unit), (severity), __FILE_NAME__, __LINE__, qorLogMessage.view()); \
            } catch (...) { /* A lost line is better than a failed caller. */                            \
            }                                                                                            \
        }                                                                                                \
    } while (false)
