#pragma once
// The global push processor: the messages that matter whatever screen is
// shown (the player-info fill, the hub state with the feature switches, the
// kick when the account logs in elsewhere, and the pushes that open pop-ups of
// other parts), and a few requests used from several places. Registered at
// the first role login and never unregistered: the base keeps the keys, so a
// later regAll registers nothing new and the first handlers stay in force
// across reconnections.
#include <string>

#include "core/TGlobal.h"
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorGlobal : public XoSingleton<TProtocolProcessorGlobal>, public TProtocolProcessorBase {
public:
    // Purchase result: cost kinds.
    static constexpr int kCostTickets = 1, kCostGold = 2;
    // Promotion kinds: 1 to 3 open the promotion pop-up, 4 an interstitial advert.
    static constexpr int kTipAdvert = 4;

    TProtocolProcessorGlobal();

    // The replies and pushes below (only while connected).
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: no loading box; nothing while not connected ----

    void Send_PLAYER_GetPlayerInfo();
    // The local time "%H:%M" as the client went to the background / came back.
    void Send_ACCOUNT_ToBackGround(const std::string& date);
    void Send_ACCOUNT_FromBackGround(const std::string& date);
    // The tutorial progress text, and whether every tutorial step is done.
    void Send_TASK_UpdateTeachingInfo(int playerId, const std::string& schedule, bool isFinish);
    void Send_SYSTEM_GetIslandState();

    // ---- the player record ----

    // The player record of the player-info reply and of the role-login reply
    // (the same with the Weibo name after the Weibo id, and the horn counts
    // after it all) into `p`: one reader for both records.
    template <class R>
    static void readPlayerRecord(const R& m, TGlobal::Player& p) {
        p.serverName = m.serverName;
        p.playerId = m.playerId;
        p.playerName = m.playerName;
        p.playerHeadIcon = m.playerHeadIcon;
        p.playerLevel = m.playerLevel;
        p.playerSex = m.playerSex;
        p.playerAuthenticate = m.playerAuthenticate;
        p.playerTitle = m.playerTitle;
        p.playerIsVip = m.playerIsVip;
        p.playerVipLevel = m.playerVipLevel;
        p.weiBoId = m.weiBoId;
        p.weiBoPicUrl = m.weiBoPicUrl;
        p.playerTickets = m.playerTickets;
        p.playerGold = m.playerGold;
        p.playCount = m.playCount;
        p.charmCount = m.charmCount;
        p.winCount = m.winCount;
        p.winnIng = m.winnIng;
        p.godCount = m.godCount;
        p.fleeIng = m.fleeIng;
        p.ringAnswerCount = m.ringAnswerCount;
        p.exp = m.exp;
        p.upgraDeexp = m.upgraDeexp;
        if constexpr (requires { m.weiBoName; }) {
            p.weiBoName = m.weiBoName;
            p.hornNum = m.hornNum;
            p.colorHornNum = m.colorHornNum;
        }
    }
    // Makes `next` the held record; for a player already held, a rise of
    // level (not during a match) or of membership level shows its pop-up.
    void takePlayerRecord(const TGlobal::Player& next);

    // ---- replies and pushes ----

    // The player record (readPlayerRecord, takePlayerRecord).
    void Parse_PLAYER_GetPlayerInfoOk(const TMessage::PLAYER_GetPlayerInfoOk& m);
    // The new totals, the backpack refresh, the result as a tip and
    // the shop's buy window closed.
    void Parse_TRATE_BuyItemsOK(const TMessage::TRATE_BuyItemsOK& m);
    // The count of tasks done and not claimed to the hub's badge.
    void Parse_TASK_StatusChanged(const TMessage::TASK_StatusChanged& m);
    // The title pop-up.
    void Parse_TITLE_GetTitleTip(const TMessage::TITLE_GetTitleTip& m);
    // Stores the promotion, then shows it when promotions may show.
    void Parse_PURCHASE_SendTipMessage(const TMessage::PURCHASE_SendTipMessage& m);
    // A friend came online (not about oneself).
    void Parse_ACCOUNT_LoginRemind(const TMessage::ACCOUNT_LoginRemind& m);
    // A challenge invitation, or the confirmation of one's own.
    void Parse_BATTLE_SendMeetBattleOk(const TMessage::BATTLE_SendMeetBattleOk& m);
    // No field; nothing to do.
    void Parse_TASK_UpdateTeachingInfoOk(const TMessage::TASK_UpdateTeachingInfoOk&);
    // Logged in elsewhere: the server's text; confirming returns to the login screen.
    void Parse_ACCOUNT_RoleActorRepeat(const TMessage::ACCOUNT_RoleActorRepeat& m);
    // The feature switches from the first fourteen booleans, then the hub.
    void Parse_SYSTEM_GetIslandStateOk(const TMessage::SYSTEM_GetIslandStateOk& m);
};
