// The match and challenge pop-up over the hub, with the scripted server playing
// the other player: a challenge sent, confirmed, refused, accepted into the
// loading screen and withdrawn within the countdown; an invitation agreed,
// refused or left to run out; crossing challenges; refusals of the requests;
// the queue view's figure shuffle and not-wait button.
#include <set>

#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "hub/TProtocolProcessorUIMatch.h"
#include "hub/TUIMatch.h"
#include "match/TSceneLoading.h"
#include "match/tMakePairOk.h"
#include "net/TProtocolProcessorError.h"
#include "platform/base/XoRandom.h"
#include "tests/hub/HubTestSupport.h"
#include "tests/match/MatchTestSupport.h"

using namespace hubtest;
using matchtest::kMe;

namespace {
// Each test drives the single TUIMatch instance through the fixture's helpers. A helper runs a
// frame so that the client's request reaches the scripted server, checks its fields in order, and
// leaves the answer to be pushed or refused by the test. The pop-up has three modes: requester,
// replier and queue. The tests read its mode, meet id and root directly and step the clock with
// h.advance to follow the countdown. The order of push, frame and advance decides which message
// crosses which.
constexpr int kOther = 2002;
// The meet id that the confirmation hands out and that replies and cancels must send back. The
// crossing test uses kMeet + 1 and kMeet + 2 for other meetings, so an overwritten id would show.
constexpr int kMeet = 77;

// The same message serves both sides, and the requester's id tells them apart: kMe confirms my own
// challenge, while kOther is an invitation to me.
TMessage::BATTLE_SendMeetBattleOk confirmation(int meetId, int requester, bool vip = true, int vipLevel = 2,
                                               int sex = 1) {
    return invitation(meetId, requester, vip, vipLevel, sex);
}

class MatchPopUp : public HubFixture {
protected:
    void SetUp() override {
        enterHub();
        h.frame();
    }
    TUIMatch& popup() { return TUIMatch::getInstance(); }
    TProtocolProcessorError& errors() { return TProtocolProcessorError::getInstance(); }
    // Tells whether a request still has its error callback registered. The tests use it to check
    // that the callback lives as long as the request does and goes when the pop-up closes.
    bool hasCallback(int sub) { return errors().hasErrorCallBack(TProtocol::MAIN_BATTLE, sub); }
    // Both conditions are needed: the pop-up must hold its root, and the root must be found in the
    // scene too.
    bool open() { return popup().m_Root != nullptr && h.find("QmContainerUIMatch") != nullptr; }
    // Checks the element's own flag and the root's, because a requester's pop-up is built hidden.
    // Containers in between are not looked at.
    bool shown(const char* name) {
        XoUIElement* e = popup().m_Root ? popup().m_Root->getChildElement(name) : nullptr;
        return e && e->isVisible() && popup().m_Root->isVisible();
    }
    // A missing pop-up or label gives "(none)", so a comparison fails with readable text instead
    // of following a null pointer.
    std::string popupLabel(const char* name) {
        auto* l = popup().m_Root ? XoUIElement::castTo<XoUILabelTTF>(popup().m_Root->getChildElement(name)) : nullptr;
        return l ? l->getText() : "(none)";
    }
    std::string file(const char* name) {
        XoUIElement* e = popup().m_Root ? popup().m_Root->getChildElement(name) : nullptr;
        return e ? e->getFile() : "(none)";
    }
    // My challenge to the other player, sent and confirmed by the server.
    void challengeConfirmed() {
        // A failed ASSERT leaves only this helper and the calling test goes on, which is why a
        // test may assert open() again afterwards.
        ASSERT_NE(nullptr, popup().createMatchMessageBox(TUIMatch::TYPE_REQUESTER, kOther, "对手", 40));
        // The request has to go through a frame before the server can be asked for it.
        h.frame();
        auto sent = server.expect(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle);
        ASSERT_TRUE(sent) << server.lastError();
        EXPECT_EQ(kMe, sent->fields.getInt(0));
        EXPECT_EQ(kOther, sent->fields.getInt(1));
        EXPECT_FALSE(popup().m_Root->isVisible()) << "hidden until confirmed";
        push(confirmation(kMeet, kMe));
    }
    // The other player's invitation reaches me.
    void invited(bool vip = true, int vipLevel = 2, int sex = 1) {
        // The push is handled at once, so the pop-up can be checked without running a frame.
        push(confirmation(kMeet, kOther, vip, vipLevel, sex));
        ASSERT_TRUE(open());
        ASSERT_EQ(TUIMatch::TYPE_REPLIER, popup().m_MsgType);
    }
    // Checks the reply's four fields in order: meet id, my id, the challenger's id and the answer.
    // A timed-out invitation sends the same message as the refuse button, with false.
    void expectReply(bool agree) {
        h.frame();
        auto r = server.expect(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_ReplyMeetBattle);
        ASSERT_TRUE(r) << server.lastError();
        EXPECT_EQ(kMeet, r->fields.getInt(0));
        EXPECT_EQ(kMe, r->fields.getInt(1));
        EXPECT_EQ(kOther, r->fields.getInt(2));
        EXPECT_EQ(agree, r->fields.getBool(3));
    }
    // Takes the cancel from the server's queue but does not answer it, so that the caller can
    // choose between a reply, a refusal or silence.
    void expectCancel() {
        h.frame();
        auto c = server.expect(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_CancelMeetBattle);
        ASSERT_TRUE(c) << server.lastError();
        EXPECT_EQ(kMeet, c->fields.getInt(0));
        EXPECT_EQ(kMe, c->fields.getInt(1));
    }
    // Looks under the pop-up's root rather than in the whole scene, so a button of the same name
    // elsewhere is not pressed by mistake.
    bool touchIn(const char* name) {
        XoUIElement* e = popup().m_Root ? popup().m_Root->getChildElement(name) : nullptr;
        return press(e);
    }
};
}  // namespace

