/*
 * Owns the packets of a list and offers the work on them: finding, adding, removing, sorting,
 * comparing and printing. Clear moves the packets to the spares, from which later additions take
 * objects again, so that a list used frame after frame seldom allocates. Lookups return plain
 * pointers, while the list keeps ownership until a packet is removed. Two settings, the kinds of
 * analog lines and whether empty packets are kept, are shared by all lists and guarded by a lock
 * each.
 */
#include "anc/list/packet_list.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "foundation/system/lock.h"
#include "foundation/system/log.h"
#include "foundation/system/map_lookup.h"

namespace {

using OwnedPacket = std::unique_ptr<QORAncillaryData>;

constexpr std::array<uint16_t, 6> kCaptionLines = {20, 21, 22, 283, 284, 285};

// One instance serves the whole process, so a change made through one list shows in the others.
struct SharedState {
    QORLock analogLinesLock{nullptr, LOCK_IDENTITY("SharedState::analogLinesLock", LockRank::kUnranked)};
    std::map<uint16_t, QORAncillaryPacketKind> analogLineKinds GUARDED_BY(analogLinesLock);

    QORLock zeroLengthLock{nullptr, LOCK_IDENTITY("SharedState::zeroLengthLock", LockRank::kUnranked)};
    bool keepZeroLengthPackets GUARDED_BY(zeroLengthLock) = false;
};

// A local static is built on first use, and safely so when threads race for it, so a list
// constructed during static initialisation finds it ready.
SharedState& Shared() {
    static SharedState state;
    return state;
}

auto OfKind(QORAncillaryPacketKind kind) {
    return [=](const OwnedPacket& packet) { return packet->GetPacketKind() == kind; };
}

// A wildcard in either place matches any value, so one identifier can be searched for alone.
auto WithIdentifiers(uint8_t did, uint8_t sdid) {
    return [=](const OwnedPacket& packet) {
        return (did == kAnyAncIdentifier || packet->GetDataID() == did) &&
               (sdid == kAnyAncIdentifier || packet->GetSecondaryDataID() == sdid);
    };
}

// The index counts matches, not packets, from zero. It goes down only on a match, because && skips
// the decrement otherwise: with index 1 the first match lowers it to 0 and the second is returned.
template <class Predicate>
QORAncillaryData* NthMatch(std::span<const OwnedPacket> packets, uint32_t index, Predicate matches) {
    for (const OwnedPacket& packet : packets) {
        if (matches(packet) && index-- == 0) return packet.get();
    }
    return nullptr;
}

// Null when the packet is not among them.
OwnedPacket Unlink(std::vector<OwnedPacket>& packets, const QORAncillaryData* packet) {
    // Compares addresses, so an equal packet that is another object is not found.
    const auto found = std::ranges::find(packets, packet, &OwnedPacket::get);
    if (found == packets.end()) return nullptr;

    // Ownership is taken before the erase, which would otherwise destroy the packet that the log
    // line still describes.
    OwnedPacket unlinked = std::move(*found);
    packets.erase(found);
    QOR_LOG(kLogUnitAncList, kLogInfo,
            packets.size() << " packet(s) remain after removing " << packet->ToCompactString());
    return unlinked;
}

// An insertion sort: a frame has a few packets, and std::stable_sort would allocate a buffer for them.
template <class Key>
void SortStably(std::vector<OwnedPacket>& packets, Key key) {
    for (size_t sorted = 1; sorted < packets.size(); ++sorted) {
        // The strict comparison keeps packets with equal keys in their order. With keys 3, 1, 2
        // the first pass gives 1, 3, 2 and the second 1, 2, 3.
        for (size_t i = sorted; i > 0 && key(packets[i]) < key(packets[i - 1]); --i) {
            std::swap(packets[i], packets[i - 1]);
        }
    }
}

}  // namespace

// Every list built this way enters the caption lines in the shared table again, over whatever
// SetAnalogLineKind has put there for them.
QORAncillaryList::QORAncillaryList() {
    QORAutoLock lock(&Shared().analogLinesLock);
    for (const uint16_t line : kCaptionLines) Shared().analogLineKinds[line] = QORAncillaryPacketKind_Cea608_Line21;
}

