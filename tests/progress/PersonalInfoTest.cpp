// The profile card: its two modes, filling from either reply, the Weibo
// picture download and its failure, the Weibo page address, the friend
// actions with their replies and refusals, and the friends screen kept in step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/popup/TUIWebView.h"
#include "economy/TSceneNewShop.h"
#include "hub/TUIMatch.h"
#include "match/TSceneQuestion.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/base/XoRandom.h"
#include "platform/base/XoSettings.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TProtocolProcessorScenePersonalInfo.h"
#include "progress/TSceneAchievement.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TSceneChatSystem.h"
#include "social/TScenePallowFriend.h"
#include "testkit/ClientHarness.h"
#include "testkit/DirectoryServer.h"
#include "testkit/ScriptedServer.h"
#include "tests/progress/PersonalCentreSupport.h"
#include "tests/social/FriendTestSupport.h"

namespace {
using P = TProtocol;
// The expected texts below spell these ids out, such as "ID:42", "ID:7" and the saved picture
// "weibo42", so a changed id must be changed there too. The own id equals the one the base fixture
// logs in with.
constexpr int kOwnId = 7, kOtherId = 42;

// The part of a card reply that tests vary; withRecord supplies the rest as fixed values. The
// defaults are themselves expected results: 30 of 120 experience must show as 25 percent and the
// gold 1234567 as "1,234,567", so a changed default breaks the test of the filled card.
struct Record {
    int playerId = kOtherId;
    std::string playerName = "小明";
    int playerHeadIcon = 3;
    int playerLevel = 12;
    int playerSex = 0;
    std::string playerTitle = "答题王";
    bool playerIsVip = false;
    int playerVipLevel = 0;
    // Both Weibo fields are empty by default, which stands for a player with no Weibo bound. A
    // test that needs a link or a picture has to set them.
    std::string weiBoId;
    std::string weiBoPicUrl;
    int playerGold = 1234567;
    int exp = 30;
    int upgraDeexp = 120;
};

// The player record of a card reply `R` (the player-info or the friend-info reply).
template <class R>
R withRecord(R m, const Record& r) {
    // The reply comes in by value with its own fields, such as the relation flags, already set;
    // this adds the fields both replies have in common and leaves the others as they were. The
    // fixed counts reappear as list rows: playCount 1500 as "1,500", winnIng 60 as "60%",
    // ringAnswerCount 20345 as "20,345".
    m.serverName = "一区", m.playerId = r.playerId, m.playerName = r.playerName, m.playerHeadIcon = r.playerHeadIcon;
    m.playerLevel = r.playerLevel, m.playerSex = r.playerSex, m.playerAuthenticate = false;
    m.playerTitle = r.playerTitle, m.playerIsVip = r.playerIsVip, m.playerVipLevel = r.playerVipLevel;
    m.weiBoId = r.weiBoId, m.weiBoPicUrl = r.weiBoPicUrl, m.playerTickets = 50, m.playerGold = r.playerGold;
    m.playCount = 1500, m.charmCount = 8, m.winCount = 900, m.winnIng = 60, m.godCount = 0, m.fleeIng = 5;
    m.ringAnswerCount = 20345, m.exp = r.exp, m.upgraDeexp = r.upgraDeexp;
    return m;
}

TScenePersonalInfo& card() { return TScenePersonalInfo::getInstance(); }

// Runs the card against the scripted server with a sample scene underneath. A test opens a card,
// takes the request it sends out of the server, and pushes a reply built from a Record. The card
// is a single shared instance, so a test that opens several cards removes one and runs frames
// before creating the next.
class PersonalInfo : public PersonalCentreFixture {
protected:
    // The base constructor has already told the server to ignore the own-record request. Passing
    // false takes that back, so tests here can expect this request and count it as traffic.
    PersonalInfo() { server.ignore(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo, false); }
    void SetUp() override {
        PersonalCentreFixture::SetUp();
        // An ASSERT in the base SetUp returns from that function alone. Without this check the
        // scene would be replaced even though no connection was made.
        if (HasFatalFailure()) return;
        TGlobal::getInstance().m_tPlayer.playerId = kOwnId;
        TGlobal::getInstance().m_tPlayer.playerName = "我自己";
        // A card created without a parent hangs itself under the running frame, so a scene has to
        // be running before any test body starts.
        replaceScene("SceneSample");
        frames();
        ASSERT_NE(nullptr, h.runningFrame());
    }
    // Another player's card answered with this record and relation.
    void openOther(const Record& r, int isFriend, bool online = true, bool battle = false) {
        // Goes through the whole exchange: open as a pop-up, take the request and check its id,
        // then answer. The ASSERTs end this helper and not the calling test, and they need it to
        // return void.
        ASSERT_TRUE(card().createPersonalInfo(r.playerId, nullptr, 1));
        frames();
        auto m = server.expect(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(r.playerId, read<TMessage::FRIEND_CheckFriendInfo>(*m).playerId);
        answerOther(r, isFriend, online, battle);
    }
    void answerOther(const Record& r, int isFriend, bool online = true, bool battle = false) {
        // The relation and the two flags are set first and withRecord then fills in the player,
        // which works because it keeps whatever the reply already holds. The defaults describe a
        // player who is online and not in a battle.
        server.push(withRecord(
            TMessage::FRIEND_CheckFriendInfoOk{.isFriend = isFriend, .isOnline = online, .isBattle = battle}, r));
        h.advance(1);  // the ring buttons settle
    }
    void answerOwn(Record r) {
        // The record is a copy, so its id can be overwritten. A default Record carries id 42 and
        // would otherwise answer the own card as another player.
        r.playerId = kOwnId;
        server.push(withRecord(TMessage::PLAYER_GetPlayerInfoOk{}, r));
        h.advance(1);
    }
    // A friend change reply `R` for the other player.
    template <class R>
    void pushId() {
        // Serves the replies that need nothing but the player's id: friend added, friend deleted
        // and player blacklisted. The reply type has to be named at the call, as nothing else
        // tells the compiler which one is meant.
        server.push(R{.playerId = kOtherId});
        frames();
    }
    // The five ring buttons' touchability as a text, in the order charm, chat, challenge, gift, delete.
    std::string ring() const {
        // Example: "10011" means charm, gift and delete can be touched while chat and challenge
        // cannot. A button missing from the layout also gives 0, because touchable returns false
        // when it finds no element.
        std::string s;
        for (const char* b :
             {"UIButtonCharismatic", "UIButtonPrivateChat", "UIButtonVs", "UIBottonGift", "UIButtonDelete"})
            s += touchable(b) ? '1' : '0';
        return s;
    }
    // A tip holds touches until it has faded.
    void tipGone() {
        // Call this between a step that shows a tip and the next h.touch, or the tip takes the
        // touch meant for the button.
        h.advance(3);
        ASSERT_EQ(nullptr, h.find("MsgBoxAutoDisappear"));
    }
    // The charm reply has a handler of its own that is registered while a charm is pending, so its
    // presence tells whether the card still waits for that reply.
    bool charmHeld() const { return TProtocolProcessorScenePersonalInfo::getInstance().charmRegistered(); }
};
}  // namespace

// ---- the two modes ----

TEST_F(PersonalInfo, TheOwnIdWithoutAFlagIsTheEmbeddedPageWithAFlagAPopUp) {
    struct Case {
        std::optional<int> flag;
        bool popUp;
    };
    // The presence of the flag decides, not its value: 1 and 3 both give the pop-up, and true
    // converts to 1 in the optional int. No flag gives the embedded page.
    for (const Case& c : {Case{std::nullopt, false}, Case{1, true}, Case{3, true}, Case{true, true}}) {
        SCOPED_TRACE(c.flag ? std::to_string(*c.flag) : "none");
        XoUIElement* root = card().createPersonalInfo(kOwnId, nullptr, c.flag);
        ASSERT_NE(nullptr, root);
        EXPECT_EQ(h.runningFrame(), root->getParent()) << "no parent: the running frame";
        frames();
        EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo)) << server.lastError();
        // This must follow the expect above, which takes the own-record request out; anything
        // still left would be an extra request.
        EXPECT_TRUE(server.expectNothing()) << "no friend-info request for the own id";
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(c.popUp, visible("UIImageBackground"));
        EXPECT_EQ(c.popUp, visible("QmButtonPersonalInfoClose"));
        EXPECT_EQ(c.popUp, visible("QmContainerTitle"));
        EXPECT_TRUE(visible("UIContainerOperation"));
        EXPECT_FALSE(visible("UIContainerOperationForOthers"));
        EXPECT_FALSE(visible("UIButtonAddFriend"));
        EXPECT_TRUE(touchable("UIButtonSignbroadPen"));
        // The frames after the removal let it take effect. The root must be null by then, so the
        // next case starts with no card open.
        removeMe(root);
        frames();
        EXPECT_EQ(nullptr, card().m_Root);
    }
}

