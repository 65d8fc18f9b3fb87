// IPv4 addresses as dotted text and as words. A word has the first octet in its high byte: 192.168.1.2 is 0xC0A80102.
#pragma once

#include <cstdint>
#include <string>

// 0 for an empty text and 0xFFFFFFFF for one that is no address.
uint32_t Ipv4FromText(const std::string& text);

std::string Ipv4Text(uint32_t address);

// Four plain decimal octets and nothing else.
bool IsDottedIpv4(const std::string& text);

// 224.0.0.0 to 239.255.255.255.
constexpr bool IsMulticast(uint32_t address) { return address >> 28 == 0xE; }
