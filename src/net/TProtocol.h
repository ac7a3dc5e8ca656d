#pragma once
// The message-id table of the game-server protocol: every main id (a group of
// messages) and every sub id (a message within its group) the client knows,
// and the three wrappers through which the client registers handlers and
// builds outgoing messages. This table is the one source of the wire's
// numbers: the test kit and the local server read it too, and
// docs/protocol.md lists it.
//
// Every main id and every sub id is 0..127, because the error message names
// the refused request's ids in small ("t") fields. Main ids are unique; a sub
// id is unique within its group only (the same number recurs in other groups,
// and may equal a main id).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket/KProtocolSender.h"
#include "platform/socket/XoWireCodec.h"

// X(name, number)
#define TPROTOCOL_MAIN_IDS(X) \
    X(MAIN_ERROR, 127)        \
    X(MAIN_ACCOUNT, 10)       \
    X(MAIN_BULLETINT, 11)     \
    X(MAIN_SYSTEM, 1)         \
    X(MAIN_BATTLE, 12)        \
    X(MAIN_ROOM, 13)          \
    X(MAIN_PLAYER, 14)        \
    X(MAIN_FRIEND, 15)        \
    X(MAIN_MAIL, 16)          \
    X(MAIN_TASK, 17)          \
    X(MAIN_TRATE, 18)         \
    X(MAIN_POINTS, 19)        \
    X(MAIN_SKILL, 20)         \
    X(MAIN_LOTTERY, 21)       \
    X(MAIN_VIP, 22)           \
    X(MAIN_CHAT, 23)          \
    X(MAIN_GIFT, 24)          \
    X(MAIN_TITLE, 25)         \
    X(MAIN_SUBJECT, 26)       \
    X(MAIN_EXCHANGECODE, 27)  \
    X(MAIN_PURCHASE, 28)      \
    X(MAIN_WALL, 29)