// The controls are checked before any reply is pushed, which shows that the id alone chooses
// between the own and the other player's layout. The reply then closes the loading box and fills
// the labels.
TEST_F(PersonalInfo, AnotherPlayersCardAsksUnderTheLoadingBoxAndShowsTheFriendActions) {
    ASSERT_TRUE(card().createPersonalInfo(kOtherId, nullptr, 1));
    frames();
    EXPECT_TRUE(loadingShown());
    auto m = server.expect(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(kOtherId, read<TMessage::FRIEND_CheckFriendInfo>(*m).playerId);
    EXPECT_FALSE(visible("UIContainerOperation"));
    EXPECT_TRUE(visible("UIContainerOperationForOthers"));
    EXPECT_TRUE(visible("UIButtonAddFriend"));
    EXPECT_FALSE(touchable("UIButtonSignbroadPen"));
    answerOther(Record{}, 0);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("一区 ID:42", label("UILabelID"));
}

TEST_F(PersonalInfo, AFriendInfoRequestNeverAnsweredEndsWithTheTimeOutTip) {
    ASSERT_TRUE(card().createPersonalInfo(kOtherId, nullptr, 1));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo));
    // Advances the clock past the request's time limit while the server stays silent. The loading
    // box has to close by itself, or it would go on covering the screen.
    h.advance(10.5);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("联网超时,请重试!", tip());
    EXPECT_EQ("", label("UILabelName")) << "no record shown";
}