QORAncillaryList& QORAncillaryList::operator=(const QORAncillaryList& other) {
    // Without this, Clear would empty the source of the copy.
    if (this == &other) return *this;

    readAllRTPPackets = other.readAllRTPPackets;
    separateRTPPackets = other.separateRTPPackets;
    ignoreChecksumErrors = other.ignoreChecksumErrors;
    // Clearing first puts the old packets among the spares, where the copies can use them at once.
    Clear();
    AppendCopiesFrom(other);
    return *this;
}

uint32_t QORAncillaryList::CountPacketsOfKind(QORAncillaryPacketKind kind) const {
    return std::ranges::count_if(packets, OfKind(kind));
}

// Null when there are not more than `index` packets of the kind. The list still owns the packet
// returned.
QORAncillaryData* QORAncillaryList::PacketOfKindAt(QORAncillaryPacketKind kind, uint32_t index) const {
    return NthMatch(packets, index, OfKind(kind));
}

uint32_t QORAncillaryList::CountPacketsWithIdentifiers(uint8_t did, uint8_t sdid) const {
    return std::ranges::count_if(packets, WithIdentifiers(did, sdid));
}

QORAncillaryData* QORAncillaryList::PacketWithIdentifiersAt(uint8_t did, uint8_t sdid, uint32_t index) const {
    return NthMatch(packets, index, WithIdentifiers(did, sdid));
}

// Empties the list but keeps its packets for reuse. A pointer obtained earlier must not be used
// any more, since its object may soon hold another packet.
QORStatus QORAncillaryList::Clear() {
    if (!packets.empty()) QOR_LOG(kLogUnitAncList, kLogInfo, packets.size() << " packet(s) deleted");
    try {
        // Reserving before the first move means that push_back cannot throw halfway. If this
        // fails, the packets are all still in place for clear() to free.
        spares.reserve(spares.size() + packets.size());
        for (OwnedPacket& packet : packets) spares.push_back(std::move(packet));
    } catch (const std::bad_alloc&) {
        // Without room for them the packets are freed instead.
    }
    packets.clear();
    return QOR_STATUS_SUCCESS;
}

// Adds a copy, so the caller keeps its own packet.
QORStatus QORAncillaryList::AddAncillaryData(const QORAncillaryData* packet) {
    if (!packet) return QOR_STATUS_NULL;
    OwnedPacket copy;
    // The search does the copying itself: CopyInto is tried on one spare after another, and the
    // first that succeeds already holds the copy.
    if (const auto spare = std::ranges::find_if(spares, [&](OwnedPacket& spare) { return packet->CopyInto(*spare); });
        spare != spares.end()) {
        copy = std::move(*spare);
        *spare = std::move(spares.back());
        spares.pop_back();
    } else {
        copy = packet->Duplicate();
    }
    if (!copy) return QOR_STATUS_FAIL;

    packets.push_back(std::move(copy));
    QOR_LOG(kLogUnitAncList, kLogInfo, packets.size() << " packet(s) after adding " << packet->ToCompactString());
    return QOR_STATUS_SUCCESS;
}

// Appending a list to itself is refused, because push_back could move the packets that the loop is
// walking over. A failure leaves the copies made so far in the list.
QORStatus QORAncillaryList::AppendCopiesFrom(const QORAncillaryList& other) {
    if (this == &other) return QOR_STATUS_BAD_PARAM;
    for (const OwnedPacket& packet : other.packets) {
        if (const QORStatus status = AddAncillaryData(*packet); QORFailed(status)) return status;
    }
    return QOR_STATUS_SUCCESS;
}

// Takes the packet out without destroying it, so the caller must delete it from then on. For a
// packet that is not in the list nothing happens, and the result is a success all the same.
QORStatus QORAncillaryList::RemoveAncillaryData(QORAncillaryData* packet) {
    if (!packet) return QOR_STATUS_NULL;
    std::ignore = Unlink(packets, packet).release();
    return QOR_STATUS_SUCCESS;
}

// Destroys the packet instead of keeping it as a spare. A packet that is not in the list is left
// alone.
QORStatus QORAncillaryList::DiscardPacket(QORAncillaryData* packet) {
    if (!packet) return QOR_STATUS_NULL;
    Unlink(packets, packet).reset();
    return QOR_STATUS_SUCCESS;
}

