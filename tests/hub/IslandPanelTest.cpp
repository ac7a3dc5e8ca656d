// The island button panel: its slide, badges following the server's counts,
// every button opening its screen or stand-in, the glows, the gating, the
// chat button's bounce and the lock during a lottery spin.
#include "core/TConfig.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/popup/TUIWebView.h"
#include "economy/TSceneGift.h"
#include "economy/TSceneLottery.h"
#include "economy/TSceneNewShop.h"
#include "economy/TUINewbieGift.h"
#include "hub/TProtocolProcessorUIIslandPanel.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIButton.h"
#include "progress/TScenePersonalPack.h"
#include "settings/TSceneSystemSetting.h"
#include "social/TSceneChatSystem.h"
#include "tests/hub/HubTestSupport.h"

using namespace hubtest;

namespace {
class IslandPanel : public HubFixture {
protected:
    XoUIElement* rightSlot(int i) { return panel().slot(TUIIslandPanel::kRightGroupTag, i); }
    XoUIElement* bottomSlot(int i) { return panel().slot(TUIIslandPanel::kBottomGroupTag, i); }
    XoUIElement* glow(XoUIElement* slot) { return slot ? slot->getChildElement("QmArmature") : nullptr; }
    void expectOpen(bool open) {
        for (int i = 0; i < TUIIslandPanel::kRightSlots; ++i) {
            XoPoint p = rightSlot(i)->getRelativePosition();
            EXPECT_NEAR(0.5, p.x, 1e-9) << i;
            EXPECT_NEAR(open ? (i + 1) / 7.0 : 0, p.y, 1e-9) << i;
            EXPECT_EQ(open ? 255 : 0, rightSlot(i)->getOpacity()) << i;
        }
        for (int i = 0; i < 3; ++i) {
            XoUIElement* s = h.find("QmContainerPanelBottom_" + std::to_string(i));
            ASSERT_NE(nullptr, s);
            EXPECT_NEAR(open ? (2 - i) / 4.0 : 0.75, s->getRelativePosition().x, 1e-9) << i;
            EXPECT_EQ(open ? 255 : 0, s->getOpacity()) << i;
        }
    }
    void pushTask(int count, int type) { push(TMessage::TASK_GetTaskStatusOk{.count = count, .taskType = type}); }
};
}  // namespace

TEST_F(IslandPanel, TheHubsPanelSlidesOpenAtOnceAndTheToggleClosesAndOpensIt) {
    enterHub();
    h.advance(TUIIslandPanel::kSlideSeconds + 0.05);
    expectOpen(true);
    XoUIElement* highlight = h.find("QmContainerShowPanel_sel");
    EXPECT_DOUBLE_EQ(1, highlight->getScale()) << "the opening at entry counts as a press not yet ended";

    ASSERT_TRUE(h.touch("QmButtonShowPanel"));
    EXPECT_FALSE(panel().m_isShowPanel);
    h.advance(0.05);
    EXPECT_NE(0, rightSlot(5)->getOpacity()) << "slot 5 collapses last";
    h.advance(TUIIslandPanel::kSlideSeconds);
    expectOpen(false);
    EXPECT_DOUBLE_EQ(0.8, highlight->getScale());

    ASSERT_TRUE(h.touch("QmButtonShowPanel"));
    h.advance(TUIIslandPanel::kSlideSeconds + 0.05);
    expectOpen(true);
}

TEST_F(IslandPanel, TheNewbieGiftIsOfferedOnceWhenThePanelHasSlidOpen) {
    enterHub(allOn(), false);
    auto windows = [&] {
        int n = 0;
        for (const auto& c : h.runningFrame()->getChildren()) n += c->getName() == TUINewbieGift::kLayoutName;
        return n;
    };
    h.advance(0.08);
    EXPECT_EQ(0, windows());
    h.advance(0.1);
    EXPECT_EQ(1, windows());
    EXPECT_FALSE(visible(TUINewbieGift::kLayoutName)) << "hidden until its status arrives";
    // Unclaimed: the remote-control help opens over the hub and the window shows.
    answerGift(false);
    EXPECT_NE(nullptr, h.find("KeyControlLearn"));
    EXPECT_TRUE(visible(TUINewbieGift::kLayoutName));
    panel().showPanel();
    panel().showPanel();
    h.advance(1);
    EXPECT_EQ(1, windows()) << "once per entry";
}

