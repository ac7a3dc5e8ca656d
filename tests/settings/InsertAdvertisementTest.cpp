// Interstitial adverts against the test kit's directory server: a fresh
// download, an unchanged and a changed version, hostile picture names, a draw
// before any download list, the draw's walk over the chances, and the advert's
// timings, close button and tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/XoRandom.h"
#include "platform/base/XoSettings.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIImage.h"
#include "settings/TInsertAdvertisement.h"
#include "testkit/DirectoryServer.h"
#include "tests/settings/SettingsSupport.h"

using namespace settingstest;

namespace {
using D = TInsertAdvertisementData;

// serve() sets what the web server offers, load() takes the client through asking for the base
// address and downloading, and drawWith() shows what a given draw brings up. The game server and
// the web server are separate: the first only hands out the address of the second.
class InsertAdvertisement : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        XoSettings::current().openUrlInSystemBrowser = true;
        XoSystemBrowser::getInstance().setOpener([](const std::string&) { return true; });
        // The chances 30 and 50 leave 20 of the 100 draws without an advert. The first advert has
        // both times set; the second has zeros, which mean no time limit and a close button at
        // once.
        serve("1", {{"Advertisement/a.png", 30, 5, 2}, {"Advertisement/b.png", 50, 0, 0}});
        web.setBody("/ad/pallowInsertAdVer.json", R"({"verson":"1"})");
        // The client adds the size class and ".png" to the address in the info: "/pic/a" is asked
        // for as "/pic/a720.png".
        for (const char* p : {"/pic/a720.png", "/pic/b720.png", "/pic/close.png"}) web.setBody(p, "picture", 200);
    }
    struct Ad {
        std::string name;
        int chance;
        double disappear, closeAfter;
    };
    // The info file on the web server: trigger point 1 with these adverts.
    void serve(const std::string& version, const std::vector<Ad>& ads,
               const std::string& button = "Advertisement/x.png") {
        nlohmann::json list = nlohmann::json::array();
        for (const Ad& a : ads) {
            // The first letter after the last slash: "Advertisement/a.png" gives "a", and so
            // "/pic/a" and a click address ending in "/a". A name without a slash gives its own
            // first letter, as npos + 1 wraps to 0.
            const std::string stem = a.name.substr(a.name.rfind('/') + 1, 1);
            list.push_back({{"probability", a.chance},
                            {"picName", a.name},
                            {"picURL", web.url("/pic/" + stem)},
                            {"DisappearTime", a.disappear},
                            {"CloseBtnAppearTime", a.closeAfter},
                            {"ClickURL", "http://game.example.com/" + stem}});
        }
        // The extra pair of braces makes AdvertisementInfo an array holding one object. The keys,
        // "verson" included, must stay spelled as the client reads them.
        nlohmann::json info = {{"verson", version},
                               {"AdvertisementInfo",
                                {{{"Point", 1},
                                  {"buttonPicName", button},
                                  {"closeBtnURL", web.url("/pic/close.png")},
                                  {"Advertisement", list}}}}};
        web.setBody("/ad/pallowInsertAdInfo.json", info.dump());
    }
    // The base address asked for and given; then every download to its end.
    void load() {
        // A failed ASSERT leaves only this function, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        data().CreateInsertAdvertisementData();
        h.frame();
        auto m = server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(8, m->fields.getInt(0));
        // The adverts load in the background, so no loading box may appear.
        EXPECT_FALSE(loadingShown());
        push(TMessage::BULLETINT_GetBulletinOk{.bulletin = web.url("/ad"), .genre = 8});
        settle();
    }
    void settle() {
        auto& runner = XoMultiThreadSystem::getInstance();
        // A finished download is handled in a frame and may start others, as the info file does
        // for its pictures. Waiting and frames therefore alternate until no task is left; the 100
        // rounds keep a stuck download from hanging the test.
        for (int i = 0; i < 100 && runner.getTaskCount() > 0; ++i) {
            runner.waitIdle();
            h.frame();
        }
    }
    D& data() { return D::getInstance(); }
    TInsertAdvertisement& ad() { return TInsertAdvertisement::getInstance(); }
    // The client's files lie one level below writableDir(), so a name that climbs out of its
    // folder would land where the tests can still look for it.
    std::filesystem::path file(const std::string& name) { return h.writableDir() / "writable" / name; }
    bool has(const std::string& name) { return std::filesystem::exists(file(name)); }
    int asked(const std::string& path) { return web.requestCount(path); }
    // Draws with the draw fixed; the advert's picture shown, or "".
    std::string drawWith(int n) {
        // n is captured by value because the source stays set after this function returns.
        XoRandom::getInstance().setSource([n](int, int) { return n; });
        ad().CreateInsertAdvertisement(nullptr, 1);
        h.frame();
        auto* pic = h.findAs<XoUIImage>("InsertAdvertisementPic");
        std::string shown = pic ? std::filesystem::path(pic->getFile()).filename().string() : "";
        // Also called when nothing was drawn; it makes each draw start without an advert on
        // screen.
        ad().closeAdvertisement();
        h.frame();
        return shown;
    }
    DirectoryServer web;
};
}  // namespace

