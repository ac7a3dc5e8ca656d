// The stage mode's records page by page, the two rankings with the profile
// cards of their rows, and the remote's and the desktop's keys: the record
// rows, the button row and the full ranking's overlay in windows of five.
#include <gtest/gtest.h>

#include "hub/TSceneIslandNew.h"
#include "platform/ui/XoUIContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "testkit/RecordingObject.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/modes/PointTestSupport.h"

namespace {
using namespace pointtest;

std::vector<std::string> names(const char* prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

class PointRecords : public PointFixture {
protected:
    std::optional<int> pageAsked() {
        h.frame();
        auto m = server.expect(P::MAIN_POINTS, P::POINTS_GetPassPointsList);
        return m ? std::optional<int>(read<TMessage::POINTS_GetPassPointsList>(*m).pageIndex) : std::nullopt;
    }
};

TEST_F(PointRecords, PageArrowsStopAtBothEndsAndTheNewPagesFirstRecordIsTheReplayTarget) {
    pushRecords(1, 5, 3, 1);
    EXPECT_EQ("对手1", text("nameTxt"));
    // The previous page on page 1: only the click.
    button("pointPrevPageBtn")->press();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ(5u, rows("pointRecordTab").size());
    // The next page: asked, the card keeps the record it shows.
    button("pointNextPageBtn")->press();
    EXPECT_EQ(2, pageAsked());
    EXPECT_TRUE(rows("pointRecordTab").empty()) << "emptied while the page is asked";
    pushRecords(6, 5, 3, 2);
    EXPECT_EQ("对手1", text("nameTxt"));
    EXPECT_EQ(6, screen().againGopointsId);
    EXPECT_EQ(1, rowLook("pointRecordCell0", "recordBtn"));
    // On page 2, choosing a row shows it; the first row too (nothing was chosen since the page changed).
    screen().clickRecordBtn(row("pointRecordCell0"));
    EXPECT_EQ("对手6", text("nameTxt"));
    screen().clickRecordBtn(row("pointRecordCell3"));
    EXPECT_EQ("对手9", text("nameTxt"));
    EXPECT_EQ(9, screen().againGopointsId);
    button("pointNextPageBtn")->press();
    EXPECT_EQ(3, pageAsked());
    pushRecords(11, 2, 3, 3);
    EXPECT_EQ(11, screen().againGopointsId);
    // The next page on the last page: nothing.
    button("pointNextPageBtn")->press();
    EXPECT_TRUE(server.expectNothing());
    button("pointPrevPageBtn")->press();
    EXPECT_EQ(2, pageAsked());
}

TEST_F(PointRecords, TheFullRankingShowsMedalsPlacesAndTheServersOwnPlace) {
    // Asked at entry; its reply fills the table while the records show.
    push(allRank(5, "第99名"));
    EXPECT_EQ(names("allRankCell", 0, 4), rows("allRankTab"));
    EXPECT_EQ("第99名", text("myRankingDesTxt"));
    EXPECT_EQ(5, screen().m_rankCount);
    // Medals by row for rows 1 to 3, no digits; the server's place text from row 4.
    const char* medals[] = {"ui/rankings/ico_champion.png", "ui/rankings/ico_no2.png", "ui/rankings/ico_no3.png"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        XoUIElement* medal = findChildElement(row("allRankCell" + std::to_string(i)), "acellNumImg");
        ASSERT_TRUE(medal);
        EXPECT_EQ(i < 3, medal->isVisible());
        if (i < 3) {
            EXPECT_EQ(medals[i], medal->getFile());
        }
        EXPECT_EQ(i < 3 ? "" : "No." + std::to_string(i + 1),
                  rowText("allRankCell" + std::to_string(i), "acellNumber"));
        EXPECT_EQ(std::to_string(100 - i) + "关", rowText("allRankCell" + std::to_string(i), "acellPointTxt"));
    }
    // A reply without rows changes nothing.
    push(allRank(0, "第1名"));
    EXPECT_EQ(5u, rows("allRankTab").size());
    EXPECT_EQ("第99名", text("myRankingDesTxt"));
    // The full-ranking tab: the stage again, the buttons hidden, the ranking asked again and shown once.
    screen().selectRank(h.find("XoUICheckBox_ScenePointAnswer_AllRank"));
    h.frame();
    ASSERT_TRUE(server.expect(P::MAIN_POINTS, P::POINTS_GetCurrentPoints));
    auto m = server.expect(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
    ASSERT_TRUE(m);
    EXPECT_EQ(6, read<TMessage::PLAYER_GetTopRecord>(*m).rangkingType);
    EXPECT_TRUE(visible("con1"));
    EXPECT_FALSE(visible("con2"));
    for (const char* b : {"startPassPointBtn", "againPassPointBtn", "unlockPointBtn", "jumpBtn"})
        EXPECT_FALSE(visible(b)) << b;
    push(allRank(4, "第3名"));
    EXPECT_EQ(names("allRankCell", 0, 3), rows("allRankTab"));
    // The same tab again does nothing.
    screen().selectRank(h.find("XoUICheckBox_ScenePointAnswer_AllRank"));
    EXPECT_TRUE(server.expectNothing());
    // A row's button opens that player's card over the screen.
    screen().ashowPersonalMsg(findChildElement(row("allRankCell2"), "ashowPersonalMsgBtn"));
    EXPECT_EQ(5002, TScenePersonalInfo::getInstance().m_PlayerId);
    EXPECT_NE(nullptr, TScenePersonalInfo::getInstance().m_Root) << "the card of that player is open";
    EXPECT_TRUE(h.find("ScenePersonalInfo"));
    h.frame();
    EXPECT_TRUE(server.expect(P::MAIN_FRIEND, P::FRIEND_CheckFriendInfo)) << "the card asks for that player";
    // The records and back: asked again, each record once.
    screen().selectRank(h.find(TScenePointAnswer::kRecordsTab));
    EXPECT_EQ(1, pageAsked());
    pushRecords(1, 3);
    EXPECT_EQ(names("pointRecordCell", 0, 2), rows("pointRecordTab"));
    EXPECT_TRUE(visible("startPassPointBtn"));
    EXPECT_TRUE(visible("jumpBtn"));
}

TEST_F(PointRecords, TheFriendsRankingEmptiesThePlaceLabelAndOpensAFriendsCard) {
    push(allRank(2, "第7名"));
    screen().selectRank(h.find("XoUICheckBox_ScenePointAnswer_FriendRank"));
    h.frame();
    ASSERT_TRUE(server.expect(P::MAIN_POINTS, P::POINTS_GetCurrentPoints));
    auto m = server.expect(P::MAIN_FRIEND, P::FRIEND_GetTopPass);
    ASSERT_TRUE(m);
    EXPECT_EQ(role.playerId, read<TMessage::FRIEND_GetTopPass>(*m).playerId);
    EXPECT_TRUE(visible("friendRankTab"));
    EXPECT_FALSE(visible("allRankTab"));
    push(friendRank(4));
    ASSERT_EQ(4u, rows("friendRankTab").size());
    EXPECT_EQ("", text("myRankingDesTxt"));
    auto* table = h.findAs<XoUITableContainer>("friendRankTab");
    XoUIElement* fourth = table->getCellElement(3);
    XoUIElement* second = table->getCellElement(1);
    EXPECT_EQ("4", XoUIElement::castTo<XoUILabelAtlasFont>(findChildElement(fourth, "cellNumber"))->getText());
    EXPECT_EQ("49关", XoUIElement::castTo<XoUILabelTTF>(findChildElement(second, "cellPointTxt"))->getText());
    EXPECT_EQ("ui/rankings/head_girl_bg.png", findChildElement(second, "cellHeadPicBG")->getFile());
    EXPECT_EQ("headIcon/headIcon1.png", findChildElement(second, "cellHeadPic")->getFile());
    screen().showPersonalMsg(findChildElement(second, "showPersonalMsgBtn"));
    EXPECT_EQ(7001, TScenePersonalInfo::getInstance().m_PlayerId);
    EXPECT_NE(nullptr, TScenePersonalInfo::getInstance().m_Root) << "the card of that player is open";
    // A button tag past the list opens nothing.
    XoUIElement* b = findChildElement(fourth, "showPersonalMsgBtn");
    b->setTag(9);
    const int shown = TScenePersonalInfo::getInstance().m_PlayerId;
    screen().showPersonalMsg(b);
    EXPECT_EQ(shown, TScenePersonalInfo::getInstance().m_PlayerId);
}

// ---- keys ----

using K = RemoteKey;

class PointKeys : public PointFixture {
protected:
    void SetUp() override {
        PointFixture::SetUp();
        if (HasFatalFailure()) return;
        fill();
    }
    // The current stage 11, ten records (stages 1 to 10) and eight ranked players.
    void fill() {
        pushCurrent(stage(11));
        pushRecords(1, 10);
        push(allRank(8));
    }
    void press(K k, bool desktop) {
        pressRemoteKey(h, k, desktop);
        h.frame();
    }
    std::string focused() { return stb().m_ElementFlag.value_or(""); }
};

TEST_F(PointKeys, KeySequencesInBothKeyModes) {
    struct Case {
        const char* what;
        std::vector<K> keys;
        std::string flag;          // focused button of the button row; "" in the rows
        int index;                 // m_SelectIndex
        bool overlay;              // the ranking overlay shows
        std::optional<int> start;  // stage sent with POINTS_StartPoints
        bool skipAsked = false;    // the skip question is open
        bool again = false;        // play again shows (skip and start hidden)
        // Where the rows and the button row lead nowhere: the control the arrow went on to.
        const char* outside = nullptr;
    };
    const Case cases[] = {
        {"up on the first row: on to the tabs",
         {K::U},
         "",
         0,
         false,
         std::nullopt,
         false,
         false,
         "XoUICheckBox_ScenePointAnswer_AllRank"},
        {"and down again: the rows", {K::U, K::D}, "", 0, false, std::nullopt},
        {"down twice", {K::D, K::D}, "", 2, false, std::nullopt, false, true},
        {"down then up", {K::D, K::U}, "", 0, false, std::nullopt},
        {"right: skip", {K::R}, "jumpBtn", 0, false, std::nullopt},
        {"right four times ends on ranking", {K::R, K::R, K::R, K::R}, "rankBtn", 0, false, std::nullopt},
        {"up from ranking: on to the rules",
         {K::R, K::R, K::R, K::U},
         "",
         0,
         false,
         std::nullopt,
         false,
         false,
         "point_ruleBtn"},
        {"down past the last row: on to the records' page arrows",
         {K::D, K::D, K::D, K::D, K::D, K::D, K::D, K::D, K::D, K::D},
         "",
         9,
         false,
         std::nullopt,
         false,
         true,
         "pointPrevPageBtn"},
        {"right, left: the rows again", {K::R, K::L}, "", 0, false, std::nullopt},
        {"another row: play again, ranking", {K::D, K::R, K::R}, "rankBtn", 1, false, std::nullopt, false, true},
        {"another row, right, left", {K::D, K::R, K::L}, "", 1, false, std::nullopt, false, true},
        {"OK on the first row starts the current stage", {K::OK}, "", 0, false, 11},
        {"OK on another row replays its record", {K::D, K::D, K::OK}, "", 2, false, 3, false, true},
        {"OK on play again", {K::D, K::R, K::OK}, "againPassPointBtn", 1, false, 2, false, true},
        {"OK on start", {K::R, K::R, K::OK}, "startPassPointBtn", 0, false, 11},
        {"OK on skip asks", {K::R, K::OK}, "jumpBtn", 0, false, std::nullopt, true},
        {"OK on ranking opens the overlay", {K::R, K::R, K::R, K::OK}, "rankBtn", 0, true, std::nullopt},
        {"the overlay: down twice, left, right and OK do nothing",
         {K::D, K::R, K::R, K::OK, K::D, K::D, K::L, K::R, K::OK},
         "rankBtn",
         2,
         true,
         std::nullopt,
         false,
         true},
        {"back closes the overlay: the record index again",
         {K::D, K::R, K::R, K::OK, K::D, K::BACK},
         "rankBtn",
         1,
         false,
         std::nullopt,
         false,
         true},
    };
    for (bool desktop : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (desktop ? " (desktop)" : " (remote)"));
            enter();
            fill();
            for (K k : c.keys) press(k, desktop);
            if (c.outside) {
                EXPECT_EQ(c.outside, focused());
                expectRingOn(h, c.outside, 1);
                EXPECT_EQ(c.index, stb().m_SelectIndex.value_or(-1));
                EXPECT_TRUE(server.expectNothing()) << "no request";
                continue;
            }
            EXPECT_EQ(c.flag, focused());
            EXPECT_EQ(c.index, stb().m_SelectIndex.value_or(-1));
            EXPECT_EQ(c.flag.empty() || c.overlay, stb().m_Save_Middle_Select_flag);
            EXPECT_EQ(!c.flag.empty() && !c.overlay, stb().m_Save_Bottom_Select_flag);
            EXPECT_EQ(c.overlay, screen().m_isRankShow);
            EXPECT_EQ(c.overlay, visible("RankContainer"));
            if (!c.flag.empty()) {
                EXPECT_EQ(1, look(c.flag)) << "the focused button shows selected";
            }
            const std::string rowName = (c.overlay ? "allRankCell" : "pointRecordCell") + std::to_string(c.index);
            EXPECT_EQ(1, rowLook(rowName, c.overlay ? "ashowPersonalMsgBtn" : "recordBtn")) << "the focused row";
            EXPECT_EQ(c.again, visible("againPassPointBtn"));
            EXPECT_EQ(!c.again, visible("jumpBtn"));
            EXPECT_EQ(c.skipAsked, boxText("MsgBoxConfirmCancel").has_value());
            if (c.start) {
                auto m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
                ASSERT_TRUE(m) << server.lastError();
                EXPECT_EQ(*c.start, read<TMessage::POINTS_StartPoints>(*m).pointsId);
            }
            EXPECT_TRUE(server.expectNothing()) << "no other request";
            if (c.skipAsked) {
                // The box takes the keys: the arrows move its focus only, back cancels.
                press(K::D, desktop);
                press(K::L, desktop);
                EXPECT_EQ("jumpBtn", focused());
                press(K::BACK, desktop);
                h.advance(0.5);
                EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
                EXPECT_TRUE(server.expectNothing());
            }
        }
    }
}

// On another record play again takes the place of the current stage's unlock
// button: the buttons shown never lie over each other, and OK there replays.
TEST_F(PointKeys, PlayAgainReplacesALockedStagesUnlockButton) {
    pushCurrent(stage(11, 1));
    auto shown = [&] {
        std::vector<std::string> out;
        std::vector<XoRect> boxes;
        for (const char* b : {"jumpBtn", "startPassPointBtn", "unlockPointBtn", "againPassPointBtn", "rankBtn"}) {
            if (!visible(b)) continue;
            const XoUIElement* e = button(b);
            const XoSize size = e->getContentSize();
            const XoRect box = XoDrawList::bounds(worldTransformOf(e), {0, 0, size.width, size.height});
            for (size_t i = 0; i < boxes.size(); ++i) {
                const XoRect both = boxes[i].intersect(box);
                EXPECT_FALSE(both.w > 1 && both.h > 1) << b << " lies over " << out[i];
            }
            out.push_back(b);
            boxes.push_back(box);
        }
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ((Names{"jumpBtn", "unlockPointBtn", "rankBtn"}), shown());
    press(K::D, false);
    EXPECT_EQ((Names{"againPassPointBtn", "rankBtn"}), shown());
    press(K::U, false);
    EXPECT_EQ((Names{"jumpBtn", "unlockPointBtn", "rankBtn"}), shown());
    press(K::D, false);
    press(K::R, false);
    press(K::OK, false);
    auto m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(2, read<TMessage::POINTS_StartPoints>(*m).pointsId)
        << "the second record's stage, not the unlock question";
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel").has_value());
}

TEST_F(PointKeys, TheRowsMoveInWindowsOfFiveWithinTheLoadedRecords) {
    for (int i = 0; i < 5; ++i) press(K::D, false);
    EXPECT_EQ(5, stb().m_SelectIndex.value_or(-1));
    EXPECT_EQ(names("pointRecordCell", 5, 9), rows("pointRecordTab"));
    EXPECT_EQ(2, screen().m_recordWindow);
    EXPECT_EQ(1, screen().recordPage) << "the server's page is not the window";
    EXPECT_EQ(6, screen().againGopointsId);
    EXPECT_EQ(1, rowLook("pointRecordCell5", "recordBtn"));
    press(K::U, false);
    EXPECT_EQ(names("pointRecordCell", 0, 4), rows("pointRecordTab"));
    EXPECT_EQ(1, screen().m_recordWindow);
    EXPECT_EQ(1, rowLook("pointRecordCell4", "recordBtn"));
    // Down past the last loaded record goes on to the records' page arrows
    // below and asks for nothing; up comes back to that record.
    for (int i = 0; i < 12; ++i) press(K::D, false);
    EXPECT_EQ(9, stb().m_SelectIndex.value_or(-1));
    EXPECT_EQ(0, focused().rfind("point", 0)) << focused();
    EXPECT_TRUE(server.expectNothing());
    press(K::U, false);
    EXPECT_EQ("", focused());
    EXPECT_EQ(9, stb().m_SelectIndex.value_or(-1));
    expectRingOnElement(findChild(h.find("pointRecordCell9"), "recordBtn"), 1, "record 10");
    // The overlay's rows: the same windows over the ranking's eight rows.
    press(K::R, false);
    press(K::R, false);
    press(K::OK, false);
    ASSERT_TRUE(screen().m_isRankShow);
    EXPECT_EQ(names("allRankCell", 0, 4), rows("allRankTab"));
    for (int i = 0; i < 9; ++i) press(K::D, false);
    EXPECT_EQ(7, stb().m_SelectIndex.value_or(-1));
    EXPECT_EQ(names("allRankCell", 5, 7), rows("allRankTab"));
    EXPECT_EQ(2, screen().rankPage);
    press(K::BACK, false);
    EXPECT_EQ(9, stb().m_SelectIndex.value_or(-1));
    EXPECT_EQ(1, screen().rankPage);
}

TEST_F(PointKeys, ASkipAsksTheServersPageNotTheRemotesWindow) {
    for (int i = 0; i < 5; ++i) press(K::D, false);
    ASSERT_EQ(2, screen().m_recordWindow);
    screen().clickJumpBtn(nullptr);
    h.frame();
    press(K::OK, false);
    h.advance(0.5);
    auto skip = server.expect(P::MAIN_POINTS, P::POINTS_SkipPoints);
    ASSERT_TRUE(skip) << server.lastError();
    EXPECT_EQ(11, read<TMessage::POINTS_SkipPoints>(*skip).pointsId);
    push(result<TMessage::POINTS_SkipPointsOk>(true));
    ASSERT_TRUE(server.expect(P::MAIN_POINTS, P::POINTS_GetCurrentPoints));
    auto page = server.expect(P::MAIN_POINTS, P::POINTS_GetPassPointsList);
    ASSERT_TRUE(page);
    EXPECT_EQ(1, read<TMessage::POINTS_GetPassPointsList>(*page).pageIndex);
    pushRecords(1, 10);
    EXPECT_EQ(1, screen().m_recordWindow);
    EXPECT_EQ(0, stb().m_SelectIndex.value_or(-1));
    EXPECT_EQ(names("pointRecordCell", 0, 9), rows("pointRecordTab"));
}

TEST_F(PointKeys, ARecordsReplyPutsTheFocusBackOnTheFirstRow) {
    press(K::D, false);
    press(K::D, false);
    press(K::R, false);  // play again
    ASSERT_EQ("againPassPointBtn", focused());
    // A skip refreshes the records: the first row, and the same button of the first row's button row.
    pushRecords(1, 10);
    EXPECT_EQ(0, stb().m_SelectIndex.value_or(-1));
    EXPECT_EQ("startPassPointBtn", focused());
    EXPECT_EQ(1, look("startPassPointBtn"));
    EXPECT_EQ(0, look("againPassPointBtn"));
    press(K::R, false);
    EXPECT_EQ("rankBtn", focused());
    // Fewer rows than the focused index: every lookup is guarded.
    press(K::L, false);
    press(K::L, false);
    press(K::L, false);
    for (int i = 0; i < 7; ++i) press(K::D, false);
    pushRecords(1, 2);
    EXPECT_EQ(0, stb().m_SelectIndex.value_or(-1));
    press(K::D, false);
    press(K::D, false);
    EXPECT_EQ(1, stb().m_SelectIndex.value_or(-1));
}

TEST_F(PointKeys, BackLeavesAndAVisitEndedInTheOverlayStartsClosed) {
    press(K::R, false);
    press(K::R, false);
    press(K::R, false);
    press(K::OK, false);
    ASSERT_TRUE(screen().m_isRankShow);
    // Left through a promotion's jump, say: the next visit starts closed.
    enter();
    fill();
    EXPECT_FALSE(screen().m_isRankShow);
    EXPECT_FALSE(visible("RankContainer"));
    press(K::BACK, false);
    h.advance(0.3);
    EXPECT_EQ("SceneIsland", logintest::running());
    // The stage screen's rows are gone; the hub has set its own up.
    EXPECT_EQ(TSceneIslandNew::kStageEntry, stb().m_ElementFlag.value_or(""));
    EXPECT_EQ(3u, stb().m_FocusTable.size());
}

// The promotion pop-up's object, recording what the keys call on it.
struct TPromoPopUp : RecordingObject<TPromoPopUp> {
    TPromoPopUp() : RecordingObject("TPromoPopUp") {
        record("onActionBtnClick");
        record("onCloseBtnClick");
    }
};

TEST_F(PointKeys, AnOpenPromotionTakesOkAndBackWhileTheArrowsMoveBehindIt) {
    static const bool registered = (TPromoPopUp::registerName("TPromoPopUp"), true);
    (void)registered;
    struct Case {
        bool desktop;
        std::string ok, back;  // what OK and back call on the pop-up ("" none)
    } cases[] = {
        {false, "TPromoPopUp.onActionBtnClick payContainer", "TPromoPopUp.onCloseBtnClick cancelButton"},
        // The desktop's A is not the pop-up's: the screen's OK starts the current stage.
        {true, "", "TPromoPopUp.onCloseBtnClick payContainer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop ? "desktop" : "remote");
        enter();
        fill();
        auto popUp = std::make_shared<XoUIContainer>();
        popUp->setName("payContainer");
        popUp->setObjectName("TPromoPopUp");
        for (const char* n : {"payCont", "cancelButton"}) {
            auto e = std::make_shared<XoUIContainer>();
            e->setName(n);
            popUp->addChild(e);
        }
        screen().m_Root->addChild(popUp, 50);
        auto& calls = TPromoPopUp::getInstance().calls;
        calls.clear();
        press(K::D, c.desktop);
        EXPECT_EQ(1, stb().m_SelectIndex.value_or(-1)) << "the arrows move behind it";
        press(K::OK, c.desktop);
        if (c.ok.empty()) {
            auto m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
            ASSERT_TRUE(m);
            EXPECT_EQ(2, read<TMessage::POINTS_StartPoints>(*m).pointsId) << "the record's replay";
        }
        press(K::BACK, c.desktop);
        std::vector<std::string> want;
        if (!c.ok.empty()) want.push_back(c.ok);
        want.push_back(c.back);
        EXPECT_EQ(want, calls);
        EXPECT_EQ(TScenePointAnswer::kLayoutName, logintest::running());
        EXPECT_TRUE(server.expectNothing());
    }
}

TEST_F(PointKeys, TheOneButtonBoxTakesOkAndBackWhileTheArrowsMoveBehindIt) {
    TMsgManager::getInstance().showAlertWithYes("提示");
    h.frame();
    ASSERT_TRUE(boxText("MsgBoxConfirm"));
    press(K::D, false);
    EXPECT_EQ(1, stb().m_SelectIndex.value_or(-1));
    press(K::OK, false);
    h.advance(0.5);
    EXPECT_FALSE(boxText("MsgBoxConfirm"));
    EXPECT_TRUE(server.expectNothing()) << "OK went to the box";
    TMsgManager::getInstance().showAlertWithYes("提示");
    h.frame();
    press(K::BACK, false);
    h.advance(0.5);
    EXPECT_FALSE(boxText("MsgBoxConfirm"));
    EXPECT_EQ(TScenePointAnswer::kLayoutName, logintest::running());
}
}  // namespace

TEST_F(PointKeys, TheFirstRowShowsTheCurrentStageThatOkStarts) {
    EXPECT_EQ("关主11", text("nameTxt"));
    press(K::D, false);
    EXPECT_NE("关主11", text("nameTxt")) << "the second row shows its record";
    press(K::U, false);
    EXPECT_EQ("关主11", text("nameTxt"));
    press(K::OK, false);
    auto m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
    ASSERT_TRUE(m);
    EXPECT_EQ(11, read<TMessage::POINTS_StartPoints>(*m).pointsId);
}

// A locked stage's unlock stands in the start's place of the button row: the
// ring and the selected look are on it while the focus is there, and OK there
// asks whether to unlock.
TEST_F(PointKeys, TheRingMarksALockedStagesUnlockInTheStartsPlace) {
    pushCurrent(stage(11, 1));
    press(K::R, false);
    press(K::R, false);
    EXPECT_EQ("startPassPointBtn", focused());
    expectRingOn(h, "unlockPointBtn", 1);
    EXPECT_EQ(1, look("unlockPointBtn"));
    press(K::R, false);
    EXPECT_EQ(0, look("unlockPointBtn")) << "the focus went on to ranking";
    expectRingOn(h, "rankBtn", 1);
    press(K::L, false);
    expectRingOn(h, "unlockPointBtn", 1);
    press(K::OK, false);
    EXPECT_EQ(stage(11, 1).buyTip, boxText("MsgBoxConfirmCancel").value_or("")) << "the unlock question";
    EXPECT_TRUE(server.expectNothing());
}

// The checked tab is the view shown and its look hides the ring: the walk
// passes it by, from the close button up and from the top bar down.
TEST_F(PointKeys, TheWalkPassesTheCheckedTabBy) {
    const std::string checked = TScenePointAnswer::kRecordsTab;
    for (K k : {K::R, K::R, K::R, K::U, K::U}) press(k, false);
    ASSERT_EQ("point_closeBtn", focused()) << "ranking, the rules, the close button";
    press(K::U, false);
    EXPECT_EQ("XoUIButton_LayerTopInfoStyle2_VipUp", focused()) << "the top bar, not the records tab";
    expectRingOn(h, focused(), 1);
    press(K::D, false);
    EXPECT_NE(checked, focused());
    EXPECT_TRUE(stb().m_Save_Middle_Select_flag) << "down from the top bar: the record rows";
}