// The label counts 9 to 0 and the request goes out one tick after the 0. With the 0.2 s for the
// animation, "0" is read at 9.2 s with nothing sent, and the cancel is expected at 10.2 s.
TEST_F(MatchPopUp, MyChallengeWaitsNineSecondsThenIsWithdrawnAndClosesOnTheCancelsReply) {
    challengeConfirmed();
    ASSERT_TRUE(open());
    EXPECT_EQ(kMeet, popup().m_meetId);
    EXPECT_TRUE(shown("QmContainerLoading"));
    EXPECT_FALSE(shown("QmContainerMatchMsgBox"));
    // The sentence is put together from a prefix, the name with two spaces after it, and a suffix.
    // The seconds stand in a label of their own.
    EXPECT_EQ(std::string(TClientText::Msg_PkWaiting) + "对手  " + TClientText::Msg_PkWaitingTime,
              popupLabel("QmLabelText"));
    EXPECT_EQ("9", popupLabel("QmLabelTime"));
    EXPECT_EQ(1010, popup().m_Root->getZOrder());
    // The entry animation ends after 0.1 s: the invitee's figure and the not-wait button.
    h.advance(0.2);
    EXPECT_TRUE(shown("QmButtonCancel"));
    EXPECT_EQ("headIcon/head40.png", file("player2"));
    for (int left = 8; left >= 0; --left) {
        h.advance(1);
        EXPECT_EQ(std::to_string(left), popupLabel("QmLabelTime"));
    }
    // Reaching "0" is not yet the end: no cancel may be sent while the last second runs.
    EXPECT_TRUE(server.expectNothing());
    h.advance(1);
    expectCancel();
    EXPECT_TRUE(hasCallback(TProtocol::BATTLE_CancelMeetBattle));
    // Three more seconds would bring a second cancel or a changed label if the countdown were
    // still running.
    h.advance(3);
    EXPECT_EQ("0", popupLabel("QmLabelTime")) << "the countdown stopped";
    EXPECT_TRUE(open()) << "waits for the cancel's reply";
    EXPECT_TRUE(server.expectNothing());
    push(TMessage::BATTLE_CancelMeetBattleOk{.tipMessage = "对方已取消"});
    EXPECT_FALSE(open());
    // An empty type marks the pop-up as closed, whereas the player data outlives it, as the last
    // check shows.
    EXPECT_FALSE(popup().m_MsgType);
    EXPECT_FALSE(hasCallback(TProtocol::BATTLE_CancelMeetBattle));
    EXPECT_FALSE(boxText("MsgBoxAutoDisappear")) << "the requester gets no tip";
    EXPECT_EQ(kOther, popup().m_PlayerData.playerId) << "kept after closing";
}

