#include "card/flash/mcs_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <new>

#include "device/bitfile.h"
#include "foundation/system/text.h"

namespace {

// The upper 16 bits of the partitions' addresses.
constexpr uint16_t kBitfilePartition = 0x0000;
constexpr uint16_t kPackagePartition = 0x01F4;
constexpr uint16_t kTailPartition = 0x0200;

constexpr uint32_t kBytesPerUpperAddress = 0x10000;
constexpr uint32_t kMaxBitfileBytes = (kPackagePartition - kBitfilePartition) * kBytesPerUpperAddress;
constexpr size_t kBytesPerRecord = 16;
constexpr uint32_t kPackageInfoLines = 50;

constexpr std::string_view kPackageNumberWord = "PACKAGE_NUMBER";
constexpr std::string_view kDateWord = "DATE";

// Ends with a line feed.
std::string UtcText(__time64_t time) {
    const std::tm* parts = _gmtime64(&time);
    const char* text = parts ? std::asctime(parts) : nullptr;
    return text ? text : "\n";
}

bool Fail(const char* source, const std::string& reason) {
    std::fprintf(stderr, "## ERROR:  %s:  %s\n", source, reason.c_str());
    return false;
}

bool FailInstalling(const std::string& reason) { return Fail("CZYL4FirmwareInstallerThread", reason); }

bool ReadWholeBitfile(const std::string& path, std::vector<uint8_t>& bytes) {
    CZYL4Bitfile bitfile;
    if (!bitfile.OpenBitfile(path)) return FailInstalling(Concat("Bitfile '", path, "' not found"));

    const int32_t length = bitfile.FileByteCount();
    if (static_cast<uint32_t>(length) > kMaxBitfileBytes) {
        return FailInstalling(Concat("Bitfile '", path, "' is too large"));
    }
    try {
        bytes.resize(length);
    } catch (const std::bad_alloc&) {
        return FailInstalling("Unable to allocate bitfile buffer");
    }
    const int32_t count = bitfile.ReadFileBytes(bytes.data(), length);
    return count == length ||
           Fail("InsertBitFile", Concat("Invalid bitfile length, read ", count, " bytes, expected ", length));
}

}  // namespace

bool CZYL4MCSfile::LoadFromPath(const std::string& path) {
    CloseStream();
    infoText.clear();
    struct _stat64 status {};
    if (_stat64(path.c_str(), &status) != 0) return false;

    fileSize = static_cast<uint32_t>(status.st_size);
    infoText =
        Concat("Generation Time: ", UtcText(_time64(nullptr)), "  Original MCS Time: ", UtcText(status.st_mtime), '\n');
    return Load(path, 0);
}

bool CZYL4MCSfile::LoadPackageInfo(const std::string& path) { return Load(path, kPackageInfoLines); }

bool CZYL4MCSfile::Load(const std::string& path, uint32_t lineLimit) {
    CloseStream();
    // In text mode a stray Ctrl-Z would end the file.
    file.open(path, std::ios::binary);
    if (!file.is_open()) return false;

    ReadLines(lineLimit);
    ExtractPackageInfo();
    CloseStream();
    return true;
}

void CZYL4MCSfile::CloseStream() {
    if (file.is_open()) file.close();
}

