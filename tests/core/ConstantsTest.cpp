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

TEST_F(Constants, TheFixedTextsByteForByte) {
    const std::pair<const char*, const char*> texts[] = {
        {"Msg_ExitSysterm", "确认要退出游戏吗？"},
        {"Msg_GoldNotEnough", "金币不足，请前往闯关模式赚取！"},
        {"Msg_ShowLoadingTimeOut", "联网超时,请重试!"},
        {"Msg_ShowTipReadDataFail", "读取微博数据失败,请重试!"},
        {"Msg_ShowTipNoConnection", "无法链接服务器,请稍后重试!"},
        {"Msg_ShowTipAllServerFail", "所有服务器都在维护中，请稍后再试！"},
        {"Msg_ShowTipServerFail", "当前服务器维护中，请稍后再试或选择其它可用服务器！"},
        {"Msg_SceneCreate_SelectSex", "请先选择人物性别!"},
        {"Msg_SceneLogin_ZuiXin", "最新"},
        {"Msg_SceneLogin_TuiJian", "推荐"},
        {"Msg_SceneLogin_HuoBao", "火爆"},
        {"Msg_SceneLogin_WeiHuZhong", "维护中"},
        {"Msg_SceneLogin_WeiBoBlidTip", "为了您的账号安全，请尽快绑定账号！"},
        {"Msg_SceneCreateActor_Title", "身份特征"},
        {"Msg_SceneLogin_WeiboRevokeOAuth", "是否注销微博账号?"},
        {"Msg_SureToLeave", "是否决定退出游戏?"},
        {"Msg_SureToLeaveLostMoney", "是否决定退出游戏？强制退出游戏将被判定为失败，并额外扣除金币"},
        {"Msg_NotEnoughRage", "怒气不足"},
        {"Msg_UseSkillOnlyOnce", "一回合中同一技能只能使用一次"},
        {"Msg_NotEnoughTool", "道具数量不足,请到商城购买"},
        {"Msg_BeiFengYin", "封印，无法使用道具"},
        {"Msg_BeiChenMo", "沉默，无法使用技能"},
        {"Msg_BeiHunMi", "昏迷，无法选择答案"},
        {"Msg_UseRageCard", "装备技能才能使用怒气卡"},
        {"Msg_UseSkillInSigleMode", "单人模式下无法使用技能"},
        {"Msg_MakePairFail", "配对失败，请稍后再试"},
        {"Msg_BattleTimeOut", "闯关时间到！"},
        {"Msg_UseRageCardInSigleMode", "单人模式下无法使用怒气卡"},
        {"Msg_QuesRage", "怒气"},
        {"Msg_QuesHint", "学习技能或购买道具可以提升战斗力！"},
        {"txt_vipRank", "会员排名："},
    };
    EXPECT_EQ(31u, std::size(texts));
    for (const auto& [key, text] : texts) {
        const char* got = TClientText::find(key);
        ASSERT_NE(nullptr, got) << key;
        EXPECT_EQ(std::string(text), std::string(got)) << key;
    }
}

TEST_F(Constants, TheSoundFileNames) {
    const std::pair<const char*, const char*> files[] = {
        {"se_use_help_skill", "se_use_help_skill.mp3"},
        {"se_use_disturb_skill", "se_use_disturb_skill.mp3"},
        {"se_use_control_skill", "se_use_control_skill.mp3"},
        {"se_use_lucky_card", "se_use_lucky_card.mp3"},
        {"se_use_bomb_card", "se_use_bomb_card.mp3"},
        {"se_use_change_question_card", "se_use_change_question_card.mp3"},
        {"se_use_angry_card", "se_use_angry_card.mp3"},
        {"se_use_correct_card", "se_use_correct_card.mp3"},
        {"se_use_skill_blind", "se_use_skill_blind.mp3"},
        {"se_use_skill_mania", "se_use_skill_mania.mp3"},
        {"se_use_skill_succession_answer", "se_use_skill_succession_answer.mp3"},
        {"se_use_skill_coma", "se_use_skill_coma.mp3"},
        {"se_use_skill_seal", "se_use_skill_seal.mp3"},
        {"se_use_skill_silent", "se_use_skill_silent.mp3"},
        {"se_use_skill_holyshield", "se_use_skill_holyshield.mp3"},
        {"se_use_skill_disperse", "se_use_skill_disperse.mp3"},
        {"se_use_skill_irritable", "se_use_skill_irritable.mp3"},
        {"se_ques_right", "ques_right.mp3"},
        {"se_ques_wrong", "ques_wrong.mp3"},
        {"ques_timer_alarm", "ques_timer_alarm.mp3"},
        {"ques_timer", "ques_timer.mp3"},
        {"se_balance_win_experience", "se_balance_win_experience.mp3"},
        {"se_balance_win_gold", "se_balance_win_gold.mp3"},
    };
    for (const auto& [key, file] : files) {
        const char* got = TAudioResource::find(key);
        ASSERT_NE(nullptr, got) << key;
        EXPECT_EQ(std::string(file), std::string(got)) << key;
    }
    // The further keys the client plays have a file each.
    for (const char* key : {"bg_island", "bg_loading", "bg_battle", "bg_room", "se_balance_win", "se_balance_lose",
                            "se_balance_levelUp", "se_ui_lottery_get_reward", "se_ui_lottery_plate_rotate",
                            "se_ui_lottery_plate_speed_down", "se_ui_new_private_chat_msg_coming"}) {
        const char* got = TAudioResource::find(key);
        ASSERT_NE(nullptr, got) << key;
        EXPECT_GT(std::strlen(got), 0u) << key;
    }
    const char* kinds[] = {"lucky", "bomb", "change_question", "correct", "rage"};
    const char* skills[] = {"blind",  "mania",      "succession_answer", "coma",     "seal",
                            "silent", "holyshield", "disperse",          "irritable"};
    for (const char* v : {"f", "m"}) {
        for (const char* k : kinds) EXPECT_NE(nullptr, TAudioResource::find(std::string("card_") + k + "_" + v)) << k;
        for (const char* k : skills) EXPECT_NE(nullptr, TAudioResource::find(std::string("skill_") + k + "_" + v)) << k;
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