TEST_F(MatchPopUp, TheNotWaitButtonWithdrawsAtOnceAndARefusalClosesWithTheServersText) {
    challengeConfirmed();
    // The button appears only after the entry animation, so it can't be pressed before this.
    h.advance(0.2);
    ASSERT_TRUE(touchIn("QmButtonCancel"));
    expectCancel();
    h.advance(2);
    // The button stopped the countdown at 0.2 s, when the label still read 9. Had it gone on, two
    // seconds would have brought it to 7.
    EXPECT_EQ("9", popupLabel("QmLabelTime"));
    // Before the cancel's reply, the invitee's refusal crossed it.
    push(TMessage::BATTLE_ReplyMeetBattleOk{.isAgree = false, .tipMessage = "对方拒绝了你的挑战"});
    // The refusal closes the pop-up although the cancel is still unanswered.
    EXPECT_FALSE(open());
    EXPECT_EQ("对方拒绝了你的挑战", boxText("MsgBoxAutoDisappear"));
}

TEST_F(MatchPopUp, AnAcceptanceChangesNothingAndThePairingLeadsBothIntoTheLoadingScreen) {
    challengeConfirmed();
    push(TMessage::BATTLE_ReplyMeetBattleOk{.isAgree = true, .tipMessage = ""});
    EXPECT_TRUE(open());
    // The acceptance neither stops nor restarts the countdown: 9 less two seconds is 7.
    h.advance(2);
    EXPECT_EQ("7", popupLabel("QmLabelTime")) << "the countdown keeps running";
    matchtest::PairResult pair;
    // The mode and both players are set to match this challenge, and the other fields keep the
    // defaults of PairResult.
    pair.battleMode = TGlobal::BATTLE_MODE_MEET;
    pair.playerId = {kOther, kMe};
    push(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePairOk, pair.fields());
    // The pairing closes the pop-up while the message is handled. The change to the loading screen
    // is seen only after the next frame, hence the order of these checks.
    EXPECT_FALSE(popup().m_Root);
    h.frame();
    EXPECT_EQ("SceneLoading", running());
    EXPECT_EQ(TSceneLoading::E_MODE_VS, TSceneLoading::getInstance().m_loadingMode);
    EXPECT_EQ(TGlobal::BATTLE_MODE_MEET, tMakePairOk().battleMode);
    EXPECT_EQ(pair.battleId, tMakePairOk().battleId);
}

// Agreeing does not stop the countdown. The button is pressed about 1 s in, the pop-up is still
// open at about 9.5 s, and the refusal follows by about 10.5 s, so the server gets true first and
// false later for the same meeting.
TEST_F(MatchPopUp, AnInvitationShowsTheChallengersCardAndAgreeSendsTheAcceptance) {
    invited();
    EXPECT_TRUE(shown("QmContainerMatchMsgBox"));
    EXPECT_FALSE(shown("QmContainerLoading"));
    EXPECT_EQ("挑战者 lv12", popupLabel("QmLabelPlayerNameAndLevel"));
    EXPECT_EQ("学霸", popupLabel("QmLabelPlayerTitle"));
    EXPECT_EQ("向你发起挑战", popupLabel("QmLabelMessage"));
    EXPECT_EQ("9", popupLabel("QmLabelReTime"));
    // The invitation's picture is named headIcon plus the number, while the waiting view's figure
    // for a challenge is named head plus the number.
    EXPECT_EQ("headIcon/headIcon36.png", file("QmImagePlayerHead"));
    h.advance(1);
    EXPECT_EQ("8", popupLabel("QmLabelReTime"));
    ASSERT_TRUE(touchIn("QmButtonAgainst"));
    expectReply(true);
    // The callback stays registered after the reply is sent, since the server may still refuse the
    // agreement.
    EXPECT_TRUE(hasCallback(TProtocol::BATTLE_ReplyMeetBattle));
    EXPECT_TRUE(open()) << "waits for the pairing";
    // No pairing by the end of the countdown: the refusal goes out and it closes.
    h.advance(8.5);
    EXPECT_TRUE(open());
    h.advance(1);
    expectReply(false);
    EXPECT_FALSE(open());
}

