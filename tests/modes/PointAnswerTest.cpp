// The stage-mode screen: its entry requests, the stage card, start with the
// pairing that follows, unlock and skip with their questions and refusals,
// the replay of a record, the rules and leaving.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "match/TSceneLoading.h"
#include "match/tMakePairOk.h"
#include "modes/TProtocolProcessorPoint.h"
#include "settings/TCommonRegluation.h"
#include "settings/TUITeachPanel.h"
#include "tests/modes/PointTestSupport.h"

namespace {
using namespace pointtest;

// A pairing result of a stage match against a computer opponent.
TMessage::ROOM_MakePairOk pairing() {
    // Every per-player list holds two entries in one order: index 0 is the logged-in player, index
    // 1 the computer opponent, the only one with playerIsAI set. Change one list's length and the
    // others must follow. The pairing test reads back battleId 901, the battle mode and the
    // question text, so those values are tied to its expectations.
    return {.roomId = 0,
            .battleId = 901,
            .battleMode = 3,
            .gameMode = 1,
            .gameTime = 60,
            .gameData = 0,
            .gamePassCondition = "答对3题",
            .playerId = XoVectorInt{1001, 90001},
            .playerName = XoVectorString{"快乐答题王", "关主1"},
            .playerLevel = XoVectorInt{5, 3},
            .playerSex = XoVectorInt{0, 1},
            .playerIsVip = XoVectorBool{false, false},
            .playerVipLevel = XoVectorInt{0, 0},
            .playerHeadIcon = XoVectorInt{35, 41},
            .playerAnswerTime = XoVectorInt{10, 10},
            .playerIsAI = XoVectorBool{false, true},
            .playerRage = XoVectorInt{0, 0},
            .questionId = 77,
            .question = "一加一等于几？",
            .answer = XoVectorString{"1", "2", "3", "4"},
            .rightPercentage = 50,
            .correctAnswerIndex = 2,
            .curAnswerPlayer = 1001,
            .npcSelectedIndex = 1,
            .npcUseToolId = 0,
            .npcUseSkillId = XoVectorInt{},
            .round = 1,
            .gold = 10,
            .curTimer = 60,
            .isBeginLoad = true,
            .tips = ""};
}

// Adds no state of its own, so every test starts where PointFixture leaves off: on the stage
// screen, entry requests already consumed. The last test of the file stands outside the unnamed
// namespace and still finds this class, because the names stay visible within the same source
// file.
class PointAnswer : public PointFixture {};

TEST_F(PointAnswer, EntryAsksCurrentStageRankingAndFirstRecordsPageAndOpensOnTheRecords) {
    // The three requests were taken in their order by the fixture.
    EXPECT_TRUE(server.expectNothing());
    // m_isContinueSend holds the tab in view while the screen is up; the closing test expects it
    // back at -1.
    EXPECT_EQ(TScenePointAnswer::TAB_RECORDS, screen().m_isContinueSend);
    auto* tab = h.findAs<XoUICheckBox>(TScenePointAnswer::kRecordsTab);
    ASSERT_TRUE(tab);
    EXPECT_EQ(1, tab->getCheckIndex());
    // The two containers exclude each other: with the records tab checked con2 shows and con1 is
    // hidden.
    EXPECT_TRUE(visible("con2"));
    EXPECT_FALSE(visible("con1"));
    EXPECT_TRUE(visible("startPassPointBtn"));
    EXPECT_TRUE(visible("jumpBtn"));
    EXPECT_EQ("ScenePointAnswer", TGlobal::getInstance().m_sPrveSceneName.value_or(""));
    // The fallback of -1 makes an unset index fail here instead of passing for 0.
    EXPECT_EQ(0, stb().m_SelectIndex.value_or(-1));
    EXPECT_TRUE(stb().m_Save_Middle_Select_flag);
    EXPECT_FALSE(stb().m_Save_Bottom_Select_flag);
    // Row 1 of the table is the middle row, which is why the middle flag is the one switched on
    // above. The comparison is exact, so a button added, dropped or moved in that row fails the
    // test.
    ASSERT_EQ(3u, stb().m_FocusTable.size());
    EXPECT_EQ((std::vector<std::string>{"jumpBtn", "startPassPointBtn", "rankBtn"}), stb().m_FocusTable[1]);
}

TEST_F(PointAnswer, TheCurrentStageFillsTheCardAndItsButtonsByCost) {
    // The second argument of stage() is the kind of cost. Kind 0 shows the start button and the
    // pass condition; kinds 1 and 2 show the unlock button and the price instead. Stage 0 counts
    // as free, so start stays visible, but displayCon is hidden and placeholder texts take the
    // place of the name and the sign.
    struct Case {
        const char* what;
        Stage s;
        std::string name, sign, condition, conditionPicture, background;
        bool start, unlock, display;
    } cases[] = {
        {"free", stage(3, 0), "关主3", "来战3", "答对3题", "ui/create/right_option_cross.png",
         "ui/create/create_rival_bg.png", true, false, true},
        {"diamonds", stage(4, 1), "关主4", "来战4", "花费4钻石", "ui/create/right_option_unlock.png",
         "ui/create/create_rival_bg.png", false, true, true},
        {"gold", stage(5, 2), "关主5", "来战5", "花费5钻石", "ui/create/right_option_unlock.png",
         "ui/create/create_rival_bg.png", false, true, true},
        {"no further stage", stage(0, 0), "???", "敬请期待！", "答对0题", "ui/create/right_option_cross.png",
         "ui/create/create_rival_bgboss.png", true, false, false},
    };
    TUITeachPanel& teach = TUITeachPanel::getInstance();
    teach.m_hasRun = std::map<int, bool>{};  // progress loaded, as the debug panel loads it
    // The cases run on one screen without a reset, so each is drawn over what the one before left.
    // Their order matters after the loop: the gold case writes 5 into the number label, the stage
    // 0 case that follows does not touch it, and the check below therefore reads 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pushCurrent(c.s);
        EXPECT_EQ(c.name, text("nameTxt"));
        EXPECT_EQ(c.sign, text("signTxt"));
        EXPECT_EQ(c.condition, text("conditionTxt"));
        EXPECT_EQ(c.s.bossTip, text("conditionTxt2"));
        EXPECT_EQ(c.conditionPicture, file("conditionImg"));
        EXPECT_EQ(c.background, file("palyerBGImg"));
        // The picture's path is built from the icon number alone, so icon 3 would give
        // headIcon/head3.png.
        EXPECT_EQ("headIcon/head" + std::to_string(c.s.npcHeadIcon) + ".png", file("playerImg"));
        EXPECT_EQ(c.start, visible("startPassPointBtn"));
        EXPECT_EQ(c.unlock, visible("unlockPointBtn"));
        EXPECT_EQ(c.display, visible("displayCon"));
        EXPECT_EQ(c.s.pointsId, screen().pointsId);
    }
    // A stage number of 0 leaves the number label as it was.
    EXPECT_EQ("5", text("pointNumTxt"));
    ASSERT_NE(nullptr, teach.m_Root) << "the stage tutorial shows over the screen";
    EXPECT_EQ(TUITeachPanel::PointA, teach.m_type);
    // The panel is a single shared instance; it is closed here so that it does not stand over the
    // screen during the animation checks.
    teach.closeTeach();
    // The picture pops: 1.15, back to 1 in 0.2 s; the bubble springs from 0 in 1 s.
    pushCurrent(stage(6));
    // Both scales are read before any time is advanced: the picture must still be above its final
    // size and the bubble still near the start of its growth.
    EXPECT_GT(h.find("playerImg")->getScaleX(), 1.0);
    EXPECT_LT(h.find("answerPoint_destxtCon")->getScaleX(), 0.5);
    // 1.1 s is past the longer of the two animations, the bubble's 1 s, so both must have come to
    // rest at 1.
    h.advance(1.1);
    EXPECT_DOUBLE_EQ(1.0, h.find("playerImg")->getScaleX());
    EXPECT_NEAR(1.0, h.find("answerPoint_destxtCon")->getScaleX(), 1e-9);
}