// X(group, name, number); MAIN_ACCOUNT holds no sub id 30.
#define TPROTOCOL_SUB_IDS(X)                                 \
    /* MAIN_ERROR */                                         \
    X(MAIN_ERROR, ERROR_ProtocolError, 127)                  \
    /* MAIN_ACCOUNT */                                       \
    X(MAIN_ACCOUNT, ACCOUNT_QuickRegister, 3)                \
    X(MAIN_ACCOUNT, ACCOUNT_QuickRegisterOk, 4)              \
    X(MAIN_ACCOUNT, ACCOUNT_ChannelLogin, 5)                 \
    X(MAIN_ACCOUNT, ACCOUNT_ChannelLoginOk, 6)               \
    X(MAIN_ACCOUNT, ACCOUNT_WeiBoLogin, 7)                   \
    X(MAIN_ACCOUNT, ACCOUNT_WeiBoLoginFail, 8)               \
    X(MAIN_ACCOUNT, ACCOUNT_Login, 9)                        \
    X(MAIN_ACCOUNT, ACCOUNT_ThirdLogin, 10)                  \
    X(MAIN_ACCOUNT, ACCOUNT_LoginOk, 11)                     \
    X(MAIN_ACCOUNT, ACCOUNT_CreateRoleActor, 12)             \
    X(MAIN_ACCOUNT, ACCOUNT_GetRoleActorList, 13)            \
    X(MAIN_ACCOUNT, ACCOUNT_GetRoleActorListOk, 14)          \
    X(MAIN_ACCOUNT, ACCOUNT_RoleActorLogin, 15)              \
    X(MAIN_ACCOUNT, ACCOUNT_RoleActorLoginOk, 16)            \
    X(MAIN_ACCOUNT, ACCOUNT_RoleActorRepeat, 17)             \
    X(MAIN_ACCOUNT, ACCOUNT_GetRandomName, 18)               \
    X(MAIN_ACCOUNT, ACCOUNT_GetRandomNameOk, 19)             \
    X(MAIN_ACCOUNT, ACCOUNT_SetToken, 20)                    \
    X(MAIN_ACCOUNT, ACCOUNT_SetTokenOk, 21)                  \
    X(MAIN_ACCOUNT, ACCOUNT_ToBackGround, 22)                \
    X(MAIN_ACCOUNT, ACCOUNT_FromBackGround, 23)              \
    X(MAIN_ACCOUNT, ACCOUNT_UpdateAccountInfo, 24)           \
    X(MAIN_ACCOUNT, ACCOUNT_UpdateAccountInfoOk, 25)         \
    X(MAIN_ACCOUNT, ACCOUNT_GetInfo, 26)                     \
    X(MAIN_ACCOUNT, ACCOUNT_GetInfoOk, 27)                   \
    X(MAIN_ACCOUNT, ACCOUNT_Binding, 28)                     \
    X(MAIN_ACCOUNT, ACCOUNT_BindingOk, 29)                   \
    X(MAIN_ACCOUNT, ACCOUNT_LoginRemind, 31)                 \
    /* MAIN_BULLETINT */                                     \
    X(MAIN_BULLETINT, BULLETINT_GetBulletin, 1)              \
    X(MAIN_BULLETINT, BULLETINT_GetBulletinOk, 2)            \
    X(MAIN_BULLETINT, BULLETINT_GetAbout, 3)                 \
    X(MAIN_BULLETINT, BULLETINT_GetAboutOk, 4)               \
    X(MAIN_BULLETINT, BULLETINT_GetHelp, 5)                  \
    X(MAIN_BULLETINT, BULLETINT_GetHelpOk, 6)                \
    X(MAIN_BULLETINT, BULLETINT_GetWeiboInfo, 7)             \
    X(MAIN_BULLETINT, BULLETINT_GetWeiboInfoOk, 8)           \
    /* MAIN_SYSTEM */                                        \
    X(MAIN_SYSTEM, SYSTEM_Shakehands, 1)                     \
    X(MAIN_SYSTEM, SYSTEM_GetIslandState, 2)                 \
    X(MAIN_SYSTEM, SYSTEM_GetIslandStateOk, 3)               \
    /* MAIN_BATTLE */                                        \
    X(MAIN_BATTLE, BATTLE_AudienceUseItem, 1)                \
    X(MAIN_BATTLE, BATTLE_BattleTimeOut, 2)                  \
    X(MAIN_BATTLE, BATTLE_CancelMeetBattle, 3)               \
    X(MAIN_BATTLE, BATTLE_CancelMeetBattleOk, 4)             \
    X(MAIN_BATTLE, BATTLE_ClearFailNum, 5)                   \
    X(MAIN_BATTLE, BATTLE_CurrentTimeOutOk, 6)               \
    X(MAIN_BATTLE, BATTLE_FinishLoading, 7)                  \
    X(MAIN_BATTLE, BATTLE_FinishLoadingOk, 8)                \
    X(MAIN_BATTLE, BATTLE_GameOver, 9)                       \
    X(MAIN_BATTLE, BATTLE_GameOverStat, 10)                  \
    X(MAIN_BATTLE, BATTLE_GameStart, 11)                     \
    X(MAIN_BATTLE, BATTLE_GetAutoProps, 12)                  \
    X(MAIN_BATTLE, BATTLE_GetAutoPropsOk, 13)                \
    X(MAIN_BATTLE, BATTLE_GetRenascenceMessage, 14)          \
    X(MAIN_BATTLE, BATTLE_GetUsingSkillList, 15)             \
    X(MAIN_BATTLE, BATTLE_GetUsingSkillListOk, 16)           \
    X(MAIN_BATTLE, BATTLE_QuitBattle, 17)                    \
    X(MAIN_BATTLE, BATTLE_QuitBattleOk, 18)                  \
    X(MAIN_BATTLE, BATTLE_ReplyMeetBattle, 19)               \
    X(MAIN_BATTLE, BATTLE_ReplyMeetBattleOk, 20)             \
    X(MAIN_BATTLE, BATTLE_SendMeetBattle, 21)                \
    X(MAIN_BATTLE, BATTLE_SendMeetBattleOk, 22)              \
    X(MAIN_BATTLE, BATTLE_StartAnswer, 23)                   \
    X(MAIN_BATTLE, BATTLE_StartAnswerOk, 24)                 \
    X(MAIN_BATTLE, BATTLE_StartLoading, 25)                  \
    X(MAIN_BATTLE, BATTLE_StartLoadingOk, 26)                \
    X(MAIN_BATTLE, BATTLE_StartNewTimer, 27)                 \
    X(MAIN_BATTLE, BATTLE_StartNewTimerOk, 28)               \
    X(MAIN_BATTLE, BATTLE_SubmitAnswer, 29)                  \
    X(MAIN_BATTLE, BATTLE_SubmitAnswerOk, 30)                \
    X(MAIN_BATTLE, BATTLE_TimeOut, 31)                       \
    X(MAIN_BATTLE, BATTLE_UseCard, 32)                       \
    X(MAIN_BATTLE, BATTLE_UseCardOk, 33)                     \
    X(MAIN_BATTLE, BATTLE_UseCorrectCard, 34)                \
    X(MAIN_BATTLE, BATTLE_UsingFace, 35)                     \
    X(MAIN_BATTLE, BATTLE_UsingFaceOk, 36)                   \
    X(MAIN_BATTLE, BATTLE_UsingSkill, 37)                    \
    X(MAIN_BATTLE, BATTLE_UsingSkillOk, 38)                  \
    X(MAIN_BATTLE, BATTLE_getItemList, 39)                   \
    X(MAIN_BATTLE, BATTLE_getItemListOk, 40)                 \
    X(MAIN_BATTLE, BATTLE_AudienceUseItemOk, 41)             \
    X(MAIN_BATTLE, BATTLE_ClearFailNumOk, 42)                \
    X(MAIN_BATTLE, BATTLE_GetRenascenceMessageOk, 43)        \
    /* MAIN_ROOM */                                          \
    X(MAIN_ROOM, ROOM_AgreeEnterRoom, 1)                     \
    X(MAIN_ROOM, ROOM_AgreeEnterRoomOk, 2)                   \
    X(MAIN_ROOM, ROOM_CancelMatch, 3)                        \
    X(MAIN_ROOM, ROOM_CancelMatchOk, 4)                      \
    X(MAIN_ROOM, ROOM_DisbandRoom, 5)                        \
    X(MAIN_ROOM, ROOM_EnterRoom, 6)                          \
    X(MAIN_ROOM, ROOM_EnterRoomOk, 7)                        \
    X(MAIN_ROOM, ROOM_GameReady, 8)                          \
    X(MAIN_ROOM, ROOM_GetActivityTopList, 9)                 \
    X(MAIN_ROOM, ROOM_GetActivityTopListOk, 10)              \
    X(MAIN_ROOM, ROOM_GetMakePair, 11)                       \
    X(MAIN_ROOM, ROOM_GetMenuList, 12)                       \
    X(MAIN_ROOM, ROOM_GetMenuListOk, 13)                     \
    X(MAIN_ROOM, ROOM_MakePair, 14)                          \
    X(MAIN_ROOM, ROOM_MakePairCheck, 15)                     \
    X(MAIN_ROOM, ROOM_MakePairFail, 16)                      \
    X(MAIN_ROOM, ROOM_MakePairOk, 17)                        \
    X(MAIN_ROOM, ROOM_MatchFinish, 18)                       \
    X(MAIN_ROOM, ROOM_QuickMatch, 19)                        \
    X(MAIN_ROOM, ROOM_QuickMatchOk, 20)                      \
    X(MAIN_ROOM, ROOM_QuitRoom, 21)                          \
    X(MAIN_ROOM, ROOM_QuitRoomOk, 22)                        \
    X(MAIN_ROOM, ROOM_ResetScore, 23)                        \
    X(MAIN_ROOM, ROOM_ResetScoreOk, 24)                      \
    X(MAIN_ROOM, ROOM_ReturnRoom, 25)                        \
    X(MAIN_ROOM, ROOM_SelectPlayer, 26)                      \
    X(MAIN_ROOM, ROOM_StartGame, 27)                         \
    X(MAIN_ROOM, ROOM_StartGameOk, 28)                       \
    X(MAIN_ROOM, ROOM_UpdateMatchInfo, 29)                   \
    /* MAIN_PLAYER */                                        \
    X(MAIN_PLAYER, PLAYER_ChangeAvatar, 1)                   \
    X(MAIN_PLAYER, PLAYER_ChangeAvatarOk, 2)                 \
    X(MAIN_PLAYER, PLAYER_GetHeadIconList, 3)                \
    X(MAIN_PLAYER, PLAYER_GetHeadIconListOk, 4)              \
    X(MAIN_PLAYER, PLAYER_GetOnlinePlayer, 5)                \
    X(MAIN_PLAYER, PLAYER_GetOnlinePlayerOk, 6)              \
    X(MAIN_PLAYER, PLAYER_GetPackageList, 7)                 \
    X(MAIN_PLAYER, PLAYER_GetPackageListOk, 8)               \
    X(MAIN_PLAYER, PLAYER_GetPlayerInfo, 9)                  \
    X(MAIN_PLAYER, PLAYER_GetPlayerInfoOk, 10)               \
    X(MAIN_PLAYER, PLAYER_GetPlayerProp, 11)                 \
    X(MAIN_PLAYER, PLAYER_GetPlayerPropOk, 12)               \
    X(MAIN_PLAYER, PLAYER_GetSplinterInfo, 13)               \
    X(MAIN_PLAYER, PLAYER_GetSplinterInfoOk, 14)             \
    X(MAIN_PLAYER, PLAYER_GetTopRecord, 15)                  \
    X(MAIN_PLAYER, PLAYER_GetTopRecordOk, 16)                \
    X(MAIN_PLAYER, PLAYER_SaleItem, 17)                      \
    X(MAIN_PLAYER, PLAYER_SaleItemOk, 18)                    \
    X(MAIN_PLAYER, PLAYER_SelectHeadIcon, 19)                \
    X(MAIN_PLAYER, PLAYER_SelectHeadIconOk, 20)              \
    X(MAIN_PLAYER, PLAYER_SplinterCompose, 21)               \
    X(MAIN_PLAYER, PLAYER_SplinterComposeOk, 22)             \
    X(MAIN_PLAYER, PLAYER_UsePackageItem, 23)                \
    X(MAIN_PLAYER, PLAYER_UsePackageItemOk, 24)              \
    /* MAIN_FRIEND */                                        \
    X(MAIN_FRIEND, FRIEND_AddFriend, 1)                      \
    X(MAIN_FRIEND, FRIEND_AddFriendOk, 2)                    \
    X(MAIN_FRIEND, FRIEND_CheckFriendInfo, 3)                \
    X(MAIN_FRIEND, FRIEND_CheckFriendInfoOk, 4)              \
    X(MAIN_FRIEND, FRIEND_CheckIsMutualFriend, 5)            \
    X(MAIN_FRIEND, FRIEND_CheckIsMutualFriendOk, 6)          \
    X(MAIN_FRIEND, FRIEND_DeleteFriend, 7)                   \
    X(MAIN_FRIEND, FRIEND_DeleteFriendOk, 8)                 \
    X(MAIN_FRIEND, FRIEND_GetBlackList, 9)                   \
    X(MAIN_FRIEND, FRIEND_GetFriendList, 10)                 \
    X(MAIN_FRIEND, FRIEND_GetFriendListOk, 11)               \
    X(MAIN_FRIEND, FRIEND_GetOnlineList, 12)                 \
    X(MAIN_FRIEND, FRIEND_GetOpponentList, 13)               \
    X(MAIN_FRIEND, FRIEND_GetTopPass, 14)                    \
    X(MAIN_FRIEND, FRIEND_GetTopPassOk, 15)                  \
    X(MAIN_FRIEND, FRIEND_SearchFriend, 16)                  \
    X(MAIN_FRIEND, FRIEND_SearchFriendOk, 17)                \
    X(MAIN_FRIEND, FRIEND_SendCharm, 18)                     \
    X(MAIN_FRIEND, FRIEND_SendCharmOk, 19)                   \
    X(MAIN_FRIEND, FRIEND_SetBlackList, 20)                  \
    X(MAIN_FRIEND, FRIEND_SetBlackListOk, 21)                \
    X(MAIN_FRIEND, FRIEND_SetPrivateChatOk, 22)              \
    X(MAIN_FRIEND, FRIEND_SetPrivateChat, 23)                \
    /* MAIN_MAIL */                                          \
    X(MAIN_MAIL, MAIL_ConfirmMail, 1)                        \
    X(MAIN_MAIL, MAIL_ConfirmMailOk, 2)                      \
    X(MAIN_MAIL, MAIL_DeleteMail, 3)                         \
    X(MAIN_MAIL, MAIL_DeleteMailOk, 4)                       \
    X(MAIN_MAIL, MAIL_GetInboxMail, 5)                       \
    X(MAIN_MAIL, MAIL_GetInboxMailOk, 6)                     \
    X(MAIN_MAIL, MAIL_GetMailContent, 7)                     \
    X(MAIN_MAIL, MAIL_GetMailContentOk, 8)                   \
    X(MAIN_MAIL, MAIL_GetOutboxMail, 9)                      \
    X(MAIN_MAIL, MAIL_HasNewMail, 10)                        \
    X(MAIN_MAIL, MAIL_LoginCheckMail, 11)                    \
    X(MAIN_MAIL, MAIL_LoginCheckMailOk, 12)                  \
    X(MAIN_MAIL, MAIL_ReceiveMailGift, 13)                   \
    X(MAIN_MAIL, MAIL_ReceiveMailGiftOk, 14)                 \
    X(MAIN_MAIL, MAIL_RefuseMail, 15)                        \
    X(MAIN_MAIL, MAIL_RefuseMailOk, 16)                      \
    X(MAIN_MAIL, MAIL_SendMail, 17)                          \
    X(MAIN_MAIL, MAIL_SendMailOk, 18)                        \
    X(MAIN_MAIL, MAIL_SendOutboxMail, 19)                    \
    /* MAIN_TASK */                                          \
    X(MAIN_TASK, TASK_CommitTask, 1)                         \
    X(MAIN_TASK, TASK_CommitTaskOk, 2)                       \
    X(MAIN_TASK, TASK_GetActiveRewardList, 3)                \
    X(MAIN_TASK, TASK_GetActiveRewardListOk, 4)              \
    X(MAIN_TASK, TASK_GetTaskList, 5)                        \
    X(MAIN_TASK, TASK_GetTaskListOk, 6)                      \
    X(MAIN_TASK, TASK_GetTaskStatus, 7)                      \
    X(MAIN_TASK, TASK_GetTaskStatusOk, 8)                    \
    X(MAIN_TASK, TASK_ReceiveActiveReward, 9)                \
    X(MAIN_TASK, TASK_ReceiveActiveRewardOk, 10)             \
    X(MAIN_TASK, TASK_StatusChanged, 11)                     \
    X(MAIN_TASK, TASK_TiroFinish, 12)                        \
    X(MAIN_TASK, TASK_TiroFinishOk, 13)                      \
    X(MAIN_TASK, TASK_TiroStatus, 14)                        \
    X(MAIN_TASK, TASK_TiroStatusOk, 15)                      \
    X(MAIN_TASK, TASK_UpdateTeachingInfo, 16)                \
    X(MAIN_TASK, TASK_UpdateTeachingInfoOk, 17)              \
    X(MAIN_TASK, TASK_SendWeiBo, 18)                         \
    /* MAIN_TRATE */                                         \
    X(MAIN_TRATE, TRATE_BuyItems, 1)                         \
    X(MAIN_TRATE, TRATE_BuyItemsOK, 2)                       \
    X(MAIN_TRATE, TRATE_BuyItemsResult, 3)                   \
    X(MAIN_TRATE, TRATE_DemandItem, 4)                       \
    X(MAIN_TRATE, TRATE_DemandItemOk, 5)                     \
    X(MAIN_TRATE, TRATE_GetItemPrice, 6)                     \
    X(MAIN_TRATE, TRATE_GetItemPriceList, 7)                 \
    X(MAIN_TRATE, TRATE_GetItemPriceListOk, 8)               \
    X(MAIN_TRATE, TRATE_GetItemPriceOk, 9)                   \
    X(MAIN_TRATE, TRATE_GetShopList, 10)                     \
    X(MAIN_TRATE, TRATE_GetShopListOk, 11)                   \
    X(MAIN_TRATE, TRATE_SendItem, 12)                        \
    /* MAIN_POINTS */                                        \
    X(MAIN_POINTS, POINTS_BuyPoints, 1)                      \
    X(MAIN_POINTS, POINTS_BuyPointsOk, 2)                    \
    X(MAIN_POINTS, POINTS_GetCurrentPoints, 3)               \
    X(MAIN_POINTS, POINTS_GetPassPointsList, 4)              \
    X(MAIN_POINTS, POINTS_GetPassPointsListOk, 5)            \
    X(MAIN_POINTS, POINTS_SkipPoints, 6)                     \
    X(MAIN_POINTS, POINTS_SkipPointsOk, 7)                   \
    X(MAIN_POINTS, POINTS_StartLoadingOk, 8)                 \
    X(MAIN_POINTS, POINTS_StartPoints, 9)                    \
    X(MAIN_POINTS, POINTS_StartPointsOk, 10)                 \
    /* MAIN_SKILL */                                         \
    X(MAIN_SKILL, SKILL_EquipSkill, 1)                       \
    X(MAIN_SKILL, SKILL_EquipSkillOk, 2)                     \
    X(MAIN_SKILL, SKILL_GetSkillList, 3)                     \
    X(MAIN_SKILL, SKILL_GetSkillListOk, 4)                   \
    X(MAIN_SKILL, SKILL_GetUpSkillCondition, 5)              \
    X(MAIN_SKILL, SKILL_GetUpSkillConditionOk, 6)            \
    X(MAIN_SKILL, SKILL_StudySkill, 7)                       \
    X(MAIN_SKILL, SKILL_StudySkillOk, 8)                     \
    X(MAIN_SKILL, SKILL_UpSkill, 9)                          \
    X(MAIN_SKILL, SKILL_UpSkillOk, 10)                       \
    /* MAIN_LOTTERY */                                       \
    X(MAIN_LOTTERY, LOTTERY_CheckActiveLottery, 1)           \
    X(MAIN_LOTTERY, LOTTERY_CheckActiveLotteryOk, 2)         \
    X(MAIN_LOTTERY, LOTTERY_FinishLottery, 3)                \
    X(MAIN_LOTTERY, LOTTERY_FinishLotteryOk, 4)              \
    X(MAIN_LOTTERY, LOTTERY_GetLotteryList, 5)               \
    X(MAIN_LOTTERY, LOTTERY_GetLotteryListOk, 6)             \
    X(MAIN_LOTTERY, LOTTERY_StartLottery, 7)                 \
    X(MAIN_LOTTERY, LOTTERY_StartLotteryOk, 8)               \
    /* MAIN_VIP */                                           \
    X(MAIN_VIP, VIP_GetVipGroupInfo, 1)                      \
    X(MAIN_VIP, VIP_GetVipGroupInfoOk, 2)                    \
    X(MAIN_VIP, VIP_GetVipInfo, 3)                           \
    X(MAIN_VIP, VIP_GetVipInfoOk, 4)                         \
    X(MAIN_VIP, VIP_GetVipPreferential, 5)                   \
    X(MAIN_VIP, VIP_GetVipPreferentialOK, 6)                 \
    X(MAIN_VIP, VIP_GetVipPrivilege, 7)                      \
    X(MAIN_VIP, VIP_GetVipPrivilegeOk, 8)                    \
    /* MAIN_CHAT */                                          \
    X(MAIN_CHAT, CHAT_ChangeChannel, 1)                      \
    X(MAIN_CHAT, CHAT_GetHornNumberOk, 2)                    \
    X(MAIN_CHAT, CHAT_GetShortcutList, 3)                    \
    X(MAIN_CHAT, CHAT_GetShortcutListOk, 4)                  \
    X(MAIN_CHAT, CHAT_ReceiveMessage, 5)                     \
    X(MAIN_CHAT, CHAT_SendMessage, 6)                        \
    /* MAIN_GIFT */                                          \
    X(MAIN_GIFT, GIFT_BuyGift, 1)                            \
    X(MAIN_GIFT, GIFT_BuyGiftOk, 2)                          \
    X(MAIN_GIFT, GIFT_GetGiftContent, 3)                     \
    X(MAIN_GIFT, GIFT_GetGiftContentOk, 4)                   \
    X(MAIN_GIFT, GIFT_GetGiftList, 5)                        \
    X(MAIN_GIFT, GIFT_GetGiftListOk, 6)                      \
    /* MAIN_TITLE */                                         \
    X(MAIN_TITLE, TITLE_GetTitleList, 1)                     \
    X(MAIN_TITLE, TITLE_GetTitleListOk, 2)                   \
    X(MAIN_TITLE, TITLE_GetTitleTip, 3)                      \
    X(MAIN_TITLE, TITLE_SetTitle, 4)                         \
    X(MAIN_TITLE, TITLE_SetTitleOk, 5)                       \
    /* MAIN_SUBJECT */                                       \
    X(MAIN_SUBJECT, SUBJECT_GetSubjectType, 1)               \
    X(MAIN_SUBJECT, SUBJECT_GetSubjectTypeOk, 2)             \
    X(MAIN_SUBJECT, SUBJECT_SaveSubjectInfo, 3)              \
    X(MAIN_SUBJECT, SUBJECT_SaveSubjectInfoOk, 4)            \
    /* MAIN_EXCHANGECODE */                                  \
    X(MAIN_EXCHANGECODE, EXCHANGECODE_SendExchangeCode, 1)   \
    X(MAIN_EXCHANGECODE, EXCHANGECODE_SendExchangeCodeOk, 2) \
    /* MAIN_PURCHASE */                                      \
    X(MAIN_PURCHASE, PURCHASE_SendTipMessage, 1)             \
    /* MAIN_WALL */                                          \
    X(MAIN_WALL, WALL_GetScoreState, 1)                      \
    X(MAIN_WALL, WALL_GetScoreStateOk, 2)

