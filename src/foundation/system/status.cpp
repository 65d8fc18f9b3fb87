/*
 * Names a status by expanding QOR_STATUS_LIST into one case for each entry.
 */
#include "foundation/system/status.h"

std::string_view QORStatusName(QORStatus status) {
    switch (status) {
#define QOR_STATUS_CASE(name, value) \
    case name: return #name;
        QOR_STATUS_LIST(QOR_STATUS_CASE)
#undef QOR_STATUS_CASE
    }
    return "<bad QORStatus>";
}
