#include "anc/list/factory.h"

#include <algorithm>

#include "anc/types/atc.h"
#include "anc/types/captions.h"
#include "anc/types/frame_status.h"
#include "anc/types/line21.h"
#include "anc/types/vitc.h"

namespace {

struct PacketClass {
    QORAncillaryPacketKind kind;
    QORAncillaryPacketKind (*recognize)(const QORAncillaryData&);
    std::unique_ptr<QORAncillaryData> (*make)(const QORAncillaryData&);
};

template <class Packet>
std::unique_ptr<QORAncillaryData> Make(const QORAncillaryData& packet) {
    return std::make_unique<Packet>(packet);
}

template <class Packet>
constexpr PacketClass ClassOf(QORAncillaryPacketKind kind) {
    return {kind, &Packet::RecognizePacket, &Make<Packet>};
}

constexpr PacketClass kPacketClasses[] = {
    ClassOf<QORAncillaryData_Timecode_ATC>(QORAncillaryPacketKind_Timecode_ATC),
    ClassOf<QORAncillaryData_Timecode_VITC>(QORAncillaryPacketKind_Timecode_VITC),
    ClassOf<QORAncillaryData_Cea708>(QORAncillaryPacketKind_Cea708),
    ClassOf<QORAncillaryData_Cea608_Vanc>(QORAncillaryPacketKind_Cea608_Vanc),
    ClassOf<QORAncillaryData_Cea608_Line21>(QORAncillaryPacketKind_Cea608_Line21),
    ClassOf<QORAncillaryData_FrameStatusInfo524D>(QORAncillaryPacketKind_FrameStatusInfo524D),
    ClassOf<QORAncillaryData_FrameStatusInfo5251>(QORAncillaryPacketKind_FrameStatusInfo5251),
};

std::unique_ptr<QORAncillaryData> MakeOfKind(QORAncillaryPacketKind kind, const QORAncillaryData& packet) {
    if (kind == QORAncillaryPacketKind_Generic) return Make<QORAncillaryData>(packet);
    const auto* found = std::ranges::find(kPacketClasses, kind, &PacketClass::kind);
    return found != std::end(kPacketClasses) ? found->make(packet) : nullptr;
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
    if (made) made->DecodePayload();
    return made;
}
