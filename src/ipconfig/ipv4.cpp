#include "ipconfig/ipv4.h"

#include <winsock2.h>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

uint32_t Ipv4FromText(const std::string& text) {
    // Versions of Windows disagree on what an empty text is.
    return text.empty() ? 0 : ByteSwap32(inet_addr(text.c_str()));
}

std::string Ipv4Text(uint32_t address) {
    return Concat(Bits(address, 24, 31), '.', Bits(address, 16, 23), '.', Bits(address, 8, 15), '.',
                  Bits(address, 0, 7));
}

bool IsDottedIpv4(const std::string& text) { return Ipv4Text(Ipv4FromText(text)) == text; }
