// What a device tells about its FPGA configuration, its flash package and its remote server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The texts end in a NUL inside their fields.
struct ZYL4BitfileInfo {
    uint32_t driverWord0 = 0;
    uint32_t driverWord1 = 0;
    uint32_t structSize = 0;
    uint32_t bitstreamBytes = 0;
    char dateText[16] = {};
    char timeText[16] = {};
    char designName[100] = {};
    uint32_t bitfileType = 0;
    char partName[16] = {};
    uint32_t fpgaSelector = 0;
    uint8_t driverBytes[936] = {};

    // Makes that promise true of a record that came from outside.
    void TerminateTexts();
};
static_assert(sizeof(ZYL4BitfileInfo) == 1108);
static_assert(offsetof(ZYL4BitfileInfo, designName) == 48 && offsetof(ZYL4BitfileInfo, bitfileType) == 148);
static_assert(offsetof(ZYL4BitfileInfo, fpgaSelector) == 168);

// Only a remote device server supplies this.
struct ZYL4BuildInfo {
    uint32_t buildWord0 = 0;
    uint32_t buildWord1 = 0;
    char buildText[1024] = {};
};
static_assert(sizeof(ZYL4BuildInfo) == 1032);

// Four words of the package text in an IP card's flash.
struct ZYL4FlashPackageInfo {
    std::string packageField0;
    std::string packageField1;
    std::string packageField2;
    std::string packageField3;
};
