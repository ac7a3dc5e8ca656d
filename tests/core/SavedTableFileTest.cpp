// Saved-table files in the writable directory: whole-file replacement, a
// failed write leaving the old file, reads of missing and damaged files, and
// the folder helpers.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/TToolFunction.h"
#include "core/saved/TSavedFileWriter.h"
#include "platform/base/XoSettings.h"
#include "testkit/ClientHarness.h"

namespace fs = std::filesystem;

namespace {
// Helper fixture whose file functions go to the disk through std streams, past TToolFunction. A
// change that the writer still holds back is therefore invisible to contentOf, while
// readFileToString and readFileToTable do see it. Tests about timing depend on that difference.
class SavedTableFileTest : public ::testing::Test {
protected:
    // Resolved against the current setting on each call, so it stops pointing into the test folder
    // once a test clears writableDir. An empty name gives the folder with a trailing separator.
    fs::path file(const std::string& name) const { return fs::path(XoSettings::current().writableDir) / name; }
    // A missing file gives "" just like an empty one, so tests that care about existence ask
    // fs::exists as well.
    std::string contentOf(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void put(const std::string& name, const std::string& content) const {
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // the next line of a test runs.
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::vector<std::string> namesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // directory_iterator has no defined order; sorting makes the result comparable with a
        // fixed list. Subfolders are listed too, so a stray one would also show.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The order of the three calls is the order of lines expected in the written text, so it must
    // stay as it is.
    static TSavedValue sound(bool music, bool effect, bool mute) {
        TSavedValue t = TSavedValue::newTable();
        t.set("m_bMusicBackground", music);
        t.set("m_bMusicEffect", effect);
        t.set("m_bIsMute", mute);
        return t;
    }
    ClientHarness h;
};

// Lets writes of this process grow files only up to `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write call fail with an error instead, so this must come before the limit is
        // lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lim = m_old;
        // Only the soft limit drops. The hard limit keeps its old value, because an unprivileged
        // process could not raise it again in the destructor.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        // Undone in reverse: the limit goes up first, so there is no moment with the low limit and
        // the default signal action together.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};
}  // namespace

TEST_F(SavedTableFileTest, WritingAndReadingATable) {
    EXPECT_EQ(XoSettings::current().writableDir + "/", TToolFunction::getWriteablePath());
    ASSERT_TRUE(TToolFunction::writeTableToFile(sound(true, false, false), "soundSetting.db"));
    EXPECT_EQ("{\n[\"m_bMusicBackground\"]=true,\n[\"m_bMusicEffect\"]=false,\n[\"m_bIsMute\"]=false,\n}",
              contentOf("soundSetting.db"));
    EXPECT_EQ(sound(true, false, false), TToolFunction::readFileToTable("soundSetting.db"));

    // The clock has not moved since the first write, so this change may still wait in the writer.
    // The next check reads through readFileToTable, which sees waiting changes; contentOf could
    // still show the first table.
    ASSERT_TRUE(TToolFunction::writeTableToFile(sound(false, false, true), "soundSetting.db"));
    EXPECT_EQ(sound(false, false, true), TToolFunction::readFileToTable("soundSetting.db")) << "rewritten whole";
    EXPECT_EQ(std::vector<std::string>{"soundSetting.db"}, namesIn(XoSettings::current().writableDir))
        << "no temporary file stays behind";
}

TEST_F(SavedTableFileTest, AValueThatCannotBeSavedTouchesNoFile) {
    put("ipdInfo.db", "old record");
    TSavedValue bad = TSavedValue::newTable();
    // A value that can be saved comes first, so the refusal happens after part of the table was
    // already acceptable. Even then nothing of it may reach the file.
    bad.set("serviceId", 3);
    bad.set("callback", TSavedValue::hostFunction());
    EXPECT_FALSE(TToolFunction::writeTableToFile(bad, "ipdInfo.db"));
    EXPECT_EQ("old record", contentOf("ipdInfo.db"));
    EXPECT_TRUE(h.logContains("can not serialize a function type."));
    EXPECT_TRUE(h.logContains("ipdInfo.db"));

    // A value of no kind at all is refused as well, and no empty file is created for it.
    EXPECT_FALSE(TToolFunction::writeTableToFile(TSavedValue(), "none.db"));
    EXPECT_FALSE(fs::exists(file("none.db")));
}

TEST_F(SavedTableFileTest, AWriteCutOffInTheMiddleLeavesTheOldFileWhole) {
    ASSERT_TRUE(TToolFunction::writeTableToFile(sound(true, true, false), "soundSetting.db"));
    const std::string before = contentOf("soundSetting.db");
    h.advance(TSavedFileWriter::kIntervalSeconds);  // the next write is made at once, not behind

    TSavedValue big = TSavedValue::newTable();
    // 200 texts of 100 bytes make more than 20000 bytes, well past the 4096 allowed below, so the
    // write breaks off partway and not at its start.
    for (int i = 1; i <= 200; ++i) big.set(i, std::string(100, 'x'));
    {
        // The limit holds for the whole process, so the block is kept to the one write under test
        // and ends before the files are looked at.
        FileSizeLimit limit(4096);  // the disk "fills up" after 4 KiB
        EXPECT_FALSE(TToolFunction::writeTableToFile(big, "soundSetting.db"));
    }
    EXPECT_EQ(before, contentOf("soundSetting.db"));
    EXPECT_EQ(std::vector<std::string>{"soundSetting.db"}, namesIn(XoSettings::current().writableDir));
    EXPECT_TRUE(h.logContains("write file failed!"));
    EXPECT_TRUE(TToolFunction::writeTableToFile(big, "soundSetting.db")) << "with room again it is written";
    EXPECT_EQ(big, TToolFunction::readFileToTable("soundSetting.db"));
}

TEST_F(SavedTableFileTest, AFileThatCannotBeCreatedLeavesTheOldOne) {
    put("ipdInfo.db", "old record");
    // A folder in the place of the temporary file blocks its creation. This relies on the writer
    // naming it as the target plus ".tmp"; with another suffix the write would succeed and the
    // test would fail.
    fs::create_directory(file("ipdInfo.db.tmp"));  // the temporary file cannot be made
    EXPECT_FALSE(TToolFunction::writeStringToFile("new", "ipdInfo.db"));
    EXPECT_EQ("old record", contentOf("ipdInfo.db"));
    EXPECT_TRUE(h.logContains("open file failed!"));

    EXPECT_FALSE(TToolFunction::writeStringToFile("x", "noFolder/file.db")) << "folders are not made";
    EXPECT_FALSE(fs::exists(file("noFolder")));
}

TEST_F(SavedTableFileTest, ALeftoverTemporaryFileIsReplaced) {
    // Such a file is what a client stopped in the middle of a write would leave. It must neither
    // block the next write nor mix its text into the result.
    put("a.db.tmp", "half a write from before");
    ASSERT_TRUE(TToolFunction::writeStringToFile("whole", "a.db"));
    EXPECT_EQ("whole", contentOf("a.db"));
    EXPECT_FALSE(fs::exists(file("a.db.tmp")));
}

TEST_F(SavedTableFileTest, ProfilesCanBeWrittenForTheirOwnerOnly) {
    ASSERT_TRUE(TToolFunction::writeStringToFile("{\n}", "bindSinaWeiboInfo.db", TToolFunction::FileAccess::OwnerOnly));
    struct stat st {};
    ASSERT_EQ(0, ::stat(file("bindSinaWeiboInfo.db").c_str(), &st));
    // st_mode also holds the file type; the mask keeps the nine permission bits, and 0600 is read
    // and write for the owner alone.
    EXPECT_EQ(0600u, st.st_mode & 0777);
    // Rewriting keeps it private, also over a file that was readable by others.
    fs::permissions(file("bindSinaWeiboInfo.db"), fs::perms(0644));
    // Without this step the second write could wait in the writer, and stat would still see the
    // old file with 0644.
    h.advance(TSavedFileWriter::kIntervalSeconds);
    ASSERT_TRUE(TToolFunction::writeStringToFile("{\n}", "bindSinaWeiboInfo.db", TToolFunction::FileAccess::OwnerOnly));
    ASSERT_EQ(0, ::stat(file("bindSinaWeiboInfo.db").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

TEST_F(SavedTableFileTest, MissingEmptyAndDamagedFilesReadAsNothing) {
    EXPECT_FALSE(TToolFunction::readFileToString("missing.db").has_value());
    EXPECT_TRUE(h.logContains("open file failed!"));
    EXPECT_TRUE(TToolFunction::readFileToTable("missing.db").isNone());

    put("empty.db", "");
    // An empty file is a successful read of "", unlike the missing one, which gives no value. As a
    // table both are none, so only readFileToString tells them apart.
    EXPECT_EQ(std::optional<std::string>(""), TToolFunction::readFileToString("empty.db"));
    EXPECT_TRUE(TToolFunction::readFileToTable("empty.db").isNone());

    put("cut.db", "{\n[\"m_bIsMute\"]=true,\n");
    EXPECT_TRUE(TToolFunction::readFileToTable("cut.db").isNone());
    // The table in front is complete; the text behind it alone makes the whole file read as
    // nothing, and no part of it is kept.
    put("tail.db", "{\n[\"m_bIsMute\"]=true,\n}os.exit()");
    EXPECT_TRUE(TToolFunction::readFileToTable("tail.db").isNone());

    // On POSIX systems a folder can be opened for reading and only the read itself fails, so a
    // successful open is not enough to report content.
    fs::create_directory(file("folder.db"));
    EXPECT_FALSE(TToolFunction::readFileToString("folder.db").has_value());
}

TEST_F(SavedTableFileTest, AFileThatHoldsNoTableIsNoRecord) {
    for (const char* content : {"5", "true", "\"text\""}) {
        put("value.db", content);
        // The same content is a valid value for unserialize. The demand for a table is added by
        // readFileToTable, so callers of that function get a table or none.
        EXPECT_FALSE(TToolFunction::unserialize(std::string(content)).isNone()) << content;
        EXPECT_TRUE(TToolFunction::readFileToTable("value.db").isNone()) << content;
    }
    put("table.db", "{\n}");
    EXPECT_TRUE(TToolFunction::readFileToTable("table.db").isTable());
}

TEST_F(SavedTableFileTest, EmptyNamesAndNoWritableDirectory) {
    // The count below must cover just the four refused names: empty for writing and for reading,
    // one that climbs out of the folder, and an absolute one.
    h.clearLog();
    EXPECT_FALSE(TToolFunction::writeStringToFile("x", ""));
    EXPECT_FALSE(TToolFunction::readFileToString("").has_value());
    EXPECT_FALSE(TToolFunction::writeStringToFile("x", "../outside.db")) << "names stay in the writable directory";
    EXPECT_FALSE(TToolFunction::readFileToString("/etc/hostname").has_value());
    EXPECT_EQ(4, h.logCount("fileName error"));
    EXPECT_FALSE(fs::exists(fs::path(XoSettings::current().writableDir).parent_path() / "outside.db"));

    // From here on the file helper would give paths relative to the working directory, so the
    // remaining checks use only return values and the log.
    XoSettings::current().writableDir.clear();
    EXPECT_EQ("", TToolFunction::getWriteablePath());
    EXPECT_FALSE(TToolFunction::writeStringToFile("x", "a.db"));
    EXPECT_FALSE(TToolFunction::readFileToString("a.db").has_value());
    EXPECT_TRUE(TToolFunction::readFileToTable("a.db").isNone());
    EXPECT_TRUE(h.logContains("get writeable path failed!"));
}

TEST_F(SavedTableFileTest, RemovingFiles) {
    put("authorizeSinaWeiboInfo.db", "{\n}");
    EXPECT_TRUE(TToolFunction::removeFile("authorizeSinaWeiboInfo.db")) << "a bare name is in the writable directory";
    EXPECT_FALSE(fs::exists(file("authorizeSinaWeiboInfo.db")));
    EXPECT_FALSE(TToolFunction::removeFile("authorizeSinaWeiboInfo.db")) << "already gone";

    put("full.db", "x");
    // Unlike readFileToString, which turned down an absolute name above, removeFile takes a path
    // that already includes the writable directory.
    EXPECT_TRUE(TToolFunction::removeFile(file("full.db").string())) << "a full path is used as it is";
    EXPECT_FALSE(fs::exists(file("full.db")));
    EXPECT_FALSE(TToolFunction::removeFile(""));
}

TEST_F(SavedTableFileTest, FoldersAreMadeOneLevelAtATimeAndEmptiedInPlace) {
    EXPECT_FALSE(TToolFunction::createDirectory("7/1001")) << "the parent must exist";
    EXPECT_TRUE(TToolFunction::createDirectory("7"));
    EXPECT_TRUE(TToolFunction::createDirectory("7/1001"));
    EXPECT_TRUE(TToolFunction::createDirectory("7/1001")) << "an existing folder is fine";
    ASSERT_TRUE(TToolFunction::writeStringToFile("{\n}", "7/1001/-1.db"));
    ASSERT_TRUE(TToolFunction::writeStringToFile("{\n}", "7/1001/1002.db"));

    // The name begins like the folder emptied below, so a deletion that compared only the start of
    // a path would take this file too.
    put("screenShotKeep.db", "outside");
    ASSERT_TRUE(TToolFunction::createDirectory("screenShot"));
    put("screenShot/a.png", "1");
    put("screenShot/b.png", "2");
    EXPECT_TRUE(TToolFunction::delDirectory("screenShot"));
    EXPECT_TRUE(fs::is_directory(file("screenShot")));
    EXPECT_TRUE(fs::is_empty(file("screenShot")));
    EXPECT_TRUE(fs::exists(file("screenShotKeep.db")));
    // The minus sign sorts before digits, hence "-1.db" first. Emptying one folder left the files
    // of the other alone.
    EXPECT_EQ((std::vector<std::string>{"-1.db", "1002.db"}), namesIn(file("7/1001")));

    EXPECT_FALSE(TToolFunction::delDirectory("absent"));
    EXPECT_FALSE(TToolFunction::delDirectory("")) << "never the writable directory itself";
    EXPECT_FALSE(TToolFunction::createDirectory(""));
}

TEST_F(SavedTableFileTest, NothingIsWrittenOrDeletedThroughALinkedFolder) {
    // The private-chat folder of a server id linked to a folder elsewhere.
    const fs::path elsewhere = file("").parent_path().parent_path() / "elsewhere";
    // The folder lies beside the writable directory: for a directory "/t/w" the empty name gives
    // "/t/w/", whose parent is "/t/w" and the next parent "/t".
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "mine.db") << "mine";
    fs::create_symlink(elsewhere, file("7"));
    EXPECT_FALSE(TToolFunction::createDirectory("7/1001"));
    EXPECT_FALSE(TToolFunction::writeStringToFile("{\n}", "7/-1.db"));
    EXPECT_FALSE(TToolFunction::removeFile("7/mine.db"));
    EXPECT_EQ((std::vector<std::string>{"mine.db"}), namesIn(elsewhere));

    // A saved file that is itself a link is replaced as a link; what it pointed at stays.
    fs::create_symlink(elsewhere / "mine.db", file("soundSetting.db"));
    // Here the last part of the path is the link, not a folder on the way, and the write succeeds.
    // Writing through the link would have changed mine.db, which the last check rules out.
    EXPECT_TRUE(TToolFunction::writeStringToFile("{\n}", "soundSetting.db"));
    EXPECT_FALSE(fs::is_symlink(file("soundSetting.db")));
    EXPECT_EQ("{\n}", contentOf("soundSetting.db"));
    std::ifstream in(elsewhere / "mine.db");
    EXPECT_EQ("mine", std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST_F(SavedTableFileTest, ManyChangesInASecondBecomeOneWriteOfTheLastStateAndNoneIsLostAtExit) {
    auto& writer = TSavedFileWriter::getInstance();
    // The counter is compared with its value at the start, so the test does not depend on it being
    // zero.
    const long long before = writer.getWriteCount();
    // A stream of changes in one frame: the first is written, the others wait as one.
    for (int i = 1; i <= 1000; ++i) ASSERT_TRUE(TToolFunction::writeStringToFile(std::to_string(i), "-1.db"));
    EXPECT_EQ(before + 1, writer.getWriteCount());
    EXPECT_EQ("1", contentOf("-1.db"));
    EXPECT_EQ("1000", TToolFunction::readFileToString("-1.db").value_or("")) << "a read sees the waiting state";
    // Half a second is shorter than the interval, so "1000" still waits; together with the next
    // 0.6 the clock has moved 1.1 seconds and the write is due.
    h.advance(0.5);
    EXPECT_EQ("1", contentOf("-1.db"));
    h.advance(0.6);
    EXPECT_EQ(before + 2, writer.getWriteCount()) << "one write a second at most";
    EXPECT_EQ("1000", contentOf("-1.db"));

    // A deleted file's waiting change is forgotten, not written after the delete.
    TToolFunction::writeStringToFile("late", "-1.db");
    // The previous write happened within the last advance, so "late" is still waiting here. Were
    // it kept, the advance below would bring the deleted file back.
    EXPECT_TRUE(TToolFunction::removeFile("-1.db"));
    h.advance(1.1);
    EXPECT_FALSE(fs::exists(file("-1.db")));

    // The background notice writes what waits; so does the end of the client.
    TToolFunction::writeStringToFile("a", "x.db");
    TToolFunction::writeStringToFile("b", "x.db");
    // "a" was written at once as the first change of x.db and "b" was held back; the flush writes
    // it without waiting for the interval.
    TToolFunction::flushSavedFiles();
    EXPECT_EQ("b", contentOf("x.db"));
    TToolFunction::writeStringToFile("c", "x.db");
    EXPECT_EQ("b", contentOf("x.db"));
    // "c" waits because the flush has only just written the file. Destroying the writer must write
    // it out, or the last change before exit would be lost.
    TSavedFileWriter::destroy();  // as at exit
    EXPECT_EQ("c", contentOf("x.db"));
}
