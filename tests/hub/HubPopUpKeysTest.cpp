// What lies open over the hub takes the remote's keys and the desktop's, and
// the hub under it none: the chat window (and the friend chooser over it), the
// settings pop-up and a challenge's invitation. Back closes the top-most of
// them and only it; with nothing open it asks whether to quit, on cancel.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "hub/TUIMatch.h"
#include "social/TSceneChatSystem.h"
#include "tests/hub/HubTestSupport.h"

using namespace hubtest;

namespace {
constexpr int kOther = 2002;
constexpr int kMeet = 77;

class HubPopUpKeys : public HubFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        enterHub();
        h.advance(0.3);
    }
    void keys(const std::string& seq) { pressKeys(h, seq, GetParam()); }
    TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
    std::string focused() { return stb().m_ElementFlag.value_or("none"); }
    bool quitAsked() { return boxText("MsgBoxConfirmCancel") == std::string(TClientText::Msg_ExitSysterm); }
    bool chatShown() {
        auto& chat = TSceneChatSystem::getInstance();
        return chat.m_Root && chat.m_Root->isVisible() && chat.m_Root->getParent();
    }
    // Nothing but the hub's own keys reached the hub: its focus where it was
    // at entry (unless a pop-up has the focus now), on the hub, no request of
    // a screen behind.
    void expectHubUntouched(bool focusOnHub = true) {
        if (focusOnHub) {
            EXPECT_EQ(TSceneIslandNew::kStageEntry, focused());
        }
        EXPECT_EQ("SceneIsland", running());
        EXPECT_FALSE(quitAsked());
        while (auto m = server.next())
            EXPECT_NE(TProtocol::PLAYER_GetPackageList, m->subId) << "the backpack was opened behind the pop-up";
    }
    void invited() {
        push(invitation(kMeet, kOther));
        ASSERT_NE(nullptr, h.find(TUIMatch::kLayoutName));
    }
    void expectReply(bool agree) {
        h.frame();
        auto r = server.expect(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_ReplyMeetBattle);
        ASSERT_TRUE(r) << server.lastError();
        EXPECT_EQ(kMeet, r->fields.getInt(0));
        EXPECT_EQ(agree, r->fields.getBool(3));
    }
};

INSTANTIATE_TEST_SUITE_P(BothKeyModes, HubPopUpKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });
}  // namespace

TEST_P(HubPopUpKeys, TheChatWindowTakesEveryKeyAndBackClosesTheChooserThenTheWindow) {
    ASSERT_TRUE(press(button(TUIIslandPanel::kTalkTag)));
    h.frame();
    ASSERT_TRUE(chatShown());
    keys("DORL");
    expectHubUntouched(false);
    EXPECT_TRUE(chatShown());
    EXPECT_EQ(0, focused().rfind("SceneChatSystem_", 0)) << "the window's own focus moves";
    if (auto* chooser = h.find("SceneChatSystem_ChooseTypeContainer"); chooser && chooser->isVisible()) keys("B");
    if (auto* phrases = h.find("SceneChatSystem_QuickNoteContainer"); phrases && phrases->isVisible()) keys("B");

    // The friend chooser over the window: back closes it and only it.
    TSceneChatSystem::getInstance().changeChatType(TSceneChatSystem::Private);
    ASSERT_TRUE(h.touch("SceneChatSystem_PrivateAdd"));
    h.frame();
    ASSERT_NE(nullptr, h.find("UIContainerFriendMini"));
    keys("B");
    EXPECT_EQ(nullptr, h.find("UIContainerFriendMini"));
    EXPECT_TRUE(chatShown());
    keys("B");
    h.advance(0.5);
    EXPECT_FALSE(chatShown()) << "back closed the window";
    expectHubUntouched();
    keys("L");
    EXPECT_EQ(TSceneIslandNew::kDuelEntry, focused()) << "the hub has the keys again";
    h.advance(12);  // the chooser's unanswered loading box and its tip are gone
    keys("B");
    h.frame();
    EXPECT_TRUE(quitAsked()) << "with nothing open, back asks whether to quit";
}

TEST_P(HubPopUpKeys, TheSettingsPopUpTakesEveryKeyAndBackClosesIt) {
    ASSERT_TRUE(press(button(25)));
    h.frame();
    ASSERT_NE(nullptr, h.find("SceneSystemSetting"));
    keys("DO");
    expectHubUntouched(false);
    EXPECT_EQ("settingTab1", focused()) << "the pop-up's own focus moves";
    EXPECT_NE(nullptr, h.find("SceneSystemSetting"));
    keys("B");
    h.frame();
    EXPECT_EQ(nullptr, h.find("SceneSystemSetting")) << "back closed the pop-up";
    expectHubUntouched();
}

TEST_P(HubPopUpKeys, AnInvitationIsAgreedByOkAndRefusedByBack) {
    ASSERT_NO_FATAL_FAILURE(invited());
    keys("LO");
    expectReply(true);
    EXPECT_EQ(TSceneIslandNew::kStageEntry, focused()) << "the hub's focus did not move";
    EXPECT_EQ("SceneIsland", running()) << "OK did not open the stage mode";
    EXPECT_NE(nullptr, h.find(TUIMatch::kLayoutName)) << "it waits for the pairing";
    TUIMatch::getInstance().closeMessageBox();

    ASSERT_NO_FATAL_FAILURE(invited());
    keys("B");
    expectReply(false);
    EXPECT_EQ(nullptr, h.find(TUIMatch::kLayoutName));
    EXPECT_FALSE(quitAsked()) << "back refused the invitation, and only that";
}

TEST_P(HubPopUpKeys, BackOnTheHubAsksWhetherToQuitWithCancelFocused) {
    keys("B");
    ASSERT_TRUE(quitAsked()) << "back (the desktop's S) asks";
    EXPECT_EQ("btnCancel", stb().m_PopUpMsgBoxFocus);
    keys("O");
    h.advance(1);
    EXPECT_FALSE(quitAsked());
    EXPECT_FALSE(XoDirector::getInstance().isEnded()) << "OK at once keeps the player in the game";
}
