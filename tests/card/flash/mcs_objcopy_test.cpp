// Writes a bitfile to the path given and prints an image made from it, for mcs_objcopy_test.cmake to check.
#include <fstream>

#include "card/flash/mcs_file.h"
#include "tests/device/bitfile_image.h"
#include "tests/support/mutator.h"
#include "tests/support/temp_file.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;

    BitfileImage bitfile;
    Mutator random(7);
    while (bitfile.bitstream.size() < 150'001) bitfile.bitstream.push_back(static_cast<uint8_t>(random.Below(256)));
    const std::vector<uint8_t> bytes = bitfile.Bytes();
    std::ofstream(argv[1], std::ios::binary) << std::string(bytes.begin(), bytes.end());

    const TempFile oldImage(":020000040000FA\n:0100000055AA\n:020000040200F8\n:02000000ABCD86\n:00000001FF\n");
    return CZYL4MCSfile().InsertBitFile(argv[1], oldImage.Path(), "extra text") ? 0 : 1;
}
