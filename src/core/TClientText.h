/*
 * Keeps the texts in one macro list that is expanded twice: here into compile-time constants, and
 * in the source file into the table behind find and get. One new row therefore reaches both, and
 * they cannot drift apart. Code that names a constant has its key checked by the compiler, while a
 * key passed as a string is checked only at run time. Each row but the last ends in a backslash,
 * and notes between rows need the block form, since a line comment would swallow the rows joined
 * after it.
 */
#pragma once
// The texts that the client's code shows, by key. Format texts take printf
// place-holders (%s, %d) in the order their callers fill them.
#include <string>
#include <string_view>

// X(key, text)
#define QUIZ_CLIENT_TEXTS(X)                                                                    \
    /* entry flow, connection and servers */                                                    \
    X(Msg_ExitSysterm, "确认要退出游戏吗？")                                                    \
    X(Msg_GoldNotEnough, "金币不足，请前往闯关模式赚取！")                                      \
    X(Msg_ShowLoadingTimeOut, "联网超时,请重试!")                                               \
    X(Msg_ShowTipReadDataFail, "读取微博数据失败,请重试!")                                      \
    X(Msg_ShowTipNoConnection, "无法链接服务器,请稍后重试!")                                    \
    X(Msg_ShowTipAllServerFail, "所有服务器都在维护中，请稍后再试！")                           \
    X(Msg_ShowTipServerFail, "当前服务器维护中，请稍后再试或选择其它可用服务器！")              \
    X(Msg_SceneCreate_SelectSex, "请先选择人物性别!")                                           \
    X(Msg_SceneLogin_ZuiXin, "最新")                                                            \
    X(Msg_SceneLogin_TuiJian, "推荐")                                                           \
    X(Msg_SceneLogin_HuoBao, "火爆")                                                            \
    X(Msg_SceneLogin_WeiHuZhong, "维护中")                                                      \
    X(Msg_SceneLogin_WeiBoBlidTip, "为了您的账号安全，请尽快绑定账号！")                        \
    X(Msg_SceneCreateActor_Title, "身份特征")                                                   \
    X(Msg_SceneLogin_WeiboRevokeOAuth, "是否注销微博账号?")                                     \
    X(Msg_SceneLogin_InCurrentServer, "已在当前服务器上！")                                     \
    X(Msg_SceneLogin_CannotLogin, "客户端无法登录，请检查设置！")                               \
    /* version check and resource update */                                                     \
    X(Msg_VersionTooLow, "当前版本过低,请进行升级.")                                            \
    X(Msg_UpdateLoading, "更新资源中，请耐心等待。")                                            \
    X(Msg_UpdateInstalling, "自动安装即将完成，请不要退出游戏。")                               \
    X(Msg_UpdateFileSize, "文件大小：")                                                         \
    X(Msg_UpdateFinish, "升级完成,点击确认继续.")                                               \
    X(Msg_UpdateFail, "资源更新失败,请稍后重试!")                                               \
    /* the profile card */                                                                      \
    X(Msg_PersonalInfo_BindWeibo, "您还未绑定微博,是否立即绑定？")                              \
    /* the match */                                                                             \
    X(Msg_SureToLeave, "是否决定退出游戏?")                                                     \
    X(Msg_SureToLeaveLostMoney, "是否决定退出游戏？强制退出游戏将被判定为失败，并额外扣除金币") \
    X(Msg_NotEnoughRage, "怒气不足")                                                            \
    X(Msg_UseSkillOnlyOnce, "一回合中同一技能只能使用一次")                                     \
    X(Msg_NotEnoughTool, "道具数量不足,请到商城购买")                                           \
    X(Msg_BeiFengYin, "封印，无法使用道具")                                                     \
    X(Msg_BeiChenMo, "沉默，无法使用技能")                                                      \
    X(Msg_BeiHunMi, "昏迷，无法选择答案")                                                       \
    X(Msg_UseRageCard, "装备技能才能使用怒气卡")                                                \
    X(Msg_UseSkillInSigleMode, "单人模式下无法使用技能")                                        \
    X(Msg_MakePairFail, "配对失败，请稍后再试")                                                 \
    X(Msg_BattleTimeOut, "闯关时间到！")                                                        \
    X(Msg_UseRageCardInSigleMode, "单人模式下无法使用怒气卡")                                   \
    X(Msg_QuesRage, "怒气")                                                                     \
    X(Msg_QuesHint, "学习技能或购买道具可以提升战斗力！")                                       \
    X(txt_vipRank, "会员排名：")                                                                \
    /* role name */                                                                             \
    X(msg_changedNameTooLong, "名字不能超过12个字！")                                           \
    /* duel mode and challenges */                                                              \
    X(activityMode_activityReward, "活动奖励：")                                                \
    X(activityMode_activityTime, "活动时间：")                                                  \
    X(activityMode_enterCost, "入场费用：")                                                     \
    X(activityMode_startCost, "报名费用：")                                                     \
    X(activityMode_startJiFen, "初始积分：")                                                    \
    X(Msg_PkMakePair, "还差　 人，正在为您匹配对手")                                            \
    X(Msg_PkWaiting, "正在等待")                                                                \
    X(Msg_PkWaitingTime, "接受挑战，剩余时间：")                                                \
    /* stage mode */                                                                            \
    X(tip_allOver, "已经是最后一关了，没有可以跳过的关卡！")                                    \
    X(txt_overSign, "更多关卡敬请期待")                                                         \
    /* profile card, backpack, skills, daily activity */                                        \
    X(Info_ZongChangShu, "总场数：")                                                            \
    X(Info_ShengLiChangShu, "胜利场数：")                                                       \
    X(Info_ShengLv, "胜率：")                                                                   \
    X(Info_TaoPaoLv, "逃跑率：")                                                                \
    X(Info_DaDuiTiShu, "答对题数：")                                                            \
    X(Info_JinBi, "金币：")                                                                     \
    X(Info_MeiLi, "魅力：")                                                                     \
    X(Msg_AddFriendOk, "添加好友成功！")                                                        \
    X(Msg_DeleteFriendOk, "删除好友成功！")                                                     \
    X(Msg_SetBlackListOk, "已加入黑名单！")                                                     \
    X(personalPack_FragmentDesc, "%s：集齐%d个可合成%s")                                        \
    X(personalPack_SaleSumTip, "出售%d件，共获得%s金币")                                        \
    X(personalPack_SureChooseShow, "确定要展示这个形象吗？")                                    \
    X(txt_skill_equip, "技能装备成功！")                                                        \
    X(txt_skill_level, "级")                                                                    \
    X(txt_skill_levelLimit, "级开放")                                                           \
    X(txt_skill_Up, "可提升成功率")                                                             \
    X(txt_liveness, "活跃度达到")                                                               \
    X(txt_liveness_btnTip, "领取奖励")                                                          \
    X(txt_liveness_btnTip2, "已领取")                                                           \
    X(txt_liveness_day, "天")                                                                   \
    /* shop, gift packs, membership, lottery */                                                 \
    X(gift_BuyAlready, "已购买")                                                                \
    X(gift_EveryDayOnce, "每天限购一次")                                                        \
    X(gift_ItemCount, "x%d")                                                                    \
    X(gift_LevelLimit, "%d级可购买")                                                            \
    X(gift_NoLimitBuy, "不限购")                                                                \
    X(gift_Once, "限购一次")                                                                    \
    X(msg_newshop_vipTip, "开通会员，购买可享受折扣！")                                         \
    X(txt_newShop_buyFigureTips, "该形象与您的性别不符，确定要购买吗？")                        \
    X(txt_newShop_coin, "金币")                                                                 \
    X(txt_newShop_count, "数量")                                                                \
    X(txt_newShop_forever, "永久")                                                              \
    X(txt_newShop_zuan, "钻石")                                                                 \
    X(txt_nesShop_time, "期限")                                                                 \
    X(txt_liveness_count, "个")                                                                 \
    X(Msg_ShopItemDay, "天")                                                                    \
    X(Msg_ShopItemEternal, "永久")                                                              \
    X(txt_currentDayGrow, "今日成长：")                                                         \
    X(txt_currentExp, "当前成长值：")                                                           \
    X(txt_vipstopDate, "到期时间：")                                                            \
    X(tip_noOutLottery, "正在抽奖，请稍候！")                                                   \
    /* chat and friends */                                                                      \
    X(chat_ContentNULL, "请输入聊天内容！")                                                     \
    X(chat_NoMessageCur, "当前频道暂无消息")                                                    \
    X(chat_NoMessagePrivate, "暂无私聊消息")                                                    \
    X(chat_NoMessageSystem, "暂无系统消息")                                                     \
    X(chat_NoMessageWorld, "世界频道暂无消息")                                                  \
    X(chat_NotOnlineTip, "%s 不在线，对方上线后可收到消息")                                     \
    X(chat_PrivatePeopleLimit, "私聊人数最多%d人！")                                            \
    X(chat_PrivatePeopleNotChoose, "请先选择私聊对象！")                                        \
    X(chat_SystemName, "系统")                                                                  \
    X(Msg_EmptyTipBlacklist, "黑名单中还没有玩家")                                              \
    X(Msg_EmptyTipFriend, "您还没有好友，快去添加吧！")                                         \
    X(Msg_EmptyTipOpponent, "还没有对手记录")                                                   \
    /* mail, giving and asking */                                                               \
    X(Msg_DemandHint, "向好友索要")                                                             \
    X(Msg_DemandMessage, "送我一个吧！")                                                        \
    X(Msg_DemandWithoutChooseFriend, "请选择要索要的好友！")                                    \
    X(Msg_SendHint, "赠送给好友")                                                               \
    X(Msg_SendMessage, "送你一份礼物！")                                                        \
    X(Msg_SendWithoutChooseFriend, "请选择要赠送的好友！")                                      \
    X(tip_noContent, "请输入邮件内容！")                                                        \
    X(tip_nosender, "请输入收件人！")                                                           \
    X(tip_sendEmailOK, "邮件发送成功！")                                                        \
    X(tip_noDelete, "请选择要删除的邮件！")                                                     \
    X(txt_receiver, "收件人")                                                                   \
    X(txt_sender, "发件人")                                                                     \
    /* settings, profile form, question upload */                                               \
    X(text_cplt_address, "地址：")                                                              \
    X(text_cplt_birthday, "生日：")                                                             \
    X(text_cplt_email, "邮箱：")                                                                \
    X(text_cplt_emailHolder, "请输入常用邮箱")                                                  \
    X(text_cplt_intro, "自我介绍：")                                                            \
    X(text_cplt_introTip, "介绍一下自己吧")                                                     \
    X(text_cplt_phone, "手机：")                                                                \
    X(text_cplt_publicHolder, "选填")                                                           \
    X(text_cplt_qq, "QQ：")                                                                     \
    X(text_cplt_realName, "真实姓名：")                                                         \
    X(text_cplt_speExp, "特殊经历：")                                                           \
    X(text_cplt_speExpTip, "说说您的特殊经历吧")                                                \
    X(txt_cplt_emailTip1, "邮箱不能为空！")                                                     \
    X(txt_cplt_emailTip2, "邮箱格式不正确！")                                                   \
    X(Msg_completedInfo_phoneWrong, "手机号码格式不正确！")                                     \
    X(Msg_completedInfo_QQWrong, "QQ号码格式不正确！")                                          \
    X(Msg_completedOK, "资料保存成功！")                                                        \
    X(msg_changedNameOK, "改名成功！")                                                          \
    X(msg_no_QuestionTip, "请输入题目！")                                                       \
    X(msg_no_answerATip, "请输入答案A！")                                                       \
    X(msg_no_answerBTip, "请输入答案B！")                                                       \
    X(msg_no_answerCTip, "请输入答案C！")                                                       \
    X(msg_no_answerDTip, "请输入答案D！")                                                       \
    X(msg_no_questionType, "请选择题目类型！")                                                  \
    X(msg_questionUpload, "题目上传成功，感谢您的贡献！")                                       \
    X(txt_questionType, "选择类型")                                                             \
    X(tip_currentSinaUser, "当前微博账号：")                                                    \
    X(tip_currentBingSinaUser, "已绑定新浪微博：")                                              \
    X(tip_currentBingTencentUser, "已绑定腾讯微博：")                                           \
    X(tip_isChangeUser, "确定要切换服务器吗？")                                                 \
    X(tip_service, "您当前已在该服务器")                                                        \
    X(tip_suggest, "感谢您的宝贵意见！")                                                        \
    X(tip_suggestInput, "请输入20到80个字的意见")                                               \
    X(tip_switch, "确定要切换账号吗？")

