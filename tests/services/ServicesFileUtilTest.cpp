/*
 * Checks path rules, lookup order and deletion in the file helpers against a real folder tree. The
 * harness supplies a directory, the folder "writable" below it is the one that relative names
 * resolve against, and files placed beside that folder stand for the outside world that must stay
 * untouched. Tests build their files with std::filesystem, call the helper, and in the deletion
 * cases look at the disk again instead of trusting the returned flag alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/XoSettings.h"
#include "platform/services/XoFileUtil.h"
#include "testkit/ClientHarness.h"

namespace fs = std::filesystem;

namespace {
class ServicesFileUtilTest : public ::testing::Test {
protected:
    ClientHarness h;
    XoFileUtil& files = XoFileUtil::getInstance();
    // One level below the harness directory, so that ".." from here lands in a place the test can
    // still inspect.
    fs::path w() { return h.writableDir() / "writable"; }
    // Parents are made first because an ofstream does not create folders and would fail silently.
    // The temporary stream closes at the end of its statement, so the file is complete when touch
    // returns.
    void touch(const fs::path& p, const std::string& text = "x") {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
};
}  // namespace

TEST_F(ServicesFileUtilTest, WritablePathEndsInASeparatorAndIsMadeWhenMissing) {
    EXPECT_EQ(w().string() + "/", files.getWritablePath());
    // Two levels are missing here, so the folder has to be made recursively, unlike makeDirectory,
    // which refuses "a/b" in the next test.
    XoSettings::current().writableDir = (h.writableDir() / "fresh" / "deeper").string();
    EXPECT_EQ(XoSettings::current().writableDir + "/", files.getWritablePath());
    EXPECT_TRUE(fs::is_directory(XoSettings::current().writableDir));
    XoSettings::current().writableDir = "";
    EXPECT_EQ("", files.getWritablePath());
    // A regular file in the middle of a path makes creating the folder fail whatever the user's
    // permissions, so the case also holds when run as root.
    touch(h.writableDir() / "plainfile");
    XoSettings::current().writableDir = (h.writableDir() / "plainfile" / "sub").string();
    EXPECT_EQ("", files.getWritablePath()) << "a folder that cannot be made gives none";
}

TEST_F(ServicesFileUtilTest, RelativeNamesMeanTheWritableFolder) {
    touch(w() / "soundSetting.db");
    EXPECT_TRUE(files.isFileExist("soundSetting.db"));
    EXPECT_TRUE(files.isFileExist((w() / "soundSetting.db").string()));
    EXPECT_FALSE(files.isFileExist("none.db"));
    EXPECT_FALSE(files.isDirectoryExist("soundSetting.db"));
    EXPECT_FALSE(files.isFileExist(""));

    EXPECT_TRUE(files.makeDirectory("12"));
    EXPECT_TRUE(files.makeDirectory("12")) << "an existing folder is fine";
    // Neither "a" nor "a/b" exists, so this would need two levels. "12/345" succeeds below because
    // "12" was made first.
    EXPECT_FALSE(files.makeDirectory("a/b")) << "one level per call";
    EXPECT_TRUE(files.makeDirectory("12/345"));
    EXPECT_TRUE(files.isDirectoryExist("12/345"));

    EXPECT_TRUE(files.removeFile("soundSetting.db"));
    // False the second time, so true means that a file was really deleted.
    EXPECT_FALSE(files.removeFile("soundSetting.db"));
    EXPECT_FALSE(files.removeFile("12")) << "a folder is not a file";
    EXPECT_FALSE(files.removeFile(""));
}

TEST_F(ServicesFileUtilTest, PathsWithDotDotAreRefused) {
    // The target exists, one level above the writable folder. A false from isFileExist below
    // therefore means that the path was refused, not that nothing was there.
    touch(h.writableDir() / "outside.db");
    // Three ways out: a leading "..", a climb after a step down ("a/../../outside.db" comes to
    // "../outside.db"), and a full path that begins inside the writable folder but leaves it.
    for (const std::string& p :
         std::vector<std::string>{"../outside.db", "a/../../outside.db", (w() / ".." / "outside.db").string()}) {
        EXPECT_FALSE(files.isFileExist(p)) << p;
        EXPECT_FALSE(files.removeFile(p)) << p;
        // The suffix gives a name that does not exist, "../outside.dbdir", so the refusal cannot
        // be blamed on the file already there.
        EXPECT_FALSE(files.makeDirectory(p + "dir")) << p;
        EXPECT_EQ("", files.fullPathForFilename(p)) << p;
        EXPECT_FALSE(XoDataFile::getInstance().removeDirectory(p)) << p;
    }
    EXPECT_TRUE(fs::exists(h.writableDir() / "outside.db"));
    EXPECT_TRUE(XoFileUtil::isSafeRelativePath("layouts/a.xml"));
    EXPECT_FALSE(XoFileUtil::isSafeRelativePath("/etc/passwd"));
    EXPECT_FALSE(XoFileUtil::isSafeRelativePath(""));
}

TEST_F(ServicesFileUtilTest, FullPathLooksInTheWritableThenUpdateThenResourceFolder) {
    std::string res = XoSettings::current().resourceDir;
    EXPECT_EQ(res + "/layouts/splash.xml", files.fullPathForFilename("layouts/splash.xml"));
    // The same name now resolves below update/res, so an updated file hides the shipped one
    // without overwriting it.
    touch(w() / "update" / "res" / "layouts" / "splash.xml");
    EXPECT_EQ(w().string() + "/update/res/layouts/splash.xml", files.fullPathForFilename("layouts/splash.xml"));
    touch(w() / "screenShot" / "1.jpg");
    EXPECT_EQ(w().string() + "/screenShot/1.jpg", files.fullPathForFilename("screenShot/1.jpg"));
    // An absolute name comes back unchanged, although this test made no such file.
    EXPECT_EQ("/abs/file.png", files.fullPathForFilename("/abs/file.png"));
}

TEST_F(ServicesFileUtilTest, RemoveDirectoryEmptiesTheFolderAndKeepsIt) {
    touch(w() / "screenShot" / "1.jpg");
    touch(w() / "screenShot" / "2.jpg");
    touch(w() / "screenShot" / "old" / "3.jpg");
    touch(h.writableDir() / "kept.txt");
    // The link leads to a file outside the folder being emptied; deleting its target instead of
    // the link would lose kept.txt.
    fs::create_symlink(h.writableDir() / "kept.txt", w() / "screenShot" / "link");
    EXPECT_TRUE(XoDataFile::getInstance().removeDirectory("screenShot"));
    EXPECT_TRUE(fs::is_directory(w() / "screenShot"));
    EXPECT_TRUE(fs::is_empty(w() / "screenShot"));
    EXPECT_TRUE(fs::exists(h.writableDir() / "kept.txt")) << "a link is removed, not followed";
    EXPECT_TRUE(XoDataFile::getInstance().removeDirectory("screenShot")) << "an empty folder stays empty";
    EXPECT_FALSE(XoDataFile::getInstance().removeDirectory("head")) << "no such folder";
}

TEST_F(ServicesFileUtilTest, RemoveDirectoryNeverFollowsALinkedFolder) {
    // Folders elsewhere that a link in the writable folder points at.
    const fs::path elsewhere = h.writableDir() / "elsewhere";
    touch(elsewhere / "photo.jpg");
    touch(elsewhere / "album" / "2.jpg");
    touch(w() / "real" / "keep.txt");
    // One link leads out of the writable folder and the other to a folder inside it. Both are
    // refused, so what counts is being a link, not where it leads.
    fs::create_symlink(elsewhere, w() / "screenShot");
    fs::create_symlink(w() / "real", w() / "head");
    // The trailing slash is a case of its own: POSIX calls such as lstat follow a link whose name
    // ends in a slash, so "head/" can look like a plain folder.
    for (const char* name : {"screenShot", "head", "head/"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(XoDataFile::getInstance().removeDirectory(name));
    }
    touch(w() / "sub" / "x.txt");
    fs::create_symlink(elsewhere, w() / "sub" / "deeper");
    // The last part, "album", is a real folder; only a check of the parts before it finds the
    // link.
    EXPECT_FALSE(XoDataFile::getInstance().removeDirectory("sub/deeper/album")) << "a link on the way down";
    EXPECT_FALSE(XoDataFile::getInstance().removeDirectory((w() / "screenShot").string())) << "a full path too";

    // Nothing is made or deleted through a link either.
    EXPECT_FALSE(files.makeDirectory("screenShot/new"));
    EXPECT_FALSE(files.makeDirectory("screenShot")) << "a linked folder is no folder of ours";
    EXPECT_FALSE(files.removeFile("screenShot/photo.jpg"));
    EXPECT_FALSE(fs::exists(elsewhere / "new"));

    EXPECT_TRUE(fs::is_symlink(w() / "screenShot")) << "the link is kept";
    EXPECT_TRUE(fs::exists(elsewhere / "photo.jpg"));
    EXPECT_TRUE(fs::exists(elsewhere / "album" / "2.jpg"));
    EXPECT_TRUE(fs::exists(w() / "real" / "keep.txt"));
    EXPECT_TRUE(fs::exists(w() / "sub" / "x.txt"));
    EXPECT_TRUE(h.logContains("is a link"));
}
