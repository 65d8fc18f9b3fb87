/*
 * Posts log lines into the attached ring without taking a lock. A post passes the admission test,
 * gets a slot from an atomic increment of the write counter, fills the slot, and stores the
 * sequence number last. IsUnitEnabledInRing and AdmitLineToRing dereference AttachedRing untested
 * and rely on the header's inline wrappers for the null test.
 */
#include "foundation/system/log.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "foundation/system/atomic.h"
#include "foundation/system/clock.h"
#include "foundation/system/log_ring_layout.h"

namespace {

constexpr size_t kLongestText = kLogTextBytes - 1;

// The cast makes negative units huge, so one comparison rejects both ends: -1 becomes 4294967295
// and, like 65536, maps to unit 0.
int32_t ValidUnit(int32_t unit) { return static_cast<uint32_t>(unit) < kLogUnitCount ? unit : kLogUnitBase; }

bool IsValidSeverity(int32_t severity) { return severity >= kLogEmergency && severity <= kLogDebug; }

// Claims a slot, has `writeMessage` fill its message field, and publishes it to the reader.
template <typename MessageWriter>
void Post(int32_t unit, int32_t severity, const char* file, int32_t line, MessageWriter writeMessage) {
    uint64_t sequence = 0;
    uint32_t slotIndex = 0;
    if (!QORLogRing::ClaimSlot(unit, severity, file, line, sequence, slotIndex)) return;

    QORLogRingBlock& ring = *QORLogRing::AttachedRing;
    QORLogSlot& slot = ring.slots[slotIndex];
    writeMessage(slot.message);
    // Must stay after the message is written, because the reader takes this number as the sign of
    // a complete slot.
    QORAtomicSwap64(&slot.sequence, static_cast<int64_t>(sequence));
    QORAtomicInc64(&ring.header.postedCounter);
}

}  // namespace

std::string_view QORLogSeverityName(QORLogSeverity severity) {
    static constexpr std::array<std::string_view, 8> kNames{"emergency", "alert",  "assert", "error",
                                                            "warning",   "notice", "info",   "debug"};
    // The enum can hold any int32_t, so the range test must come before the index.
    return IsValidSeverity(severity) ? kNames[static_cast<size_t>(severity)] : std::string_view{};
}

bool QORLogRing::ClaimSlot(int32_t unit, int32_t severity, const char* file, int32_t line, uint64_t& sequence,
                           uint32_t& slotIndex) noexcept {
    if (!AdmitLine(unit)) return false;

    QORLogRingBlock& ring = *AttachedRing;
    sequence = static_cast<uint64_t>(QORAtomicInc64(&ring.header.writeCounter));
    // The ring wraps: sequence 4097 lands in slot 1 and overwrites the line of sequence 1.
    slotIndex = static_cast<uint32_t>(sequence % kLogSlotCount);

    QORLogSlot& slot = ring.slots[slotIndex];
    slot.unit = ValidUnit(unit);
    slot.unitEnableWord = ring.unitEnableWords[ValidUnit(unit)];
    slot.microseconds = QORClockMicroseconds();
    slot.wallClockSeconds = _time64(nullptr);
    // The copy stops at the name's own NUL, so the field's limit can serve as the count; the zero
    // fill clears the slot's previous name.
    QORCopyBounded(slot.sourceFile, file ? file : "unknown", kLongestText, sizeof slot.sourceFile);
    slot.sourceLine = line;
    slot.severity = IsValidSeverity(severity) ? severity : kLogWarning;
    slot.processId = QORProcessId();
    slot.threadId = QORThreadId();
    return true;
}

bool QORLogRing::IsUnitEnabledInRing(uint32_t unit) noexcept {
    return unit < kLogUnitCount && AttachedRing->unitEnableWords[unit] != 0;
}

bool QORLogRing::AdmitLineToRing(int32_t unit) noexcept {
    QORLogRingBlock& ring = *AttachedRing;
    // An inactive ring refuses without counting; only a disabled unit raises the dropped counter.
    if (ring.header.active <= 0) return false;
    if (ring.unitEnableWords[ValidUnit(unit)] != 0) return true;
    QORAtomicInc64(&ring.header.droppedCounter);
    return false;
}

void QORLogRing::PostTextToRing(int32_t unit, int32_t severity, const char* file, int32_t line,
                                std::string_view text) noexcept {
    // A string_view need not end in a NUL, so its size bounds the copy.
    Post(unit, severity, file, line,
         [text](char* message) { QORCopyBounded(message, text.data(), text.size(), kLogTextBytes); });
}

void QORLogRing::PostFormatToRing(int32_t unit, int32_t severity, const char* file, int32_t line, const char* format,
                                  ...) noexcept {
    if (!format) return PostTextToRing(unit, severity, file, line, "no message");

    va_list arguments;
    va_start(arguments, format);
    // Post runs this at most once, so the argument list is read only once, and not at all when the
    // line is refused.
    Post(unit, severity, file, line, [&](char* message) { std::vsnprintf(message, kLogTextBytes, format, arguments); });
    va_end(arguments);
}