TEST_F(IslandPanel, BadgesFollowTheServersCounts) {
    enterHub();
    XoUIElement* taskGlow = glow(h.find("QmContainerPanelRight_1"));
    ASSERT_NE(nullptr, taskGlow);
    EXPECT_FALSE(taskGlow->isVisible());

    struct Case {
        int count, type;
        const char* text;
        bool glowing;
    } cases[] = {{3, 0, "3", true}, {5, 1, "3", true}, {12, 0, "12", true}, {-3, 0, "", false}, {0, 0, "", false}};
    for (const auto& c : cases) {
        pushTask(c.count, c.type);
        EXPECT_EQ(c.text, text("QmLabelAtlasTask")) << c.count << "/" << c.type;
        EXPECT_EQ(c.text, text("QmLabelAtlasTask_sel")) << c.count << "/" << c.type;
        EXPECT_EQ(c.glowing, taskGlow->isVisible()) << c.count << "/" << c.type;
    }

    // A task push of type 0 with 0: the labels empty; of type 1 the global handler sets the count.
    pushTask(4, 0);
    push(TMessage::TASK_StatusChanged{.taskId = 9, .taskType = 0, .targetName = "答对10题", .count = 0});
    EXPECT_EQ("", text("QmLabelAtlasTask"));
    EXPECT_FALSE(taskGlow->isVisible());
    push(TMessage::TASK_StatusChanged{.taskId = 9, .taskType = 1, .targetName = "每日活跃", .count = 6});
    EXPECT_EQ("6", text("QmLabelAtlasTask_sel"));

    // Mail: the entry check, then a push; the last count stays.
    push(TMessage::MAIL_LoginCheckMailOk{.checkMail = true, .count = 5});
    EXPECT_EQ("5", text("QmLabelAtlasMail"));
    EXPECT_EQ("5", text("QmLabelAtlasMail_sel"));
    push(TMessage::MAIL_HasNewMail{.count = 2});
    EXPECT_EQ("2", text("QmLabelAtlasMail"));
    push(TMessage::MAIL_HasNewMail{.count = 0});
    EXPECT_EQ("", text("QmLabelAtlasMail_sel"));

    // The event draw fills the lottery's record.
    push(TMessage::LOTTERY_CheckActiveLotteryOk{.result = true, .itemName = "幸运券", .itemNum = 3});
    const auto& d = TSceneLottery::getInstance().huoDong;
    EXPECT_TRUE(d.hasHuoDong);
    EXPECT_EQ("幸运券", d.lotteryItem.value_or(""));
    EXPECT_EQ(3, d.lotteryItemNum);

    // After the panel has gone, a reply reaches no handler of it.
    server.ignore(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftList);  // the gift shop's own request
    replaceScene("SceneGift");
    h.frame();
    EXPECT_TRUE(TProtocolProcessorUIIslandPanel::getInstance().processorList.empty());
}

