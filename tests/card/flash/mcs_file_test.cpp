#include "card/flash/mcs_file.h"

#include <sys/utime.h>

#include <algorithm>
#include <sstream>

#include "tests/card/flash/flash_samples.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"
#include "tests/support/temp_file.h"

namespace {

using Kind = HexRecordKind;
using Lines = std::vector<std::string>;

constexpr std::string_view kTail = ":020000040200F8\n:02000000ABCD86\nnot a record\n:00000001FF\n";

Lines LinesOf(const std::string& text) {
    Lines lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string ImageWith(const Bytes& bitfile) {
    const TempFile design(bitfile);
    const TempFile old(kTail);
    return PrintedBy([&] { EXPECT_TRUE(CZYL4MCSfile().InsertBitFile(design.Path(), old.Path(), "")); });
}

struct LoadedImage : CZYL4MCSfile {
    explicit LoadedImage(std::string_view text) { EXPECT_TRUE(LoadFromPath(TempFile(text).Path())); }

    Bytes Partition(uint16_t upper, bool resume = false) {
        Bytes bytes;
        const uint32_t count = ReadPartition(bytes, upper, startOffset, resume);
        EXPECT_EQ(count, bytes.size());
        return bytes;
    }

    uint16_t startOffset = 0;
};

TEST(IntelHex, ParsesARecordWithoutReadingPastItsLine) {
    const std::pair<std::string_view, std::optional<HexRecord>> cases[] = {
        {":02abCD00112200", HexRecord{2, 0xABCD, Kind::Data}},
        {":00000001FF", HexRecord{0, 0, Kind::EndOfFile}},
        {":020000021000EC", HexRecord{2, 0, Kind::ExtendedSegmentAddress}},
        {":0200000401F405", HexRecord{2, 0x01F4, Kind::ExtendedLinearAddress}},
        {":0400000500000000F7", HexRecord{4, 0, Kind::None}},
        {":0200000401F", HexRecord{2, 0, Kind::None}},
        {":10123", HexRecord{16, 0, Kind::Data}},
        {":-1000004", HexRecord{0, 0, Kind::Data}},
        {"A0200000401F405", HexRecord{0, 0, Kind::Data}},
        {":", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, record] : cases) {
        const GuardedBuffer guarded(Bytes(line.begin(), line.end()));
        EXPECT_EQ(ParseHexRecord({reinterpret_cast<const char*>(guarded.data()), guarded.size()}), record) << line;
    }
}

TEST(McsFile, InsertsABitfileAndAPackageTextBeforeTheOldTail) {
    const Bytes bitfile = BitfileOfSize(100'008, {.design = "abc_1;" + std::string(34, 'x')});
    const TempFile design(bitfile);
    const TempFile old("PACKAGE_NUMBER 1 DATE x\r\n:020000040000FA\r\n:0100000055AA\r\n" + std::string(kTail));
    _utimbuf times{1574253296, 1574253296};
    ASSERT_EQ(_utime(old.Path().c_str(), &times), 0);

    const std::string image =
        PrintedBy([&] { EXPECT_TRUE(CZYL4MCSfile().InsertBitFile(design.Path(), old.Path(), "extra")); });
    const Lines lines = LinesOf(image);
    ASSERT_EQ(lines.size(), 1 + 4096 + 1 + 2155 + 1 + 6 + 4u);
    EXPECT_EQ(lines[0], ":020000040000FA");
    EXPECT_EQ(lines[1], ":1000000000090FF00FF00FF00FF000000161002960");
    EXPECT_EQ(lines[4097], ":020000040001F9");
    EXPECT_TRUE(lines[6252].starts_with(":0886A000"));
    EXPECT_EQ(lines[6253], ":0200000401F405");
    EXPECT_TRUE(image.ends_with(kTail));

    LoadedImage loaded(image);
    EXPECT_TRUE(loaded.Partition(0) == bitfile);
    const Bytes package = loaded.Partition(0, /*resume*/ true);
    const std::string text(package.begin(), package.end());
    EXPECT_EQ(text.substr(0, 17), "Generation Time: ");
    EXPECT_EQ(text.substr(17 + 24), "\n  Original MCS Time: Wed Nov 20 12:34:56 2019\n\nextra");
    EXPECT_EQ(loaded.Partition(0, /*resume*/ true), (Bytes{0xAB, 0xCD}));
    EXPECT_EQ(loaded.Partition(0, /*resume*/ true), Bytes{});
}

TEST(McsFile, AFailedInsertionPrintsNoRecord) {
    const TempFile design(BitfileOfSize(200));
    const TempFile huge(BitfileOfSize(0x1F40001));
    const TempFile old(kTail);
    const TempFile tailless(":020000040000FA\n:00000001FF\n");
    const std::string prefix = "## ERROR:  CZYL4FirmwareInstallerThread:  ";
    const struct {
        std::string bitfile, image, error;
    } cases[] = {
        {design.Path(), "missing.mcs", prefix + "mcsFile 'missing.mcs' not found\n"},
        {"missing.bit", old.Path(), prefix + "Bitfile 'missing.bit' not found\n"},
        {huge.Path(), old.Path(), prefix + "Bitfile '" + huge.Path() + "' is too large\n"},
        {design.Path(), tailless.Path(), ""},
    };
    for (const auto& failure : cases) {
        ROW_TRACE(failure.bitfile, failure.image, failure.error);
        testing::internal::CaptureStderr();
        EXPECT_EQ(PrintedBy([&] { EXPECT_FALSE(CZYL4MCSfile().InsertBitFile(failure.bitfile, failure.image, "")); }),
                  "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), failure.error);
    }
}

TEST(McsFile, APartitionEndsAtTheFirstLineThatDoesNotContinueIt) {
    const std::pair<const char*, Bytes> cases[] = {
        {":020000040002F8\n:0100000033FF\n:020000040003F7\n:0100000044FF", {0x11, 0x22, 0x33, 0x44}},
        {":020000040003F7\n:0100000033FF", {0x11, 0x22}},
        {"text \x1A\r\n:0100000033", {0x11, 0x22, 0x33}},
        {":00000001FF\n:0100000033FF", {0x11, 0x22}},
        {"\r\n:0100000033FF", {0x11, 0x22}},
        {":03000000334\n:0100000033FF", {0x11, 0x22}},
        {":0200000033zz00\n:0100000033FF", {0x11, 0x22}},
        {":020000040002F8", {0x11, 0x22}},
        {"", {0x11, 0x22}},
    };
    for (const auto& [rest, bytes] : cases) {
        ROW_TRACE(rest, bytes);
        LoadedImage image(std::string(":020000040001F9\n:02123400112200\n") + rest);
        EXPECT_EQ(image.Partition(1), bytes) << rest;
        EXPECT_EQ(image.startOffset, 0x1234);
    }
    LoadedImage image(":020000040001F9\n:00000001FF\n:020000040005F5");
    for (const uint16_t upper : {0, 1, 5}) EXPECT_EQ(image.Partition(upper), Bytes{});
}

TEST(McsFile, TheQuickLoadReadsFiftyLinesAndReplacesTheLastLoad) {
    LoadedImage image(kTail);
    const TempFile file("PACKAGE_NUMBER 17 DATE 2019-11-20\r\n" + ImageWith(BitfileOfSize(2000)));
    ASSERT_TRUE(image.LoadPackageInfo(file.Path()));
    EXPECT_EQ((Lines{image.EmbeddedBitfileDesign(), image.EmbeddedBitfilePart(), image.EmbeddedBitfileDate(),
                     image.EmbeddedBitfileTime(), image.PackageNumberFromInfo(), image.PackageDateFromInfo()}),
              (Lines{"abc_1", "7k325tffg900", "2026/03/14", "09:26:53", "PACKAGE_NUMBER 17", "2019-11-20"}));
    EXPECT_EQ(image.Partition(0).size(), 48 * 16u);
    HexRecord record;
    EXPECT_TRUE(image.NextRecord(record));
    EXPECT_EQ(record.kind, Kind::EndOfFile);
    EXPECT_FALSE(image.FindExtendedAddressRecord(0x0200));

    EXPECT_FALSE(image.LoadPackageInfo("missing.mcs") || image.LoadFromPath("missing.mcs"));
    ASSERT_TRUE(image.LoadFromPath(TempFile().Path()));
    EXPECT_EQ(image.EmbeddedBitfileDesign() + image.PackageDateFromInfo(), "");
    EXPECT_FALSE(image.FindExtendedAddressRecord(0) || image.NextRecord(record));
}

TEST(McsFile, KeepsEveryLineOfALongFile) {
    LoadedImage image(std::string(2'000'000, '\n').append(kTail));
    EXPECT_EQ(image.Partition(0x0200), (Bytes{0xAB, 0xCD}));
}

TEST(McsFile, MissingOrMisplacedPackageWordsGiveEmptyTexts) {
    const Lines cases[] = {
        {"PACKAGE_NUMBER 17", "", ""},
        {"17 DATE today", "", "today"},
        {"DATE 1 PACKAGE_NUMBER 17", "", "1 PACKAGE_NUMBER 17"},
        {"PACKAGE_NUMBERDATE", "", ""},
    };
    for (const Lines& expected : cases) {
        ROW_TRACE(expected[0]);
        const LoadedImage image(expected[0]);
        EXPECT_EQ((Lines{expected[0], image.PackageNumberFromInfo(), image.PackageDateFromInfo()}), expected);
    }
}

TEST(McsFile, SurvivesMutatedImages) {
    const std::string good = "PACKAGE_NUMBER 17 DATE 2019-11-20\n" + ImageWith(BitfileOfSize(100));
    const Bytes goodBytes(good.begin(), good.end());
    Mutator mutator(42);
    for (int round = 0; round < 500; ++round) {
        const Bytes mutated = mutator.Mutate(goodBytes);
        const std::string text(mutated.begin(), mutated.end());
        LoadedImage image(text);
        size_t total = image.Partition(0).size();
        for (int next = 0; next < 3; ++next) total += image.Partition(0, /*resume*/ true).size();
        ASSERT_LE(2 * total, text.size()) << round;
        ASSERT_LE(image.PackageNumberFromInfo().size() + image.PackageDateFromInfo().size(), text.size()) << round;
    }
}

}  // namespace
