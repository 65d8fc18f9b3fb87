// CZYL4MCSfile: reads flash images in the Intel HEX format (".mcs" files), and prints new ones.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "card/flash/intel_hex.h"

// An image is a series of partitions, each starting at an extended linear address record: the FPGA bitfile at address
// 0, a package text at 0x01F40000 and the rest from 0x02000000. Its first line may be text that names the package.
class CZYL4MCSfile {
public:
    bool LoadFromPath(const std::string& path);
    // Loads only the first lines, which is enough for the package line and the bitfile's header.
    bool LoadPackageInfo(const std::string& path);
    bool IsReady() const { return true; }
    void CloseStream();
    void Close() { CloseStream(); }

    // The steps of a load. ReadLines replaces the lines with those of the open file, all of them when `limit` is 0, and
    // answers the size of the last file that was loaded whole; 0 when no file is open.
    uint32_t ReadLines(uint32_t limit = 0);
    void ExtractPackageInfo();

    std::string EmbeddedBitfileDate() const { return bitfileDate; }
    std::string EmbeddedBitfileDesign() const { return bitfileDesign; }
    std::string EmbeddedBitfilePart() const { return bitfilePart; }
    std::string EmbeddedBitfileTime() const { return bitfileTime; }
    // "PACKAGE_NUMBER 17" and "2019-11-20" for the line "PACKAGE_NUMBER 17 DATE 2019-11-20"; empty when not there.
    std::string PackageNumberFromInfo() const;
    std::string PackageDateFromInfo() const;

    bool FindExtendedAddressRecord(uint16_t upperAddress);
    // Both parse the current line and stay on it. False for an empty line, a lone colon, or past the last line.
    bool ParseRecordLine(HexRecord& record) const;
    bool NextRecord(HexRecord& record) const { return ParseRecordLine(record); }

    // Appends the partition at `upperAddress` to `bytes`, or with `resume` the one that starts on the current line, and
    // leaves the line that ended it current. Answers the size of `bytes`; 0 when there is no such partition.
    uint32_t ReadPartition(std::vector<uint8_t>& bytes, uint16_t upperAddress, uint16_t& startOffset,
                           bool resume = false);

    // Prints a new image on standard output: the bitfile, a package text that ends with `extraText`, and the given
    // image from 0x02000000 on. On failure no record is printed.
    bool InsertBitFile(const std::string& bitfilePath, const std::string& imagePath, const std::string& extraText);
    void ReportMessage(std::string_view text) const;

private:
    bool Load(const std::string& path, uint32_t lineLimit);
    void ReportPartition(uint16_t upperAddress, std::span<const uint8_t> bytes) const;

    std::ifstream file;
    uint32_t fileSize = 0;
    std::vector<std::string> lines;
    size_t partitionLine = 0;  // what the last search found
    size_t currentLine = 0;
    std::string infoText;
    std::string packageLine;
    std::string bitfileDate;
    std::string bitfileTime;
    std::string bitfileDesign;
    std::string bitfilePart;
};
