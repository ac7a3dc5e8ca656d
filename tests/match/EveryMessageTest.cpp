// Every message of the table against its shape, through the client's own
// code: each request the client can build is sent by its builder and decoded
// by the scripted server with the request's shape; each reply or push the
// processors register is sent with its shape and read by its handlers (a read
// against the shape is a shape fault, which fails the test).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "core/TGlobal.h"
#include "economy/TLayerConversionCode.h"
#include "economy/TProtocolProcessorConversionCode.h"
#include "economy/TProtocolProcessorSceneGift.h"
#include "economy/TProtocolProcessorSceneLottery.h"
#include "economy/TProtocolProcessorSceneNewShop.h"
#include "economy/TProtocolProcessorSceneShop.h"
#include "economy/TProtocolProcessorUINewbieGift.h"
#include "economy/TProtocolProcessorVIP.h"
#include "economy/TSceneGift.h"
#include "hub/TProtocolProcessorSceneActivityMode.h"
#include "hub/TProtocolProcessorUIIslandPanel.h"
#include "hub/TProtocolProcessorUIMatch.h"
#include "mail/TProtocolProcessorEmail.h"
#include "mail/TProtocolProcessorSceneRanking.h"
#include "mail/TProtocolProcessorSceneSendAndDemand.h"
#include "mail/TProtocolProcessorWeiboShare.h"
#include "match/TProtocolProcessorSceneLoading.h"
#include "match/TProtocolProcessorSceneQuestion.h"
#include "match/TProtocolProcessorSceneRooom.h"
#include "modes/TProtocolProcessorPoint.h"
#include "modes/TProtocolProcessorSceneHallZhanShen.h"
#include "net/TNetManager.h"
#include "net/TProtocolProcessorGlobal.h"
#include "net/TProtocolProcessorSceneLogin.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoLayoutStore.h"
#include "progress/ProtocolProcessorPersonalSkill.h"
#include "progress/TProtocolProcessorSceneAchievement.h"
#include "progress/TProtocolProcessorSceneLiveness.h"
#include "progress/TProtocolProcessorSceneMission.h"
#include "progress/TProtocolProcessorScenePersonalInfo.h"
#include "progress/TProtocolProcessorScenePersonalPack.h"
#include "settings/TProtocolProcessorBulletint.h"
#include "settings/TProtocolProcessorSceneCompleteInfo.h"
#include "settings/TProtocolProcessorSceneModifyPen.h"
#include "settings/TProtocolProcessorSubject.h"
#include "settings/TSceneModifyPen.h"
#include "settings/TSceneQuestionUpload.h"
#include "social/TProtocolProcessorSceneChatSystem.h"
#include "social/TProtocolProcessorSceneFriend.h"
#include "social/TProtocolProcessorScenePallowFriend.h"
#include "social/TProtocolProcessorScenePallowFriendMini.h"
#include "social/TProtocolProcessorUIPallowFriendRemind.h"
#include "tests/match/MatchTestSupport.h"

using namespace matchtest;

