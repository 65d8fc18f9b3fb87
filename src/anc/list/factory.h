// Finds out which class a received packet belongs to, and makes an object of that class from it.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "anc/packet/packet.h"

class QORAncillaryDataFactory {
public:
    QORAncillaryDataFactory() = delete;

    // The generic kind when no class claims the packet.
    static QORAncillaryPacketKind GuessKind(const QORAncillaryData& packet);

    // A copy of the packet in the class of that kind, with its payload decoded if it can be. Null for a kind without
    // a class, and for no packet.
    static std::unique_ptr<QORAncillaryData> Create(QORAncillaryPacketKind kind, const QORAncillaryData* packet);
    // The same, made from one of the `spares` where one is of that class, which then leaves them.
    static std::unique_ptr<QORAncillaryData> Create(QORAncillaryPacketKind kind, const QORAncillaryData& packet,
                                                    std::vector<std::unique_ptr<QORAncillaryData>>& spares);
};
