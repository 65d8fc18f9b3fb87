// The registered names of DID and SDID pairs.
#include <algorithm>

#include "anc/text/names.h"

namespace {

// Both ends are inclusive. A row written {0x01} matches that one SDID, while {0x01, 0x09} matches
// nine of them.
struct SdidRange {
    uint8_t first;
    // The default reads the member above, so it must stay declared after it. Members are
    // initialized in order of declaration.
    uint8_t last = first;
};

// Covers each value that a uint8_t can hold, for a DID whose name does not depend on the SDID.
constexpr SdidRange kAny{0x00, 0xFF};

struct RegisteredName {
    uint8_t did;
    // Ranges may leave gaps. DID 0x41 has rows for 0x01 and for 0x05 to 0x08, so SDID 0x02 matches
    // nothing.
    SdidRange sdids;
    // Views a string literal, which lives as long as the program, so callers may keep the returned
    // view without copying it.
    std::string_view name;
};

// The first row that matches holds.
constexpr RegisteredName kRegisteredNames[] = {
    {0x00, kAny, "SMPTE-291 Control Packet"},
    {0x08, {0x08}, "SMPTE-291 Control Packet"},
    {0x40, {0x01}, "RP-305 SDTI Header Data"},
    {0x40, {0x02}, "RP-348 HD-SDTI Header Data"},
    {0x40, {0x04}, "SMPTE-427 Link Encryp Key Msg 1"},
    {0x40, {0x05}, "SMPTE-427 Link Encryp Key Msg 2"},
    {0x40, {0x06}, "SMPTE-427 Link Encryp MetaD"},
    {0x41, {0x01}, "SMPTE-352M Payload ID"},
    {0x41, {0x05}, "SMPTE-2016-3 ADF/Bar Data"},
    {0x41, {0x06}, "SMPTE-2016-4 Pan & Scan Data"},
    {0x41, {0x07}, "SMPTE-2010 ANSI/SCTE 104 Msgs"},
    {0x41, {0x08}, "SMPTE-2031 DVB/SCTE VBI Data"},
    {0x43, {0x01}, "BT.1685 Inter-Station Ctrl Data"},
    {0x43, {0x02}, "RDD08/OP-47 Teletext Subtitling"},
    {0x43, {0x03}, "RDD08/OP-47 VANC Multipacket"},
    {0x43, {0x04}, "ARIB TR-B29 AV Sig Error Mon MetaD"},
    {0x43, {0x05}, "RDD18 Camera Params"},
    {0x44, {0x04}, "RP-214 KLV Encoded MetaD & Essence"},
    {0x44, {0x14}, "RP-214 KLV Encoded MetaD & Essence"},
    {0x44, {0x44}, "RP-223 UMID & Prog ID Label Data"},
    {0x45, {0x01, 0x09}, "RP-2020 Compr/Dolby Aud MetaD"},
    {0x50, {0x01}, "RDD08 WSS Data"},
    {0x50, {0x51}, "CineLink-2 Link Encryp MetaD"},
    {0x51, {0x01}, "RP-215 Film Transfer Info"},
    {0x51, {0x02}, "RDD-18 Cam Param MetaD Set Acq"},
    {0x5F, {0xDF}, "ARIB STD-B37 HD Captions"},
    {0x5F, {0xDE}, "ARIB STD-B37 SD Captions"},
    {0x5F, {0xDD}, "ARIB STD-B37 Analog Captions"},
    {0x5F, {0xDC}, "ARIB STD-B37 Mobile Captions"},
    {0x5F, {0xD0, 0xDB}, "ARIB STD-B37 ??? Captions"},
    {0x5F, kAny, "ARIB STD-B37 ???"},
    {0x60, {0x60}, "SMPTE-12M ATC Timecode"},
    {0x61, {0x01}, "SMPTE-334 HD CEA-708 CC"},
    {0x61, {0x02}, "SMPTE-334 SD CEA-608 CC"},
    {0x62, {0x01}, "RP-207 DTV Program Desc"},
    {0x62, {0x02}, "SMPTE-334 Data Broadcast"},
    {0x62, {0x03}, "RP-208 VBI Data"},
    {0x64, {0x64}, "RP-196 LTC in HANC (Obs)"},
    {0x64, {0x7F}, "RP-196 VITC in HANC (Obs)"},
    {0x80, kAny, "SMPTE-291 Ctrl Pkt 'Marked for Deletion'"},
    {0x84, kAny, "SMPTE-291 Ctrl Pkt 'End Marker'"},
    {0x88, kAny, "SMPTE-291 Ctrl Pkt 'Start Marker'"},
    {0xA0, kAny, "SMPTE-299M 3G HD Aud Ctrl 8"},
    {0xA1, kAny, "SMPTE-299M 3G HD Aud Ctrl 7"},
    {0xA2, kAny, "SMPTE-299M 3G HD Aud Ctrl 6"},
    {0xA3, kAny, "SMPTE-299M 3G HD Aud Ctrl 5"},
    {0xA4, kAny, "SMPTE-299M 3G HD Aud Data 8"},
    {0xA5, kAny, "SMPTE-299M 3G HD Aud Data 7"},
    {0xA6, kAny, "SMPTE-299M 3G HD Aud Data 6"},
    {0xA7, kAny, "SMPTE-299M 3G HD Aud Data 5"},
    {0xD1, kAny, "Tarvex Field 1 Test Packet"},
    {0xD2, kAny, "Tarvex Field 1 Test Packet"},
    {0xD3, kAny, "Tarvex Field 2 Test Packet"},
    {0xE0, kAny, "SMPTE-299M HD Aud Ctrl 4"},
    {0xE1, kAny, "SMPTE-299M HD Aud Ctrl 3"},
    {0xE2, kAny, "SMPTE-299M HD Aud Ctrl 2"},
    {0xE3, kAny, "SMPTE-299M HD Aud Ctrl 1"},
    {0xE4, kAny, "SMPTE-299M HD Aud Data 4"},
    {0xE5, kAny, "SMPTE-299M HD Aud Data 3"},
    {0xE6, kAny, "SMPTE-299M HD Aud Data 2"},
    {0xE7, kAny, "SMPTE-299M HD Aud Data 1"},
    {0xEC, kAny, "SMPTE-272M SD Aud Ctrl 4"},
    {0xED, kAny, "SMPTE-272M SD Aud Ctrl 3"},
    {0xEE, kAny, "SMPTE-272M SD Aud Ctrl 2"},
    {0xEF, kAny, "SMPTE-272M SD Aud Ctrl 1"},
    {0xF0, kAny, "SMPTE-315 Camera Position"},
    {0xF4, kAny, "RP-165 Error Detect/Checkwords"},
    {0xF8, kAny, "SMPTE-272M SD Aud Ext Data 4"},
    {0xF9, kAny, "SMPTE-272M SD Aud Data 4"},
    {0xFA, kAny, "SMPTE-272M SD Aud Ext Data 3"},
    {0xFB, kAny, "SMPTE-272M SD Aud Data 3"},
    {0xFC, kAny, "SMPTE-272M SD Aud Ext Data 2"},
    {0xFD, kAny, "SMPTE-272M SD Aud Data 2"},
    {0xFE, kAny, "SMPTE-272M SD Aud Ext Data 1"},
    {0xFF, kAny, "SMPTE-272M SD Aud Data 1"},
};

}  // namespace

// Scans the table from the top on each call, so the cost grows with the number of rows. The pair
// 0x5F, 0xD5 passes the four single-SDID rows of its DID, falls within 0xD0 to 0xDB and stops
// there, before the kAny row is reached.
std::string_view QORAncIdentifierName(uint8_t did, uint8_t sdid) {
    const auto* found = std::ranges::find_if(kRegisteredNames, [&](const RegisteredName& row) {
        return row.did == did && sdid >= row.sdids.first && sdid <= row.sdids.last;
    });
    // A miss yields the end pointer, which must not be dereferenced, so it is tested first. The
    // empty view is what ToCompactString checks to leave the name out.
    return found != std::end(kRegisteredNames) ? found->name : std::string_view();
}
