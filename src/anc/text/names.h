// The texts of a packet's enumerations, position and identifiers.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "anc/packet/codes.h"

// A short text, or the enumerator's name. A value without one gives the empty text, or "?" for a link.
std::string_view QORAncillaryBufferFormatToString(QORAncillaryBufferFormat format, bool compact = true);
std::string_view QORAncillaryDataChannelToString(QORAncillaryDataChannel channel, bool compact = true);
std::string_view QORAncillaryDataCodingToString(QORAncillaryDataCoding coding, bool compact = true);
std::string_view QORAncillaryDataLinkToString(QORAncillaryDataLink link, bool compact = true);
std::string_view QORAncillaryDataStreamToString(QORAncillaryDataStream stream, bool compact = true);

// "L9" and "+100", or four letters for a special value.
std::string QORAncLineNumberToString(uint16_t line);
std::string QORAncHorizOffsetToString(uint16_t offset);

// Empty for a pair that is not registered.
std::string_view QORAncIdentifierName(uint8_t did, uint8_t sdid);

// "x61x01".
std::ostream& QORAncPrintIdentifierPair(std::ostream& stream, const std::array<uint8_t, 2>& didAndSdid);