TEST_F(IslandPanel, EachButtonOpensItsScreen) {
    enterHub();
    h.advance(0.3);
    // 17 stays on the hub (the score wall is not part of this client), 10 opens
    // the shop overlay and 25 the settings pop-up over the hub.
    struct Case {
        int tag;
        const char* screen;  // the running screen after the press
    } cases[] = {
        {11, "SceneGift"},         {12, "SceneLottery"},      {16, "ScenePersonalPack"}, {21, "SceneMission"},
        {22, "ScenePallowFriend"}, {23, "SceneEmail"},        {24, "SceneRanking"},      {15, "ScenePersonalPack"},
        {20, "ScenePersonalPack"}, {13, "ScenePersonalPack"}, {17, "SceneIsland"},       {10, "SceneIsland"},
        {25, "SceneIsland"},
    };
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    for (const auto& c : cases) {
        if (running() == "SceneLottery" || running() == "SceneMission" || running() == "ScenePallowFriend" ||
            running() == "SceneGift") {
            // The screen's own requests first; its back goes back to the hub after its return button's bounce.
            h.frame();
            while (server.next()) {
            }
            h.keyBack();
            h.advance(0.25);
            takeEntryRequests();
            answerGift();
            h.advance(0.3);
        } else if (running() == "SceneEmail" || running() == "SceneRanking") {
            // The mailbox and the rankings take no keys: their close or return button goes back after its bounce.
            h.frame();
            while (server.next()) {
            }
            const char* close = running() == "SceneEmail" ? "emailClose" : "XoUICheckBox_SceneRanking_returnButton";
            ASSERT_NE(nullptr, h.findAs<XoUIButton>(close));
            h.findAs<XoUIButton>(close)->press();
            h.advance(0.25);
            takeEntryRequests();
            answerGift();
            h.advance(0.3);
        } else if (running() != "SceneIsland") {
            h.keyBack();  // back to the hub
            takeEntryRequests();
            answerGift();
            h.advance(0.3);
        }
        ASSERT_EQ("SceneIsland", running()) << c.tag;
        stb.endSkillPageDirectly();
        ASSERT_TRUE(press(button(c.tag))) << c.tag;
        h.frame();
        EXPECT_EQ(c.screen, running()) << c.tag;
        if (c.tag == 13 || c.tag == 20) {
            EXPECT_EQ(c.tag == 13, stb.m_Direct_Enter_Skill_Page) << c.tag;
            EXPECT_EQ(TScenePersonalPack::MENU_SKILL, TScenePersonalPack::getInstance().m_chooseMenuIndex) << c.tag;
            // The skill book asks for its list.
            h.frame();
            EXPECT_TRUE(server.expect(TProtocol::MAIN_SKILL, TProtocol::SKILL_GetSkillList)) << c.tag;
        }
        if (c.tag == 15) {
            EXPECT_EQ(TScenePersonalPack::MENU_PACK, TScenePersonalPack::getInstance().m_chooseMenuIndex);
            // The backpack asks for its list and reports its interface id.
            h.frame();
            EXPECT_TRUE(server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPackageList));
            EXPECT_TRUE(server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel));
        }
        if (c.tag == 16) {
            EXPECT_EQ(TScenePersonalPack::MENU_INFO, TScenePersonalPack::getInstance().m_chooseMenuIndex);
            // The own profile card asks for the own record.
            h.frame();
            EXPECT_TRUE(server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo));
        }
        if (c.tag == 10) {
            EXPECT_TRUE(stb.m_Direct_Enter_Shop_Page);
            EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
            EXPECT_EQ(&TUIIslandPanel::getInstance(), TSceneNewShop::getInstance().m_Sender);
            ASSERT_TRUE(server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel));
            auto m = server.expect(TProtocol::MAIN_TRATE, TProtocol::TRATE_GetShopList);
            ASSERT_TRUE(m) << server.lastError();
            EXPECT_EQ(TSceneNewShop::TYPE_PROPS, m->fields.getInt(0));
            TSceneNewShop::getInstance().returnActionCallback();  // back to the hub, entered anew
            h.frame();
            takeEntryRequests();
            answerGift();
            h.advance(0.3);
            EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
        }
        if (c.tag == 25) {
            EXPECT_NE(nullptr, h.find("SceneSystemSetting"));
            EXPECT_EQ(&TUIIslandPanel::getInstance(), TSceneSystemSetting::getInstance().m_cbSender);
        }
    }
}

TEST_F(IslandPanel, TheActivityNoticeOpensInTheWebViewWithTheServersId) {
    enterHub();
    h.advance(0.3);
    ASSERT_TRUE(press(button(14)));
    h.frame();
    auto req = server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
    ASSERT_TRUE(req) << server.lastError();
    EXPECT_EQ(4, req->fields.getInt(0));
    EXPECT_TRUE(loadingShown());
    // Another genre is not the panel's.
    auto& web = TUIWebView::getInstance();
    web.m_url.clear();
    push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "规则", .genre = 2});
    EXPECT_EQ("", web.m_url);
    EXPECT_TRUE(loadingShown());
    // The address, then "?serviceId=" and the chosen server's id; the box makes way for the view's own.
    push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "http://notice.example.com/a", .genre = 4});
    EXPECT_EQ("http://notice.example.com/a?serviceId=3", web.m_url);
}