TEST_F(MatchPopUp, AnInvitationLeftAloneRefusesAfterTenSecondsAndRefuseClosesAtOnce) {
    invited();
    // At 9.5 s the label already shows 0 but no answer has gone out. The further 0.6 s crosses the
    // ten-second mark and brings the refusal.
    h.advance(9.5);
    EXPECT_EQ("0", popupLabel("QmLabelReTime"));
    EXPECT_TRUE(server.expectNothing());
    h.advance(0.6);
    expectReply(false);
    EXPECT_FALSE(open());

    // The same meeting id is used again on purpose: closing must leave nothing behind that keeps a
    // new invitation from opening.
    invited();
    ASSERT_TRUE(touchIn("QmButtonNextTime"));
    expectReply(false);
    EXPECT_FALSE(open());
    // Twelve seconds is longer than a whole countdown, so a timer left running would have sent a
    // second refusal by now.
    h.advance(12);
    EXPECT_TRUE(server.expectNothing()) << "nothing more after the pop-up closed";
}

// The same message closes both sides, but only the invited player sees its text. The requester's
// side, tested above, closes without a tip.
TEST_F(MatchPopUp, TheRequestersWithdrawalClosesTheInvitationWithTheServersText) {
    invited();
    push(TMessage::BATTLE_CancelMeetBattleOk{.tipMessage = "对方取消了挑战"});
    EXPECT_FALSE(open());
    EXPECT_EQ("对方取消了挑战", boxText("MsgBoxAutoDisappear"));
}

TEST_F(MatchPopUp, TheInvitationsFrameAndBadgeBySexAndMembership) {
    // Sex 1 gives the girl's frame and 0 the boy's, with or without membership. Membership
    // replaces the sex badge with a level badge and adds the small frame. The second case has
    // level 3 without membership and must still show the sex badge, so the level alone decides
    // nothing.
    struct Case {
        bool vip;
        int vipLevel;
        int sex;
        const char* frame;
        const char* badge;
        bool vipFrame;
    } cases[] = {
        {false, 0, 1, "frame_girl_bg.png", "ui/player/player_frame/frame_girl_ico.png", false},
        {false, 3, 0, "frame_boy_bg.png", "ui/player/player_frame/frame_boy_ico.png", false},
        {true, 4, 0, "frame_boy_bg.png", "ui/vip/vip-ico4.png", true},
        // Membership level 0 keeps the layout's own badge (not a picture named after level 0).
        {true, 0, 1, "frame_girl_bg.png", "ui/vip/vip-ico1.png", true},
    };
    for (const Case& c : cases) {
        // The badge differs in each case, so it is enough to name the failing one.
        SCOPED_TRACE(c.badge);
        invited(c.vip, c.vipLevel, c.sex);
        EXPECT_EQ(std::string("ui/player/player_frame/") + c.frame, file("QmImagePlayerFrame"));
        EXPECT_EQ(c.badge, file("QmImageSexAndVip"));
        EXPECT_EQ(c.vipFrame, shown("QmContainerVipFrame_small"));
        // Refusing closes the pop-up, so each case starts with none open and its reply taken from
        // the queue.
        ASSERT_TRUE(touchIn("QmButtonNextTime"));
        expectReply(false);
    }
}