// The shape of every message the client sends or receives: who sends it, its
// field types as the wire's field-type string, and its fields' names in order
// (a name ending in '*' is a text sealed to the game server's key). Nothing
// else writes a field-type string: registrations, requests, the test kit and
// the local server take them from here, and docs/protocol.md describes each
// entry.
//
// A record that several messages carry is written once: the player record of
// the role-login reply and of the player-info message.
#define TPROTOCOL_PLAYER_HEAD_TYPES "sisiiibsbis"
#define TPROTOCOL_PLAYER_HEAD_FIELDS                                                                      \
    "serverName playerId playerName playerHeadIcon playerLevel playerSex playerAuthenticate playerTitle " \
    "playerIsVip playerVipLevel weiBoId "
#define TPROTOCOL_PLAYER_TAIL_TYPES "siiiiiiiiiii"
#define TPROTOCOL_PLAYER_TAIL_FIELDS                                                                                   \
    "weiBoPicUrl playerTickets playerGold playCount charmCount winCount winnIng godCount fleeIng ringAnswerCount exp " \
    "upgraDeexp"

// The next question of a match and what the robot does on it, as the
// answer, time-out and card replies carry it.
#define TPROTOCOL_NEXT_QUESTION_TYPES "isvsiiiiiiivi"
#define TPROTOCOL_NEXT_QUESTION_FIELDS                                                                             \
    " questionId question answer rightPercentage correctAnswerIndex nextAnswerPlayer round gold npcSelectedIndex " \
    "npcUseToolId npcUseSkillId "