TEST_F(IslandPanel, APressUsesUpItsOneTimeGlowForTheRestOfTheRun) {
    enterHub();
    h.advance(0.3);
    EXPECT_NE(nullptr, glow(bottomSlot(0)));
    EXPECT_NE(nullptr, glow(bottomSlot(3)));
    EXPECT_NE(nullptr, glow(bottomSlot(4)));
    EXPECT_EQ(nullptr, glow(bottomSlot(1)));
    EXPECT_NE(nullptr, glow(rightSlot(1)));
    ASSERT_TRUE(press(button(10)));
    EXPECT_EQ(nullptr, glow(bottomSlot(0)));
    h.frame();
    while (server.next()) {  // the shop's own requests
    }
    // The next panel of the run keeps it used up; the gift pack's is still there.
    server.ignore(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftList);  // the gift shop's own request
    replaceScene("SceneGift");
    h.frame();
    h.keyBack();
    takeEntryRequests();
    EXPECT_EQ(nullptr, glow(bottomSlot(0)));
    EXPECT_NE(nullptr, glow(bottomSlot(3)));
    EXPECT_EQ(TUIIslandPanel::TYPE_NO_ANIMATION, panel().m_buttonType.buttonBottom[0]);
}

TEST_F(IslandPanel, OffTheSetTopBoxTheSwitchedOffButtonsLeaveAndTheOthersCloseUp) {
    TConfig::getInstance().m_bDevice_STB = false;
    enterHub(without(allOn(), {5, 6}));  // gift codes and membership off
    const int expected[] = {10, 11, 12, 13, 14, 17};
    for (int i = 0; i < 6; ++i) {
        XoUIElement* b = TUIIslandPanel::slotButton(bottomSlot(i));
        ASSERT_NE(nullptr, b) << i;
        EXPECT_EQ(expected[i], b->getTag()) << "slot " << i;
        EXPECT_TRUE(b->isVisible()) << "slot " << i;
    }
    EXPECT_EQ(nullptr, TUIIslandPanel::slotButton(bottomSlot(6)));
    EXPECT_EQ(nullptr, TUIIslandPanel::slotButton(bottomSlot(7)));
    EXPECT_FALSE(button(15)->isVisible());
    EXPECT_FALSE(button(16)->isVisible());
    // The glows follow their buttons.
    EXPECT_NE(nullptr, glow(bottomSlot(0)));
    EXPECT_NE(nullptr, glow(bottomSlot(1)));
    EXPECT_NE(nullptr, glow(bottomSlot(2)));
    EXPECT_EQ(nullptr, glow(bottomSlot(3)));
    // The tutorial's positions follow the slots.
    EXPECT_TRUE(panel().getBottomButtonRelativePosition(4));
    EXPECT_FALSE(panel().getBottomButtonRelativePosition(7)) << "an emptied slot";
}

TEST_F(IslandPanel, ThePositionGettersKnowTheSlotsOnly) {
    enterHub();
    h.advance(0.3);
    auto p = panel().getBottomButtonRelativePosition(7);
    ASSERT_TRUE(p);
    XoUIElement* b = TUIIslandPanel::slotButton(bottomSlot(7));
    XoPoint world = b->getParent()->convertToWorldSpace(b->getPosition());
    XoSize size = panel().m_Root->getContentSize();
    EXPECT_NEAR(world.x / size.width, p->x, 1e-9);
    EXPECT_NEAR(world.y / size.height, p->y, 1e-9);
    EXPECT_TRUE(panel().getRightButtonRelativePosition(0));
    EXPECT_FALSE(panel().getBottomButtonRelativePosition(8));
    EXPECT_FALSE(panel().getBottomButtonRelativePosition(-1));
    EXPECT_FALSE(panel().getRightButtonRelativePosition(6));
    server.ignore(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftList);  // the gift shop's own request
    replaceScene("SceneGift");
    h.frame();
    EXPECT_FALSE(panel().getRightButtonRelativePosition(0)) << "no panel shown";
}