// Holds no instance data: each row becomes a static constant, so X(gift_ItemCount, "x%d") is read
// as TClientText::gift_ItemCount and, formatted with 3, gives "x3". The constants point at string
// literals, so a caller may keep the pointer without copying. Using == on two such pointers
// compares addresses, not characters; one side must be a string or a view to compare the text.
// When a format text is edited, the place-holder types must still match the callers' arguments:
// personalPack_SaleSumTip takes an int and then a C string, and swapping them is undefined
// behaviour.
struct TClientText {
// Here the key is pasted as a member name, so it must be a valid identifier, must appear only once
// in the list and cannot be find or get, which the struct declares itself; breaking any of these
// stops the build. The helper macro is undefined straight after use to keep it out of the
// including files, while QUIZ_CLIENT_TEXTS has to stay defined for the second expansion in the
// source file.
#define QUIZ_CLIENT_TEXT_MEMBER(key, text) static constexpr const char* key = text;
    QUIZ_CLIENT_TEXTS(QUIZ_CLIENT_TEXT_MEMBER)
#undef QUIZ_CLIENT_TEXT_MEMBER

    // The text of a key; nullptr for a key the table does not hold.
    static const char* find(std::string_view key);
    // The text of a key, or "" for a key the table does not hold.
    static std::string get(std::string_view key);
};