// ---- filling ----

TEST_F(PersonalInfo, TheOwnRecordFillsTheCard) {
    ASSERT_TRUE(card().createPersonalInfo(kOwnId, nullptr));
    frames();
    Record r;
    answerOwn(r);
    EXPECT_EQ("一区 ID:7", label("UILabelID"));
    EXPECT_EQ("小明", label("UILabelName"));
    EXPECT_EQ("[答题王]", label("UILabelNameTitle"));
    EXPECT_EQ("Lv.12", label("UILabelLevel"));
    EXPECT_EQ("30/120", label("UILabelExp"));
    // The bar holds a percentage: 30 of 120 experience gives 25.
    EXPECT_DOUBLE_EQ(25, h.findAs<XoUIProgress>("UIProgressExp")->getPercentage());
    // The head picture's number is playerHeadIcon, here 3, and playerSex 0 selects the boy's frame
    // and icon.
    EXPECT_EQ("headIcon/head3.png", file("UIImageHead"));
    EXPECT_EQ("ui/player/player_frame/frame_boybody_bg.png", file("UIImageFrame"));
    EXPECT_EQ("ui/player/player_frame/frame_boy_ico.png", file("UIImageSex"));
    EXPECT_FALSE(visible("QmContainerVipFrame"));
    auto* list = h.findAs<XoUITableContainer>("UIPlayerInfoList");
    ASSERT_EQ(6, list->getCellCount());
    // The order matters, as row i is compared with entry i and must carry i as its tag. Counts are
    // grouped by thousands, so 20345 reads "20,345", while the two rates keep their number and
    // gain a percent sign.
    const std::vector<std::string> rows = {"金币：1,234,567", "总场数：1,500", "胜利场数：900",
                                           "胜率：60%",       "逃跑率：5%",    "答对题数：20,345"};
    for (int i = 0; i < 6; ++i) {
        auto* l = XoUIElement::castTo<XoUILabelTTF>(list->getCellElement(i)->getChildElement("UILabelPlayerInfo"));
        ASSERT_NE(nullptr, l);
        EXPECT_EQ(rows[i], l->getText());
        EXPECT_EQ(i, l->getTag());
    }
    // Shown again: the rows are replaced, never added to.
    card().onTabPersonalInfo();
    // Showing the tab again asks the server for the record once more, and the second answer must
    // leave six rows, not twelve.
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo));
    answerOwn(r);
    EXPECT_EQ(6, list->getCellCount());
}

TEST_F(PersonalInfo, TitlesExperienceAndMembershipAsATable) {
    // One row of input and expected display. The first members go into the record, vipOpen into
    // the module switches, and the rest is what the card must show.
    struct Case {
        const char* what;
        std::string title;
        int exp, upgraDeexp;
        bool vip;
        int vipLevel, sex;
        bool vipOpen;
        std::string titleLabel;
        double percent;
        bool vipFrame;
        std::string sexIcon;
    };
    // The edge cases: an empty title shows no brackets, a threshold of 0 gives 0 percent instead
    // of a division by zero, and 5 of 10 gives 50. A member's level picks the badge that replaces
    // the sex icon, but level 0 has no such picture and keeps the layout's. With membership
    // switched off, a level 3 member looks like an ordinary player.
    const Case cases[] = {
        {"no title", "", 5, 10, false, 0, 1, true, "", 50, false, "ui/player/player_frame/frame_girl_ico.png"},
        {"threshold 0", "王", 40, 0, false, 0, 0, true, "[王]", 0, false, "ui/player/player_frame/frame_boy_ico.png"},
        {"member of level 3", "王", 0, 10, true, 3, 0, true, "[王]", 0, true, "ui/vip/vip-ico3.png"},
        {"member of level 0", "王", 0, 10, true, 0, 0, true, "[王]", 0, true, "(layout)"},
        {"membership off", "王", 0, 10, true, 3, 1, false, "[王]", 0, false,
         "ui/player/player_frame/frame_girl_ico.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The switch is global and is set before the card is created, so the card sees it both
        // when it is built and when it is filled.
        TModuleSwitchs::getInstance().vipOpen = c.vipOpen;
        XoUIElement* root = card().createPersonalInfo(kOwnId, nullptr);
        // Read before the reply arrives, while the image still has the file given by the layout.
        // The case marked "(layout)" is compared with this value.
        const std::string layoutBadge = file("UIImageSex");
        frames();
        ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo));
        Record r;
        r.playerTitle = c.title, r.exp = c.exp, r.upgraDeexp = c.upgraDeexp;
        r.playerIsVip = c.vip, r.playerVipLevel = c.vipLevel, r.playerSex = c.sex;
        answerOwn(r);
        EXPECT_EQ(c.titleLabel, label("UILabelNameTitle"));
        EXPECT_DOUBLE_EQ(c.percent, h.findAs<XoUIProgress>("UIProgressExp")->getPercentage());
        EXPECT_EQ(c.vipFrame, visible("QmContainerVipFrame"));
        EXPECT_EQ(c.sexIcon == "(layout)" ? layoutBadge : c.sexIcon, file("UIImageSex"));
        removeMe(root);
        frames();
    }
    // The switches outlive the card, so membership is turned on again for whatever runs next.
    TModuleSwitchs::getInstance().vipOpen = true;
}