TEST_F(PointAnswer, TheCurrentStageUnderAnotherIdIsNotReceived) {
    // The body is a valid stage 7, but it travels under the id the client uses for asking, not the
    // one pushCurrent uses for the reply. Two frames give the client time to handle it if it were
    // going to.
    server.pushWire(P::MAIN_POINTS, P::POINTS_GetCurrentPoints, TMessage::body(current(stage(7))));
    h.frame();
    h.frame();
    EXPECT_EQ(0, screen().pointsId);
    EXPECT_NE("关主7", text("nameTxt"));
    // The counter-check: the same stage through the usual reply is taken, so the message above was
    // passed over for its id and not for its content.
    pushCurrent(stage(7));
    EXPECT_EQ(7, screen().pointsId);
}

TEST_F(PointAnswer, StartSendsTheCurrentStageWithoutABoxAndTheRefusalIsATip) {
    pushCurrent(stage(3));
    button("startPassPointBtn")->press();
    h.frame();
    auto m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
    ASSERT_TRUE(m) << server.lastError();
    const auto startPoints = read<TMessage::POINTS_StartPoints>(*m);
    EXPECT_EQ(role.playerId, startPoints.playerId);
    EXPECT_EQ(3, startPoints.pointsId);
    // Start differs from unlock here, which does put up the loading box while it waits for its
    // reply.
    EXPECT_FALSE(loadingShown());
    // Accepted: nothing shows until the pairing result.
    push(TMessage::POINTS_StartPointsOk{.isPass = true, .message = ""});
    EXPECT_EQ(TScenePointAnswer::kLayoutName, logintest::running());
    EXPECT_FALSE(h.find("MsgBoxAutoDisappear"));
    // Refused: the server's text as a tip, and the screen stays.
    push(TMessage::POINTS_StartPointsOk{.isPass = false, .message = "体力不足"});
    h.frame();
    EXPECT_EQ("体力不足", boxText("MsgBoxAutoDisappear").value_or("(none)"));
    EXPECT_EQ(TScenePointAnswer::kLayoutName, logintest::running());
}

