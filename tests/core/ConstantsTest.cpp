#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/TDefaultServerData.h"
#include "core/TModuleSwitchs.h"
#include "core/audio/TAudioResource.h"
#include "testkit/ClientHarness.h"

class Constants : public ::testing::Test {
protected:
    ClientHarness h{ClientHarness::Options{.loadLayouts = false}};
};

TEST_F(Constants, ConfigurationAndIdentity) {
    auto& c = TConfig::getInstance();
    EXPECT_FALSE(c.m_bAppDebug);
    EXPECT_EQ(c.m_nHandshakeInterval, 10);
    EXPECT_EQ(c.m_sSaveFileSoundSet, "soundSetting.db");
    EXPECT_EQ(c.m_sSaveFileIpdSet, "ipdInfo.db");
    EXPECT_EQ(c.m_sSaveScreenShotFolder, "screenShot");
    EXPECT_TRUE(c.m_bDevice_STB);
    auto& d = TDefaultServerData::getInstance();
    EXPECT_EQ(d.version, "3.0.1");
    EXPECT_EQ(d.device, "mini");
    EXPECT_EQ(d.channel, 8001);
    EXPECT_EQ(d.language, "zh-cn");
    EXPECT_EQ(d.area, "CN");
}

TEST_F(Constants, InterfaceIdsAreTheTablesIntegers) {
    int ids[] = {Chat_Channel_Island,         Chat_Channel_1V1,          Chat_Channel_WorldKing,
                 Chat_Channel_SubjectPackage, Chat_Channel_Group,        Chat_Channel_Rangking,
                 Chat_Channel_Mail,           Chat_Channel_Frind,        Chat_Channel_Mission,
                 Chat_Channel_Shop,           Chat_Channel_Gift,         Chat_Channel_Lottery,
                 Chat_Channel_Active,         Chat_Channel_News,         Chat_Channel_PackageBag,
                 Chat_Channel_Skill,          Chat_Channel_Achievement,  Chat_Channel_illustratedHandbook,
                 Chat_Channel_UpLoad,         Chat_Channel_CompleteInfo, Chat_Channel_VIP,
                 Chat_Channel_Room,           Chat_Channel_Battle};
    for (int i = 0; i < 23; ++i) EXPECT_EQ(ids[i], i + 1);
    EXPECT_EQ(RET_TIMEOUT, 0);
    EXPECT_EQ(RET_CONFIRM, 4);
    EXPECT_EQ(RET_EXCEPTION, 8);
    EXPECT_EQ(KEY_LEFT, 4);
    EXPECT_EQ(KEY_EXIT, 9);
    EXPECT_EQ(MSG_MANAGER_ZORDER, 50000);
    EXPECT_STREQ(UI_MSGMANAGER, "node_msgmanager");
}

TEST_F(Constants, ClientTexts) {
    EXPECT_STREQ(TClientText::Msg_ExitSysterm, "确认要退出游戏吗？");
    EXPECT_STREQ(TClientText::Msg_ShowTipNoConnection, "无法链接服务器,请稍后重试!");
    EXPECT_STREQ(TClientText::find("Msg_ShowLoadingTimeOut"), "联网超时,请重试!");
    EXPECT_EQ(TClientText::get("txt_vipRank"), "会员排名：");
    EXPECT_EQ(TClientText::find("no_such_key"), nullptr);
    EXPECT_EQ(TClientText::get("no_such_key"), "");
    // Every key has a text.
    for (const char* key : {"msg_changedNameTooLong", "tip_switch", "chat_SystemName", "txt_liveness_day"}) {
        ASSERT_NE(TClientText::find(key), nullptr) << key;
        EXPECT_GT(std::strlen(TClientText::find(key)), 0u) << key;
    }
}

TEST_F(Constants, AudioIndexLists) {
    // Gender 0 male, 1 female: index kind x 2 - gender.
    EXPECT_STREQ(TCard_man_sound_map.get(2 * 2 - 1), "card_bomb_f.mp3");
    EXPECT_STREQ(TCard_sound_map.get(2), "se_use_bomb_card.mp3");
    EXPECT_STREQ(TSkill_sound_map.get(9 * 2 - 0), "skill_irritable_m.mp3");
    EXPECT_STREQ(TSkill_effect_map.get(9), "se_use_help_skill.mp3");
    EXPECT_STREQ(TSkill_effect_map.get(1), "se_use_disturb_skill.mp3");
    EXPECT_STREQ(TSkill_effect_map.get(5), "se_use_control_skill.mp3");
    EXPECT_STREQ(TBuff_sound_map.get(7), "se_use_skill_holyshield.mp3");
    EXPECT_EQ(TCard_man_sound_map.size(), 10);
    EXPECT_EQ(TSkill_sound_map.size(), 18);
    EXPECT_EQ(TBuff_sound_map.get(0), nullptr);
    EXPECT_EQ(TBuff_sound_map.get(10), nullptr);
    EXPECT_STREQ(TAudioResource::se_ques_right, "ques_right.mp3");
    EXPECT_STREQ(TAudioResource::find("ques_timer_alarm"), "ques_timer_alarm.mp3");
    EXPECT_EQ(TAudioResource::find("nothing"), nullptr);
    std::set<std::string> keys;
    for (auto& [k, f] : TAudioResource::all()) EXPECT_TRUE(keys.insert(k).second) << k;
}

TEST_F(Constants, ModuleSwitchsByPosition) {
    auto& s = TModuleSwitchs::getInstance();
    for (int n = 1; n <= 14; ++n) EXPECT_TRUE(*s.byPosition(n)) << n;
    s.init(std::nullopt);
    EXPECT_TRUE(s.vipOpen);
    // Fifteen booleans: the first fourteen set the switches, the fifteenth changes nothing.
    std::vector<bool> list(15, true);
    list[5] = false;   // vipOpen
    list[9] = false;   // hegemonyModeOpen
    list[13] = false;  // loadingTipsOpen
    s.init(list);
    EXPECT_FALSE(s.vipOpen);
    EXPECT_FALSE(s.hegemonyModeOpen);
    EXPECT_FALSE(s.loadingTipsOpen);
    EXPECT_TRUE(s.newActivityOpen);
    EXPECT_TRUE(s.freeGoldOpen);
    // A short list leaves the rest as they were.
    s.init(std::vector<bool>{false});
    EXPECT_FALSE(s.newActivityOpen);
    EXPECT_FALSE(s.vipOpen);
    EXPECT_EQ(s.byPosition(0), nullptr);
    EXPECT_EQ(s.byPosition(15), nullptr);
}
