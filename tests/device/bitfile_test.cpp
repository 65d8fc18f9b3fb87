#include "device/bitfile.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/models/capabilities.h"
#include "tests/device/bitfile_image.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"
#include "tests/support/temp_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Parse(CZYL4Bitfile& bitfile, const Bytes& bytes) {
    const GuardedBuffer guarded(bytes);
    return bitfile.ParseHeaderBytes(guarded.data(), guarded.size());
}

CZYL4Bitfile WithDesign(const std::string& design) {
    CZYL4Bitfile bitfile;
    EXPECT_EQ(Parse(bitfile, BitfileImage{.design = design}.Bytes()), "");
    return bitfile;
}

std::string KeyError(int offset, char key, char found) {
    return "ParseHeader failed at or near byte offset " + std::to_string(offset) + ", expected '" + key +
           "', instead got '" + found + "'";
}

TEST(Bitfile, ParsesAHeaderInMemory) {
    CZYL4Bitfile bitfile;
    ASSERT_EQ(Parse(bitfile, BitfileImage{.bitstream = Bytes(0x10203)}.Bytes()), "");
    EXPECT_EQ(bitfile.GetDesignName(), "abc_1");
    EXPECT_EQ(bitfile.GetPartName(), "7k325tffg900");
    EXPECT_EQ(bitfile.GetDate(), "2026/03/14");
    EXPECT_EQ(bitfile.GetTime(), "09:26:53");
    EXPECT_EQ(bitfile.GetBitstreamByteCount(), 0x10203);

    uint8_t byte = 0;
    EXPECT_EQ(bitfile.FileByteCount(), -1);
    EXPECT_EQ(bitfile.ReadFileBytes(&byte, 1), -1);
    EXPECT_EQ(bitfile.ReadBitstreamBytes(&byte, 1), -1);

    bitfile.Init();
    EXPECT_EQ(bitfile.GetBitstreamByteCount(), -1);
    EXPECT_EQ(bitfile.GetDesignName(), "");
}

TEST(Bitfile, NamesTheFirstWrongByte) {
    // The keys stand at 13, 26, 31, 36 and 41.
    const Bytes good = BitfileImage{"123456789", "p", "d", "t"}.Bytes();
    const std::pair<size_t, std::string> cases[] = {
        {12, "ParseHeader failed, byte mismatch in first 13 bytes"},
        {13, KeyError(13, 'a', 'x')},
        {26, KeyError(25, 'b', 'x')},
        {31, KeyError(29, 'c', 'x')},
        {36, KeyError(33, 'd', 'x')},
        {41, KeyError(37, 'e', 'x')},
    };
    CZYL4Bitfile bitfile;
    for (const auto& [position, error] : cases) {
        ROW_TRACE(position, error);
        Bytes bytes = good;
        bytes[position] = 'x';
        EXPECT_EQ(Parse(bitfile, bytes), error);
        EXPECT_EQ(bitfile.GetLastError(), error);
        EXPECT_EQ(bitfile.GetBitstreamByteCount(), -1);
    }
    EXPECT_EQ(bitfile.GetTime(), "t");
    EXPECT_EQ(Parse(bitfile, {good.begin(), good.begin() + 31}), KeyError(29, 'c', '\xFF'));
}

TEST(Bitfile, EverythingParsedLiesInTheFirst183Bytes) {
    CZYL4Bitfile bitfile;
    EXPECT_EQ(Parse(bitfile, BitfileImage{std::string(146, 'n'), "p", "d", "t"}.Bytes()), "");
    EXPECT_EQ(Parse(bitfile, BitfileImage{std::string(147, 'n'), "p", "d", "t"}.Bytes()), KeyError(175, 'e', '\xFF'));
    EXPECT_EQ(Parse(bitfile, BitfileImage{.design = std::string(300, 'n')}.Bytes()), KeyError(316, 'b', '\xFF'));
    EXPECT_EQ(bitfile.GetDesignName().size(), 167u);

    Bytes unterminated = BitfileImage{"123456789", "p", "d", "t"}.Bytes();
    unterminated[25] = '0';
    EXPECT_EQ(Parse(bitfile, unterminated), "");
    EXPECT_EQ(bitfile.GetDesignName(), "1234567890");
    EXPECT_FALSE(bitfile.HeaderEndsWithSync());
    EXPECT_EQ(Parse(bitfile, BitfileImage{std::string(140, 'n'), "p", "d", "t"}.Bytes()), "");
    EXPECT_TRUE(bitfile.HeaderEndsWithSync());
}

