/*
 * Keeps a table of the packet classes, which pairs each kind with the functions that recognise,
 * make and identify a packet of it. GuessKind asks the classes in table order, and Create looks up
 * the row of a kind and builds from it. The generic class has a row of its own outside the table,
 * for packets that no class claims. Create decodes the payload last, once the object has its final
 * class.
 */
#include "anc/list/factory.h"

#include <algorithm>

#include "anc/types/atc.h"
#include "anc/types/captions.h"
#include "anc/types/frame_status.h"
#include "anc/types/line21.h"
#include "anc/types/vitc.h"

namespace {

// One row per class. `recognize` returns the row's own kind when it claims a packet, and
// `isOfClass` tells whether an existing object can be reused.
struct PacketClass {
    QORAncillaryPacketKind kind;
    QORAncillaryPacketKind (*recognize)(const QORAncillaryData&);
    std::unique_ptr<QORAncillaryData> (*make)(const QORAncillaryData&);
    bool (*isOfClass)(const QORAncillaryData&);
};

template <class Packet>
std::unique_ptr<QORAncillaryData> Make(const QORAncillaryData& packet) {
    return std::make_unique<Packet>(packet);
}

// Compares the exact class. A dynamic_cast to the generic base would accept an object of any
// derived class as a generic spare.
template <class Packet>
bool IsOf(const QORAncillaryData& packet) {
    return typeid(packet) == typeid(Packet);
}

template <class Packet>
constexpr PacketClass ClassOf(QORAncillaryPacketKind kind) {
    return {kind, &Packet::RecognizePacket, &Make<Packet>, &IsOf<Packet>};
}

// It has no recogniser, so it must stay out of kPacketClasses, where GuessKind would call the null
// pointer.
constexpr PacketClass kGenericClass{QORAncillaryPacketKind_Generic, nullptr, &Make<QORAncillaryData>,
                                    &IsOf<QORAncillaryData>};

// The order is the precedence: where two classes claim a packet, the earlier one gets it. A new
// class needs a row here to be recognised or made.
constexpr PacketClass kPacketClasses[] = {
    ClassOf<QORAncillaryData_Timecode_ATC>(QORAncillaryPacketKind_Timecode_ATC),
    ClassOf<QORAncillaryData_Timecode_VITC>(QORAncillaryPacketKind_Timecode_VITC),
    ClassOf<QORAncillaryData_Cea708>(QORAncillaryPacketKind_Cea708),
    ClassOf<QORAncillaryData_Cea608_Vanc>(QORAncillaryPacketKind_Cea608_Vanc),
    ClassOf<QORAncillaryData_Cea608_Line21>(QORAncillaryPacketKind_Cea608_Line21),
    ClassOf<QORAncillaryData_FrameStatusInfo524D>(QORAncillaryPacketKind_FrameStatusInfo524D),
    ClassOf<QORAncillaryData_FrameStatusInfo5251>(QORAncillaryPacketKind_FrameStatusInfo5251),
};

// Returns null for a kind that has no row, which both forms of Create pass on as a null packet.
const PacketClass* ClassOfKind(QORAncillaryPacketKind kind) {
    if (kind == QORAncillaryPacketKind_Generic) return &kGenericClass;
    const auto* found = std::ranges::find(kPacketClasses, kind, &PacketClass::kind);
    return found != std::end(kPacketClasses) ? found : nullptr;
}

std::unique_ptr<QORAncillaryData> MakeOfKind(QORAncillaryPacketKind kind, const QORAncillaryData& packet) {
    const PacketClass* packetClass = ClassOfKind(kind);
    return packetClass ? packetClass->make(packet) : nullptr;
}

}  // namespace

QORAncillaryPacketKind QORAncillaryDataFactory::GuessKind(const QORAncillaryData& packet) {
    for (const PacketClass& packetClass : kPacketClasses) {
        if (packetClass.recognize(packet) == packetClass.kind) return packetClass.kind;
    }
    return QORAncillaryPacketKind_Generic;
}

std::unique_ptr<QORAncillaryData> QORAncillaryDataFactory::Create(QORAncillaryPacketKind kind,
                                                                  const QORAncillaryData* packet) {
    std::unique_ptr<QORAncillaryData> made = packet ? MakeOfKind(kind, *packet) : nullptr;
    // The result of decoding is not passed on, so a packet whose payload makes no sense is still
    // returned.
    if (made) made->DecodePayload();
    return made;
}

// Tries the first spare of the exact class. If there is none, or it cannot adopt the packet, a new
// object is made and the spares stay as they are.
std::unique_ptr<QORAncillaryData> QORAncillaryDataFactory::Create(
    QORAncillaryPacketKind kind, const QORAncillaryData& packet,
    std::vector<std::unique_ptr<QORAncillaryData>>& spares) {
    const PacketClass* packetClass = ClassOfKind(kind);
    if (!packetClass) return nullptr;
    const auto spare = std::ranges::find_if(
        spares, [&](const std::unique_ptr<QORAncillaryData>& candidate) { return packetClass->isOfClass(*candidate); });
    if (spare == spares.end() || !(*spare)->Adopt(packet)) return Create(kind, &packet);

    // The last spare fills the gap, which avoids shifting the others; their order does not matter.
    // When the chosen spare is itself the last, it is already null and the assignment changes
    // nothing.
    std::unique_ptr<QORAncillaryData> made = std::move(*spare);
    *spare = std::move(spares.back());
    spares.pop_back();
    made->DecodePayload();
    return made;
}