TEST_F(MatchPopUp, CrossingChallengesGiveWayToTheInvitationAndASecondChallengeIsDropped) {
    ASSERT_NE(nullptr, popup().createMatchMessageBox(TUIMatch::TYPE_REQUESTER, kOther, "对手", 40));
    h.frame();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle));
    // A second challenge while one is open: nothing.
    EXPECT_EQ(nullptr, popup().createMatchMessageBox(TUIMatch::TYPE_REQUESTER, 3003, "别人", 41));
    // The dropped challenge must not reach the server either: a null return with a message sent
    // would still disturb the other player.
    EXPECT_TRUE(server.expectNothing());
    // Another player's invitation is dropped while mine waits.
    push(confirmation(kMeet + 1, 3003));
    EXPECT_EQ(TUIMatch::TYPE_REQUESTER, popup().m_MsgType);
    // The other player challenged me at the same time: mine closes, the invitation shows.
    errors().regErrorCallBack(
        TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle, [](XoObject*) {}, nullptr);
    EXPECT_NE(nullptr, popup().createMatchMessageBox(TUIMatch::TYPE_REPLIER, kOther, "挑战者", 36, kMeet, 12, 1, "学霸",
                                                     false, 0, "向你发起挑战"));
    EXPECT_FALSE(hasCallback(TProtocol::BATTLE_SendMeetBattle));
    EXPECT_EQ(TUIMatch::TYPE_REPLIER, popup().m_MsgType);
    EXPECT_EQ(1u, h.find("QmContainerUIMatch") ? 1u : 0u);
    // My own confirmation coming after that changes nothing.
    push(confirmation(kMeet + 2, kMe));
    // Had the late confirmation been taken, the id would now be kMeet + 2 and an answer would name
    // the wrong meeting.
    EXPECT_EQ(TUIMatch::TYPE_REPLIER, popup().m_MsgType);
    EXPECT_EQ(kMeet, popup().m_meetId);
    EXPECT_TRUE(shown("QmContainerMatchMsgBox"));
}

// Each of the three requests is refused in turn. Every refusal must close the pop-up and drop the
// callback, or the next request would start with a stale one.
TEST_F(MatchPopUp, RefusedRequestsCloseThePopUpAndForgetTheirCallback) {
    // The challenge itself.
    popup().createMatchMessageBox(TUIMatch::TYPE_REQUESTER, kOther, "对手", 40);
    h.frame();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle));
    server.refuse(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SendMeetBattle, "对方不在线");
    h.frame();
    EXPECT_FALSE(open());
    EXPECT_FALSE(hasCallback(TProtocol::BATTLE_SendMeetBattle));
    EXPECT_EQ("对方不在线", boxText("MsgBoxAutoDisappear"));
    h.advance(4);  // the tip holds the touches while it shows
    // The agreement.
    invited();
    ASSERT_TRUE(touchIn("QmButtonAgainst"));
    expectReply(true);
    server.refuse(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_ReplyMeetBattle, "挑战已失效");
    h.frame();
    EXPECT_FALSE(open());
    EXPECT_FALSE(hasCallback(TProtocol::BATTLE_ReplyMeetBattle));
    // The refusal's tip has to go before the cancel button can be touched in the next part.
    h.advance(4);
    // The cancel.
    challengeConfirmed();
    h.advance(0.2);
    ASSERT_TRUE(touchIn("QmButtonCancel"));
    expectCancel();
    server.refuse(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_CancelMeetBattle, "挑战已结束");
    h.frame();
    EXPECT_FALSE(open());
    EXPECT_FALSE(hasCallback(TProtocol::BATTLE_CancelMeetBattle));
}

TEST_F(MatchPopUp, ThePopUpsHandlersAreHeldExactlyWhileItIsOpen) {
    invited();
    // The count is taken while the pop-up is open, and the late reply must raise it. That shows
    // the handlers were released, not merely that they did nothing.
    const size_t held = h.logCount("no handler");
    ASSERT_TRUE(touchIn("QmButtonNextTime"));
    expectReply(false);
    // A late reply after the pop-up closed reaches none of its handlers.
    push(TMessage::BATTLE_ReplyMeetBattleOk{.isAgree = false, .tipMessage = "迟到的回复"});
    EXPECT_FALSE(boxText("MsgBoxAutoDisappear"));
    EXPECT_LT(held, (size_t)h.logCount("no handler"));
    // A screen switch closes an open pop-up through its exit.
    invited();
    // Here no button is pressed and no message comes. The pop-up has to clean up when the screen
    // it stands on is left.
    replaceScene("SceneIsland");
    h.frame();
    EXPECT_FALSE(popup().m_Root);
    EXPECT_FALSE(popup().m_MsgType);
    h.advance(11);
    // The new screen may send messages of its own, so the queue is emptied and only a reply to the
    // challenge counts as a failure.
    while (auto m = server.next())
        EXPECT_NE(TProtocol::BATTLE_ReplyMeetBattle, m->subId) << "its countdown went with it";
}

