/*
 * Runs the resource updater against a test server, from reading the manifest to the layouts the
 * engine loads afterwards. A call to update starts a check and doUpdateDownload fetches what the
 * check found; the work goes on in the background, and the listener records the outcome as text
 * while frames run. Between these steps settle waits for the workers and runs frames until the
 * updater is no longer checking or downloading. The fixture supplies its own small resource
 * folder, so the shipped files are known exactly, and installed files are expected below
 * writable/update/res.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/XoSettings.h"
#include "platform/services/KEngine.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/services/XoUpdateManager.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/DirectoryServer.h"

namespace fs = std::filesystem;

namespace {
std::string sha256(const std::string& bytes) {
    unsigned char d[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Two hex digits for each of the 32 digest bytes plus the terminating zero that sodium_bin2hex
    // writes, 65 in all.
    char hex[sizeof d * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, d, sizeof d);
    return hex;
}

// A file that cannot be opened gives an empty string, so a comparison with the expected contents
// fails instead of throwing.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Turns each callback into one line of text, so a test can compare order, number and arguments in
// a single check. One outdated file of 26 bytes with no new client reads "check 1 '' 1 26"; the
// flag prints as 1 or 0 because to_string takes the bool as an int.
struct Listener : XoUpdateListener {
    void checkUpdateCallback(bool needed, const std::string& url, int count, long long total) override {
        calls.push_back("check " + std::to_string(needed) + " '" + url + "' " + std::to_string(count) + " " +
                        std::to_string(total));
    }
    void updateVersionCallback(const std::string& version, long long total, long long done) override {
        calls.push_back("version " + version + " " + std::to_string(total) + " " + std::to_string(done));
    }
    void updateFinishCallback(bool error) override { calls.push_back(error ? "finish error" : "finish ok"); }
    std::vector<std::string> calls;
};

const std::string kOldLayout = R"(<Element Type="XoUIFrame" Name="Known"/>)";
// Names the same element as the old layout but has an extra attribute, so both size and hash
// differ from the shipped file.
const std::string kNewLayout = R"(<Element Type="XoUIFrame" Name="Known" Visible="False"/>)";
const std::string kPicture = "PNG-bytes-of-a-new-picture";

class UpdateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        res = h.writableDir() / "res";
        fs::create_directories(res / "layouts");
        std::ofstream(res / "layouts" / "Known.xml") << kOldLayout;
        std::ofstream(res / "layouts" / "Same.xml") << "<Element Type=\"XoUIFrame\" Name=\"Same\"/>";
        // From here on the two layouts written above are the whole shipped set, which the file
        // counts in the loading test rely on.
        XoSettings::current().resourceDir = res.string();
        server.addFile("Known.xml", kNewLayout);
        server.addFile("pic.png", kPicture);
    }
    // Builds a manifest line whose size and hash match the given bytes. The path is the place
    // below the resource folder, while the file name is the one on the server, and the two may
    // differ.
    std::string entry(const std::string& path, const std::string& file, const std::string& bytes) {
        return "<File Path=\"" + path + "\" Url=\"" + server.fileUrl(file) + "\" Size=\"" +
               std::to_string(bytes.size()) + "\" Sha256=\"" + sha256(bytes) + "\"/>";
    }
    // The version is fixed, and the same 3.0.2 is expected in the recorded version lines.
    std::string manifest(const std::string& files, const std::string& newClient = "") {
        return "<Update Version=\"3.0.2\" NewClientUrl=\"" + newClient + "\">" + files + "</Update>";
    }
    // Runs frames until the updater has nothing under way (each step waits for real I/O, bounded).
    void settle() {
        for (int i = 0; i < 100 && (mgr().getState() == XoUpdateManager::STATE_CHECKING ||
                                    mgr().getState() == XoUpdateManager::STATE_DOWNLOADING);
             ++i) {
            // Waiting comes first so that the frame finds a finished result to deliver. A failed
            // ASSERT here leaves only settle, not the test that called it.
            ASSERT_TRUE(XoUISystem::getInstance().getMultiThreadSystem()->waitIdle());
            h.frame();
        }
    }
    XoUpdateManager& mgr() { return XoUpdateManager::getInstance(); }
    fs::path installed() { return h.writableDir() / "writable" / "update" / "res"; }

    ClientHarness h;
    DirectoryServer server;
    Listener listener;
    fs::path res;
};
}  // namespace

TEST_F(UpdateManagerTest, UserDataHoldsTheLoadedFlag) {
    EXPECT_EQ(0, mgr().getUserData());
    mgr().setUserData(1);
    EXPECT_EQ(1, mgr().getUserData());
}

TEST_F(UpdateManagerTest, ChangedFilesAreDownloadedCheckedAndInstalled) {
    // Same.xml is listed with the very bytes that are already shipped, so three manifest entries
    // must give a count of 2.
    std::string same = readAll(res / "layouts" / "Same.xml");
    server.addFile("Same.xml", same);
    server.setBody("/zup/update.xml", manifest(entry("layouts/Known.xml", "Known.xml", kNewLayout) +
                                               entry("layouts/Same.xml", "Same.xml", same) +
                                               entry("ui/new/pic.png", "pic.png", kPicture)));
    ASSERT_TRUE(mgr().update(server.url("/zup/update.xml"), &listener));
    EXPECT_TRUE(listener.calls.empty()) << "never inside update";
    settle();
    long long total = (long long)(kNewLayout.size() + kPicture.size());
    ASSERT_EQ(std::vector<std::string>{"check 1 '' 2 " + std::to_string(total)}, listener.calls);
    EXPECT_EQ(XoUpdateManager::STATE_READY, mgr().getState());

    ASSERT_TRUE(mgr().doUpdateDownload(true));
    settle();
    // The last number grows file by file in manifest order: first the size of the layout, then
    // layout plus picture, which equals the total. A line with two zeros follows the last file and
    // comes before the finish.
    EXPECT_EQ((std::vector<std::string>{
                  "check 1 '' 2 " + std::to_string(total),
                  "version 3.0.2 " + std::to_string(total) + " " + std::to_string(kNewLayout.size()),
                  "version 3.0.2 " + std::to_string(total) + " " + std::to_string(total),
                  "version 3.0.2 0 0",
                  "finish ok",
              }),
              listener.calls);
    EXPECT_EQ(kNewLayout, readAll(installed() / "layouts" / "Known.xml"));
    EXPECT_EQ(kPicture, readAll(installed() / "ui" / "new" / "pic.png"));
    EXPECT_FALSE(fs::exists(installed() / "layouts" / "Same.xml")) << "an unchanged file is not fetched";
    // The request count shows that the file was never asked for, not merely that it was fetched
    // and thrown away.
    EXPECT_EQ(0, server.requestCount("/files/Same.xml"));
    EXPECT_FALSE(fs::exists(h.writableDir() / "writable" / "update" / ".staging"));

    KEngine::getInstance().reloadAll();
    ASSERT_TRUE(XoLayoutStore::getInstance().getLayout("Known"));
    EXPECT_EQ(kNewLayout, *XoLayoutStore::getInstance().getLayout("Known"))
        << "the installed layout replaces the shipped one";
    EXPECT_TRUE(XoLayoutStore::getInstance().hasLayout("Same"));

    // The same manifest is checked again. The shipped Known.xml still has its old bytes, so the
    // result of zero files depends on comparing with the installed copy.
    listener.calls.clear();
    ASSERT_TRUE(mgr().update(server.url("/zup/update.xml"), &listener));
    settle();
    EXPECT_EQ(std::vector<std::string>{"check 0 '' 0 0"}, listener.calls) << "after installing nothing is out of date";
    EXPECT_FALSE(mgr().doUpdateDownload(true));
}

TEST_F(UpdateManagerTest, ManifestsThatLeaveTheResourceFolderOrCannotBeCheckedFailTheUpdate) {
    const std::string good = sha256(kPicture);
    const std::string url = server.fileUrl("pic.png");
    // Takes the four attributes as given, where entry would compute a matching size and hash, so
    // that one of them at a time can be made wrong.
    auto file = [&](const std::string& path, const std::string& u, const std::string& size, const std::string& hash) {
        return "<File Path=\"" + path + "\" Url=\"" + u + "\" Size=\"" + size + "\" Sha256=\"" + hash + "\"/>";
    };
    const std::string n = std::to_string(kPicture.size());
    // The cases cover paths that climb out, are absolute, are empty or end in a slash; an address
    // that is not HTTP; a size that is missing, negative or followed by letters; a hash that is
    // too short; one target listed twice, since "ui/./pic.png" is "ui/pic.png" once normalised;
    // and a wrong root element or no XML at all.
    const std::vector<std::string> bad = {
        manifest(file("../pic.png", url, n, good)),
        manifest(file("ui/../../pic.png", url, n, good)),
        manifest(file("/etc/pic.png", url, n, good)),
        manifest(file("", url, n, good)),
        manifest(file("ui/", url, n, good)),
        manifest(file("ui/pic.png", "file:///etc/passwd", n, good)),
        manifest(file("ui/pic.png", url, "", good)),
        manifest(file("ui/pic.png", url, "-3", good)),
        manifest(file("ui/pic.png", url, "12abc", good)),
        manifest(file("ui/pic.png", url, n, "abc")),
        manifest(file("ui/pic.png", url, n, good) + file("ui/./pic.png", url, n, good)),
        "<Manifest/>",
        "not xml at all",
    };
    for (const std::string& m : bad) {
        listener.calls.clear();
        server.setBody("/zup/update.xml", m);
        // Starting the check succeeds even for these manifests, because the contents are known
        // only once they have been fetched; the refusal arrives through the listener.
        ASSERT_TRUE(mgr().update(server.url("/zup/update.xml"), &listener)) << m;
        settle();
        EXPECT_EQ(std::vector<std::string>{"finish error"}, listener.calls) << m;
        // Being idle again is what lets the next round of this loop start a check.
        EXPECT_EQ(XoUpdateManager::STATE_IDLE, mgr().getState()) << m;
        EXPECT_FALSE(mgr().doUpdateDownload(true)) << m;
    }
    EXPECT_EQ(0, server.requestCount("/files/pic.png")) << "nothing of a refused manifest is fetched";
    EXPECT_FALSE(fs::exists(h.writableDir() / "pic.png"));
}

TEST_F(UpdateManagerTest, AFileWhoseHashOrSizeDiffersIsRefusedAndNothingIsInstalled) {
    // Only the last of the 26 bytes differs, so the size matches and the hash alone can reveal it.
    server.addFile("tampered.png", "PNG-bytes-of-a-new-pictur!");  // same size, other bytes
    // The manifest announces 26 bytes, but 35 are served.
    server.addFile("longer.png", kPicture + "-and-more");
    for (const char* served : {"tampered.png", "longer.png"}) {
        listener.calls.clear();
        // The good layout is listed first, so an updater that installed each file as it arrived
        // would leave it behind when the picture fails.
        server.setBody("/zup/update.xml",
                       manifest(entry("layouts/Known.xml", "Known.xml", kNewLayout) +
                                "<File Path=\"ui/pic.png\" Url=\"" + server.fileUrl(served) + "\" Size=\"" +
                                std::to_string(kPicture.size()) + "\" Sha256=\"" + sha256(kPicture) + "\"/>"));
        mgr().update(server.url("/zup/update.xml"), &listener);
        settle();
        ASSERT_TRUE(mgr().doUpdateDownload(true)) << served;
        settle();
        // Guards the call to back() below, which is undefined on an empty vector.
        ASSERT_FALSE(listener.calls.empty());
        EXPECT_EQ("finish error", listener.calls.back()) << served;
        EXPECT_FALSE(fs::exists(installed() / "layouts" / "Known.xml")) << "the good file is not installed alone";
        EXPECT_FALSE(fs::exists(installed() / "ui" / "pic.png")) << served;
        EXPECT_FALSE(fs::exists(h.writableDir() / "writable" / "update" / ".staging")) << served;
    }
}

TEST_F(UpdateManagerTest, AManifestThatCannotBeFetchedFails) {
    // The server does send a body, but with status 404, so it must not be taken for a manifest.
    server.setBody("/zup/update.xml", "missing", 404);
    mgr().update(server.url("/zup/update.xml"), &listener);
    settle();
    EXPECT_EQ(std::vector<std::string>{"finish error"}, listener.calls);
    listener.calls.clear();
    mgr().update("ftp://127.0.0.1/zup/update.xml", &listener);
    settle();
    EXPECT_EQ(std::vector<std::string>{"finish error"}, listener.calls);
}

TEST_F(UpdateManagerTest, ANewClientAddressIsReportedAndNothingIsDownloaded) {
    server.setBody("/zup/update.xml",
                   manifest(entry("ui/pic.png", "pic.png", kPicture), "http://example.com/client.apk"));
    mgr().update(server.url("/zup/update.xml"), &listener);
    settle();
    // The count and size of outdated files are still reported next to the client address, yet a
    // download is refused afterwards.
    EXPECT_EQ(
        (std::vector<std::string>{"check 1 'http://example.com/client.apk' 1 " + std::to_string(kPicture.size())}),
        listener.calls);
    EXPECT_FALSE(mgr().doUpdateDownload(true));
}

TEST_F(UpdateManagerTest, ASecondCheckWhileOneIsUnderWayIsRefused) {
    // The answer is held back until release, so the first check is certain to be under way when
    // the second call and the cancel happen.
    server.setHeldBody("/zup/update.xml", manifest(""), 0);
    EXPECT_TRUE(mgr().update(server.url("/zup/update.xml"), &listener));
    EXPECT_FALSE(mgr().update(server.url("/zup/update.xml"), &listener));
    mgr().cancel();
    // Released only after the cancel, so the answer belongs to a check that no longer counts.
    // Waiting for the workers and running a frame gives it the chance to be reported wrongly.
    server.release("/zup/update.xml");
    ASSERT_TRUE(XoUISystem::getInstance().getMultiThreadSystem()->waitIdle());
    h.frame();
    EXPECT_TRUE(listener.calls.empty()) << "a cancelled check reports nothing";
}

TEST_F(UpdateManagerTest, LoadingReadsShippedLayoutsThenInstalledOnes) {
    // Starts from an empty store, so the layouts found below must come from this load.
    XoLayoutStore::getInstance().clear();
    EXPECT_EQ(2, KEngine::getInstance().loadUIAndScriptFiles());
    EXPECT_EQ(kOldLayout, *XoLayoutStore::getInstance().getLayout("Known"));
    fs::create_directories(installed() / "layouts");
    std::ofstream(installed() / "layouts" / "Known.xml") << kNewLayout;
    int reloaded = 0;
    KEngine::getInstance().addReloadListener([&] { ++reloaded; });
    // Counts files read, not distinct layouts: two shipped and one installed make 3, although
    // Known is among them twice. The installed copy has to be read last to win.
    EXPECT_EQ(3, KEngine::getInstance().reloadAll());
    EXPECT_EQ(1, reloaded);
    EXPECT_EQ(kNewLayout, *XoLayoutStore::getInstance().getLayout("Known"));
}