TEST_F(InsertAdvertisement, AFreshLoadFetchesTheInfoAndEveryPictureBySizeClass) {
    EXPECT_EQ(720, D::sizeClass(1280, 720));
    EXPECT_EQ(320, D::sizeClass(480, 320));
    EXPECT_EQ(480, D::sizeClass(800, 480));
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_TRUE(data().m_AdInfo);
    EXPECT_EQ(1, asked("/ad/pallowInsertAdInfo.json"));
    EXPECT_EQ(0, asked("/ad/pallowInsertAdVer.json")) << "no local info file: no version check";
    for (const char* p : {"/pic/a720.png", "/pic/b720.png", "/pic/close.png"}) EXPECT_EQ(1, asked(p)) << p;
    for (const char* n :
         {"Advertisement/a.png", "Advertisement/b.png", "Advertisement/x.png", "Advertisement/pallowInsertAdInfo.json"})
        EXPECT_TRUE(has(n)) << n;
    // A second genre-8 reply is not taken.
    push(TMessage::BULLETINT_GetBulletinOk{.bulletin = web.url("/other"), .genre = 8});
    // Any download started by the second reply would be finished by now, so the unchanged count
    // proves that none was.
    settle();
    EXPECT_EQ(1, asked("/ad/pallowInsertAdInfo.json"));
}

TEST_F(InsertAdvertisement, AnUnchangedVersionFetchesOnlyMissingPicturesAndANewOneFetchesAllAgain) {
    ASSERT_NO_FATAL_FAILURE(load());
    // With the info file still on disk, the next load goes through the version check and has just
    // this picture to fetch.
    std::filesystem::remove(file("Advertisement/b.png"));
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_EQ(1, asked("/ad/pallowInsertAdVer.json"));
    EXPECT_EQ(1, asked("/ad/pallowInsertAdInfo.json")) << "same version";
    EXPECT_EQ(1, asked("/pic/a720.png"));
    EXPECT_EQ(2, asked("/pic/b720.png")) << "the missing one";
    EXPECT_TRUE(has("Advertisement/b.png"));
    web.setBody("/ad/pallowInsertAdVer.json", R"({"verson":2})");
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_EQ(2, asked("/ad/pallowInsertAdInfo.json")) << "a number is not the text \"1\"";
    EXPECT_EQ(2, asked("/pic/a720.png")) << "all new";
    // One request from the first load, one for the removed file and one for the new version;
    // a.png, never missing, has only two.
    EXPECT_EQ(3, asked("/pic/b720.png"));
    EXPECT_EQ(2, asked("/pic/close.png"));
}

TEST_F(InsertAdvertisement, PictureNamesOutsideTheAdvertFolderAreSkipped) {
    serve("1", {{"Advertisement/../../evil.png", 50, 0, 0},
                {"/tmp/evil.png", 25, 0, 0},
                {"screenShot/evil.png", 20, 0, 0},
                {"Advertisement/a.png", 5, 0, 0}});
    web.setBody("/pic/.720.png", "x");
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_TRUE(has("Advertisement/a.png")) << "the good entry is fetched";
    EXPECT_FALSE(std::filesystem::exists(h.writableDir() / "evil.png"));
    EXPECT_FALSE(has("screenShot/evil.png"));
    // The chances 50, 25, 20 and 5 give the ranges 0-49, 50-74, 75-94 and 95-99. A skipped entry
    // keeps its range and shows nothing there, so a.png does not inherit its draws and first
    // appears at 95.
    for (int n : {0, 49, 50, 74, 75, 94}) EXPECT_EQ("", drawWith(n)) << n;
    EXPECT_EQ("a.png", drawWith(95));
    // A hostile close-button name keeps the whole point from showing.
    serve("3", {{"Advertisement/a.png", 100, 0, 0}}, "../close.png");
    // The version has to change too, or the client would keep the info file it already has.
    web.setBody("/ad/pallowInsertAdVer.json", R"({"verson":"3"})");
    ASSERT_NO_FATAL_FAILURE(load());
    // a.png has a chance of 100 here, so the draw cannot miss it; only the close button's name
    // keeps it away.
    EXPECT_EQ("", drawWith(0));
    EXPECT_FALSE(std::filesystem::exists(h.writableDir() / "close.png"));
}

TEST_F(InsertAdvertisement, TheDrawWalksTheChancesInOrder) {
    ASSERT_NO_FATAL_FAILURE(load());
    struct Case {
        int draw;
        const char* shown;
    } cases[] = {{0, "a.png"}, {29, "a.png"}, {30, "b.png"}, {79, "b.png"}, {80, ""}, {99, ""}};
    // The draws are the edges of the ranges: a.png from 0 to 29, b.png from 30 to 79, nothing from
    // 80 to 99.
    for (const auto& c : cases) EXPECT_EQ(c.shown, drawWith(c.draw)) << c.draw;
    // Takes the fixed draw away again before the seeding is counted.
    XoRandom::getInstance().setSource(nullptr);
    const int seeds = XoRandom::getInstance().seedCount();
    ad().CreateInsertAdvertisement(nullptr, 2);
    EXPECT_EQ(seeds + 1, XoRandom::getInstance().seedCount()) << "seeded from the time at each draw";
    EXPECT_EQ(nullptr, ad().m_Root) << "no entry for point 2";
}

