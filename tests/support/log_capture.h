// Attaches a log ring for the life of the object, with one unit enabled, and reads back what was posted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/system/log.h"
#include "foundation/system/log_ring_layout.h"

class LogCapture {
public:
    explicit LogCapture(int32_t unit) {
        ring->header.active = 1;
        ring->unitEnableWords[unit] = 1;
        QORLogRing::AttachedRing = ring.get();
    }
    ~LogCapture() { QORLogRing::AttachedRing = nullptr; }

    // The lines since the last call, oldest first, each as its severity's name, ": " and its message.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        while (taken < ring->header.writeCounter) {
            const QORLogSlot& slot = ring->slots[++taken % kLogSlotCount];
            lines.push_back(Concat(QORLogSeverityName(static_cast<QORLogSeverity>(slot.severity)), ": ", slot.message));
        }
        return lines;
    }

private:
    std::unique_ptr<QORLogRingBlock> ring = std::make_unique<QORLogRingBlock>();
    int64_t taken = 0;
};
