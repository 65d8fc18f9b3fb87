// A packet's descriptions of itself.
#include <algorithm>

#include "anc/packet/packet.h"
#include "anc/text/names.h"
#include "foundation/system/text.h"

// Looked up anew on each call, so the name follows any change to the DID or SDID.
std::string_view QORAncillaryData::IdentifierName() const { return QORAncIdentifierName(dataID, secondaryDataID); }

// For an unregistered pair the name is empty, and a digital packet's line is then just "(Dig)".
std::ostream& QORAncillaryData::PrintIdentifierLine(std::ostream& stream) const {
    return stream << IdentifierName() << '(' << QORAncillaryDataCodingToString(coding) << ')' << std::endl;
}

// The last row ends without a line break, so that an override can append rows that begin with one,
// as the ATC packet does.
std::ostream& QORAncillaryData::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    stream << "Type:\t\t" << IdentifierName() << std::endl
           << "DID:\t\t" << Hex0x(dataID, 2) << std::endl
           << "SID:\t\t" << Hex0x(secondaryDataID, 2) << std::endl
           << "DC:\t\t" << Dec(GetDataCount()) << std::endl
           << "CS:\t\t" << Hex0x(checksum, 2) << std::endl
           << "Loc:\t\t" << location << std::endl
           << "Coding:\t\t" << QORAncillaryDataCodingToString(coding) << std::endl
           << "Frame:\t\t" << Hex0x(frameStamp, 8) << std::endl
           << "Format:\t\t" << QORAncillaryBufferFormatToString(originBufferFormat) << std::endl
           << "Valid:\t\t" << (payloadValid ? "Yes" : "No");
    // The break that the last row lacks is written before the dump starts, since the argument is
    // evaluated before the call.
    return dumpPayload ? PrintPayloadBytes(stream << std::endl) : stream;
}

std::ostream& QORAncillaryData::PrintPayloadBytes(std::ostream& stream) const {
    constexpr size_t kBytesPerRow = 32;
    constexpr size_t kBytesPerGroup = 4;

    if (payload.empty()) return stream << "(NULL payload)" << std::endl;

    // Each pass prints one row. A payload of 40 bytes gives a row of 32 and a row of 8.
    for (size_t row = 0; row < payload.size(); row += kBytesPerRow) {
        // Both texts are ten characters wide, which keeps the bytes of later rows under those of
        // the first.
        stream << (row == 0 ? "Payload:  " : "          ");
        // The index counts through the whole payload, not the row. Groups still line up, because
        // 32 is a multiple of 4.
        for (size_t i = row; i < std::min(row + kBytesPerRow, payload.size()); ++i)
            stream << ' ' << Hex(payload[i], 2) << ((i + 1) % kBytesPerGroup == 0 ? " " : "");
        stream << std::endl;
    }
    return stream;
}

// The optional parts are left out when they have nothing to say, so the number of fields between
// the bars varies from packet to packet.
std::string QORAncillaryData::ToCompactString(uint16_t maxBytes) const {
    TextStream text;
    text << '[' << QORAncillaryDataCodingToString(coding) << '|' << location << '|';
    QORAncPrintIdentifierPair(text, {dataID, secondaryDataID});
    text << "|CS" << Hex(checksum, 2) << "|DC=" << GetDataCount();
    if (frameStamp != 0) text << "|FRx" << Hex(frameStamp, 8);
    // The lookup gives an empty text for a value past RTP, which would leave a bare bar, so the
    // upper bound is tested as well as the unknown format.
    if (originBufferFormat != QORAncillaryBufferFormat_Unknown && originBufferFormat <= QORAncillaryBufferFormat_RTP)
        text << '|' << QORAncillaryBufferFormatToString(originBufferFormat);
    if (!IdentifierName().empty()) text << '|' << IdentifierName();
    text << ']';

    // A limit of 0 or an empty payload ends the text at the bracket. With 16 bytes and a limit of
    // 4, eight hex digits follow and then "...".
    if (const size_t shown = std::min<size_t>(maxBytes, payload.size()); shown != 0) {
        text << ": ";
        for (size_t i = 0; i < shown; ++i) text << Hex(payload[i], 2);
        if (shown < payload.size()) text << "...";
    }
    return std::move(text).str();
}

// An empty result means that no compared field differs. The frame stamp, the buffer format and the
// validity flag are not compared.
std::string QORAncillaryData::DescribeDifferences(const QORAncillaryData& other, bool ignoreLocation,
                                                  bool ignoreChecksum) const {
    TextStream text;
    const auto mismatch = [&](std::string_view what, const auto& mine, const auto& theirs) {
        text << what << " mismatch: " << mine << " != " << theirs << '\n';
    };
    // Taking the numbers as uint32_t lets byte fields and the data count share one hexadecimal
    // form. Only the number of digits differs.
    const auto compareNumbers = [&](std::string_view what, uint32_t mine, uint32_t theirs, size_t digits) {
        if (mine != theirs) mismatch(what, Hex0x(mine, digits), Hex0x(theirs, digits));
    };

    compareNumbers("DID", dataID, other.dataID, 2);
    compareNumbers("SID", secondaryDataID, other.secondaryDataID, 2);
    compareNumbers("DC", GetDataCount(), other.GetDataCount(), 4);
    if (!ignoreChecksum) compareNumbers("CS", checksum, other.checksum, 2);
    if (!ignoreLocation && location != other.location) mismatch("Location", location, other.location);
    if (coding != other.coding)
        mismatch("DataCoding", QORAncillaryDataCodingToString(coding), QORAncillaryDataCodingToString(other.coding));
    // An empty payload on this side skips both dumps, whatever the other packet holds.
    if (!payload.empty() && payload != other.payload) {
        PrintPayloadBytes(text << "LHS: ");
        other.PrintPayloadBytes(text << "RHS: ");
    }
    return std::move(text).str();
}