TEST_F(PointAnswer, ThePairingLeadsIntoTheLoadingScreenWithTheVoiceOfTheStageShownLast) {
    Stage boss = stage(5);
    // A voice unlike the record's, so the checks below can tell which of the two reached the
    // loading screen.
    boss.npcVoice = "boss_current.mp3";
    pushCurrent(boss);
    // A record shown on the card afterwards gives its own voice (record 10 has one).
    pushRecords(9, 3);
    // The records run from 9, so cell 1 is record 9 + 1 = 10, the one whose voice is boss10.mp3.
    ASSERT_TRUE(row("pointRecordCell1"));
    button("startPassPointBtn")->press();  // the current stage still starts
    h.frame();
    auto m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
    ASSERT_TRUE(m);
    EXPECT_EQ(5, read<TMessage::POINTS_StartPoints>(*m).pointsId);
    // Choosing the row overwrites npcVoice but not the stage already asked for. The pairing result
    // comes after this, and the loading screen takes the voice as it stands at that moment.
    screen().clickRecordBtn(row("pointRecordCell1"));
    EXPECT_EQ("boss10.mp3", screen().npcVoice.value_or(""));
    push(pairing());
    h.frame();
    EXPECT_EQ(TSceneLoading::kLayoutName, logintest::running());
    EXPECT_EQ(TSceneLoading::E_MODE_VS, TSceneLoading::getInstance().m_loadingMode);
    EXPECT_EQ("boss10.mp3", TSceneLoading::getInstance().m_npcVoice.value_or(""));
    EXPECT_EQ(901, tMakePairOk().battleId);
    EXPECT_EQ(TGlobal::BATTLE_MODE_PACKAGE, tMakePairOk().battleMode);
    EXPECT_EQ("一加一等于几？", tQuesData().sQuestion.value_or(""));
    // The pointer to the screen's root must be cleared on leaving, since the screen object is a
    // single instance that outlives its layout.
    EXPECT_EQ(nullptr, screen().m_Root);
    // Left: nothing of the stage mode stays registered.
    EXPECT_TRUE(TProtocolProcessorPoint::getInstance().processorList.empty());
}

