/*
 * Keeps the state of one ancillary packet: identifiers, location, coding, checksum byte and
 * payload. Location setters check or mask a part before they store it, and replacing or appending
 * copes with a source that lies inside the payload itself. The stored checksum does not follow
 * changes to the other fields; the computed one is worked out from them on demand. Decoding and
 * encoding are hooks that do next to nothing here and are meant for subclasses to override.
 */
#include "anc/packet/packet.h"

#include <algorithm>
#include <functional>

#include "anc/packet/allocation.h"
#include "anc/smpte291.h"
#include "foundation/system/log.h"

// Resets the base fields only, so a subclass with fields of its own has to override this to clear
// them too.
QORStatus QORAncillaryData::ResetPacket() {
    // The payload's memory stays for the next.
    std::vector<uint8_t> memory = std::move(payload);
    memory.clear();
    *this = QORAncillaryData();
    payload = std::move(memory);
    return QOR_STATUS_SUCCESS;
}

// Copies the base part alone. A subclass that does not override this would be duplicated as a
// generic packet.
std::unique_ptr<QORAncillaryData> QORAncillaryData::Duplicate() const {
    return std::make_unique<QORAncillaryData>(*this);
}

QORStatus QORAncillaryData::DecodePayload() {
    payloadValid = false;
    return QOR_STATUS_SUCCESS;
}

// Succeeds without touching the checksum, so the writers can call it on any packet.
QORStatus QORAncillaryData::EncodePayload() { return QOR_STATUS_SUCCESS; }