uint32_t CZYL4MCSfile::ReadLines(uint32_t limit) {
    if (!file.is_open()) return 0;

    file.clear();
    file.seekg(0);
    lines.clear();
    partitionLine = currentLine = 0;
    for (std::string line; (limit == 0 || lines.size() < limit) && std::getline(file, line);) {
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    if (limit != 0) lines.emplace_back(kHexEndOfFileRecord);
    return fileSize;
}

void CZYL4MCSfile::ExtractPackageInfo() {
    CZYL4Bitfile bitfile;
    std::vector<uint8_t> bytes;
    uint16_t startOffset = 0;
    if (ReadPartition(bytes, kBitfilePartition, startOffset) != 0) bitfile.ParseHeaderBytes(bytes.data(), bytes.size());

    bitfileDate = bitfile.GetDate();
    bitfileDesign = bitfile.GetDesignName();
    bitfilePart = bitfile.GetPartName();
    bitfileTime = bitfile.GetTime();
    packageLine = lines.empty() ? std::string() : lines.front();
}

std::string CZYL4MCSfile::PackageNumberFromInfo() const {
    const size_t number = packageLine.find(kPackageNumberWord);
    const size_t date = packageLine.find(kDateWord);
    if (number == std::string::npos || date == std::string::npos) return {};
    if (date <= number + kPackageNumberWord.size()) return {};
    return packageLine.substr(number, date - 1 - number);
}

std::string CZYL4MCSfile::PackageDateFromInfo() const {
    const size_t date = packageLine.find(kDateWord);
    if (date == std::string::npos) return {};
    return packageLine.substr(std::min(date + kDateWord.size() + 1, packageLine.size()));
}

bool CZYL4MCSfile::FindExtendedAddressRecord(uint16_t upperAddress) {
    std::string wanted = FormatHexExtendedAddressRecord(upperAddress);
    wanted.resize(wanted.size() - kHexChecksumDigits);

    const auto found = std::ranges::find_if(lines, [&](const std::string& line) { return line.starts_with(wanted); });
    partitionLine = found - lines.begin();
    return found != lines.end();
}

bool CZYL4MCSfile::ParseRecordLine(HexRecord& record) const {
    const auto parsed = currentLine < lines.size() ? ParseHexRecord(lines[currentLine]) : std::nullopt;
    record = parsed.value_or(HexRecord{});
    return parsed.has_value();
}

uint32_t CZYL4MCSfile::ReadPartition(std::vector<uint8_t>& bytes, uint16_t upperAddress, uint16_t& startOffset,
                                     bool resume) {
    if (!resume) {
        if (!FindExtendedAddressRecord(upperAddress)) return 0;
        currentLine = partitionLine;
    }
    HexRecord record;
    if (!ParseRecordLine(record) || record.kind != HexRecordKind::ExtendedLinearAddress) return 0;
    uint32_t nextUpperAddress = record.address + 1;

    ++currentLine;
    if (!ParseRecordLine(record) || record.kind != HexRecordKind::Data) return 0;
    startOffset = record.address;

    for (; ParseRecordLine(record); ++currentLine) {
        if (record.kind == HexRecordKind::ExtendedLinearAddress && record.address == nextUpperAddress) {
            ++nextUpperAddress;
        } else if (record.kind != HexRecordKind::Data ||
                   !AppendHexRecordData(lines[currentLine], record.count, bytes)) {
            break;
        }
    }
    return bytes.size();
}

bool CZYL4MCSfile::InsertBitFile(const std::string& bitfilePath, const std::string& imagePath,
                                 const std::string& extraText) {
    if (!LoadFromPath(imagePath)) return FailInstalling(Concat("mcsFile '", imagePath, "' not found"));

    std::vector<uint8_t> bitfile;
    if (!ReadWholeBitfile(bitfilePath, bitfile) || !FindExtendedAddressRecord(kTailPartition)) return false;

    infoText += extraText;
    ReportPartition(kBitfilePartition, bitfile);
    ReportPartition(kPackagePartition, std::vector<uint8_t>(infoText.begin(), infoText.end()));
    for (const std::string& line : std::span(lines).subspan(partitionLine)) ReportMessage(line);
    return true;
}

void CZYL4MCSfile::ReportMessage(std::string_view text) const {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

void CZYL4MCSfile::ReportPartition(uint16_t upperAddress, std::span<const uint8_t> bytes) const {
    for (size_t done = 0; done < bytes.size(); done += kBytesPerRecord) {
        const auto address = static_cast<uint16_t>(done % kBytesPerUpperAddress);
        if (address == 0) ReportMessage(FormatHexExtendedAddressRecord(upperAddress++));
        ReportMessage(
            FormatHexDataRecord(address, bytes.subspan(done, std::min(kBytesPerRecord, bytes.size() - done))));
    }
}