namespace {
using Ids = std::pair<int, int>;

// Sets every field of a record, in the row's order, to a plain value: 7, "x",
// true and one-entry lists.
struct PlainValues {
    // There is one method per field kind a record can list, and readFields calls the one that
    // fits. A record using a new kind needs a method here too, or plainRecord won't compile for
    // it.
    void i(int& v) { v = 7; }
    void t(int& v) { v = 7; }
    void b(bool& v) { v = true; }
    void s(std::string& v) { v = "x"; }
    // The lists get one entry and not none, so that handlers looping over them run their loop body
    // at least once. Lists that belong together also come out equally long.
    void vi(XoVectorInt& v) { v = XoVectorInt{7}; }
    void vs(XoVectorString& v) { v = XoVectorString{"x"}; }
    void vb(XoVectorBool& v) { v = XoVectorBool{true}; }
};
// Fills a record through the same field walk that decodes one from the wire, with PlainValues in
// the reader's place. A field added to a record's row is therefore filled without a change here.
// For example, a record of a number, a text and a number list becomes 7, "x" and {7}.
template <class R>
R plainRecord() {
    R record;
    PlainValues values;
    TMessage::readFields(values, record);
    return record;
}

// The plain record of every message the server sends, by message name, and
// of every other layout of a reply, each in its record's wire form.
struct PlainBodies {
    // A layout is a further record for ids that a message already uses. It carries its own ids and
    // name because it can't be looked up by the message's name.
    struct Layout {
        std::string name;
        int mainId, subId;
        XoFieldWriter body;
    };
    // Keyed by message name, which is how the reply test finds the body for a shape. emplace keeps
    // the first entry if a name came twice.
    std::map<std::string, XoFieldWriter> messages;
    std::vector<Layout> layouts;
};
// Sorts the records into the two groups and encodes each one once. The bodies hold bytes ready to
// send, so the reply test needs no knowledge of the record types.
PlainBodies plainBodies() {
    PlainBodies out;
    // The walk hands over each record as a type, not as a value, which is why the lambda has a
    // template parameter and reads names, ids and direction from the type's constants.
    TMessage::forEachRecord([&]<class R>() {
        // Records that travel only to the server are skipped, because the client has no handler
        // reading them. The check is made at compile time, so no plain record or body is built for
        // those types at all.
        if constexpr (R::kDirection != TDirection::ToServer) {
            // A record named like its message is that message's main form. Any other record goes
            // to the layouts under its own name. The string_view makes this a comparison of the
            // text and not of two pointers.
            if (std::string_view(R::kName) == R::kRecord)
                out.messages.emplace(R::kName, TMessage::body(plainRecord<R>()));
            else
                out.layouts.push_back({R::kRecord, R::kMainId, R::kSubId, TMessage::body(plainRecord<R>())});
        }
    });
    return out;
}

// Short names for two singletons that the builder table uses often. Being free functions, they can
// be called from lambdas that capture nothing.
TProtocolProcessorEmail& mail() { return TProtocolProcessorEmail::getInstance(); }
TProtocolProcessorSceneSendAndDemand& giveOrAsk() { return TProtocolProcessorSceneSendAndDemand::getInstance(); }

// Both tests share this starting point: a paired match with the processors registered. The request
// test needs only their builders, while the reply test also needs their handlers to be in place
// before the first push.
class EveryMessage : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // registration below would go on with a fixture that was never completed.
        if (HasFatalFailure()) return;
        // The pairing result with its default values comes before the rest, so that the handlers
        // registered below run with a match at hand.
        pair(PairResult());
        // The room-entered handlers switch to the stage room: an empty one here.
        XoLayoutStore::getInstance().addLayout("SceneRoom",
                                               "<Element Type=\"XoUIFrame\" Name=\"SceneRoom\" RelativeSize=\"1,1\"/>");
        // A message whose processor is neither registered here nor by the base fixture has a
        // handler count of 0 and is reported by name in the reply test. A new processor with
        // replies of its own therefore needs a line in this list.
        TProtocolProcessorSceneQuestion::getInstance().regQuestionProtocal();
        // This processor has two separate sets, one for pairing and one for loading, and each
        // needs its own call. The reply test registers the pairing set again before each message.
        TProtocolProcessorSceneLoading::getInstance().regMatchProtocal();
        TProtocolProcessorSceneLoading::getInstance().regLoadingProtocal();
        TProtocolProcessorUIIslandPanel::getInstance().regAll();
        TProtocolProcessorUINewbieGift::getInstance().regAll();
        TProtocolProcessorSceneLottery::getInstance().regAll();
        TProtocolProcessorSceneNewShop::getInstance().regAll();
        TProtocolProcessorSceneShop::getInstance().regAll();
        TProtocolProcessorSceneGift::getInstance().regAll();
        TProtocolProcessorVIP::getInstance().regAll();
        TProtocolProcessorConversionCode::getInstance().regAll();
        TProtocolProcessorBulletint::getInstance().regAll();
        TProtocolProcessorScenePersonalPack::getInstance().regAll();
        ProtocolProcessorPersonalSkill::getInstance().regAll();
        TProtocolProcessorScenePersonalInfo::getInstance().regAll();
        // The charm reply is registered apart from regAll, so leaving this call out would leave
        // that part of the processor without its handler.
        TProtocolProcessorScenePersonalInfo::getInstance().regSendCharm();
        TProtocolProcessorSceneRooom::getInstance().regAll();
        TProtocolProcessorSceneHallZhanShen::getInstance().regAll();
        TProtocolProcessorSceneRanking::getInstance().regAll();
        TProtocolProcessorEmail::getInstance().regAll();
        TProtocolProcessorSceneSendAndDemand::getInstance().regAll();
        TProtocolProcessorSceneMission::getInstance().regAll();
        TProtocolProcessorSceneAchievement::getInstance().regAll();
        TProtocolProcessorSceneLiveness::getInstance().regAll();
        TProtocolProcessorSceneCompleteInfo::getInstance().regAll();
        TProtocolProcessorPoint::getInstance().regAll();
        TProtocolProcessorScenePallowFriend::getInstance().regAll();
        TProtocolProcessorScenePallowFriendMini::getInstance().regAll();
        TProtocolProcessorUIPallowFriendRemind::getInstance().regAll();
        TProtocolProcessorSceneFriend::getInstance().regAll();
        TProtocolProcessorSceneModifyPen::getInstance().regAll();
        TProtocolProcessorSubject::getInstance().regAll();
        TProtocolProcessorUIMatch::getInstance().regAll();
        TProtocolProcessorSceneActivityMode::getInstance().regAll();
    }
};
}  // namespace