TEST_F(PointAnswer, UnlockAsksTheServersQuestionAndAsksTheStageAgainWhenDone) {
    pushCurrent(stage(4, 1));
    ASSERT_TRUE(visible("unlockPointBtn"));
    button("unlockPointBtn")->press();
    h.frame();
    EXPECT_EQ("解锁本关？", boxText("MsgBoxConfirmCancel").value_or("(none)"));
    h.keyBack();  // cancel: nothing sent
    // Half a second lets the box finish closing, so the next press reaches the button again.
    h.advance(0.5);
    EXPECT_TRUE(server.expectNothing());

    button("unlockPointBtn")->press();
    h.frame();
    h.keyOk();
    h.advance(0.5);
    auto m = server.expect(P::MAIN_POINTS, P::POINTS_BuyPoints);
    ASSERT_TRUE(m) << server.lastError();
    const auto buyPoints = read<TMessage::POINTS_BuyPoints>(*m);
    EXPECT_EQ(role.playerId, buyPoints.playerId);
    EXPECT_EQ(4, buyPoints.pointsId);
    // The loading box stays up from the confirmed question until the reply, and a refusal has to
    // take it down too.
    EXPECT_TRUE(loadingShown());
    // Refused: the tip, nothing asked again.
    push(result<TMessage::POINTS_BuyPointsOk>(false, "钻石不足"));
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("钻石不足", boxText("MsgBoxAutoDisappear").value_or("(none)"));
    EXPECT_TRUE(server.expectNothing());
    // Done: the current stage again, whose reply redraws the buttons.
    push(result<TMessage::POINTS_BuyPointsOk>(true));
    ASSERT_TRUE(server.expect(P::MAIN_POINTS, P::POINTS_GetCurrentPoints));
    EXPECT_TRUE(server.expectNothing());
    // The same stage now with cost kind 0: the buttons change only through this reply, not through
    // the successful purchase itself.
    pushCurrent(stage(4, 0));
    EXPECT_TRUE(visible("startPassPointBtn"));
    EXPECT_FALSE(visible("unlockPointBtn"));
}

TEST_F(PointAnswer, SkipWithNoFurtherStageTellsSoAndSendsNothing) {
    // Before any current-stage reply the stage id is 0 (the records ended the loading box).
    pushRecords(1, 0);
    button("jumpBtn")->press();
    h.frame();
    // With stage id 0 the skip button gives a plain notice with a single button, not the
    // confirm-or-cancel question, so pressing OK below cannot send a skip.
    EXPECT_EQ(TClientText::tip_allOver, boxText("MsgBoxConfirm").value_or("(none)"));
    EXPECT_TRUE(server.expectNothing());
    h.keyOk();
    h.advance(0.5);
    // Start sends stage 0 as it is.
    button("startPassPointBtn")->press();
    h.frame();
    auto m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
    ASSERT_TRUE(m);
    EXPECT_EQ(0, read<TMessage::POINTS_StartPoints>(*m).pointsId);
}

TEST_F(PointAnswer, ASuccessfulSkipAsksTheStageAndTheServersRecordsPageAgain) {
    // Five rows from stage 1, as page 1 of 3, so there is a next page for the arrow to ask for.
    pushRecords(1, 5, 3, 1);
    // The next page (2) through the page arrow.
    button("pointNextPageBtn")->press();
    h.frame();
    auto page = server.expect(P::MAIN_POINTS, P::POINTS_GetPassPointsList);
    ASSERT_TRUE(page);
    EXPECT_EQ(2, read<TMessage::POINTS_GetPassPointsList>(*page).pageIndex);
    pushRecords(6, 5, 3, 2);
    // Skip needs a current stage other than 0, or it would only show the notice that no stage is
    // left. Stage 11 follows the ten records of the two pages.
    pushCurrent(stage(11));
    // Refused: a tip, nothing asked.
    button("jumpBtn")->press();
    h.frame();
    EXPECT_EQ("跳过本关？", boxText("MsgBoxConfirmCancel").value_or("(none)"));
    h.keyOk();
    h.advance(0.5);
    auto skip = server.expect(P::MAIN_POINTS, P::POINTS_SkipPoints);
    ASSERT_TRUE(skip);
    EXPECT_EQ(11, read<TMessage::POINTS_SkipPoints>(*skip).pointsId);
    push(result<TMessage::POINTS_SkipPointsOk>(false, "金币不足"));
    EXPECT_EQ("金币不足", boxText("MsgBoxAutoDisappear").value_or("(none)"));
    EXPECT_TRUE(server.expectNothing());
    // Done: the message is not shown; the stage and page 2 (the server's page) again.
    push(result<TMessage::POINTS_SkipPointsOk>(true, "跳过成功"));
    // The order is checked as well: the current stage is asked for first, the records page second.
    ASSERT_TRUE(server.expect(P::MAIN_POINTS, P::POINTS_GetCurrentPoints));
    auto again = server.expect(P::MAIN_POINTS, P::POINTS_GetPassPointsList);
    ASSERT_TRUE(again);
    EXPECT_EQ(2, read<TMessage::POINTS_GetPassPointsList>(*again).pageIndex);
    pushRecords(6, 5, 3, 2);
    // The page is delivered a second time with the same five records; the rows must be replaced,
    // since appending them would list ten.
    EXPECT_EQ((std::vector<std::string>{"pointRecordCell0", "pointRecordCell1", "pointRecordCell2", "pointRecordCell3",
                                        "pointRecordCell4"}),
              rows("pointRecordTab"))
        << "each record once";
}