TEST_F(PersonalInfo, SwitchedOffOperationsAreHiddenAndTheRowCentred) {
    auto& sw = TModuleSwitchs::getInstance();
    sw.weiboShareOpen = false;
    sw.accountBindingOpen = false;
    ASSERT_TRUE(card().createPersonalInfo(kOwnId, nullptr));
    frames();
    EXPECT_FALSE(visible("XoUIButton_ScenePersonalInfo_WeiboShare"));
    EXPECT_TRUE(visible("XoUIButton_ScenePersonalInfo_Achievement"));
    EXPECT_TRUE(visible("XoUIButton_ScenePersonalInfo_Upload"));
    // Hiding the share button would leave the remaining ones off centre. A relative x of 0.5 puts
    // their container in the middle of its parent.
    EXPECT_DOUBLE_EQ(0.5, h.find("UIContainerOperation")->getRelativePosition().x);
    EXPECT_FALSE(visible("QmButtonWeibo"));
    sw.weiboShareOpen = true;
    sw.accountBindingOpen = true;
}

// ---- Weibo pictures and page ----

TEST_F(PersonalInfo, TheWeiboPictureIsDownloadedOnceAndAFailedDownloadIsTriedAgain) {
    DirectoryServer http;
    http.addFile("pic.jpg", "JPEGDATA");
    http.setBody("/missing.jpg", "no", 404, "text/plain");
    // Downloads run on this thread system. The test waits for it to fall idle and then runs
    // frames, since the result reaches the card and its cache on the main loop.
    XoMultiThreadSystem& runner = *XoUISystem::getInstance().getMultiThreadSystem();
    // Opens another player's card and answers it with the given picture address and Weibo id. It
    // returns the root so the caller can close the card, and it uses EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    auto cardOf = [&](const std::string& url, const std::string& weiBoId) {
        XoUIElement* root = card().createPersonalInfo(kOtherId, nullptr, 1);
        frames();
        EXPECT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo));
        Record r;
        r.weiBoId = weiBoId;
        r.weiBoPicUrl = url;
        answerOther(r, 1);
        return root;
    };

    // A failed download: the placeholder stays, nothing is cached.
    XoUIElement* root = cardOf(http.url("/missing.jpg"), "tencent_abc");
    ASSERT_TRUE(runner.waitIdle());
    frames();
    EXPECT_EQ(0u, runner.getTaskCount());
    // The prefix of the Weibo id picks the placeholder and the small icon: "tencent_" gives the qq
    // pictures here, "sina_" the sina placeholder further down.
    EXPECT_EQ("ui/player/qq_photo_bg.png", file("UIImageWeibo"));
    EXPECT_EQ("ui/player/ico_qqweibo.png", file("QmImageWeiboShare"));
    // The cache is keyed by player id. An entry made by a failed download would keep the next card
    // from trying again, and a file left on disk would hold the error page's body instead of a
    // picture.
    EXPECT_EQ(0u, card().m_tHeadImageCache.count(kOtherId));
    EXPECT_FALSE(std::filesystem::exists(XoSettings::current().writableDir + "/head/weibo42"));
    removeMe(root);
    frames();

    // Tried again by the next card of that player; this time it arrives.
    root = cardOf(http.fileUrl("pic.jpg"), "sina_abc");
    ASSERT_TRUE(runner.waitIdle());
    frames();
    EXPECT_EQ(1u, card().m_tHeadImageCache.count(kOtherId));
    const std::string saved = XoSettings::current().writableDir + "/head/weibo42";
    // The normal and the selected image both switch to the saved file, so the picture stays the
    // same while the button is pressed.
    EXPECT_EQ(saved, file("UIImageWeibo"));
    EXPECT_EQ(saved, file("UIImageWeibo_sel"));
    std::ifstream in(saved);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ("JPEGDATA", bytes);
    removeMe(root);
    frames();

    // Cached: shown at once, no download.
    root = cardOf(http.fileUrl("pic.jpg"), "sina_abc");
    EXPECT_EQ(saved, file("UIImageWeibo"));
    // The count is still one from the earlier download, which proves that this card was served
    // from the cache.
    EXPECT_EQ(1, http.requestCount("/files/pic.jpg"));
    removeMe(root);
    frames();

    // An empty address starts no download.
    card().m_tHeadImageCache.clear();
    // The cache was just emptied, so it cannot be the reason that no request goes out. The count
    // stays at one and the sina placeholder remains.
    root = cardOf("", "sina_abc");
    EXPECT_EQ("ui/player/sina_photo_bg.png", file("UIImageWeibo"));
    EXPECT_EQ(0u, runner.getTaskCount());
    EXPECT_EQ(1, http.requestCount("/files/pic.jpg"));
}

