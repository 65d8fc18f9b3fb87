// CZYL4DeviceScanner: lists the cards that the local driver serves.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "card/scanned_device.h"
#include "foundation/codes/video_format_codes.h"

class CZYL4Card;

class CZYL4DeviceScanner {
public:
    explicit CZYL4DeviceScanner(bool scanNow = true);

    // Opens each index in turn, up to the first that does not open. A card without a device ID is left out.
    void ScanDevices();
    void Rescan() { ScanDevices(); }

    uint32_t DeviceCount() const { return devices.size(); }
    const std::vector<ZYL4ScannedDevice>& DeviceList() const { return devices; }
    std::vector<ZYL4ScannedDevice>& DeviceList() { return devices; }
    bool HasDeviceID(ZYL4DeviceID id, bool rescan = false);
    // Copies the record at that position, but answers true only when the position is also the card's index.
    bool CopyDeviceAt(uint32_t position, ZYL4ScannedDevice& device, bool rescan = false);
    void SortByIndex();

    CZYL4DeviceScanner& CopyFrom(const CZYL4DeviceScanner& other);
    void CopyDevicesFrom(const CZYL4DeviceScanner& other) { devices = other.devices; }

    // These complete a record whose `deviceID` is set.
    static void FillFeatureFields(ZYL4ScannedDevice& device);
    static void FillAudioFields(ZYL4ScannedDevice& device, const CZYL4Card& card);

    // False, with an empty set, only for lack of memory.
    static bool AcceptedVideoFormats(ZYL4DeviceID id, std::set<ZYL4VideoFormatCode>& formats);

private:
    std::vector<ZYL4ScannedDevice> devices;
};
