// The settings pop-up and its processor: the server texts, the tabs, sound
// and friend notice, the server switch, the Weibo binding with its refusal,
// and the suggestion mail.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "net/TIpdConnect.h"
#include "net/TProtocolProcessorError.h"
#include "platform/services/XoUIWebView.h"
#include "platform/ui/XoUITableContainer.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/net/IpdTestSupport.h"
#include "tests/settings/SettingsSupport.h"

using namespace settingstest;

namespace {
// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class SystemSetting : public SettingsFixture {};

// Builds the reply for the about page. The links carry no names: their position in the list
// decides which service each belongs to, so the order must be kept.
TMessage::BULLETINT_GetAboutOk about(const std::string& text, const std::vector<std::string>& links) {
    XoVectorString v;
    for (const auto& l : links) v.push(l);
    return {.about = text, .links = v};
}
}  // namespace

// The handlers live only as long as the pop-up: six while it is open, none after closing. A reply
// added to the processor changes the count here.
TEST_F(SystemSetting, TheProcessorHoldsItsSixRepliesWhileThePopUpIsOpen) {
    open();
    EXPECT_EQ(6u, processor().processorList.size());
    EXPECT_TRUE(isHandlerRegistered("TProtocolProcessorBulletint:Parse_ACCOUNT_BindingOk", TProtocol::MAIN_ACCOUNT,
                                    TProtocol::ACCOUNT_BindingOk));
    EXPECT_TRUE(isHandlerRegistered("TProtocolProcessorBulletint:Parse_MAIL_SendMailOk", TProtocol::MAIN_MAIL,
                                    TProtocol::MAIL_SendMailOk));
    press("settingCloseBtn");
    EXPECT_EQ(nullptr, popup().m_Root);
    EXPECT_TRUE(processor().processorList.empty());
}

TEST_F(SystemSetting, RequestsCarryTheirFieldsInOrder) {
    // The requests are sent from the processor without opening the pop-up, so there is no other
    // traffic between a send and its expect().
    processor().Send_BULLETINT_GetBulletin(9);
    h.frame();
    auto m = server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(9, m->fields.getInt(0));
    processor().Send_BULLETINT_GetWeiboInfo();
    h.frame();
    EXPECT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetWeiboInfo));
    processor().Send_MAIL_SendMail(1001, 0, "", 1, "text");
    h.frame();
    m = server.expect(TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMail);
    ASSERT_TRUE(m);
    EXPECT_EQ(1001, m->fields.getInt(0));
    EXPECT_EQ(0, m->fields.getInt(1));
    // The empty text still takes its place as field 2; leaving it out would shift the two fields
    // after it.
    EXPECT_EQ("", m->fields.getString(2));
    EXPECT_EQ(1, m->fields.getInt(3));
    EXPECT_EQ("text", m->fields.getString(4));
    EXPECT_FALSE(loadingShown());
}

// No link changes neither address, one link sets Sina alone, and with three the first and the last
// are used: {"s1", "t2", "t3"} gives s1 and t3, and t2 is passed over.
TEST_F(SystemSetting, AboutLinksSetSinaFromTheFirstAndTencentFromTheLast) {
    struct Case {
        std::vector<std::string> links;
        const char* sina;
        const char* tencent;
    } cases[] = {
        {{}, "old-sina", "old-tencent"},
        {{"s1"}, "s1", "old-tencent"},
        {{"s1", "t2", "t3"}, "s1", "t3"},
    };
    open();
    for (const auto& c : cases) {
        // Puts the old addresses back before each case; otherwise a value kept from the case
        // before could not be told from one that was set.
        processor().WeiboUrl = TProtocolProcessorBulletint::Urls{"old-sina", "old-tencent"};
        push(about("关于", c.links));
        // A missing address reads as "?", which matches no expected value.
        EXPECT_EQ(c.sina, processor().WeiboUrl->sinaUrl.value_or("?"));
        EXPECT_EQ(c.tencent, processor().WeiboUrl->tencentUrl.value_or("?"));
    }
}

TEST_F(SystemSetting, GenreNineOpensTheVerificationPageAndOtherGenresChangeNothing) {
    // The name holds characters that have a meaning in a query. In the address & becomes %26, =
    // becomes %3D, the space becomes + and 王 its three UTF-8 bytes %E7%8E%8B. Left as it is, the &
    // would end playerName after the A.
    player().playerName = "A&B=C 王";
    open();
    push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "http://x/act", .genre = 4});
    EXPECT_FALSE(visible("approveCon"));
    push(TMessage::BULLETINT_GetBulletinOk{.bulletin = "http://x/approve", .genre = 9});
    EXPECT_TRUE(visible("approveCon"));
    auto* view = h.findAs<XoUIWebView>("approbewebView");
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(
        "http://x/approve?serviceId=3&serviceName=%E4%B8%89%E5%8C%BA&playerId=1001&playerName=A%26B%3DC+%E7%8E%"
        "8B",
        view->getURL());
    press("approveCloseBtn");
    EXPECT_FALSE(visible("approveCon"));
}

TEST_F(SystemSetting, EachTabShowsItsContainerAndTheSameTabAgainDoesNothing) {
    open();
    // Tab 0 comes last, so that it too is reached by a switch from another tab. After each switch
    // exactly one of the five containers may be visible.
    for (int t : {1, 2, 3, 4, 0}) {
        tab(t);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(i == t, visible(TSceneSystemSetting::kContainers[i])) << "tab " << t << " container " << i;
    }
    tab(3);
    suggestion()->setText("留着");
    tab(3);
    EXPECT_EQ("留着", suggestion()->getText()) << "the selected tab again keeps the text";
    tab(4);
    EXPECT_EQ("", suggestion()->getText()) << "a switch empties the suggestion";
}