// The picture belongs to the player and not to the card, so it is still worth keeping once the
// card is gone. The late result must not touch the removed elements or bring a card back.
TEST_F(PersonalInfo, ADownloadFinishingAfterItsCardClosedOnlyEntersTheCache) {
    DirectoryServer http;
    http.setHeldBody("/slow.jpg", "JPEG");
    XoUIElement* root = card().createPersonalInfo(kOtherId, nullptr, 1);
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo));
    Record r;
    r.weiBoPicUrl = http.url("/slow.jpg");
    answerOther(r, 0);
    // Waits until the server has the request. Closing the card earlier could remove it before the
    // download was really under way.
    ASSERT_TRUE(http.waitForRequests("/slow.jpg", 1));
    removeMe(root);
    frames();
    http.release("/slow.jpg");
    ASSERT_TRUE(XoUISystem::getInstance().getMultiThreadSystem()->waitIdle());
    frames();
    EXPECT_EQ(1u, card().m_tHeadImageCache.count(kOtherId));
    EXPECT_EQ(nullptr, card().m_Root);
}

// The id comes from the server and is put into an address, so a slash, question mark or hash in it
// must not change the path or start a query. The hosts are set to fixed names to make the results
// predictable.
TEST_F(PersonalInfo, TheWeiboPageAddressEscapesTheIdAsOnePathSegment) {
    XoSettings::current().sinaWeiboWebHost = "https://sina.example";
    XoSettings::current().tencentWeiboWebHost = "https://qq.example";
    struct Case {
        std::string id, url;
    };
    // A slash becomes %2F, and the dots within a longer id stay, but an id that is just ".."
    // becomes %2E%2E, since a browser would otherwise step up a directory. A percent sign is
    // escaped itself, so "%2F" gives "%252F". The id is cut at the first underscore, which keeps
    // "a_b" whole, and an id without a prefix counts as sina. Other characters are escaped as
    // UTF-8 bytes.
    const Case cases[] = {
        {"sina_12345", "https://sina.example/u/12345"},
        {"tencent_bob", "https://qq.example/bob"},
        {"sina_a/../b?c=1#x y", "https://sina.example/u/a%2F..%2Fb%3Fc%3D1%23x%20y"},
        {"tencent_..", "https://qq.example/%2E%2E"},
        {"sina_%2F", "https://sina.example/u/%252F"},
        {"plainid", "https://sina.example/u/plainid"},
        {"sina_a_b", "https://sina.example/u/a_b"},
        {"sina_名字", "https://sina.example/u/%E5%90%8D%E5%AD%97"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.url, TScenePersonalInfo::weiboPageUrl(c.id)) << c.id;

    // The link opens it in the web view.
    Record r;
    // The slash shows that the button uses the same escaping as weiboPageUrl: "a/b" must arrive as
    // "a%2Fb".
    r.weiBoId = "sina_a/b";
    openOther(r, 0);
    h.touch("QmButtonWeibo");
    frames();
    EXPECT_EQ("https://sina.example/u/a%2Fb", TUIWebView::getInstance().m_url);
    // The hosts are global settings, so they are put back for the tests that follow.
    XoSettings::reset();
}

// Both cards carry an empty Weibo id, so whose card it is makes the difference. The confirm box is
// checked on the other player's card first, while none can be left over from the own one.
TEST_F(PersonalInfo, TheOwnCardWithoutWeiboAsksToBindAnotherDoesNothing) {
    openOther(Record{}, 0);
    h.touch("QmButtonWeibo");
    frames();
    EXPECT_EQ(nullptr, h.find("MsgBoxConfirmCancel"));
    removeMe(card().m_Root);
    frames();
    ASSERT_TRUE(card().createPersonalInfo(kOwnId, nullptr, 1));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo));
    answerOwn(Record{});
    h.touch("QmButtonWeibo");
    frames();
    EXPECT_NE(nullptr, h.find("MsgBoxConfirmCancel"));
}

// ---- friend actions ----

TEST_F(PersonalInfo, TheRingButtonsFollowTheRelationAndTheTwoFlags) {
    // The replies in the later tests show the relation values: 0 is no relation, 1 a friend and 2
    // a blacklisted player.
    struct Case {
        int relation;
        bool online, battle;
        bool add;
        std::string ring;  // charm chat challenge gift delete
    };
    // Offline turns chat and challenge off, so a friend goes from "11111" to "10011"; a battle
    // turns off the challenge alone, giving "11011". Gift needs a friend, and delete a friend or a
    // blacklisted player. A blacklisted player keeps delete alone. The value 5 lies outside the
    // known relations: it hides the add button but grants neither gift nor delete.
    const Case cases[] = {
        {2, true, false, true, "00001"}, {0, true, false, true, "11100"},  {0, false, false, true, "10000"},
        {0, true, true, true, "11000"},  {1, true, false, false, "11111"}, {1, false, false, false, "10011"},
        {1, true, true, false, "11011"}, {5, true, false, false, "11100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.relation) + (c.online ? " online" : "") + (c.battle ? " battle" : ""));
        openOther(Record{}, c.relation, c.online, c.battle);
        EXPECT_EQ(c.add, visible("UIButtonAddFriend"));
        EXPECT_EQ(c.ring, ring());
        EXPECT_EQ(c.relation, card().m_PlayerData.isFriend);
        removeMe(card().m_Root);
        frames();
    }
}

// The add is tried twice on one card: the refusal must leave the relation, ring and add button
// untouched so that the second touch can send again. The accepted reply then updates the card in
// place, without a new friend-info request.
TEST_F(PersonalInfo, AddingAFriendAndItsRefusal) {
    openOther(Record{}, 0);
    h.touch("UIButtonAddFriend");
    frames();
    auto m = server.expect(P::MAIN_FRIEND, P::FRIEND_AddFriend);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(kOtherId, read<TMessage::FRIEND_AddFriend>(*m).playerId);
    EXPECT_TRUE(loadingShown());
    server.refuse(P::MAIN_FRIEND, P::FRIEND_AddFriend, "对方拒绝");
    frames();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("对方拒绝", tip());
    EXPECT_EQ("11100", ring()) << "a refusal changes nothing";
    EXPECT_TRUE(visible("UIButtonAddFriend"));

    // The refusal's text is still on screen and would swallow the second touch.
    tipGone();
    h.touch("UIButtonAddFriend");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_AddFriend));
    pushId<TMessage::FRIEND_AddFriendOk>();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("添加好友成功！", tip());
    EXPECT_EQ(1, card().m_PlayerData.isFriend);
    EXPECT_FALSE(visible("UIButtonAddFriend"));
    EXPECT_EQ("11111", ring());
}