QORStatus QORAncillaryData::SetDataID(uint8_t did) {
    dataID = did;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::SetSecondaryDataID(uint8_t sdid) {
    secondaryDataID = sdid;
    return QOR_STATUS_SUCCESS;
}

bool QORAncillaryData::IsDigitalPacket(uint8_t did, uint8_t sdid, uint32_t dataCount) const {
    return IsDigitalCoded() && dataID == did && secondaryDataID == sdid && GetDataCount() == dataCount;
}

QORStatus QORAncillaryData::SetPayloadCoding(QORAncillaryDataCoding newCoding) {
    // Relies on the valid codings being numbered below Unknown.
    if (newCoding >= QORAncillaryDataCoding_Unknown) return QOR_STATUS_RANGE;
    coding = newCoding;
    return QOR_STATUS_SUCCESS;
}

void QORAncillaryData::SetIdentity(QORAncillaryPacketKind kind, QORAncillaryDataCoding newCoding, uint8_t did,
                                   uint8_t sdid) {
    packetKind = kind;
    coding = newCoding;
    dataID = did;
    secondaryDataID = sdid;
}

QORStatus QORAncillaryData::CopyLocation(QORAncPacketLocation& copy) const {
    copy = location;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::GetLocationParts(QORAncillaryDataLink& link, QORAncillaryDataChannel& channel,
                                             QORAncillaryRegion& region, uint16_t& line) const {
    link = location.link;
    channel = location.dataChannel;
    // Derived from the offset: a packet at an exact horizontal position reports the region Other,
    // not HANC.
    region = location.GetAncRegion();
    line = location.lineNumber;
    return QOR_STATUS_SUCCESS;
}

uint32_t QORAncillaryData::GetStreamOrLinkIndex() const {
    if (IsValidAncStream(location.dataStream)) return location.dataStream;
    return IsValidAncLink(location.link) ? location.link : QORAncillaryDataLink_A;
}

bool QORAncillaryData::HasValidLinkAndStream() const {
    return IsValidAncLink(location.link) && IsValidAncStream(location.dataStream);
}

// Stops at the first refusal. A bad channel, for example, leaves the new link and stream in place
// beside the old offset and line. The last two steps accept any value.
QORStatus QORAncillaryData::SetLocation(const QORAncPacketLocation& newLocation) {
    QORStatus status = SetLocationVideoLink(newLocation.link);
    if (QORSucceeded(status)) status = SetLocationDataStream(newLocation.dataStream);
    if (QORSucceeded(status)) status = SetLocationDataChannel(newLocation.dataChannel);
    if (QORSucceeded(status)) status = SetLocationHorizOffset(newLocation.horizOffset);
    if (QORSucceeded(status)) status = SetLocationLineNumber(newLocation.lineNumber);
    return status;
}

QORStatus QORAncillaryData::SetLocationParts(QORAncillaryDataLink link, QORAncillaryDataChannel channel,
                                             QORAncillaryRegion region, uint16_t line, QORAncillaryDataStream stream) {
    QORStatus status = SetLocationVideoLink(link);
    if (QORSucceeded(status)) status = SetLocationDataStream(stream);
    if (QORSucceeded(status)) status = SetLocationDataChannel(channel);
    if (QORSucceeded(status)) status = SetLocationAncRegion(region);
    if (QORSucceeded(status)) status = SetLocationLineNumber(line);
    return status;
}

QORStatus QORAncillaryData::SetLocationVideoLink(QORAncillaryDataLink link) {
    if (!IsValidAncLink(link)) return QOR_STATUS_RANGE;
    location.link = link;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::SetLocationDataStream(QORAncillaryDataStream stream) {
    if (!IsValidAncStream(stream)) return QOR_STATUS_RANGE;
    location.dataStream = stream;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::SetLocationDataChannel(QORAncillaryDataChannel channel) {
    if (!IsValidAncChannel(channel)) return QOR_STATUS_RANGE;
    location.dataChannel = channel;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::SetLocationAncRegion(QORAncillaryRegion region) {
    // Other is refused because no single offset stands for it.
    if (region >= QORAncillaryRegion_Other) return QOR_STATUS_RANGE;
    return SetLocationHorizOffset(region == QORAncillaryRegion_Vanc ? kAncOffsetVanc : kAncOffsetHanc);
}

QORStatus QORAncillaryData::SetLocationLineNumber(uint16_t line) {
    location.lineNumber = line;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::SetLocationHorizOffset(uint16_t offset) {
    // Masking keeps the region tests working, since they compare the whole field: 0x1FFD is stored
    // as 0xFFD and counts as VANC.
    location.horizOffset = offset & kAncOffsetMask;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::CopyPayloadBytes(std::span<uint8_t> destination) const {
    if (!destination.data()) return QOR_STATUS_NULL;
    // A short payload is refused before anything is copied, so the destination is never partly
    // filled.
    if (destination.size() > payload.size()) return QOR_STATUS_RANGE;
    std::copy_n(payload.begin(), destination.size(), destination.begin());
    return QOR_STATUS_SUCCESS;
}

// Overwrites only; it never extends the payload, and the stored checksum stays as it was.
QORStatus QORAncillaryData::PutPayloadByte(uint8_t value, uint32_t index) {
    if (index >= payload.size()) return QOR_STATUS_RANGE;
    payload[index] = value;
    return QOR_STATUS_SUCCESS;
}

// Tests just the first byte's address. The standard function objects give a total order even for
// pointers into unrelated arrays, which the built-in operators do not promise.
bool QORAncillaryData::LiesInPayload(std::span<const uint8_t> bytes) const {
    const std::less_equal<const uint8_t*> notAfter;
    const std::less<const uint8_t*> before;
    return !payload.empty() && notAfter(payload.data(), bytes.data()) &&
           before(bytes.data(), payload.data() + payload.size());
}

QORStatus QORAncillaryData::ReplacePayload(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return QOR_STATUS_NULL;

    // The bytes may lie in the old payload; other bytes go into the memory that it has.
    const std::vector<uint8_t> oldPayload = LiesInPayload(bytes) ? std::move(payload) : std::vector<uint8_t>{};
    // If the source was in the payload, its buffer now belongs to oldPayload and the span still
    // points to live bytes. Without that move, the clearing and zero filling here would destroy
    // the source before the copy. On failure the payload is left empty and the old contents are
    // gone.
    const QORStatus status = AllocDataMemory(bytes.size());
    if (QORSucceeded(status)) std::ranges::copy(bytes, payload.begin());
    return status;
}

QORStatus QORAncillaryData::AppendPayloadBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return QOR_STATUS_NULL;

    return TryAllocating([&] {
        if (!LiesInPayload(bytes)) {
            payload.insert(payload.end(), bytes.begin(), bytes.end());
            return;
        }
        // The bytes lie in the payload, which moves when it grows.
        const std::vector<uint8_t> added(bytes.begin(), bytes.end());
        // Inserting a vector's own range into itself is not allowed by the library, hence the
        // separate copy.
        payload.insert(payload.end(), added.begin(), added.end());
    });
}

QORStatus QORAncillaryData::AppendPayloadOf(const QORAncillaryData* other) {
    return other ? AppendPayloadFrom(*other) : QOR_STATUS_NULL;
}

// An empty packet adds nothing and succeeds, whereas AppendPayloadBytes refuses an empty span.
// Passing the packet itself doubles its payload.
QORStatus QORAncillaryData::AppendPayloadFrom(const QORAncillaryData& other) {
    return other.IsPayloadEmpty() ? QOR_STATUS_SUCCESS : AppendPayloadBytes(other.payload);
}

QORStatus QORAncillaryData::AllocDataMemory(uint32_t count) {
    // Clearing first makes resize zero every byte, not just the added ones: {1, 2, 3} with a count
    // of 2 becomes {0, 0}, not {1, 2}. It also leaves the payload empty if the allocation fails.
    payload.clear();
    const QORStatus status = TryAllocating([&] { payload.resize(count); });
    if (QORFailed(status)) QOR_LOG(kLogUnitAncData, kLogError, "Unable to allocate/reserve " << count << " bytes");
    return status;
}

QORStatus QORAncillaryData::FreeDataMemory() {
    // The capacity stays, so a later payload of the same size needs no new allocation.
    payload.clear();
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::SetChecksum(uint8_t value, bool validate) {
    checksum = value;
    // The check computes from the current identifiers and payload, so they must be in place before
    // a validating call.
    return validate && !IsChecksumCorrect() ? QOR_STATUS_FAIL : QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::ComparePacket(const QORAncillaryData& other, bool ignoreLocation,
                                          bool ignoreChecksum) const {
    // Locations compare with their offsets masked to 12 bits, and payloads in full, including
    // bytes past the 255 that a packet can carry.
    const bool same = dataID == other.dataID && secondaryDataID == other.secondaryDataID &&
                      (ignoreChecksum || checksum == other.checksum) &&
                      (ignoreLocation || location == other.location) && coding == other.coding &&
                      payload == other.payload;
    return same ? QOR_STATUS_SUCCESS : QOR_STATUS_FAIL;
}

std::span<const uint8_t> QORAncillaryData::WireData() const {
    // A payload of 300 bytes yields its first 255; a shorter one is returned whole.
    return std::span(payload).first(std::min(payload.size(), kAncMaxDataCount));
}

// Takes the data as a span so that it can cover the whole payload or one chunk of it. By the ST
// 291 rules, DID 0x61 and SDID 0x02 without data give the words 0x161, 0x102 and 0x200. Their sum
// is 0x463, its low nine bits are 0x063, and with the inverse of bit 8 in bit 9 the checksum word
// is 0x263.
uint16_t QORAncillaryData::ChecksumWordOf(std::span<const uint8_t> data) const {
    uint32_t sum =
        QORAncAddParityBits(dataID) + QORAncAddParityBits(secondaryDataID) + QORAncAddParityBits(data.size() & 0xFF);
    for (const uint8_t byte : data) sum += QORAncAddParityBits(byte);
    return AncChecksumWord(sum);
}