// Since the sort is stable, sorts can be chained: SortBySecondaryID followed by this orders by
// data ID, and by secondary ID within it.
QORStatus QORAncillaryList::SortByDataID() {
    SortStably(packets, [](const OwnedPacket& packet) { return packet->GetDataID(); });
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryList::SortBySecondaryID() {
    SortStably(packets, [](const OwnedPacket& packet) { return packet->GetSecondaryDataID(); });
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryList::SortByLocation() {
    SortStably(packets, [](const OwnedPacket& packet) { return packet->GetLocation().SortKey(); });
    return QOR_STATUS_SUCCESS;
}

// One failure does not stop the others from being decoded. If several fail, the last failure is
// returned.
QORStatus QORAncillaryList::DecodeAllPayloads() {
    QORStatus result = QOR_STATUS_SUCCESS;
    for (const OwnedPacket& packet : packets) {
        if (const QORStatus status = packet->DecodePayload(); QORFailed(status)) result = status;
    }
    return result;
}

// Compares packets pair by pair in list order, and lists of different length differ. Lists filled
// in different orders have to be sorted first.
QORStatus QORAncillaryList::CompareWith(const QORAncillaryList& other, bool ignoreLocation, bool ignoreChecksum) const {
    const auto agree = [&](const OwnedPacket& mine, const OwnedPacket& theirs) {
        return QORSucceeded(theirs->ComparePacket(*mine, ignoreLocation, ignoreChecksum));
    };
    return std::ranges::equal(packets, other.packets, agree) ? QOR_STATUS_SUCCESS : QOR_STATUS_FAIL;
}

// An empty text means no difference. Otherwise it describes the count mismatch or the first pair
// that differs, and the loop ends there.
std::string& QORAncillaryList::DescribeDifferencesFrom(std::string& text, const QORAncillaryList& other,
                                                       bool ignoreLocation, bool ignoreChecksum) const {
    if (packets.size() != other.packets.size())
        return text = Concat("Packet count mismatch: ", packets.size(), " vs ", other.packets.size());

    text.clear();
    for (size_t i = 0; i < packets.size() && text.empty(); ++i) {
        const QORAncillaryData& mine = *packets[i];
        const QORAncillaryData& theirs = *other.packets[i];
        const std::string differences = mine.DescribeDifferences(theirs, ignoreLocation, ignoreChecksum);
        if (differences.empty()) continue;
        text = Concat("Pkt ", i + 1, " of ", packets.size(), ": ", mine.ToCompactString(),
                      " != ", theirs.ToCompactString(), ": ", differences);
    }
    return text;
}

// The detailed form adds up to 16 bytes of each packet's data to its line.
std::ostream& QORAncillaryList::PrintPackets(std::ostream& stream, bool detailed) const {
    constexpr uint16_t kDetailedBytes = 16;

    stream << Dec(packets.size()) << " pkts:\n";
    for (size_t i = 0; i < packets.size(); ++i) {
        if (i != 0) stream << '\n';
        stream << "Pkt" << Dec(i + 1, 3) << ": " << packets[i]->ToCompactString(detailed ? kDetailedBytes : 0);
    }
    return stream;
}

bool QORAncillaryList::KeepsZeroLengthPackets() {
    QORAutoLock lock(&Shared().zeroLengthLock);
    return Shared().keepZeroLengthPackets;
}

QORStatus QORAncillaryList::SetAnalogLineKind(uint16_t line, QORAncillaryPacketKind kind) {
    QORAutoLock lock(&Shared().analogLinesLock);
    // The generic kind is stored as no entry at all, which LookupAnalogKind reads as generic.
    Shared().analogLineKinds.erase(line);
    if (kind >= QORAncillaryPacketKind_Limit) return QOR_STATUS_BAD_PARAM;
    if (kind != QORAncillaryPacketKind_Generic) Shared().analogLineKinds[line] = kind;
    return QOR_STATUS_SUCCESS;
}

// Goes by the line number alone, because a raw packet holds samples and not the identifiers that
// tell the other packets apart.
QORAncillaryPacketKind QORAncillaryList::LookupAnalogKind(const QORAncillaryData& packet) {
    QORAutoLock lock(&Shared().analogLinesLock);
    return ValueOr(Shared().analogLineKinds, packet.QueryLocationLineNumber(), QORAncillaryPacketKind_Generic);
}