// Follows one player through friend, blacklisted and no relation on a single card, so each step
// depends on the state the one before left. The friend is offline from the start, which is why
// chat and challenge stay off throughout.
TEST_F(PersonalInfo, DeleteAskesWithTheBoxAndABlacklistedPlayerIsDeletedAtOnce) {
    openOther(Record{}, 1, false);
    h.touch("UIButtonDelete");
    frames();
    EXPECT_TRUE(visible("UIContainerDeleteMsgBox"));
    EXPECT_TRUE(h.findAs<XoUICheckBox>("UICheckBoxAddBlacklist")->isChecked());
    EXPECT_FALSE(h.findAs<XoUICheckBox>("UICheckBoxDelete")->isChecked());
    EXPECT_TRUE(server.expectNothing());

    // Neither box ticked: nothing goes, the box stays.
    h.findAs<XoUICheckBox>("UICheckBoxAddBlacklist")->setCheckIndex(0);
    // setCheckIndex(0) unticks and setCheckIndex(1) ticks. Add-to-blacklist starts ticked, so it
    // had to be cleared to reach the case with neither chosen.
    h.touch("UIButtonSure");
    frames();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_TRUE(visible("UIContainerDeleteMsgBox"));

    // Delete ticked: a refused delete leaves the box open.
    h.findAs<XoUICheckBox>("UICheckBoxDelete")->setCheckIndex(1);
    h.touch("UIButtonSure");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_DeleteFriend));
    server.refuse(P::MAIN_FRIEND, P::FRIEND_DeleteFriend, "删除失败");
    frames();
    EXPECT_TRUE(visible("UIContainerDeleteMsgBox"));
    // The relation changes with the server's accepting reply and not when the request is sent, so
    // after the refusal the player is still a friend.
    EXPECT_EQ(1, card().m_PlayerData.isFriend);
    tipGone();

    // Blacklist ticked wins; its reply hides the box.
    h.findAs<XoUICheckBox>("UICheckBoxAddBlacklist")->setCheckIndex(1);
    // The delete box is still ticked from the step before, so both are on here and the blacklist
    // request must be the one that goes out.
    h.touch("UIButtonSure");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_SetBlackList));
    pushId<TMessage::FRIEND_SetBlackListOk>();
    EXPECT_EQ("已加入黑名单！", tip());
    EXPECT_FALSE(visible("UIContainerDeleteMsgBox"));
    EXPECT_EQ(2, card().m_PlayerData.isFriend);
    EXPECT_TRUE(visible("UIButtonAddFriend"));
    EXPECT_EQ("00001", ring());
    tipGone();

    // Blacklisted: Delete sends at once, without the box.
    h.touch("UIButtonDelete");
    frames();
    EXPECT_FALSE(visible("UIContainerDeleteMsgBox"));
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_DeleteFriend));
    pushId<TMessage::FRIEND_DeleteFriendOk>();
    EXPECT_EQ(0, card().m_PlayerData.isFriend);
    EXPECT_EQ("10000", ring()) << "charm on; chat and challenge stay off until the card is opened again";
    tipGone();

    // Cancel hides the box.
    card().m_PlayerData.isFriend = 1;
    // The relation is set directly because the player has just been deleted. With 1 the delete
    // button opens the box again, where 2 would send the request at once.
    h.touch("UIButtonDelete");
    frames();
    h.touch("UIButtonCancel");
    frames();
    EXPECT_FALSE(visible("UIContainerDeleteMsgBox"));
}

