// The result type of the base and ancillary-data libraries.
#pragma once

#include <cstdint>
#include <string_view>

// The single source of both the enum below and the switch in QORStatusName, so an entry added here
// reaches both. Values must be unique, or the switch has duplicate case labels and does not
// compile. The sign carries meaning: QORFailed takes every negative value as a failure.
#define QOR_STATUS_LIST(X)              \
    X(QOR_STATUS_SUCCESS, 0)            \
    X(QOR_STATUS_TRUE, 1)               \
    X(QOR_STATUS_FAIL, -1)              \
    X(QOR_STATUS_UNKNOWN, -2)           \
    X(QOR_STATUS_TIMEOUT, -3)           \
    X(QOR_STATUS_RANGE, -4)             \
    X(QOR_STATUS_INITIALIZE, -5)        \
    X(QOR_STATUS_NULL, -6)              \
    X(QOR_STATUS_OPEN, -7)              \
    X(QOR_STATUS_IO, -8)                \
    X(QOR_STATUS_DISABLED, -9)          \
    X(QOR_STATUS_BUSY, -10)             \
    X(QOR_STATUS_BAD_PARAM, -11)        \
    X(QOR_STATUS_FEATURE, -12)          \
    X(QOR_STATUS_UNSUPPORTED, -13)      \
    X(QOR_STATUS_READONLY, -14)         \
    X(QOR_STATUS_WRITEONLY, -15)        \
    X(QOR_STATUS_MEMORY, -16)           \
    X(QOR_STATUS_ALIGN, -17)            \
    X(QOR_STATUS_FLUSH, -18)            \
    X(QOR_STATUS_NOINPUT, -19)          \
    X(QOR_STATUS_SURPRISE_REMOVAL, -20) \
    X(QOR_STATUS_NOT_FOUND, -21)        \
    X(QOR_STATUS_NOBUFFER, -100)        \
    X(QOR_STATUS_INVALID_TIME, -101)    \
    X(QOR_STATUS_NOSTREAM, -102)        \
    X(QOR_STATUS_TIMEEXPIRED, -103)     \
    X(QOR_STATUS_BADBUFFERCOUNT, -104)  \
    X(QOR_STATUS_BADBUFFERSIZE, -105)   \
    X(QOR_STATUS_STREAMCONFLICT, -106)  \
    X(QOR_STATUS_NOTINITIALIZED, -107)  \
    X(QOR_STATUS_STREAMRUNNING, -108)   \
    X(QOR_STATUS_REBOOT, 1000)          \
    X(QOR_STATUS_POWER_CYCLE, 1001)

// The fixed underlying type lets a status hold any int32_t, also one outside the list, for which
// QORStatusName has its fallback.
enum QORStatus : int32_t {
#define QOR_STATUS_ENUMERATOR(name, value) name = (value),
    QOR_STATUS_LIST(QOR_STATUS_ENUMERATOR)
#undef QOR_STATUS_ENUMERATOR
};

// Values above 0 count as success: QOR_STATUS_TRUE (1) and QOR_STATUS_REBOOT (1000) pass,
// QOR_STATUS_TIMEOUT (-3) fails. A comparison with QOR_STATUS_SUCCESS is therefore stricter than
// QORSucceeded.
constexpr bool QORFailed(QORStatus status) { return status < QOR_STATUS_SUCCESS; }
constexpr bool QORSucceeded(QORStatus status) { return !QORFailed(status); }

// The enumerator's own name, or "<bad QORStatus>".
std::string_view QORStatusName(QORStatus status);