TEST_F(IslandPanel, TheChatButtonHopsThreeTimesASecondUntilPressed) {
    enterHub();
    XoUIElement* talk = h.find("QmButtonTalk");
    ASSERT_NE(nullptr, talk);
    const XoPoint rest = TUIIslandPanel::kTalkRest;
    // A private message while the hub shows.
    panel().talkButtonJump();
    ASSERT_EQ(1u, talk->getNumberOfRunningActions());
    h.advance(1.0 / 6);
    EXPECT_GT(talk->getRelativePosition().y, rest.y) << "mid-hop";
    h.advance(1.0 / 6);
    EXPECT_NEAR(rest.y, talk->getRelativePosition().y, 1e-6) << "a hop takes a third of a second";
    h.advance(100 + 1.0 / 6);
    EXPECT_GT(talk->getRelativePosition().y, rest.y) << "still hopping in step";
    // Asked again while hopping, it keeps hopping where it rests.
    panel().talkButtonJump();
    h.advance(1.0 / 3);
    EXPECT_NEAR(rest.x, talk->getRelativePosition().x, 1e-9);
    EXPECT_NEAR(rest.y, talk->getRelativePosition().y, 1e-6);

    ASSERT_TRUE(press(talk));
    EXPECT_FALSE(panel().m_isbuttonTalkJump);
    EXPECT_EQ(0u, talk->getNumberOfRunningActions());
    // The chat window opens over the hub on its first type.
    auto& chat = TSceneChatSystem::getInstance();
    ASSERT_TRUE(chat.m_Root);
    EXPECT_TRUE(chat.m_Root->isVisible());
    EXPECT_EQ(h.runningFrame(), chat.m_Root->getParent());
    EXPECT_EQ(TSceneChatSystem::World, chat.m_iChatTypeIndex);

    // A message with no panel shown: the next panel hops from its entry.
    server.ignore(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftList);  // the gift shop's own request
    replaceScene("SceneGift");
    h.frame();
    panel().talkButtonJump();
    h.keyBack();
    takeEntryRequests();
    EXPECT_EQ(1u, h.find("QmButtonTalk")->getNumberOfRunningActions());
}

TEST_F(IslandPanel, WhileTheButtonsAreLockedOnlyTheClickSoundAndTheToggleAct) {
    enterHub();
    h.advance(0.3);
    panel().changeTouchEnable();
    for (int tag : {21, 11, 30}) {
        ASSERT_TRUE(press(button(tag))) << tag;
        h.frame();
        EXPECT_EQ("SceneIsland", running()) << tag;
    }
    EXPECT_NE(nullptr, glow(bottomSlot(3))) << "a locked press uses no glow";
    ASSERT_TRUE(h.touch("QmButtonShowPanel"));
    EXPECT_FALSE(panel().m_isShowPanel);
    panel().changeTouchEnable();
    ASSERT_TRUE(press(button(21)));
    h.frame();
    EXPECT_EQ("SceneMission", running());
}

TEST_F(IslandPanel, APanelWithTheChatButtonOnlyStillAsksItsFourQuestions) {
    enterHub();
    // The lottery screen builds such a panel at its entry.
    replaceScene("SceneLottery");
    h.frame();
    h.frame();
    auto lottery = TSceneLottery::getInstance().m_Root;
    ASSERT_NE(nullptr, lottery);
    XoUIElement* root = findChildElement(lottery, "QmIslandPanel");
    ASSERT_NE(nullptr, root);
    EXPECT_FALSE(root->isVisible());
    EXPECT_TRUE(findChildElement(lottery, "QmButtonTalk")->isVisible());
    EXPECT_FALSE(panel().m_isShowPanel);
    h.frame();
    std::map<std::string, int> asked;
    while (auto m = server.next()) ++asked[TProtocol::nameOf(m->mainId, m->subId)];
    EXPECT_EQ(2, asked["TASK_GetTaskStatus"]);
    EXPECT_EQ(1, asked["MAIL_LoginCheckMail"]);
    EXPECT_EQ(1, asked["LOTTERY_CheckActiveLottery"]);
    // Without a sender nothing happens.
    EXPECT_EQ(nullptr, TUIIslandPanel::getInstance().createIslandPanel<TSceneGift>(nullptr, 3, true));
}