TEST_F(PointAnswer, ARecordChosenBecomesTheReplayTargetAndReplayStartsIt) {
    pushCurrent(stage(8));
    pushRecords(1, 4);
    // The card shows the current stage, the one start plays; the first record is the replay target.
    EXPECT_EQ("关主8", text("nameTxt"));
    EXPECT_EQ("8", text("pointNumTxt"));
    // Two ids are kept apart: againGopointsId is what replay starts, pointsId what start and skip
    // send. Here they are 1 and 8.
    EXPECT_EQ(1, screen().againGopointsId);
    EXPECT_EQ(1, rowLook("pointRecordCell0", "recordBtn"));
    // Right after the tab selection, choosing the first record does nothing.
    screen().clickRecordBtn(row("pointRecordCell0"));
    // Row 2 counts from 0 and the records start at 1, so this is record 3. The card changes to it,
    // while start keeps its own stage.
    screen().clickRecordBtn(row("pointRecordCell2"));
    EXPECT_EQ("对手3", text("nameTxt"));
    EXPECT_EQ("3", text("pointNumTxt"));
    EXPECT_EQ("条件3", text("conditionTxt"));
    EXPECT_EQ("ui/create/right_option_cross.png", file("conditionImg"));
    EXPECT_EQ(3, screen().againGopointsId);
    EXPECT_EQ(8, screen().pointsId) << "the current stage stays";
    screen().clickAgainPassPointBtn(nullptr);
    h.frame();
    auto m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
    ASSERT_TRUE(m);
    EXPECT_EQ(3, read<TMessage::POINTS_StartPoints>(*m).pointsId);
    // Start still sends the current stage.
    screen().clickStartPassPointBtn(nullptr);
    h.frame();
    m = server.expect(P::MAIN_POINTS, P::POINTS_StartPoints);
    ASSERT_TRUE(m);
    EXPECT_EQ(8, read<TMessage::POINTS_StartPoints>(*m).pointsId);
}

TEST_F(PointAnswer, RecordsWithoutRowsAndARecordOfStageZero) {
    // No current stage has been pushed in this test, so the card has nothing but the records to
    // draw from and falls back to its placeholders.
    pushRecords(1, 0);
    EXPECT_TRUE(visible("noRecordCon"));
    EXPECT_EQ("???", text("nameTxt"));
    EXPECT_EQ("?", text("pointNumTxt"));
    EXPECT_EQ(TClientText::txt_overSign, text("signTxt"));
    EXPECT_EQ("headIcon/head0.png", file("playerImg"));
    EXPECT_FALSE(visible("displayCon"));
    EXPECT_FALSE(button("againPassPointBtn")->isEnabled()) << "the replay ignores touch";
    EXPECT_EQ(0, screen().m_recordCount);
    // Two rows, the first of them for stage 0. The list is no longer empty, so the notice goes and
    // replay is enabled, yet the card still shows the placeholders because its record has no stage
    // number.
    pushRecords(0, 2, 1, 1, {0, 7});
    EXPECT_FALSE(visible("noRecordCon"));
    EXPECT_TRUE(button("againPassPointBtn")->isEnabled());
    EXPECT_EQ("???", text("nameTxt"));
    EXPECT_EQ(TClientText::txt_overSign, text("signTxt"));
    EXPECT_EQ("ui/create/create_rival_bgboss.png", file("palyerBGImg"));
}