// X(group, name, direction, types, fields); direction: ToServer (a request or
// notice), ToClient (a reply or push), Both (the heartbeat).
#define TPROTOCOL_SHAPES(X)                                                                                           \
    X(MAIN_ERROR, ERROR_ProtocolError, ToClient, "istt", "errorNo text mainId subId")                                 \
    X(MAIN_SYSTEM, SYSTEM_Shakehands, Both, "", "")                                                                   \
    X(MAIN_ACCOUNT, ACCOUNT_Login, ToServer, "ssssi", "accountName* passWord* version model channel")                 \
    X(MAIN_ACCOUNT, ACCOUNT_WeiBoLogin, ToServer, "sssssi", "weiBoId* weiBoName weiBoUrl version model channel")      \
    X(MAIN_ACCOUNT, ACCOUNT_ChannelLoginOk, ToClient, "ss", "code message")                                           \
    X(MAIN_ACCOUNT, ACCOUNT_WeiBoLoginFail, ToClient, "s", "failMessage")                                             \
    X(MAIN_ACCOUNT, ACCOUNT_LoginOk, ToClient, "s", "weiBoId")                                                        \
    X(MAIN_ACCOUNT, ACCOUNT_GetRoleActorList, ToServer, "", "")                                                       \
    X(MAIN_ACCOUNT, ACCOUNT_GetRoleActorListOk, ToClient, "ivs", "playerCount playerName")                            \
    X(MAIN_ACCOUNT, ACCOUNT_CreateRoleActor, ToServer, "siiss", "playerName playerSex playerHeadIcon device area")    \
    X(MAIN_ACCOUNT, ACCOUNT_GetRandomName, ToServer, "i", "sex")                                                      \
    X(MAIN_ACCOUNT, ACCOUNT_GetRandomNameOk, ToClient, "s", "name")                                                   \
    X(MAIN_ACCOUNT, ACCOUNT_RoleActorLogin, ToServer, "s", "playerName")                                              \
    X(MAIN_ACCOUNT, ACCOUNT_RoleActorLoginOk, ToClient,                                                               \
      TPROTOCOL_PLAYER_HEAD_TYPES "s" TPROTOCOL_PLAYER_TAIL_TYPES "ii",                                               \
      TPROTOCOL_PLAYER_HEAD_FIELDS "weiBoName " TPROTOCOL_PLAYER_TAIL_FIELDS " hornNum colorHornNum")                 \
    X(MAIN_ACCOUNT, ACCOUNT_RoleActorRepeat, ToClient, "s", "message")                                                \
    X(MAIN_ACCOUNT, ACCOUNT_ToBackGround, ToServer, "s", "date")                                                      \
    X(MAIN_ACCOUNT, ACCOUNT_FromBackGround, ToServer, "s", "date")                                                    \
    X(MAIN_ACCOUNT, ACCOUNT_LoginRemind, ToClient, "sisiiib",                                                         \
      "content playerId playerName playerHeadIcon playerLevel playerSex isVip")                                       \
    X(MAIN_ACCOUNT, ACCOUNT_GetInfo, ToServer, "", "")                                                                \
    X(MAIN_ACCOUNT, ACCOUNT_GetInfoOk, ToClient, "ssssssss", "email realName school cardId phone qq intro speExp")    \
    X(MAIN_ACCOUNT, ACCOUNT_UpdateAccountInfo, ToServer, "ssssssss",                                                  \
      "email realName school cardId phone qq intro speExp")                                                           \
    X(MAIN_ACCOUNT, ACCOUNT_UpdateAccountInfoOk, ToClient, "", "")                                                    \
    X(MAIN_ACCOUNT, ACCOUNT_Binding, ToServer, "ssssssiss",                                                           \
      "account* passWord* weiBoId* weiBoName weiBoIcon bilateralIds channel version model")                           \
    X(MAIN_ACCOUNT, ACCOUNT_BindingOk, ToClient, "", "")                                                              \
    X(MAIN_BULLETINT, BULLETINT_GetAbout, ToServer, "", "")                                                           \
    X(MAIN_BULLETINT, BULLETINT_GetAboutOk, ToClient, "svs", "about links")                                           \
    X(MAIN_BULLETINT, BULLETINT_GetHelp, ToServer, "", "")                                                            \
    X(MAIN_BULLETINT, BULLETINT_GetHelpOk, ToClient, "s", "help")                                                     \
    X(MAIN_BULLETINT, BULLETINT_GetWeiboInfo, ToServer, "", "")                                                       \
    X(MAIN_BULLETINT, BULLETINT_GetWeiboInfoOk, ToClient, "ssssss",                                                   \
      "shareText pictureUrl appKey appSecret redirectUri uid")                                                        \
    X(MAIN_MAIL, MAIL_SendMail, ToServer, "iisis", "senderId receiverId receiverName mailType content")               \
    X(MAIN_MAIL, MAIL_SendMailOk, ToClient, "", "")                                                                   \
    X(MAIN_PLAYER, PLAYER_ChangeAvatar, ToServer, "s", "newName")                                                     \
    X(MAIN_PLAYER, PLAYER_ChangeAvatarOk, ToClient, "s", "playerName")                                                \
    X(MAIN_SUBJECT, SUBJECT_GetSubjectType, ToServer, "", "")                                                         \
    X(MAIN_SUBJECT, SUBJECT_GetSubjectTypeOk, ToClient, "vivss", "typeIds typeNames tipMsg")                          \
    X(MAIN_SUBJECT, SUBJECT_SaveSubjectInfo, ToServer, "sissss", "subject typeId answerA answerB answerC answerD")    \
    X(MAIN_SUBJECT, SUBJECT_SaveSubjectInfoOk, ToClient, "", "")                                                      \
    X(MAIN_PLAYER, PLAYER_GetPlayerInfo, ToServer, "", "")                                                            \
    X(MAIN_PLAYER, PLAYER_GetPlayerInfoOk, ToClient, TPROTOCOL_PLAYER_HEAD_TYPES TPROTOCOL_PLAYER_TAIL_TYPES,         \
      TPROTOCOL_PLAYER_HEAD_FIELDS TPROTOCOL_PLAYER_TAIL_FIELDS)                                                      \
    X(MAIN_PLAYER, PLAYER_GetPackageList, ToServer, "", "")                                                           \
    X(MAIN_PLAYER, PLAYER_GetPackageListOk, ToClient, "vivsvsvsvsvsvivivivivivivivbvivb",                             \
      "itemId name icon desc desc2 desc3 itemNum useType showType sex level charm autoUse hasSale recyclePrice "      \
      "isInused")                                                                                                     \
    X(MAIN_PLAYER, PLAYER_UsePackageItem, ToServer, "ii", "itemId useType")                                           \
    X(MAIN_PLAYER, PLAYER_UsePackageItemOk, ToClient, "bs", "useResult content")                                      \
    X(MAIN_PLAYER, PLAYER_SaleItem, ToServer, "ii", "itemId saleNum")                                                 \
    X(MAIN_PLAYER, PLAYER_SaleItemOk, ToClient, "bsi", "saleResult content obtainGold")                               \
    X(MAIN_PLAYER, PLAYER_GetHeadIconList, ToServer, "i", "itemId")                                                   \
    X(MAIN_PLAYER, PLAYER_GetHeadIconListOk, ToClient, "vivsvs", "shopItemId shopItemName shopItemIcon")              \
    X(MAIN_PLAYER, PLAYER_SelectHeadIcon, ToServer, "ii", "itemId headIconId")                                        \
    X(MAIN_PLAYER, PLAYER_SelectHeadIconOk, ToClient, "bs", "isSuccess message")                                      \
    X(MAIN_PLAYER, PLAYER_GetSplinterInfo, ToServer, "i", "itemId")                                                   \
    X(MAIN_PLAYER, PLAYER_GetSplinterInfoOk, ToClient, "siiis", "itemName costNum costType composeBase itemIcon")     \
    X(MAIN_PLAYER, PLAYER_SplinterCompose, ToServer, "i", "itemId")                                                   \
    X(MAIN_PLAYER, PLAYER_SplinterComposeOk, ToClient, "bsii", "composeResult content costTicks costGold")            \
    X(MAIN_SKILL, SKILL_GetSkillList, ToServer, "i", "playerId")                                                      \
    X(MAIN_SKILL, SKILL_GetSkillListOk, ToClient, "vivsvivsvsvsvivivivbvs",                                           \
      "skillId skillName skillLevel skillIcon skillNameIcon skillDesc skillType skillStatus levelLimit isUpgrade "    \
      "studyTip")                                                                                                     \
    X(MAIN_SKILL, SKILL_StudySkill, ToServer, "ii", "playerId skillId")                                               \
    X(MAIN_SKILL, SKILL_StudySkillOk, ToClient, "bsii", "isSuccess message itemId currencyType")                      \
    X(MAIN_SKILL, SKILL_EquipSkill, ToServer, "ii", "playerId skillId")                                               \
    X(MAIN_SKILL, SKILL_EquipSkillOk, ToClient, "", "")                                                               \
    X(MAIN_SKILL, SKILL_GetUpSkillCondition, ToServer, "ii", "playerId skillId")                                      \
    X(MAIN_SKILL, SKILL_GetUpSkillConditionOk, ToClient, "isssisissivsvivsvsvivivsissii",                             \
      "skillId skillName skillIcon skillNameIcon currentLevel currentLevelRemark upgradeLevel upgradeLevelRemark "    \
      "exaltationRemark upgradePercentage shopitemTypeName shopItemId shopItemName shopItemIcon shopItemCount "       \
      "myShopItemCount meetMessage addShopItemId addShopItemName addShopItemIcon addShopItemCount addPercentage")     \
    X(MAIN_SKILL, SKILL_UpSkill, ToServer, "iiii", "playerId skillId shopItemId shopItemCount")                       \
    X(MAIN_SKILL, SKILL_UpSkillOk, ToClient, "isiibi", "status message itemId skillLevel isUpgrade currencyType")     \
    X(MAIN_SYSTEM, SYSTEM_GetIslandState, ToServer, "", "")                                                           \
    X(MAIN_SYSTEM, SYSTEM_GetIslandStateOk, ToClient, "vb", "status")                                                 \
    X(MAIN_TASK, TASK_UpdateTeachingInfo, ToServer, "isb", "playerId schedule isFinish")                              \
    X(MAIN_TASK, TASK_UpdateTeachingInfoOk, ToClient, "", "")                                                         \
    X(MAIN_TASK, TASK_StatusChanged, ToClient, "iisi", "taskId taskType targetName count")                            \
    X(MAIN_TASK, TASK_TiroStatus, ToServer, "i", "playerId")                                                          \
    X(MAIN_TASK, TASK_TiroStatusOk, ToClient, "bsvivsvsvivi", "status schedule itemId itemIcon itemName days count")  \
    X(MAIN_TASK, TASK_TiroFinish, ToServer, "ivivsvsvivi", "playerId itemId itemIcon itemName days count")            \
    X(MAIN_TASK, TASK_TiroFinishOk, ToClient, "ii", "tickets gold")                                                   \
    X(MAIN_TASK, TASK_GetTaskStatus, ToServer, "ii", "playerId taskType")                                             \
    X(MAIN_TASK, TASK_GetTaskStatusOk, ToClient, "ii", "count taskType")                                              \
    X(MAIN_MAIL, MAIL_LoginCheckMail, ToServer, "", "")                                                               \
    X(MAIN_MAIL, MAIL_LoginCheckMailOk, ToClient, "bi", "checkMail count")                                            \
    X(MAIN_MAIL, MAIL_HasNewMail, ToClient, "i", "count")                                                             \
    X(MAIN_MAIL, MAIL_GetInboxMail, ToServer, "i", "mailBoxType")                                                     \
    X(MAIN_MAIL, MAIL_GetInboxMailOk, ToClient, "vivsvivivbvbvsvii",                                                  \
      "mailId senderName headIcon mailType isRead isAttacg mailInfo overDays count")                                  \
    X(MAIN_MAIL, MAIL_GetOutboxMail, ToServer, "", "")                                                                \
    X(MAIN_MAIL, MAIL_SendOutboxMail, ToClient, "vivsvivivbvsvii",                                                    \
      "mailId receiverName headIcon mailType isAttacg mailInfo overDays count")                                       \
    X(MAIN_MAIL, MAIL_GetMailContent, ToServer, "i", "mailId")                                                        \
    X(MAIN_MAIL, MAIL_GetMailContentOk, ToClient, "sivivsviii",                                                       \
      "content sendId itemId icon itemNum mailType mailStatus")                                                       \
    X(MAIN_MAIL, MAIL_DeleteMail, ToServer, "vi", "mailId")                                                           \
    X(MAIN_MAIL, MAIL_DeleteMailOk, ToClient, "s", "tipMsg")                                                          \
    X(MAIN_MAIL, MAIL_ReceiveMailGift, ToServer, "i", "mailId")                                                       \
    X(MAIN_MAIL, MAIL_ReceiveMailGiftOk, ToClient, "s", "tipMsg")                                                     \
    X(MAIN_MAIL, MAIL_RefuseMail, ToServer, "i", "mailId")                                                            \
    X(MAIN_MAIL, MAIL_RefuseMailOk, ToClient, "s", "tipMsg")                                                          \
    X(MAIN_MAIL, MAIL_ConfirmMail, ToServer, "i", "mailId")                                                           \
    X(MAIN_MAIL, MAIL_ConfirmMailOk, ToClient, "bsiiiii",                                                             \
      "confirmResult content costTicks costGold costType shopItemId spare")                                           \
    X(MAIN_TRATE, TRATE_SendItem, ToServer, "iiis", "itemId itemPriceId playerId message")                            \
    X(MAIN_TRATE, TRATE_DemandItem, ToServer, "isiiiis", "itemId itemName playerId count costType priceId message")   \
    X(MAIN_TRATE, TRATE_DemandItemOk, ToClient, "s", "content")                                                       \
    X(MAIN_LOTTERY, LOTTERY_CheckActiveLottery, ToServer, "", "")                                                     \
    X(MAIN_LOTTERY, LOTTERY_CheckActiveLotteryOk, ToClient, "bsi", "result itemName itemNum")                         \
    X(MAIN_BULLETINT, BULLETINT_GetBulletin, ToServer, "i", "genre")                                                  \
    X(MAIN_BULLETINT, BULLETINT_GetBulletinOk, ToClient, "si", "bulletin genre")                                      \
    X(MAIN_TASK, TASK_SendWeiBo, ToServer, "i", "playerId")                                                           \
    X(MAIN_TASK, TASK_GetTaskList, ToServer, "i", "playerId")                                                         \
    X(MAIN_TASK, TASK_GetTaskListOk, ToClient, "ivivsvivivivbvivsvsvivivsvsvivivbvbvsvbvs",                           \
      "taskCount taskId taskName taskType taskStatus taskIconType taskIsNew targetCount targetText targetValue "      \
      "itemCount itemId itemName itemIcon days count isOptional isPrompt content isShare shareContent")               \
    X(MAIN_TASK, TASK_CommitTask, ToServer, "iivivsvsvivi", "playerId taskId itemId itemIcon itemName days count")    \
    X(MAIN_TASK, TASK_CommitTaskOk, ToClient, "ivivsvsvivi", "taskId itemId itemIcon itemName days count")            \
    X(MAIN_TASK, TASK_GetActiveRewardList, ToServer, "i", "playerId")                                                 \
    X(MAIN_TASK, TASK_GetActiveRewardListOk, ToClient, "ivivsvivivivivsvsvivivivsvivivivsvsvi",                       \
      "myActiveValue activeId activeName activeValue rewardStatus itemCount itemId itemName itemIcon days count "     \
      "taskId taskName taskType taskStatus targetCount targetText targetValue taskActiveValue")                       \
    X(MAIN_TASK, TASK_ReceiveActiveReward, ToServer, "iivivsvsvivi",                                                  \
      "playerId activeId itemId itemIcon itemName days count")                                                        \
    X(MAIN_TASK, TASK_ReceiveActiveRewardOk, ToClient, "ivivsvsvivi",                                                 \
      "activeId itemId itemIcon "                                                                                     \
      "itemName days count")                                                                                          \
    X(MAIN_TRATE, TRATE_BuyItemsOK, ToClient, "bsiiiiii",                                                             \
      "buyResult content costTicks costGold costType shopItemId spare1 spare2")                                       \
    X(MAIN_TRATE, TRATE_GetShopList, ToServer, "i", "shopType")                                                       \
    X(MAIN_TRATE, TRATE_GetShopListOk, ToClient, "ivivsvsvsvivivivivivivi",                                           \
      "shopType itemId name icon desc sex floorPrice payType rebatePrice saleStatus rebateNum headType")              \
    X(MAIN_TRATE, TRATE_GetItemPrice, ToServer, "i", "shopItemId")                                                    \
    X(MAIN_TRATE, TRATE_GetItemPriceOk, ToClient, "isivivivivivi",                                                    \
      "shopItemId tipMsg shopType costType priceId itemNum itemPrice rebatePrice")                                    \
    X(MAIN_TRATE, TRATE_BuyItems, ToServer, "ii", "itemId itemPriceId")                                               \
    X(MAIN_TRATE, TRATE_BuyItemsResult, ToClient, "bsiiiii",                                                          \
      "buyResult content costTicks costGold costType shopItemId spare")                                               \
    X(MAIN_GIFT, GIFT_GetGiftList, ToServer, "ii", "giftType page")                                                   \
    X(MAIN_GIFT, GIFT_GetGiftListOk, ToClient, "vivsvsvivivivivsvivivbvivi",                                          \
      "giftId giftName icon originalCost costTickets spare1 costType desc level showType canBuy buyType spare2")      \
    X(MAIN_GIFT, GIFT_GetGiftContent, ToServer, "i", "giftId")                                                        \
    X(MAIN_GIFT, GIFT_GetGiftContentOk, ToClient, "vsvsvi", "itemName itemIcon itemNum")                              \
    X(MAIN_GIFT, GIFT_BuyGift, ToServer, "i", "giftId")                                                               \
    X(MAIN_GIFT, GIFT_BuyGiftOk, ToClient, "bsii", "buyResult content costTicks spare")                               \
    X(MAIN_EXCHANGECODE, EXCHANGECODE_SendExchangeCode, ToServer, "s", "code")                                        \
    X(MAIN_EXCHANGECODE, EXCHANGECODE_SendExchangeCodeOk, ToClient, "s", "message")                                   \
    X(MAIN_VIP, VIP_GetVipPreferential, ToServer, "", "")                                                             \
    X(MAIN_VIP, VIP_GetVipPreferentialOK, ToClient, "iss", "shopItemId shopItemIcon shopItemName")                    \
    X(MAIN_VIP, VIP_GetVipPrivilege, ToServer, "", "")                                                                \
    X(MAIN_VIP, VIP_GetVipPrivilegeOk, ToClient, "vsvsvsiss", "name desc icon shopItemId shopItemIcon shopItemName")  \
    X(MAIN_VIP, VIP_GetVipInfo, ToServer, "", "")                                                                     \
    X(MAIN_VIP, VIP_GetVipInfoOk, ToClient, "vsvsvsvsvsvsvsvsvsi",                                                    \
      "name goldenIdentity expAddition goldAddition shopDiscount vipImage vipLottery freeLottery propAddition "       \
      "curVipLevel")                                                                                                  \
    X(MAIN_VIP, VIP_GetVipGroupInfo, ToServer, "", "")                                                                \
    X(MAIN_VIP, VIP_GetVipGroupInfoOk, ToClient, "iiisisvisiss",                                                      \
      "currentLevel rank currentExp deadline todayGrowth currentGrowthMsg allLevelExp vipRemark shopItemId icon "     \
      "shopItemName")                                                                                                 \
    X(MAIN_TITLE, TITLE_GetTitleTip, ToClient, "iss", "titleId titleName titleIcon")                                  \
    X(MAIN_TITLE, TITLE_GetTitleList, ToServer, "i", "category")                                                      \
    X(MAIN_TITLE, TITLE_GetTitleListOk, ToClient, "vivsvsvsvivivivbvbvs",                                             \
      "titleId titleName titleIcon titleDesc status target targetNum isReward isShare shareContent")                  \
    X(MAIN_TITLE, TITLE_SetTitle, ToServer, "i", "titleId")                                                           \
    X(MAIN_TITLE, TITLE_SetTitleOk, ToClient, "s", "titleName")                                                       \
    X(MAIN_LOTTERY, LOTTERY_GetLotteryList, ToServer, "i", "kind")                                                    \
    X(MAIN_LOTTERY, LOTTERY_GetLotteryListOk, ToClient, "vivsvivsiivsvsvsbsis",                                       \
      "giftId giftName giftNum icon costNum costType myRecord playerName serverRecord isLottery content freeNum "     \
      "tipMessage")                                                                                                   \
    X(MAIN_LOTTERY, LOTTERY_StartLottery, ToServer, "ii", "kind costNum")                                             \
    X(MAIN_LOTTERY, LOTTERY_StartLotteryOk, ToClient, "bsiiiisisi",                                                   \
      "result content giftId costTicks costGold costType giftIcon giftNum shareContent spare")                        \
    X(MAIN_LOTTERY, LOTTERY_FinishLottery, ToServer, "i", "playerId")                                                 \
    X(MAIN_LOTTERY, LOTTERY_FinishLotteryOk, ToClient, "", "")                                                        \
    X(MAIN_PURCHASE, PURCHASE_SendTipMessage, ToClient, "issiiiisss",                                                 \
      "tipType message icon interfaceId billId priceId shopItemId shopItemName shopItemIcon adCode")                  \
    X(MAIN_BATTLE, BATTLE_SendMeetBattleOk, ToClient, "iisiiisbis",                                                   \
      "meetId playerId playerName playerHeadIcon playerLevel playerSex playerTitle playerIsVip playerVipLevel "       \
      "tipMessage")                                                                                                   \
    X(MAIN_BATTLE, BATTLE_SendMeetBattle, ToServer, "ii", "playerId targetPlayerId")                                  \
    X(MAIN_BATTLE, BATTLE_ReplyMeetBattle, ToServer, "iiib", "meetId playerId targetPlayerId isAgree")                \
    X(MAIN_BATTLE, BATTLE_CancelMeetBattle, ToServer, "ii", "meetId playerId")                                        \
    X(MAIN_BATTLE, BATTLE_ReplyMeetBattleOk, ToClient, "bs", "isAgree tipMessage")                                    \
    X(MAIN_BATTLE, BATTLE_CancelMeetBattleOk, ToClient, "s", "tipMessage")                                            \
    X(MAIN_ROOM, ROOM_GetMenuList, ToServer, "", "")                                                                  \
    X(MAIN_ROOM, ROOM_GetMenuListOk, ToClient, "vivivsvsvsvsvivivii",                                                 \
      "menuId menuType menuIcon menuReward menuDesc typeIcon useType startCount enterCount defaultMenuId")            \
    X(MAIN_ROOM, ROOM_GetActivityTopList, ToServer, "i", "menuId")                                                    \
    X(MAIN_ROOM, ROOM_GetActivityTopListOk, ToClient, "vivivsvivivivissssissbbs",                                     \
      "playerRanking playerId playerName playerSex playerLevel playerHeadIcon playerNumber playerDesc playerScore "   \
      "gameRuleIcon gameTime initScore gameReward gameRule isGame isReceive receiveTip")                              \
    X(MAIN_ROOM, ROOM_ResetScore, ToServer, "i", "menuId")                                                            \
    X(MAIN_ROOM, ROOM_ResetScoreOk, ToClient, "bsi", "isSuccess tips score")                                          \
    X(MAIN_CHAT, CHAT_ChangeChannel, ToServer, "ib", "interfaceId flag")                                              \
    X(MAIN_CHAT, CHAT_SendMessage, ToServer, "iiss", "channel subChannel name text")                                  \
    X(MAIN_CHAT, CHAT_ReceiveMessage, ToClient, "iiisisssiib",                                                        \
      "channel subChannel senderId senderName receiverId receiverName text time senderHeadId senderSex senderIsVip")  \
    X(MAIN_CHAT, CHAT_GetShortcutList, ToServer, "", "")                                                              \
    X(MAIN_CHAT, CHAT_GetShortcutListOk, ToClient, "vs", "phrases")                                                   \
    X(MAIN_CHAT, CHAT_GetHornNumberOk, ToClient, "ii", "hornNum colorHornNum")                                        \
    X(MAIN_FRIEND, FRIEND_GetFriendList, ToServer, "", "")                                                            \
    X(MAIN_FRIEND, FRIEND_GetBlackList, ToServer, "", "")                                                             \
    X(MAIN_FRIEND, FRIEND_GetOpponentList, ToServer, "", "")                                                          \
    X(MAIN_FRIEND, FRIEND_GetOnlineList, ToServer, "", "")                                                            \
    X(MAIN_FRIEND, FRIEND_GetFriendListOk, ToClient, "vsvivsvivivivsvbvbviivbvi",                                     \
      "serverName playerId playerName playerHeadIcon playerLevel playerSex playerTitle onlineStatus battleStatus "    \
      "isFirend friendType isVip vipLevel")                                                                           \
    X(MAIN_FRIEND, FRIEND_CheckFriendInfo, ToServer, "i", "playerId")                                                 \
    X(MAIN_FRIEND, FRIEND_CheckFriendInfoOk, ToClient, TPROTOCOL_PLAYER_HEAD_TYPES TPROTOCOL_PLAYER_TAIL_TYPES "ibb", \
      TPROTOCOL_PLAYER_HEAD_FIELDS TPROTOCOL_PLAYER_TAIL_FIELDS " isFriend isOnline isBattle")                        \
    X(MAIN_FRIEND, FRIEND_AddFriend, ToServer, "i", "playerId")                                                       \
    X(MAIN_FRIEND, FRIEND_AddFriendOk, ToClient, "i", "playerId")                                                     \
    X(MAIN_FRIEND, FRIEND_DeleteFriend, ToServer, "i", "playerId")                                                    \
    X(MAIN_FRIEND, FRIEND_DeleteFriendOk, ToClient, "i", "playerId")                                                  \
    X(MAIN_FRIEND, FRIEND_SetBlackList, ToServer, "i", "playerId")                                                    \
    X(MAIN_FRIEND, FRIEND_SetBlackListOk, ToClient, "i", "playerId")                                                  \
    X(MAIN_FRIEND, FRIEND_SearchFriend, ToServer, "is", "playerId playerName")                                        \
    X(MAIN_FRIEND, FRIEND_SearchFriendOk, ToClient, "i", "playerId")                                                  \
    X(MAIN_FRIEND, FRIEND_SendCharm, ToServer, "i", "playerId")                                                       \
    X(MAIN_FRIEND, FRIEND_SendCharmOk, ToClient, "bs", "given text")                                                  \
    X(MAIN_FRIEND, FRIEND_CheckIsMutualFriend, ToServer, "i", "playerId")                                             \
    X(MAIN_FRIEND, FRIEND_CheckIsMutualFriendOk, ToClient, "bs", "mutual text")                                       \
    X(MAIN_FRIEND, FRIEND_SetPrivateChatOk, ToClient, "", "")                                                         \
    X(MAIN_PLAYER, PLAYER_GetOnlinePlayer, ToServer, "", "")                                                          \
    X(MAIN_PLAYER, PLAYER_GetOnlinePlayerOk, ToClient, "vivsvivivbvivivivi",                                          \
      "playerId playerName level sex online roomId battleMode roomMode battleStatus")                                 \
    X(MAIN_ROOM, ROOM_MakePairOk, ToClient, "iiiiiisvivsvivivbvivivivbviisvsiiiiiviiiibs",                            \
      "roomId battleId battleMode gameMode gameTime gameData gamePassCondition playerId playerName playerLevel "      \
      "playerSex playerIsVip playerVipLevel playerHeadIcon playerAnswerTime playerIsAI playerRage questionId "        \
      "question answer rightPercentage correctAnswerIndex curAnswerPlayer npcSelectedIndex npcUseToolId "             \
      "npcUseSkillId round gold curTimer isBeginLoad tips")                                                           \
    X(MAIN_POINTS, POINTS_GetCurrentPoints, ToServer, "i", "playerId")                                                \
    X(MAIN_POINTS, POINTS_StartLoadingOk, ToClient, "iiisissssiissbs",                                                \
      "pointsId number npcHeadIcon npcName npcLevel npcRemark npcVoice passCondition buyCondition costType "          \
      "costCount skipTip buyTip isBoss bossTip")                                                                      \
    X(MAIN_POINTS, POINTS_GetPassPointsList, ToServer, "ii", "playerId pageIndex")                                    \
    X(MAIN_POINTS, POINTS_GetPassPointsListOk, ToClient, "vivivivsvivivsvsvsvbvbvsii",                                \
      "pointsId nubmer npcHeadIcon npcName npcSex npcLevel npcRemark npcVoive passCondition isPass isBoss bossTip "   \
      "pageIndex fullListSize")                                                                                       \
    X(MAIN_POINTS, POINTS_SkipPoints, ToServer, "ii", "playerId pointsId")                                            \
    X(MAIN_POINTS, POINTS_SkipPointsOk, ToClient, "bsii", "isSuccess message itemId failType")                        \
    X(MAIN_POINTS, POINTS_BuyPoints, ToServer, "ii", "playerId pointsId")                                             \
    X(MAIN_POINTS, POINTS_BuyPointsOk, ToClient, "bsii", "isSuccess message itemId failType")                         \
    X(MAIN_POINTS, POINTS_StartPoints, ToServer, "ii", "playerId pointsId")                                           \
    X(MAIN_POINTS, POINTS_StartPointsOk, ToClient, "bs", "isPass message")                                            \
    X(MAIN_FRIEND, FRIEND_GetTopPass, ToServer, "i", "playerId")                                                      \
    X(MAIN_FRIEND, FRIEND_GetTopPassOk, ToClient, "vivivsvivivi",                                                     \
      "ranking playerId playerName playerSex playerHeadIcon passCount")                                               \
    X(MAIN_PLAYER, PLAYER_GetTopRecord, ToServer, "ii", "timeType rangkingType")                                      \
    X(MAIN_PLAYER, PLAYER_GetTopRecordOk, ToClient, "vivsvivsvivsvisiiisvbvi",                                        \
      "playerId name amount ranking headIcon nameTitle sex myRanking myAmount myHeadIcon mySex shareContent isVip "   \
      "vipLevel")                                                                                                     \
    X(MAIN_ROOM, ROOM_EnterRoomOk, ToClient, "iiiiiivbvivsvivivivsvbvivbvivbvbiibbbsb",                               \
      "roomId battleMode playerNumMode useSeatCount answerSeconds wnersId seatUsed playerId playerName playerLevel "  \
      "playerSex playerHeadIcon playerTitle playerIsVip playerVipLevel playerIsAuthenticate playerMoney "             \
      "playerIsReady playerIsShow selectedPlayerIdnex selectedPlayerDrop inBattleState isReturnRoom isEnterRoom "     \
      "changeSujectName isChangeRoom")                                                                                \
    X(MAIN_ROOM, ROOM_StartGameOk, ToClient, "", "")                                                                  \
    X(MAIN_ROOM, ROOM_GameReady, ToServer, "iib", "roomId playerId readyStatus")                                      \
    X(MAIN_ROOM, ROOM_StartGame, ToServer, "i", "roomId")                                                             \
    X(MAIN_ROOM, ROOM_SelectPlayer, ToServer, "ii", "roomId selectedPlayerIndex")                                     \
    X(MAIN_ROOM, ROOM_GetMakePair, ToServer, "i", "roomId")                                                           \
    X(MAIN_ROOM, ROOM_ReturnRoom, ToServer, "i", "roomId")                                                            \
    X(MAIN_ROOM, ROOM_EnterRoom, ToServer, "ib", "roomId isReturnRoom")                                               \
    X(MAIN_ROOM, ROOM_MakePair, ToServer, "iiii", "battleMode playerId menuId roomId")                                \
    X(MAIN_ROOM, ROOM_MakePairCheck, ToClient, "bisi", "isPass failType tips itemId")                                 \
    X(MAIN_ROOM, ROOM_MakePairFail, ToClient, "", "")                                                                 \
    X(MAIN_BATTLE, BATTLE_StartLoading, ToServer, "ii", "battleId playerId")                                          \
    X(MAIN_BATTLE, BATTLE_StartLoadingOk, ToClient, "i", "playerId")                                                  \
    X(MAIN_BATTLE, BATTLE_FinishLoading, ToServer, "ii", "battleId playerId")                                         \
    X(MAIN_BATTLE, BATTLE_FinishLoadingOk, ToClient, "i", "playerId")                                                 \
    X(MAIN_BATTLE, BATTLE_GameStart, ToClient, "vis", "dropPlayerId message")                                         \
    X(MAIN_BATTLE, BATTLE_StartAnswer, ToServer, "ii", "battleId playerId")                                           \
    X(MAIN_BATTLE, BATTLE_StartAnswerOk, ToClient, "", "")                                                            \
    X(MAIN_BATTLE, BATTLE_GetAutoProps, ToServer, "ii", "playerId battleId")                                          \
    X(MAIN_BATTLE, BATTLE_GetAutoPropsOk, ToClient, "bb", "autoShow autoCorrect")                                     \
    X(MAIN_PLAYER, PLAYER_GetPlayerProp, ToServer, "i", "playerId")                                                   \
    X(MAIN_PLAYER, PLAYER_GetPlayerPropOk, ToClient, "ivivsvsvivi",                                                   \
      "count shopItemId shopItemName shopItemIcon shopItemNum shopItemType")                                          \
    X(MAIN_BATTLE, BATTLE_GetUsingSkillList, ToServer, "i", "playerId")                                               \
    X(MAIN_BATTLE, BATTLE_GetUsingSkillListOk, ToClient, "vivsvivsvsvivi",                                            \
      "skillId skillName skillType skillIcon skillNameIcon skillLevel useAnger")                                      \
    X(MAIN_BATTLE, BATTLE_StartNewTimer, ToServer, "ii", "battleId playerId")                                         \
    X(MAIN_BATTLE, BATTLE_StartNewTimerOk, ToClient, "", "")                                                          \
    X(MAIN_BATTLE, BATTLE_SubmitAnswer, ToServer, "iiii", "battleId playerId subjectId selectedIndex")                \
    X(MAIN_BATTLE, BATTLE_SubmitAnswerOk, ToClient, "iiib" TPROTOCOL_NEXT_QUESTION_TYPES "ivib",                      \
      "battleId selectedIndex rightIndex isRight" TPROTOCOL_NEXT_QUESTION_FIELDS "addRage gameData isGameOver")       \
    X(MAIN_BATTLE, BATTLE_TimeOut, ToServer, "iii", "battleId playerId subjectId")                                    \
    X(MAIN_BATTLE, BATTLE_CurrentTimeOutOk, ToClient, "i" TPROTOCOL_NEXT_QUESTION_TYPES "ivib",                       \
      "battleId" TPROTOCOL_NEXT_QUESTION_FIELDS "addRage gameData isGameOver")                                        \
    X(MAIN_BATTLE, BATTLE_BattleTimeOut, ToServer, "ii", "battleId playerId")                                         \
    X(MAIN_BATTLE, BATTLE_UseCard, ToServer, "iiii", "battleId playerId subjectId index")                             \
    X(MAIN_BATTLE, BATTLE_UseCorrectCard, ToServer, "iiii", "battleId playerId subjectId index")                      \
    X(MAIN_BATTLE, BATTLE_UseCardOk, ToClient, "iiis" TPROTOCOL_NEXT_QUESTION_TYPES "iviib",                          \
      "battleId playerId cardType cardName" TPROTOCOL_NEXT_QUESTION_FIELDS                                            \
      "answerIndex excludeAnswerIndex addRage useCardSuccess")                                                        \
    X(MAIN_BATTLE, BATTLE_UsingFace, ToServer, "iiii", "roomId battleId playerId faceId")                             \
    X(MAIN_BATTLE, BATTLE_UsingFaceOk, ToClient, "ii", "playerId faceId")                                             \
    X(MAIN_BATTLE, BATTLE_UsingSkill, ToServer, "iiii", "spare1 spare2 spare3 spare4")                                \
    X(MAIN_BATTLE, BATTLE_UsingSkillOk, ToClient, "iiiiiissvi",                                                       \
      "skillId playerId targetPlayerId rage effectValue skillType skillIcon skillNameIcon coverAnswerIndex")          \
    X(MAIN_BATTLE, BATTLE_QuitBattle, ToServer, "ii", "battleId playerId")                                            \
    X(MAIN_BATTLE, BATTLE_QuitBattleOk, ToClient, "", "")                                                             \
    X(MAIN_ROOM, ROOM_QuitRoom, ToServer, "iib", "roomId playerId isChangeRoom")                                      \
    X(MAIN_ROOM, ROOM_QuitRoomOk, ToClient, "isbb", "playerId playerName isKick isChangeRoom")                        \
    X(MAIN_ROOM, ROOM_DisbandRoom, ToClient, "iis", "roomId playerId reason")                                         \
    X(MAIN_ROOM, ROOM_QuickMatch, ToServer, "i", "playerId")                                                          \
    X(MAIN_ROOM, ROOM_QuickMatchOk, ToClient, "bsi", "isPass tips itemId")                                            \
    X(MAIN_ROOM, ROOM_UpdateMatchInfo, ToClient, "i", "playerNum")                                                    \
    X(MAIN_ROOM, ROOM_MatchFinish, ToClient, "i", "temporaryGroupId")                                                 \
    X(MAIN_ROOM, ROOM_AgreeEnterRoom, ToServer, "iib", "temporaryGroupId playerId isAgree")                           \
    X(MAIN_ROOM, ROOM_AgreeEnterRoomOk, ToClient, "ii", "allCount agreeCount")                                        \
    X(MAIN_ROOM, ROOM_CancelMatch, ToServer, "i", "playerId")                                                         \
    X(MAIN_ROOM, ROOM_CancelMatchOk, ToClient, "", "")                                                                \
    X(MAIN_BATTLE, BATTLE_getItemList, ToServer, "i", "playerId")                                                     \
    X(MAIN_BATTLE, BATTLE_getItemListOk, ToClient, "vivivi", "itemId itemNum itemPAddCharm")                          \
    X(MAIN_BATTLE, BATTLE_AudienceUseItem, ToServer, "iiii", "battleId playerId targetId itemId")                     \
    X(MAIN_BATTLE, BATTLE_GetRenascenceMessage, ToServer, "ii", "battleId playerId")                                  \
    X(MAIN_BATTLE, BATTLE_ClearFailNum, ToServer, "", "")                                                             \
    X(MAIN_BATTLE, BATTLE_GameOver, ToClient, "iiivivsvivivivsvivivivivivivivsisbbsvivsvsvivi",                       \
      "battleId winPlayerId lostPlayerId playerId playerName playerLevel playerSex playerHeadIcon playerTitle "       \
      "answerCount goldBonus expBonus tokenBonus curExp upgradeExp nextUpgradeExp shareContent overType "             \
      "overTypeTip isAllOver isDisband disbandReason dropShopId dropShopName dropShopIcon dropShopNum "               \
      "dropShopDay")                                                                                                  \
    X(MAIN_BATTLE, BATTLE_GameOverStat, ToClient, "vivsvivivivivivivivivivivivivivi",                                 \
      "playerId playerName winCount answerCount goldBasicBonus goldVipBonus goldPropBonus goldEnemiesBonus "          \
      "goldActivityBonus goldBonus expBasicBonus expVipBonus expPropBonus expEnemiesBonus expActivityBonus "          \
      "expBonus")