// The check runs both ways. Each row's request must match its shape, and afterwards each shape the
// client sends must have a row. A new request in the table therefore fails this test until a
// builder row is added, and a changed builder fails until its shape follows.
TEST_F(EveryMessage, EveryRequestTheClientBuildsKeepsItsShape) {
    // These references are captured by the lambdas in the table below. They name singletons, so
    // they stay valid for as long as the rows are called.
    auto& login = TProtocolProcessorSceneLogin::getInstance();
    auto& global = TProtocolProcessorGlobal::getInstance();
    auto& chat = TProtocolProcessorSceneChatSystem::getInstance();
    auto& q = TProtocolProcessorSceneQuestion::getInstance();
    auto& loading = TProtocolProcessorSceneLoading::getInstance();
    auto& panel = TProtocolProcessorUIIslandPanel::getInstance();
    auto& gift = TProtocolProcessorUINewbieGift::getInstance();
    auto& lottery = TProtocolProcessorSceneLottery::getInstance();
    auto& shop = TProtocolProcessorSceneNewShop::getInstance();
    auto& vip = TProtocolProcessorVIP::getInstance();
    auto& bulletin = TProtocolProcessorBulletint::getInstance();
    auto& pack = TProtocolProcessorScenePersonalPack::getInstance();
    auto& skill = ProtocolProcessorPersonalSkill::getInstance();
    auto& info = TProtocolProcessorScenePersonalInfo::getInstance();
    auto& room = TProtocolProcessorSceneRooom::getInstance();
    auto& hall = TProtocolProcessorSceneHallZhanShen::getInstance();
    auto& mission = TProtocolProcessorSceneMission::getInstance();
    auto& titles = TProtocolProcessorSceneAchievement::getInstance();
    auto& liveness = TProtocolProcessorSceneLiveness::getInstance();
    auto& point = TProtocolProcessorPoint::getInstance();
    auto& friends = TProtocolProcessorScenePallowFriend::getInstance();
    // Shorthand for the main ids that many rows repeat. Being constants, they serve in the ids of
    // a row without any capture.
    constexpr int Fr = TProtocol::MAIN_FRIEND;
    auto& challenge = TProtocolProcessorUIMatch::getInstance();
    auto& duel = TProtocolProcessorSceneActivityMode::getInstance();
    constexpr int A = TProtocol::MAIN_ACCOUNT, B = TProtocol::MAIN_BATTLE;
    // Each row pairs the ids the server must receive with the call that sends them. It is an array
    // and not a map because two builders may send the same message: MAIL_SendMail is sent by the
    // bulletin and the mail processor, PLAYER_GetTopRecord by the point and the ranking processor,
    // and both of each pair are checked. The argument values are mostly arbitrary, as only field
    // types and length are compared.
    const std::pair<Ids, std::function<void()>> builders[] = {
        {{TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands},
         [] {
             // The countdown is set to 1 right before the call so that this single call puts the
             // handshake on the wire. A row that sends nothing fails at the server's expect.
             TGlobal::getInstance().m_nHandshakeCountDown = 1;
             TNetManager::getInstance().doHandshake();
         }},
        {{A, TProtocol::ACCOUNT_Login}, [&] { login.Send_ACCOUNT_Login("a", "b", "3.0.1", "mini", 8001); }},
        {{A, TProtocol::ACCOUNT_WeiBoLogin}, [&] { login.Send_ACCOUNT_WeiBoLogin("w", "n", "u", "v", "m", 1); }},
        {{A, TProtocol::ACCOUNT_GetRoleActorList}, [&] { login.Send_ACCOUNT_GetRoleActorList(); }},
        {{A, TProtocol::ACCOUNT_RoleActorLogin}, [&] { login.Send_ACCOUNT_RoleActorLogin("r"); }},
        {{A, TProtocol::ACCOUNT_CreateRoleActor}, [&] { login.Send_ACCOUNT_CreateRoleActor("r", 1, 36, "m", "a"); }},
        {{A, TProtocol::ACCOUNT_GetRandomName}, [&] { login.Send_ACCOUNT_GetRandomName(0); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo}, [&] { global.Send_PLAYER_GetPlayerInfo(); }},
        {{A, TProtocol::ACCOUNT_ToBackGround}, [&] { global.Send_ACCOUNT_ToBackGround("10:00"); }},
        {{A, TProtocol::ACCOUNT_FromBackGround}, [&] { global.Send_ACCOUNT_FromBackGround("10:01"); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_UpdateTeachingInfo},
         [&] { global.Send_TASK_UpdateTeachingInfo(kMe, "1,2", false); }},
        {{TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandState}, [&] { global.Send_SYSTEM_GetIslandState(); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_SendWeiBo},
         [] { TProtocolProcessorWeiboShare::getInstance().Send_TASK_SendWeiBo(kMe); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskList}, [&] { mission.Send_TASK_GetTaskList(kMe); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_GetActiveRewardList},
         [&] { liveness.Send_TASK_GetActiveRewardList(kMe); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_ReceiveActiveReward},
         [&] {
             // The claim goes along as an argument of the builder, so the row has to make one with
             // a single reward. What reaches the server is still compared with the request's shape
             // alone.
             liveness.Send_TASK_ReceiveActiveReward(kMe, 3, TRewardClaim::of({{1, "金币", "gold.png", -1, 5}}));
         }},
        {{TProtocol::MAIN_TITLE, TProtocol::TITLE_GetTitleList}, [&] { titles.Send_TITLE_GetTitleList(2); }},
        {{TProtocol::MAIN_TITLE, TProtocol::TITLE_SetTitle}, [&] { titles.Send_TITLE_SetTitle(1001); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask},
         [&] {
             mission.Send_TASK_CommitTask(kMe, 101, TRewardClaim::of({{1, "金币", "gold.png", -1, 5}}));
         }},
        {{TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel}, [&] { chat.Send_CHAT_ChangeChannel(3, true); }},
        {{TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage}, [&] { chat.Send_CHAT_SendMessage(0, 1, "世界", "x"); }},
        {{TProtocol::MAIN_CHAT, TProtocol::CHAT_GetShortcutList}, [&] { chat.Send_CHAT_GetShortcutList(); }},
        {{Fr, TProtocol::FRIEND_GetFriendList}, [&] { friends.Send_FRIEND_GetFriendList(); }},
        {{Fr, TProtocol::FRIEND_GetBlackList}, [&] { friends.Send_FRIEND_GetBlackList(); }},
        {{Fr, TProtocol::FRIEND_GetOpponentList}, [&] { friends.Send_FRIEND_GetOpponentList(); }},
        {{Fr, TProtocol::FRIEND_GetOnlineList}, [&] { friends.Send_FRIEND_GetOnlineList(); }},
        {{Fr, TProtocol::FRIEND_AddFriend}, [&] { friends.Send_FRIEND_AddFriend(kRival); }},
        {{Fr, TProtocol::FRIEND_DeleteFriend}, [&] { friends.Send_FRIEND_DeleteFriend(kRival); }},
        {{Fr, TProtocol::FRIEND_SetBlackList}, [&] { friends.Send_FRIEND_SetBlackList(kRival); }},
        {{Fr, TProtocol::FRIEND_SearchFriend}, [&] { friends.Send_FRIEND_SearchFriend(0, "x"); }},
        {{Fr, TProtocol::FRIEND_SendCharm}, [&] { friends.Send_FRIEND_SendCharm(kRival); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetOnlinePlayer},
         [] { TProtocolProcessorSceneFriend::getInstance().Send_PLAYER_GetOnlinePlayer(); }},
        {{Fr, TProtocol::FRIEND_CheckIsMutualFriend},
         [] { TProtocolProcessorScenePallowFriendMini::getInstance().Send_FRIEND_CheckIsMutualFriend(kRival); }},
        {{B, TProtocol::BATTLE_StartAnswer}, [&] { q.Send_BATTLE_StartAnswer(1, kMe); }},
        {{B, TProtocol::BATTLE_GetAutoProps}, [&] { q.Send_BATTLE_GetAutoProps(kMe, 1); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerProp}, [&] { q.Send_PLAYER_GetPlayerProp(kMe); }},
        {{B, TProtocol::BATTLE_GetUsingSkillList}, [&] { q.Send_BATTLE_GetUsingSkillList(kMe); }},
        {{B, TProtocol::BATTLE_StartNewTimer}, [&] { q.Send_BATTLE_StartNewTimer(1, kMe); }},
        {{B, TProtocol::BATTLE_SubmitAnswer}, [&] { q.Send_BATTLE_SubmitAnswer(1, kMe, 2, 3); }},
        {{B, TProtocol::BATTLE_TimeOut}, [&] { q.Send_BATTLE_TimeOut(1, kMe, 2); }},
        {{B, TProtocol::BATTLE_BattleTimeOut}, [&] { q.Send_BATTLE_BattleTimeOut(1, kMe); }},
        {{B, TProtocol::BATTLE_UseCard}, [&] { q.Send_BATTLE_UseCard(1, kMe, 2, 3); }},
        {{B, TProtocol::BATTLE_UseCorrectCard}, [&] { q.Send_BATTLE_UseCorrectCard(1, kMe, 2, 3); }},
        {{B, TProtocol::BATTLE_UsingFace}, [&] { q.Send_BATTLE_UsingFace(0, 1, kMe, 4); }},
        {{B, TProtocol::BATTLE_UsingSkill}, [&] { q.Send_BATTLE_UsingSkill(1, 2, kMe, kRival); }},
        {{B, TProtocol::BATTLE_QuitBattle}, [&] { q.Send_BATTLE_QuitBattle(1, kMe); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_QuitRoom}, [&] { q.Send_ROOM_QuitRoom(71, kMe, false); }},
        {{B, TProtocol::BATTLE_getItemList}, [&] { q.Send_BATTLE_getItemList(kMe); }},
        {{B, TProtocol::BATTLE_AudienceUseItem}, [&] { q.Send_BATTLE_AudienceUseItem(1, kMe, kRival, 5); }},
        {{B, TProtocol::BATTLE_GetRenascenceMessage}, [&] { q.Send_BATTLE_GetRenascenceMessage(1, kMe); }},
        {{B, TProtocol::BATTLE_ClearFailNum}, [&] { q.Send_BATTLE_ClearFailNum(); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePair}, [&] { loading.Send_ROOM_MakePair(1, kMe, 4, 0); }},
        {{B, TProtocol::BATTLE_StartLoading}, [&] { loading.Send_BATTLE_StartLoading(1, kMe); }},
        {{B, TProtocol::BATTLE_FinishLoading}, [&] { loading.Send_BATTLE_FinishLoading(1, kMe); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatus}, [&] { gift.Send_TASK_TiroStatus(kMe); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus}, [&] { panel.Send_TASK_GetTaskStatus(kMe, 1); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail}, [&] { panel.Send_MAIL_LoginCheckMail(); }},
        {{TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLottery},
         [&] { panel.Send_LOTTERY_CheckActiveLottery(); }},
        {{TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin}, [&] { panel.Send_BULLETINT_GetBulletin(4); }},
        {{TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_GetLotteryList}, [&] { lottery.Send_LOTTERY_GetLotteryList(2); }},
        {{TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_StartLottery}, [&] { lottery.Send_LOTTERY_StartLottery(2, 10); }},
        {{TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_FinishLottery}, [&] { lottery.Send_LOTTERY_FinishLottery(kMe); }},
        {{TProtocol::MAIN_TRATE, TProtocol::TRATE_GetShopList}, [&] { shop.Send_TRATE_GetShopList(2); }},
        {{TProtocol::MAIN_TRATE, TProtocol::TRATE_GetItemPrice}, [&] { shop.Send_TRATE_GetItemPrice(301); }},
        {{TProtocol::MAIN_TRATE, TProtocol::TRATE_BuyItems}, [&] { shop.Send_TRATE_BuyItems(301, 3011); }},
        {{TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftList},
         [] { TProtocolProcessorSceneGift::getInstance().Send_GIFT_GetGiftList(1); }},
        {{TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftContent},
         [] { TProtocolProcessorSceneGift::getInstance().Send_GIFT_GetGiftContent(1001); }},
        {{TProtocol::MAIN_GIFT, TProtocol::GIFT_BuyGift},
         [] { TProtocolProcessorSceneGift::getInstance().Send_GIFT_BuyGift(1001); }},
        {{TProtocol::MAIN_EXCHANGECODE, TProtocol::EXCHANGECODE_SendExchangeCode},
         [] { TProtocolProcessorConversionCode::getInstance().Send_EXCHANGECODE_SendExchangeCode("AB12C-..."); }},
        {{TProtocol::MAIN_VIP, TProtocol::VIP_GetVipPreferential}, [&] { vip.Send_VIP_GetVipPreferential(); }},
        {{TProtocol::MAIN_VIP, TProtocol::VIP_GetVipPrivilege}, [&] { vip.Send_VIP_GetVipPrivilege(); }},
        {{TProtocol::MAIN_VIP, TProtocol::VIP_GetVipInfo}, [&] { vip.Send_VIP_GetVipInfo(); }},
        {{TProtocol::MAIN_VIP, TProtocol::VIP_GetVipGroupInfo}, [&] { vip.Send_VIP_GetVipGroupInfo(); }},
        {{TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish},
         [&] {
             // Five lists of two entries each, kept equally long so that they can be read side by
             // side: the first position holds 1, a.png, 甲, -1 and 3, the second 2, b.png, 乙, 7 and
             // -1. Each position thus has -1 in one of the last two lists and a real number in the
             // other.
             gift.Send_TASK_TiroFinish(kMe, {{1, 2}, {"a.png", "b.png"}, {"甲", "乙"}, {-1, 7}, {3, -1}});
         }},
        {{A, TProtocol::ACCOUNT_Binding},
         [&] { bulletin.Send_ACCOUNT_Binding("a", "a", "sinaweibo_1", "n", "u", "NULL", 8001, "3.0.1", "mini"); }},
        {{TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetAbout}, [&] { bulletin.Send_BULLETINT_GetAbout(); }},
        {{TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetHelp}, [&] { bulletin.Send_BULLETINT_GetHelp(); }},
        {{TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetWeiboInfo},
         [&] { bulletin.Send_BULLETINT_GetWeiboInfo(); }},
        {{A, TProtocol::ACCOUNT_GetInfo},
         [] { TProtocolProcessorSceneCompleteInfo::getInstance().Send_ACCOUNT_GetInfo(); }},
        {{A, TProtocol::ACCOUNT_UpdateAccountInfo},
         [] { TProtocolProcessorSceneCompleteInfo::getInstance().Send_ACCOUNT_UpdateAccountInfo({"a@b.c"}); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMail}, [&] { bulletin.Send_MAIL_SendMail(kMe, 0, "", 1, "x"); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_SendMail}, [] { mail().Send_MAIL_SendMail(kMe, 7, "x", 0, "y"); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_GetInboxMail}, [] { mail().Send_MAIL_GetInboxMail(0); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_GetOutboxMail}, [] { mail().Send_MAIL_GetOutboxMail(); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_GetMailContent}, [] { mail().Send_MAIL_GetMailContent(3); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_DeleteMail},
         [] {
             // Two ids instead of one, so the request is checked with a list that has more than a
             // single entry.
             mail().Send_MAIL_DeleteMail({3, 4});
         }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_ReceiveMailGift}, [] { mail().Send_MAIL_ReceiveMailGift(3); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_RefuseMail}, [] { mail().Send_MAIL_RefuseMail(3); }},
        {{TProtocol::MAIN_MAIL, TProtocol::MAIL_ConfirmMail}, [] { mail().Send_MAIL_ConfirmMail(3); }},
        {{TProtocol::MAIN_TRATE, TProtocol::TRATE_SendItem}, [] { giveOrAsk().Send_TRATE_SendItem(1, 2, 7, "m"); }},
        {{TProtocol::MAIN_TRATE, TProtocol::TRATE_DemandItem},
         [] { giveOrAsk().Send_TRATE_DemandItem(1, "x", 7, 1, 0, 2, "m"); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_ChangeAvatar},
         [] { TProtocolProcessorSceneModifyPen::getInstance().Send_PLAYER_ChangeAvatar("x"); }},
        {{TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_GetSubjectType},
         [] { TProtocolProcessorSubject::getInstance().Send_SUBJECT_GetSubjectType(); }},
        {{TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfo},
         [] { TProtocolProcessorSubject::getInstance().Send_SUBJECT_SaveSubjectInfo("q", 1, "a", "b", "c", "d"); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPackageList}, [&] { pack.Send_PLAYER_GetPackageList(); }},
        {{Fr, TProtocol::FRIEND_CheckFriendInfo}, [&] { info.Send_FRIEND_CheckFriendInfo(42); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_UsePackageItem}, [&] { pack.Send_PLAYER_UsePackageItem(5, 1); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_SaleItem}, [&] { pack.Send_PLAYER_SaleItem(5, 2); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetHeadIconList}, [&] { pack.Send_PLAYER_GetHeadIconList(5); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_SelectHeadIcon}, [&] { pack.Send_PLAYER_SelectHeadIcon(5, 3); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetSplinterInfo}, [&] { pack.Send_PLAYER_GetSplinterInfo(6); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_SplinterCompose}, [&] { pack.Send_PLAYER_SplinterCompose(6); }},
        {{TProtocol::MAIN_SKILL, TProtocol::SKILL_GetSkillList}, [&] { skill.Send_SKILL_GetSkillList(kMe); }},
        {{TProtocol::MAIN_SKILL, TProtocol::SKILL_StudySkill}, [&] { skill.Send_SKILL_StudySkill(kMe, 3); }},
        {{TProtocol::MAIN_SKILL, TProtocol::SKILL_EquipSkill}, [&] { skill.Send_SKILL_EquipSkill(kMe, 3); }},
        {{TProtocol::MAIN_SKILL, TProtocol::SKILL_GetUpSkillCondition},
         [&] { skill.Send_SKILL_GetUpSkillCondition(kMe, 3); }},
        {{TProtocol::MAIN_SKILL, TProtocol::SKILL_UpSkill}, [&] { skill.Send_SKILL_UpSkill(kMe, 3, 4, 2); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_GameReady}, [&] { room.Send_ROOM_GameReady(71, kMe, true); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_StartGame}, [&] { room.Send_ROOM_StartGame(71); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_SelectPlayer}, [&] { room.Send_ROOM_SelectPlayer(71, 2); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_GetMakePair}, [&] { room.Send_ROOM_GetMakePair(71); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_ReturnRoom}, [&] { room.Send_ROOM_ReturnRoom(71); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_EnterRoom}, [&] { room.Send_ROOM_EnterRoom(71, true); }},
        {{TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetTopPass}, [&] { point.Send_FRIEND_GetTopPass(kMe); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecord}, [&] { point.Send_PLAYER_GetTopRecord(1, 6); }},
        {{TProtocol::MAIN_POINTS, TProtocol::POINTS_GetCurrentPoints},
         [&] { point.Send_POINTS_GetCurrentPoints(kMe); }},
        {{TProtocol::MAIN_POINTS, TProtocol::POINTS_GetPassPointsList},
         [&] { point.Send_POINTS_GetPassPointsList(kMe, 2); }},
        {{TProtocol::MAIN_POINTS, TProtocol::POINTS_SkipPoints}, [&] { point.Send_POINTS_SkipPoints(kMe, 3); }},
        {{TProtocol::MAIN_POINTS, TProtocol::POINTS_BuyPoints}, [&] { point.Send_POINTS_BuyPoints(kMe, 3); }},
        {{TProtocol::MAIN_POINTS, TProtocol::POINTS_StartPoints}, [&] { point.Send_POINTS_StartPoints(kMe, 3); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_QuickMatch}, [&] { hall.Send_ROOM_QuickMatch(kMe); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_AgreeEnterRoom}, [&] { hall.Send_ROOM_AgreeEnterRoom(9, kMe, true); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_CancelMatch}, [&] { hall.Send_ROOM_CancelMatch(kMe); }},
        {{TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecord},
         [] { TProtocolProcessorSceneRanking::getInstance().Send_PLAYER_GetTopRecord(1, 4); }},
        {{B, TProtocol::BATTLE_SendMeetBattle}, [&] { challenge.Send_BATTLE_SendMeetBattle(kMe, kRival); }},
        {{B, TProtocol::BATTLE_ReplyMeetBattle}, [&] { challenge.Send_BATTLE_ReplyMeetBattle(7, kMe, kRival, true); }},
        {{B, TProtocol::BATTLE_CancelMeetBattle}, [&] { challenge.Send_BATTLE_CancelMeetBattle(7, kMe); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_GetMenuList}, [&] { duel.Send_ROOM_GetMenuList(); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_GetActivityTopList}, [&] { duel.Send_ROOM_GetActivityTopList(201); }},
        {{TProtocol::MAIN_ROOM, TProtocol::ROOM_ResetScore}, [&] { duel.Send_ROOM_ResetScore(201); }},
    };
    // Collects the ids that have a builder. As a set it holds a message with two builders once,
    // and the completeness check at the end needs no more than that.
    std::set<Ids> built;
    // The first row expects the handshake itself, so the server must stop passing over handshakes
    // before the loop starts, or that row would wait for a message it never gets to see.
    server.ignore(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_Shakehands, false);
    for (const auto& [ids, build] : builders) {
        // Fatal when missing, because the lines below read the shape's name and types through this
        // pointer. The failure text has to use nameOf, as there is no shape to take a name from.
        const TProtocol::Shape* shape = TProtocol::shapeOf(ids.first, ids.second);
        ASSERT_TRUE(shape) << TProtocol::nameOf(ids.first, ids.second);
        SCOPED_TRACE(shape->name);
        built.insert(ids);
        // The scripted server is told to keep quiet before each request, so that no reply sets off
        // handlers whose own requests could mix with the next row's.
        server.silence(true);
        build();
        // Gives the client's socket a turn after the builder has queued its request, before the
        // server is asked for it.
        KMutiRegSocket::getInstance().breath();
        // The server looks for exactly these ids and decodes the body by the request's shape. The
        // assertion must be fatal, since the comparisons below read through the result.
        auto m = server.expect(ids.first, ids.second);
        ASSERT_TRUE(m) << server.lastError();
        // Compares the kinds of the fields in their order, not their values, so a builder may send
        // any value of the right kind.
        EXPECT_EQ(shape->types, m->fields.types());
        // The decoded fields are encoded again and the lengths compared. If a shape lists two
        // fields and the builder writes three, decoding two succeeds, but the encoded copy is
        // shorter than the body by the third field, and the sizes differ.
        EXPECT_EQ(XoFieldWriter().writeFields(m->fields).bytes().size(), m->body.size()) << "nothing after the fields";
    }
    // Every request shape of the table has its builder here.
    for (const auto& s : TProtocol::shapes()) {
        // The other direction of the check, starting from the table. Shapes only the server sends
        // are passed over here. A missing row is a plain failure, so one run lists the names of
        // several missing builders at once.
        if (s.sentByClient()) {
            EXPECT_TRUE(built.count({s.mainId, s.subId})) << s.name << " has no builder";
        }
    }
}