TEST_F(MatchPopUp, TheQueueShufflesFiguresAndItsNotWaitButtonCallsTheOwner) {
    // A fixed seed makes the shuffle the same on each run, so the number of different figures
    // below can't vary by chance.
    XoRandom::getInstance().seed(7);
    ASSERT_NE(nullptr, popup().createMatchMessageBox(TUIMatch::TYPE_MAKE_PAIR));
    EXPECT_TRUE(shown("QmContainerLoading"));
    EXPECT_EQ(TClientText::Msg_PkMakePair, popupLabel("QmLabelText"));
    EXPECT_FALSE(popup().m_PlayerData.playerId);
    popup().updatePlayerCount(3);
    EXPECT_EQ("3", popupLabel("QmLabelPlayerCount"));
    // The count stands in the gap after the text's first two characters.
    {
        auto* text = h.findAs<XoUILabelTTF>("QmLabelText");
        XoUIElement* count = h.find("QmLabelPlayerCount");
        ASSERT_TRUE(text && count);
        // Positions are compared in world space, and one character is taken to be as wide as the
        // font size. With a left edge of 100 and a size of 30, the count's middle must lie between
        // 160 and 190.
        const double left = text->convertToWorldSpace({0, 0}).x, font = text->getFontSize();
        const double middle = count->convertToWorldSpace({count->getContentSize().width / 2, 0}).x;
        EXPECT_GT(middle, left + 2 * font);
        EXPECT_LT(middle, left + 3 * font);
    }
    int calls = 0;
    XoObject* target = nullptr;
    popup().setCancleCallBack(&hub(), [&](XoObject* t) { ++calls, target = t; });
    // Just past the 0.1 s entry animation, so the samples taken at steps of 0.4 s fall shortly
    // after a change rather than on it.
    h.advance(0.12);
    std::vector<int> figures;
    for (int i = 0; i < 40; ++i) {
        // The icon number is copied before the clock moves, so the first sample is the figure
        // shown at the start.
        figures.push_back(*popup().m_prePlayerIcon);
        h.advance(0.4);
    }
    std::set<int> seen;
    for (size_t i = 0; i < figures.size(); ++i) {
        EXPECT_GE(figures[i], TUIMatch::kFigureFirst);
        EXPECT_LE(figures[i], TUIMatch::kFigureLast);
        if (i > 0) {
            EXPECT_NE(figures[i - 1], figures[i]) << "never twice in a row";
        }
        seen.insert(figures[i]);
    }
    EXPECT_GT(seen.size(), 10u) << "a new figure every 0.4 s";
    // Pressed twice to show that the button stays usable: it only calls the owner with the
    // registered target and doesn't close the queue view itself.
    ASSERT_TRUE(touchIn("QmButtonCancel"));
    ASSERT_TRUE(touchIn("QmButtonCancel"));
    EXPECT_EQ(2, calls);
    EXPECT_EQ(&hub(), target);
    EXPECT_TRUE(open()) << "its owner closes it";
    // While the queue is open, answers and invitations are ignored.
    push(confirmation(kMeet, kOther));
    push(TMessage::BATTLE_CancelMeetBattleOk{.tipMessage = "x"});
    // The type is still the queue's, so neither the invitation nor the cancel's reply has replaced
    // or closed it.
    EXPECT_EQ(TUIMatch::TYPE_MAKE_PAIR, popup().m_MsgType);
    // A pairing failure closes it.
    push(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePairFail);
    EXPECT_FALSE(popup().m_Root);
}