// Pressing the selected tab again sends nothing, but coming back from another tab asks again. The
// two pages then treat the second answer differently: the about text is replaced, while the help
// page keeps its first text.
TEST_F(SystemSetting, AboutIsAskedOncePerVisitAndReplacedHelpKeepsTheFirstText) {
    open();
    tab(2);
    tab(2);
    EXPECT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetAbout));
    EXPECT_TRUE(server.expectNothing());
    push(about("第一版", {}));
    // The pop-up itself adds the version on a line of its own after the server's text.
    EXPECT_EQ("第一版\n版本号:3.0.1", labelText("aboutTxt"));
    tab(0);
    tab(2);
    EXPECT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetAbout));
    push(about("第二版", {}));
    EXPECT_EQ("第二版\n版本号:3.0.1", labelText("aboutTxt"));

    tab(4);
    EXPECT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetHelp));
    push(TMessage::BULLETINT_GetHelpOk{.help = "帮助一"});
    tab(0);
    tab(4);
    EXPECT_TRUE(server.expect(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetHelp));
    push(TMessage::BULLETINT_GetHelpOk{.help = "帮助二"});
    EXPECT_EQ("帮助一", labelText("helpTxt"));
    // A single child shows that the second help text was not added below the first either.
    EXPECT_EQ(1u, h.find("helpFreeCon")->getChildren().size());
}

TEST_F(SystemSetting, TheAboutLinksFollowTheirSwitch) {
    // Turned off before open(), so the pop-up is built with the switch already in this state.
    TModuleSwitchs::getInstance().weiboInSettingOpen = false;
    open();
    tab(2);
    EXPECT_FALSE(visible("ButtonSina"));
    EXPECT_FALSE(visible("ButtonTencent"));
}

TEST_F(SystemSetting, SoundSwitchesFlipSaveAndShowAtTheNextOpening) {
    TGlobal& global = g();
    // Both sounds start as on, so that each press has to turn one off. In the check boxes, index 1
    // is on and 0 is off.
    global.m_tSoundSet.m_bMusicBackground = true;
    global.m_tSoundSet.m_bMusicEffect = true;
    open();
    EXPECT_EQ(1, h.findAs<XoUICheckBox>("checkboxBGMusic")->getCheckIndex());
    press("checkboxBGMusic");
    EXPECT_FALSE(global.m_tSoundSet.m_bMusicBackground);
    press("checkboxEFX");
    EXPECT_FALSE(global.m_tSoundSet.m_bMusicEffect);
    EXPECT_TRUE(savedFile("soundSetting.db"));
    press("checkboxOnline");
    EXPECT_FALSE(global.m_bIsFriendRemind);
    press("settingCloseBtn");
    // Opening again sets the boxes from the stored settings, so all three now show 0, the friend
    // notice included.
    open();
    EXPECT_EQ(0, h.findAs<XoUICheckBox>("checkboxBGMusic")->getCheckIndex());
    EXPECT_EQ(0, h.findAs<XoUICheckBox>("checkboxEFX")->getCheckIndex());
    EXPECT_EQ(0, h.findAs<XoUICheckBox>("checkboxOnline")->getCheckIndex());
}

// Opens the pop-up three times and changes the account or the switch only while it is closed, as
// the area is set up on opening. In the last round the account is still bound, yet the closed
// module switch hides the prompt.
TEST_F(SystemSetting, TheBindingAreaShowsTheBoundAccountOrThePrompt) {
    player().weiBoId = "NULL";
    open();
    EXPECT_EQ(TClientText::Msg_SceneLogin_WeiBoBlidTip, labelText("accountPromptTxt"));
    EXPECT_TRUE(visible("bindAccountBtn"));
    EXPECT_FALSE(visible("switchAccountBtn"));
    EXPECT_FALSE(visible("againswitchAccountBtn"));
    press("settingCloseBtn");
    player().weiBoId = "sinaweibo_1";
    open();
    EXPECT_EQ(std::string(TClientText::tip_currentSinaUser) + g().getWeiboBindName(), labelText("accountPromptTxt"));
    EXPECT_FALSE(visible("bindAccountBtn"));
    EXPECT_TRUE(visible("switchAccountBtn"));
    press("settingCloseBtn");
    TModuleSwitchs::getInstance().accountBindingOpen = false;
    open();
    EXPECT_FALSE(visible("bindAccountBtn"));
    EXPECT_FALSE(visible("accountPromptTxt"));
}

// By the remote alone: each tab is reached by the arrows and opened with OK,
// a page's controls too (a sound switch flips), and back closes the pop-up.
TEST_F(SystemSetting, EachTabIsVisitedByTheArrowsAndOkAndBackClosesThePopUp) {
    // Set to on beforehand, so that the single OK below must turn it off.
    g().m_tSoundSet.m_bMusicBackground = true;
    open();
    for (int t : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(arrowTo(h, h.find("settingTab" + std::to_string(t))));
        pressKeys(h, "O", false);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(i == t, visible(TSceneSystemSetting::kContainers[i])) << i;
    }
    // The loop ends on tab 0, so its page is the one showing when the arrows go on to the sound
    // switch.
    ASSERT_TRUE(arrowTo(h, h.find("checkboxBGMusic")));
    pressKeys(h, "O", false);
    EXPECT_FALSE(g().m_tSoundSet.m_bMusicBackground) << "OK flips the focused switch";
    // The pop-up has no inner list open at this point, so one back is enough to close it.
    pressKeys(h, "B", false);
    EXPECT_EQ(nullptr, popup().m_Root) << "back closed the pop-up";
    EXPECT_EQ(nullptr, h.find("SceneSystemSetting"));
}