TEST_F(PersonalInfo, CharmRaisesTheCountShowsANewEmoteAndHoldsItsHandlerOnlyUntilTheReply) {
    // The first charm takes the first 2. The second draws 2 twice, rejects both as equal to the
    // last face, and takes 3. After that the list keeps giving 3, so a third granted charm would
    // need another value added here, or the redraw would find no different face.
    std::vector<int> draws = {2, 2, 2, 3};
    size_t next = 0;
    // The index is capped at the last entry, so extra draws cannot run past the list. The source
    // holds references to these locals and must be removed before the test returns.
    XoRandom::getInstance().setSource([&](int, int) { return draws[std::min(next++, draws.size() - 1)]; });
    openOther(Record{}, 0);
    const int charm = card().m_PlayerData.charmCount;
    EXPECT_FALSE(charmHeld());

    h.touch("UIButtonCharismatic");
    frames();
    EXPECT_TRUE(charmHeld());
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_SendCharm));
    const TMessage::FRIEND_SendCharmOk ok{.given = true, .text = "魅力+1"};
    server.push(ok);
    frames();
    EXPECT_FALSE(charmHeld());
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("魅力+1", tip());
    EXPECT_EQ(charm + 1, card().m_PlayerData.charmCount);
    EXPECT_EQ(2, card().m_preFaceId);
    EXPECT_TRUE(visible("QmLabelAtlasAddOne"));
    h.advance(0.4);
    // The label is measured 0.4 seconds into its rise. The check further down, below 0.98 right
    // after the second charm, shows that it starts again from the bottom instead of going on from
    // where it ended.
    EXPECT_NEAR(1.01, h.find("QmLabelAtlasAddOne")->getRelativePosition().y, 0.02) << "half way up";
    tipGone();
    EXPECT_FALSE(visible("QmLabelAtlasAddOne")) << "hidden at the end of its rise";

    // The next charm: the same face is drawn again until it differs; the plus-one restarts its rise.
    h.touch("UIButtonCharismatic");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_SendCharm));
    server.push(ok);
    frames();
    EXPECT_EQ(3, card().m_preFaceId);
    EXPECT_TRUE(visible("QmLabelAtlasAddOne"));
    EXPECT_LT(h.find("QmLabelAtlasAddOne")->getRelativePosition().y, 0.98);
    EXPECT_EQ(charm + 2, card().m_PlayerData.charmCount);
    tipGone();

    // Not sent: the text, nothing else.
    h.touch("UIButtonCharismatic");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_SendCharm));
    // The given field is left at its default, so the reply counts as not granted: its text is
    // shown, the charm count stays, and the handler is still released.
    server.push(TMessage::FRIEND_SendCharmOk{.text = "今天已经送过了"});
    frames();
    EXPECT_EQ("今天已经送过了", tip());
    EXPECT_EQ(charm + 2, card().m_PlayerData.charmCount);
    EXPECT_FALSE(charmHeld());
    // Restores the normal random source while the captured locals still exist.
    XoRandom::getInstance().setSource(nullptr);
}

// Besides a reply, the time-out is the other way a pending charm ends. It has to release the
// handler as well, or the card would go on waiting for a reply to a request it has given up.
TEST_F(PersonalInfo, ACharmUnansweredDropsItsHandlerWithTheTimeOutTip) {
    openOther(Record{}, 0);
    h.touch("UIButtonCharismatic");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_SendCharm));
    EXPECT_TRUE(charmHeld());
    h.advance(10.5);
    EXPECT_FALSE(charmHeld());
    EXPECT_EQ("联网超时,请重试!", tip());
}

// The order of the steps matters: challenge and gift leave the card open and come first, while
// private chat removes it and comes last. The player is an online friend outside any battle, so
// the three actions are available.
TEST_F(PersonalInfo, PrivateChatRemovesTheCardChallengeAndGiftLeaveIt) {
    Record r;
    r.playerName = "对手";
    openOther(r, 1);
    h.touch("UIButtonVs");
    EXPECT_EQ(TUIMatch::TYPE_REQUESTER, TUIMatch::getInstance().m_MsgType) << "the challenge of that player";
    EXPECT_NE(nullptr, card().m_Root);
    // The handler is called directly, so this step does not depend on whether the challenge opened
    // above takes the touches.
    card().onButtonGift(h.find("UIBottonGift"));
    frames();
    auto& shop = TSceneNewShop::getInstance();
    EXPECT_EQ(2, shop.m_addType);
    ASSERT_TRUE(shop.m_friend);
    // The shop must know who gets the gift, so both the id and the name from the card's record
    // have to reach it.
    EXPECT_EQ(42, shop.m_friend->friendId);
    EXPECT_EQ("对手", shop.m_friend->friendName);
    EXPECT_NE(nullptr, card().m_Root);
    card().onButtonPrivateChat(h.find("UIButtonPrivateChat"));
    frames();
    EXPECT_EQ(nullptr, card().m_Root);
    EXPECT_EQ(nullptr, h.find("ScenePersonalInfo"));
}

TEST_F(PersonalInfo, TheOwnOperationsOpenOverTheCard) {
    ASSERT_TRUE(card().createPersonalInfo(kOwnId, nullptr, 1));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo));
    h.touch("XoUIButton_ScenePersonalInfo_Information");
    frames();
    XoUIElement* form = h.find("SceneCompleteInfo");
    ASSERT_NE(nullptr, form);
    // The form is a child of the card's root and not of the running frame, so it belongs to the
    // card, and its z-order of 20 places it above the card's own content.
    EXPECT_EQ(card().m_Root, form->getParent());
    EXPECT_EQ(20, form->getZOrder());
}

