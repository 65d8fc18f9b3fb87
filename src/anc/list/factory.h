// Finds out which class a received packet belongs to, and makes an object of that class from it.
#pragma once

#include <memory>

#include "anc/packet/packet.h"

class QORAncillaryDataFactory {
public:
    QORAncillaryDataFactory() = delete;

    // The generic kind when no class claims the packet.
    static QORAncillaryPacketKind GuessKind(const QORAncillaryData& packet);

    // A copy of the packet in the class of that kind, with its payload decoded if it can be. Null for a kind without
    // a class, and for no packet.
    static std::unique_ptr<QORAncillaryData> Create(QORAncillaryPacketKind kind, const QORAncillaryData* packet);
};