TEST_F(InsertAdvertisement, ADrawBeforeAnyDownloadListFetchesTheMissingPicture) {
    // An earlier run left the info file; this run's version differs and its info file is held.
    std::filesystem::create_directories(file("Advertisement"));
    // An ofstream creates no folders, hence the line before. The temporary stream closes at the
    // end of the statement, so the file is complete before the client reads it.
    std::ofstream(file("Advertisement/pallowInsertAdInfo.json"))
        << R"({"verson":"0","AdvertisementInfo":[{"Point":1,"buttonPicName":"Advertisement/x.png","closeBtnURL":")"
        << web.url("/pic/close.png")
        << R"(","Advertisement":[{"probability":100,"picName":"Advertisement/a.png","picURL":")"
        << web.url("/pic/a720.png") << R"("}]}]})";
    // Holding the answer keeps the client between the version check and the new info, the only
    // state this test is about.
    web.setHeldBody("/ad/pallowInsertAdInfo.json", "{}");
    data().CreateInsertAdvertisementData();
    h.frame();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin));
    push(TMessage::BULLETINT_GetBulletinOk{.bulletin = web.url("/ad"), .genre = 8});
    // The version file's answer is handled in a frame; then the info file is asked for.
    ASSERT_TRUE(web.waitForRequests("/ad/pallowInsertAdVer.json", 1));
    bool asking = false;
    // The request appears only after a frame has handled the version answer, so frames and short
    // waits take turns, at most 200 times.
    for (int i = 0; i < 200 && !asking; ++i) {
        h.frame();
        asking = web.waitForRequests("/ad/pallowInsertAdInfo.json", 1, 0.05);
    }
    ASSERT_TRUE(asking);
    ASSERT_TRUE(data().m_AdInfo) << "decoded at the version check";
    EXPECT_FALSE(data().m_downloadlist);
    // A chance of 100 always hits, but the picture is not on disk: the draw shows nothing and
    // starts the download instead.
    EXPECT_EQ("", drawWith(0));
    ASSERT_TRUE(web.waitForRequests("/pic/a720.png", 1)) << "counted as not in the list: fetched now";
    ASSERT_TRUE(web.waitForRequests("/pic/close.png", 1));
    // Released before settle(), because the held request would otherwise remain an open task.
    web.release("/ad/pallowInsertAdInfo.json");
    settle();
}

TEST_F(InsertAdvertisement, TheAdvertsTimingsCloseButtonAndTap) {
    ASSERT_NO_FATAL_FAILURE(load());
    XoRandom::getInstance().setSource([](int, int) { return 0; });  // a: goes after 5 s, button after 2 s
    ad().CreateInsertAdvertisement(nullptr, 1);
    h.frame();
    ASSERT_NE(nullptr, ad().m_Root);
    EXPECT_EQ(getRunningFrame(), ad().m_Root->getParent());
    EXPECT_EQ(30, ad().m_Root->getZOrder());
    // 1.9 and 0.2 put the checks at 1.9 s and 2.1 s, on either side of the button's 2 s. The later
    // steps of 2.8 and 0.2 do the same for the 5 s limit, at 4.9 s and 5.1 s.
    h.advance(1.9);
    EXPECT_EQ(nullptr, h.find("InsertAdvertisementClose"));
    h.advance(0.2);
    EXPECT_NE(nullptr, h.find("InsertAdvertisementClose"));
    h.find("InsertAdvertisementPic")->onTouchEnded({});
    EXPECT_EQ(std::vector<std::string>{"http://game.example.com/a"}, XoSystemBrowser::getInstance().opened());
    EXPECT_NE(nullptr, ad().m_Root) << "the tap leaves the advert";
    h.advance(2.8);
    EXPECT_NE(nullptr, ad().m_Root);
    h.advance(0.2);
    EXPECT_EQ(nullptr, ad().m_Root) << "its display time ran out";
    // b: stays until closed, its button at once.
    XoRandom::getInstance().setSource([](int, int) { return 40; });
    ad().CreateInsertAdvertisement(nullptr, 1);
    h.frame();
    h.frame();
    ASSERT_NE(nullptr, h.findAs<XoUIButton>("InsertAdvertisementClose"));
    // A display time of 0 must not be taken as "already over": the advert is still there after 100
    // s and goes only when its button is pressed.
    h.advance(100);
    ASSERT_NE(nullptr, ad().m_Root);
    h.findAs<XoUIButton>("InsertAdvertisementClose")->press();
    h.frame();
    EXPECT_EQ(nullptr, ad().m_Root);
}