TEST_F(PointAnswer, CloseLeavesForTheIslandWhenItsAnimationEndsAndRulesOpenGenreThree) {
    screen().point_gameRule(nullptr);
    h.frame();
    auto rules = server.expect(P::MAIN_BULLETINT, P::BULLETINT_GetBulletin);
    ASSERT_TRUE(rules) << server.lastError();
    EXPECT_EQ(3, read<TMessage::BULLETINT_GetBulletin>(*rules).genre);
    ASSERT_NE(nullptr, TCommonRegluation::getInstance().m_Root);
    // The rules panel hangs under the screen's own root, so it belongs to this screen rather than
    // standing as a separate scene.
    EXPECT_EQ(screen().m_Root, TCommonRegluation::getInstance().m_Root->getParent());
    push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "规则", .genre = 3});
    // Back closes the rules and stays.
    h.keyBack();
    h.frame();
    EXPECT_EQ(nullptr, TCommonRegluation::getInstance().m_Root);
    EXPECT_EQ(TScenePointAnswer::kLayoutName, logintest::running());
    screen().onClick_Close(h.find("point_closeBtn"));
    // At 0.1 s the closing animation is still running and the screen must remain; by 0.3 s in
    // total it has ended and the island is up.
    h.advance(0.1);
    EXPECT_EQ(TScenePointAnswer::kLayoutName, logintest::running());
    h.advance(0.2);
    EXPECT_EQ("SceneIsland", logintest::running());
    EXPECT_TRUE(TProtocolProcessorPoint::getInstance().processorList.empty());
    EXPECT_EQ(-1, screen().m_isContinueSend);
}

// Leaving tears the focus down the shared way: no row, no list, no element
// and no index stay for the next screen (the records row's flag stayed on).
TEST_F(PointAnswer, LeavingLeavesNoFocusRowOn) {
    // Checked first because clearing a flag that was never on would prove nothing.
    ASSERT_TRUE(stb().m_Save_Middle_Select_flag);
    // Called directly, without changing the scene, so what is seen below is the work of this
    // method alone and not of the next screen's entry.
    screen().OnExitSTB();
    EXPECT_FALSE(stb().m_Save_Top_Select_flag);
    EXPECT_FALSE(stb().m_Save_Middle_Select_flag);
    EXPECT_FALSE(stb().m_Save_Bottom_Select_flag);
    EXPECT_FALSE(stb().m_LockSelectState);
    EXPECT_FALSE(stb().m_ElementFlag);
    // The index ends as a set 0, unlike m_ElementFlag, which ends with no value; the -1 fallback
    // tells the two apart.
    EXPECT_EQ(0, stb().m_SelectIndex.value_or(-1));
    EXPECT_TRUE(stb().m_FocusTable.empty());
}

TEST_F(PointAnswer, NotConnectedRegistersAndSendsNothing) {
    // Another scene comes first, so that the stage screen's entry happens after the connection is
    // gone; its handlers would otherwise be registered already.
    replaceScene("SceneSample", false);
    h.frame();
    server.drop();
    // The client notices the drop only after some frames, so the test waits for its own connection
    // state to change before going on.
    ASSERT_TRUE(until([&] { return !net().isConnected(); }));
    h.advance(1);
    replaceScene(TScenePointAnswer::kLayoutName, false);
    h.frame();
    EXPECT_TRUE(TProtocolProcessorPoint::getInstance().processorList.empty());
    // Pressing start without a connection must leave the player on this screen.
    screen().clickStartPassPointBtn(nullptr);
    EXPECT_EQ(TScenePointAnswer::kLayoutName, logintest::running());
}
}  // namespace

// The stage card shows the stage start plays, whichever reply came first; a
// locked current stage keeps its unlock button when the records arrive.
TEST_F(PointAnswer, TheCardShowsTheStageStartPlaysWhateverTheRepliesOrder) {
    for (bool recordsFirst : {false, true}) {
        SCOPED_TRACE(recordsFirst ? "records first" : "stage first");
        // Each pass pushes the records exactly once, before or after the stage, and everything
        // expected below is the same for both orders.
        if (recordsFirst) pushRecords(1, 4);
        pushCurrent(stage(6, 1));
        if (!recordsFirst) pushRecords(1, 4);
        // The prefix shows where the card came from: a record would read 对手1, the current stage
        // reads 关主6. Cost kind 1 then gives the price text and the unlock button, which a record
        // arriving later must not turn back into start.
        EXPECT_EQ("关主6", text("nameTxt"));
        EXPECT_EQ("6", text("pointNumTxt"));
        EXPECT_EQ("花费6钻石", text("conditionTxt"));
        EXPECT_FALSE(visible("startPassPointBtn"));
        EXPECT_TRUE(visible("unlockPointBtn"));
    }
}