// Other layouts of a reply, which some screen's readers register in place of
// the table's shape: X(group, name, types, fields). The earlier shop screen
// reads its own layouts of the goods list and the price options, while the
// server sends the shapes above. Every registration for a message that has
// layouts is exact: a handler is offered only a body that is exactly its
// fields, and one whose fields do not fit is passed over, never harmed.
#define TPROTOCOL_LAYOUTS(X)                                                                      \
    X(MAIN_TRATE, TRATE_GetShopListOk, "ivivsvsvsvsvsvivivivivi",                                 \
      "shopType itemId name icon desc desc2 desc3 sex floorPrice payType rebatePrice saleStatus") \
    X(MAIN_TRATE, TRATE_GetItemPriceOk, "ivivsvssvivivi",                                         \
      "shopItemId priceId costUseMsg rebateMsg vipTipMsg costType itemNum itemPrice")

// Who sends a message.
enum class TDirection { ToServer, ToClient, Both };

struct TProtocol {
#define TPROTOCOL_DEFINE_MAIN(name, number) static constexpr int name = number;
#define TPROTOCOL_DEFINE_SUB(group, name, number) static constexpr int name = number;
    TPROTOCOL_MAIN_IDS(TPROTOCOL_DEFINE_MAIN)
    TPROTOCOL_SUB_IDS(TPROTOCOL_DEFINE_SUB)
#undef TPROTOCOL_DEFINE_MAIN
#undef TPROTOCOL_DEFINE_SUB