TEST(Bitfile, ReadsTheBitstreamAndTheFileAnyNumberOfTimes) {
    BitfileImage image;
    image.bitstream.insert(image.bitstream.begin(), 16, 0x11);
    image.bitstream.resize(64, 0x22);
    Bytes contents = image.Bytes();
    contents.push_back(0x33);
    const TempFile file(contents);

    CZYL4Bitfile bitfile;
    ASSERT_TRUE(bitfile.OpenBitfile(file.Path()));
    for (int pass = 0; pass < 2; ++pass) {
        const GuardedBuffer read(64);
        EXPECT_EQ(bitfile.ReadBitstreamBytes(read.data(), 1000), 64);
        EXPECT_EQ(Bytes(read.begin(), read.end()), image.bitstream);
    }
    const GuardedBuffer whole(bitfile.FileByteCount());
    EXPECT_EQ(bitfile.ReadFileBytes(whole.end() - 5, 5), 5);
    EXPECT_EQ(bitfile.ReadFileBytes(whole.end(), -1), 0);
    EXPECT_EQ(bitfile.ReadFileBytes(whole.data(), 1000), std::ssize(contents));
    EXPECT_EQ(Bytes(whole.begin(), whole.end()), contents);
}

TEST(Bitfile, ReportsAFileThatIsMissingOrEndsEarly) {
    Bytes contents = BitfileImage{.bitstream = Bytes(400)}.Bytes();
    contents.resize(contents.size() - 100);
    const TempFile file(contents);
    CZYL4Bitfile bitfile;
    EXPECT_FALSE(bitfile.OpenBitfile(file.Path() + ".missing"));
    EXPECT_EQ(bitfile.GetLastError(), "Unable to open bitfile");

    ASSERT_TRUE(bitfile.OpenBitfile(file.Path()));
    EXPECT_EQ(bitfile.GetLastError(), "");
    Bytes read(1000);
    testing::internal::CaptureStdout();
    EXPECT_EQ(bitfile.ReadBitstreamBytes(read.data(), 1000), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unexpected EOF at 300 bytes!\n");

    std::ofstream(file.Path(), std::ios::trunc) << "short";
    EXPECT_EQ(bitfile.ReadFileBytes(read.data(), 1000), -1);
    EXPECT_EQ(bitfile.GetLastError(), "Unexpected EOF at 5bytes");
}

TEST(Bitfile, EveryDesignLeadsBackToItsModel) {
    std::set<ZYL4DeviceID> withoutDesign;
    for (const ZYL4DeviceID device : DeviceIDsWithFeatures(kAllDevices)) {
        ROW_TRACE(device);
        const std::string design = CZYL4Bitfile::GetPrimaryDesignName(device);
        const CZYL4Bitfile bitfile = WithDesign(design + ";notes");
        EXPECT_TRUE(bitfile.DeviceMatchesDesign(device));
        if (design.empty()) {
            withoutDesign.insert(device);
        } else {
            EXPECT_EQ(bitfile.GetDeviceIDForDesign(), device);
        }
    }
    ASSERT_EQ(withoutDesign.size(), 8u);
    EXPECT_EQ(WithDesign("").GetDeviceIDForDesign(), *withoutDesign.begin());
    EXPECT_EQ(WithDesign("unheard_of").GetDeviceIDForDesign(), 0xFFFFFFFF);
}

TEST(Bitfile, AModelAlsoTakesItsAliasesAndItsSiblingsDesigns) {
    const CZYL4Bitfile alias = WithDesign("design_10538200_alt");
    EXPECT_EQ(alias.GetDeviceIDForDesign(), 0x10538200u);
    EXPECT_TRUE(alias.DeviceMatchesDesign(0x10538200));
    EXPECT_FALSE(alias.DeviceMatchesDesign(0x10518400));

    EXPECT_TRUE(WithDesign("design_10798400").DeviceMatchesDesign(0x10798401));
    EXPECT_FALSE(WithDesign("design_10798401").DeviceMatchesDesign(0x10798400));
    EXPECT_FALSE(WithDesign("DESIGN_10798400").DeviceMatchesDesign(0x10798400));
}

TEST(Bitfile, SurvivesDamagedFiles) {
    const Bytes good = BitfileImage().Bytes();
    Mutator mutator(120);
    CZYL4Bitfile bitfile;
    testing::internal::CaptureStdout();
    for (int round = 0; round < 3000; ++round) {
        const Bytes damaged = mutator.Mutate(good);
        const std::string error = Parse(bitfile, damaged);
        if (round % 30 != 0) continue;

        const TempFile file(damaged);
        const GuardedBuffer read(16);
        EXPECT_EQ(bitfile.OpenBitfile(file.Path()), error.empty());
        EXPECT_LE(bitfile.ReadBitstreamBytes(read.data(), 16), 16);
        bitfile.CloseBitfile();
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace
