/*
 * Checks that a picture's size is read from its file header and that a file in the update folder
 * is found under its relative name, both by XoImageInfo and by an image element. The cache is
 * cleared around the write because the same name is asked for before and after the file exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/XoFileUtil.h"
#include "platform/ui/XoUIImage.h"
#include "testkit/ClientHarness.h"

namespace {
// The first 24 bytes of a PNG: enough for its own size.
void writePngHeader(const std::filesystem::path& p, uint32_t w, uint32_t h) {
    std::filesystem::create_directories(p.parent_path());
    unsigned char b[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Both numbers are stored high byte first: a width of 48 becomes 0, 0, 0, 48 in bytes 16 to
    // 19, and the height follows in bytes 20 to 23.
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = (unsigned char)(w >> (24 - 8 * i));
        b[20 + i] = (unsigned char)(h >> (24 - 8 * i));
    }
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<char*>(b), sizeof b);
}
}  // namespace

TEST(ImageSize, AnInstalledUpdatePictureStandsBeforeTheShippedOne) {
    ClientHarness h;
    XoImageInfo::clearCache();
    EXPECT_EQ(std::nullopt, XoImageInfo::sizeOf("ui/test/only_in_update.png"));
    writePngHeader(XoFileUtil::getInstance().getUpdateResourcePath() + "ui/test/only_in_update.png", 48, 20);
    XoImageInfo::clearCache();  // as a reload after an update does
    EXPECT_EQ((XoSize{48, 20}), XoImageInfo::sizeOf("ui/test/only_in_update.png"));
    XoUIImage img;
    img.setFile("ui/test/only_in_update.png");
    img.setUseOriginSize(true);
    EXPECT_EQ((XoSize{48, 20}), img.getContentSize());
    // A name that leads out of the resource folder gives no size.
    EXPECT_EQ(std::nullopt, XoImageInfo::sizeOf("../outside.png"));
}