// Handlers run one after another in the same client, so each one meets the state its predecessors
// left. That is why the order is built by hand and some registrations are repeated inside the
// loop.
TEST_F(EveryMessage, EveryReplyTheProcessorsRegisterIsReadByItsShape) {
    // The order keeps the handlers that leave the match or the road for last
    // (the stage room's pairing result switches screens).
    const char* const kLast[] = {"ACCOUNT_RoleActorLoginOk", "SYSTEM_GetIslandStateOk", "ROOM_EnterRoomOk",
                                 "BATTLE_QuitBattleOk",      "ROOM_QuitRoomOk",         "ROOM_DisbandRoom",
                                 "ROOM_MakePairFail",        "ROOM_MakePairOk"};
    // Filled in two passes: first the server's shapes that are not in kLast, in table order, then
    // those in kLast in the order written there. Each message the server sends is therefore pushed
    // once.
    std::vector<const TProtocol::Shape*> order;
    for (const auto& s : TProtocol::shapes()) {
        if (!s.sentByServer()) continue;
        // Reaching the end of kLast means the name isn't held back, so the shape goes in now.
        // Making a std::string of the candidate ensures that the text is compared.
        if (std::find_if(std::begin(kLast), std::end(kLast), [&](const char* n) { return s.name == std::string(n); }) ==
            std::end(kLast))
            order.push_back(&s);
    }
    // The names must be spelled as in the table. The result goes into the list unchecked, and the
    // loop below reads the name and ids through it.
    for (const char* n : kLast) order.push_back(TProtocol::findShape(n));
    // Encoded once before the loop, since the bodies don't depend on the state of the client.
    const PlainBodies bodies = plainBodies();
    int handled = 0;
    for (const TProtocol::Shape* s : order) {
        SCOPED_TRACE(s->name);
        // Processors that register before each request and unregister at the first reply.
        TProtocolProcessorScenePallowFriend::getInstance().regAll();
        // Registered anew on each pass for the same reason as the processor above: a reply handled
        // earlier in the loop may have removed its handlers.
        TProtocolProcessorUIPallowFriendRemind::getInstance().regAll();
        // A duel-mode screen left on the way releases the pairing set.
        TProtocolProcessorSceneLoading::getInstance().regMatchProtocal();
        // The count is asked before the push, because a message that nobody listens to would cause
        // no shape fault and so would look like a pass. The failure isn't fatal and the loop goes
        // on, so one run names each unregistered message. Skipping it also leaves handled one
        // short.
        if (KMutiRegSocket::getInstance().getHandlerCount(s->mainId, s->subId) == 0) {
            ADD_FAILURE() << s->name << ": no processor registers it";
            continue;
        }
        // Stops the test with the message's name in the trace, before at() would throw for a
        // missing key.
        ASSERT_TRUE(bodies.messages.count(s->name)) << "a record for every message the server sends";
        // Runs the real handlers on the plain body: numbers are 7, texts "x", flags true, lists
        // one entry long. A handler that reads more fields than the shape has, or a field of
        // another kind, raises the shape fault.
        push(s->mainId, s->subId, bodies.messages.at(s->name));
        ++handled;
    }
    // The numbers differ only if a message was skipped for want of a handler. The cast keeps the
    // comparison between two signed values.
    EXPECT_EQ(handled, (int)order.size());
    // The other layouts are read by theirs.
    EXPECT_EQ(TProtocol::layouts().size(), bodies.layouts.size());
    // These come after the messages that leave the match, so their handlers meet whatever screen
    // those left behind. Each layout is sent under its own ids, and the trace shows the record's
    // name, since the message's name alone would not tell which form failed.
    for (const PlainBodies::Layout& l : bodies.layouts) {
        SCOPED_TRACE(l.name);
        push(l.mainId, l.subId, l.body);
    }
}