TEST_F(PersonalInfo, TheOwnTitlesButtonOpensTheTitlesScreenOverTheCard) {
    ASSERT_TRUE(card().createPersonalInfo(kOwnId, nullptr, 1));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo));
    h.touch("XoUIButton_ScenePersonalInfo_Achievement");
    frames();
    auto& titles = TSceneAchievement::getInstance();
    ASSERT_NE(nullptr, titles.m_Root) << "the titles screen opened";
    // The titles screen remembers the card as the one that opened it.
    EXPECT_EQ(&card(), titles.m_sender);
    titles.OnReturnClick(nullptr);
    // Gives the titles screen time to finish closing before its root is checked.
    h.advance(1);
    EXPECT_EQ(nullptr, titles.m_Root);
}

TEST_F(PersonalInfo, TheWeiboShareCapturesTheScreenAndOpensTheSharePopUp) {
    ASSERT_TRUE(card().createPersonalInfo(kOwnId, nullptr, 1));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo));
    h.touch("XoUIButton_ScenePersonalInfo_WeiboShare");
    frames();
    // The pop-up needs the share text and keys from the server, so it opens after this reply and
    // not at the touch.
    ASSERT_TRUE(server.expect(P::MAIN_BULLETINT, P::BULLETINT_GetWeiboInfo));
    server.push(TMessage::BULLETINT_GetWeiboInfoOk{.shareText = "来玩答题吧",
                                                   .pictureUrl = "http://x/p.png",
                                                   .appKey = "k",
                                                   .appSecret = "s",
                                                   .redirectUri = "r",
                                                   .uid = "u"});
    frames();
    EXPECT_NE(nullptr, h.find("LayerShareWeibo"));
}

// ---- the friends screen kept in step ----

namespace {
// A friend-list row of player `id` with the relation given.
friendtest::FriendRow row(int id, int relation) {
    // The name is derived from the id, so rows stay distinct; the relation is left to the caller,
    // and the other values are fillers.
    return {
        .id = id, .name = "玩家" + std::to_string(id), .relation = relation, .head = 1, .level = 3, .server = "一区"};
}
}  // namespace

// The card changes relations while the friends screen beneath shows the same players, and that
// screen must not go on listing a deleted friend. A delete is applied to the local rows, while an
// add makes the screen ask for its list again.
TEST_F(PersonalInfo, FriendRepliesKeepTheFriendsScreenInStep) {
    auto& friends = TScenePallowFriend::getInstance();
    saveCurScene("SceneSample");
    replaceScene(TScenePallowFriend::kLayoutName, false);
    frames();
    ASSERT_NE(nullptr, friends.m_Root);
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_GetFriendList)) << server.lastError();
    server.push(friendtest::friendList({row(5, 1), row(kOtherId, 1)}, 0));
    frames();
    ASSERT_EQ(2, friends.m_PlayerData.m_playerDataSize);
    friends.m_PlayerTag = 1;  // the second row is selected

    // The card of the selected row over the friends screen, which has controls of the same names.
    ASSERT_TRUE(card().createPersonalInfo(kOtherId, friends.m_Root, 1));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo));
    answerOther(Record{}, 1);
    // Searches beneath the card's root alone. A lookup by name over the whole screen could return
    // the friends screen's control instead, and for the same reason the handlers are called
    // directly rather than through touches.
    auto onCard = [](const char* name) { return findChildElement(card().m_Root, name); };

    // Deleted while the friend tab shows with the player's row selected: the row goes.
    card().onButtonDelete(onCard("UIButtonDelete"));
    // The blacklist box starts ticked and would win over delete, so it is cleared first.
    XoUIElement::castTo<XoUICheckBox>(onCard("UICheckBoxAddBlacklist"))->setCheckIndex(0);
    XoUIElement::castTo<XoUICheckBox>(onCard("UICheckBoxDelete"))->setCheckIndex(1);
    card().onButtonSure(onCard("UIButtonSure"));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_DeleteFriend));
    pushId<TMessage::FRIEND_DeleteFriendOk>();
    EXPECT_EQ(1, friends.m_PlayerData.m_playerDataSize);
    // Of the rows 5 and 42 only 5 is left, so the size and the id list have shrunk together.
    EXPECT_EQ(std::vector<int>{5}, friends.m_PlayerData.m_playerId);
    EXPECT_FALSE(onCard("UIContainerDeleteMsgBox")->isVisible());

    // Added back while the friend tab shows: that list is read again.
    card().onButtonAddFriend(onCard("UIButtonAddFriend"));
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_AddFriend));
    pushId<TMessage::FRIEND_AddFriendOk>();
    EXPECT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_GetFriendList)) << server.lastError();
    // Handlers are looked up by class and method name joined with a colon, so renaming the parse
    // method means changing this text too.
    EXPECT_TRUE(isHandlerRegistered("TProtocolProcessorScenePersonalInfo:Parse_FRIEND_DeleteFriendOk", P::MAIN_FRIEND,
                                    P::FRIEND_DeleteFriendOk))
        << "the card's handlers are back";
}