    // The highest number an id may have (the error message's small fields).
    static constexpr int kMaxId = 127;

    struct MainEntry {
        const char* name;
        int id;
    };
    struct SubEntry {
        const char* group;  // name of the main id
        const char* name;
        int mainId;
        int subId;
    };
    // Every main id, and every sub id with its group, in table order.
    static std::span<const MainEntry> mains();
    static std::span<const SubEntry> subs();
    // The entry of a name; none when the table has no such name.
    static const MainEntry* findMain(std::string_view name);
    static const SubEntry* findSub(std::string_view name);
    // "ACCOUNT_Login" for (10, 9); "main/sub" in numbers for a pair the table lacks.
    static std::string nameOf(int mainId, int subId);

    // One message's shape (TPROTOCOL_SHAPES).
    struct Shape {
        const char* group;
        const char* name;
        int mainId, subId;
        TDirection direction;
        const char* types;   // the field-type string
        const char* fields;  // the names in order, space-separated; '*' ends a sealed text's name

        bool sentByClient() const { return direction != TDirection::ToClient; }
        bool sentByServer() const { return direction != TDirection::ToServer; }
        int fieldCount() const;
        // Field `index` (from 0): its name (without the mark), type letters ("i", "vs"), whether sealed.
        std::string fieldName(int index) const;
        std::string fieldType(int index) const;
        bool sealed(int index) const;
        // Whether each field is sealed, in order.
        std::vector<bool> sealedFields() const;
    };
    static std::span<const Shape> shapes();
    // The shape of a message; none for one the client neither sends nor receives.
    static const Shape* shapeOf(int mainId, int subId);
    static const Shape* findShape(std::string_view name);
    // The shape of a message that `sender` may send (a fault line when there is none).
    static const Shape* shapeFor(int mainId, int subId, TDirection sender);
    // Whether `types` are the fields of a message that `sender` sends (for a
    // reply, its shape or one of its other layouts), with the reason when not.
    static bool fits(int mainId, int subId, TDirection sender, std::string_view types, std::string& why);

    // The other layouts of replies (TPROTOCOL_LAYOUTS), each as a shape sent by the server.
    static std::span<const Shape> layouts();
    // Whether a reply has other layouts (its registrations are exact).
    static bool hasLayouts(int mainId, int subId);
    // The shape or other layout of a reply whose field types are `types`; none when neither is.
    static const Shape* layoutOf(int mainId, int subId, std::string_view types);

    // Registers a handler "object:method" for a message the server sends, with
    // the table's field types, or with `types` when given (the shape's or one
    // of the reply's other layouts). Ids are numbers or their decimal texts. A
    // message without such a shape or layout is refused with a fault line (false).
    static bool reg(XoMsgId mainId, XoMsgId subId, const std::string& handler, const char* types = nullptr);
    // Removes that registration; one that is not held is left alone.
    static void unreg(XoMsgId mainId, XoMsgId subId, const std::string& handler, const char* types = nullptr);
    // The field types the table gives a registration for those ids ("" when none).
    static std::string replyTypes(XoMsgId mainId, XoMsgId subId);
    // A new message builder for the pair, checked against the request's shape;
    // none while TNetManager is not connected, and none (with a fault line) for
    // a message the client does not send.
    static KProtocolSenderPtr getSender(int mainId, int subId);
};
