/*
 * Serves the prize list, the draw and the finish report from one fixed table of sectors. A
 * sector's index leads to its name, count, gift id and icon, so the list and a draw's reply
 * describe a prize alike. A draw checks the kind and the role's means, takes the cost, picks the
 * sector from the role's own draw counter and records the win. The next list then shows that win,
 * and what the role can still afford.
 */
#include "tools/local-server/LocalLottery.h"

#include <string>

#include "net/TProtocol.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalLottery {
namespace {
constexpr int kSectors = 12;
// kNames and kCounts are read with the same index, so an entry moved in one must move in the
// other; sector 1 is 钻石 with 10, shown as 钻石x10.
const char* const kNames[kSectors] = {"金币", "钻石",     "经验卡", "双倍卡", "答题卡", "换题卡",
                                      "喇叭", "彩色喇叭", "头像卡", "称号卡", "时间卡", "神秘礼包"};
const int kCounts[kSectors] = {500, 10, 1, 1, 3, 3, 5, 2, 1, 1, 2, 1};
// The cost of one draw by kind (0 gold, 1 member, 2 diamond, 3 event) and what it is paid in (0 gold, 1 diamonds,
// 2 nothing the label names).
const int kCost[4] = {100, 0, 10, 1};
// Indexed by kind like kCost: kind 2 costs 10 and is paid in type 1, diamonds.
const int kCostType[4] = {0, 2, 1, 2};

// Sectors 0 to 11 become ids 101 to 112.
int giftId(int sector) { return 101 + sector; }
// Sectors count from 0 and the pictures from 1, so sector 0 shows item1.png and sector 11
// item12.png.
std::string icon(int sector) { return "shopitems/item" + std::to_string(sector + 1) + ".png"; }
std::string prize(int sector) { return std::string(kNames[sector]) + "x" + std::to_string(kCounts[sector]); }
// Must hold before a kind from a request is used as an index into kCost or kCostType.
bool validKind(int kind) { return kind >= 0 && kind <= 3; }
}  // namespace

void install(LocalGameServer& server, LocalWorld& world) {
    using P = TProtocol;
    using Request = LocalGameServer::Request;
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // kind
    s->serve(P::MAIN_LOTTERY, P::LOTTERY_GetLotteryList, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        const int kind = LocalGameServer::record<TMessage::LOTTERY_GetLotteryList>(r).kind;
        // One test covers both refusals, and the text then tells them apart. It has to come before
        // the cost tables are read with `kind`.
        if (!role || !validKind(kind)) {
            s->refuse(r.conn, r.mainId, r.subId, role ? "没有这种抽奖" : "请先登录角色");
            return;
        }
        TMessage::LOTTERY_GetLotteryListOk l{.costNum = kCost[kind], .costType = kCostType[kind]};
        for (int i = 0; i < kSectors; ++i) {
            l.giftId.push(giftId(i));
            l.giftName.push(kNames[i]);
            l.giftNum.push(kCounts[i]);
            l.icon.push(icon(i));
        }
        // Wins are appended by each draw, so the oldest comes first.
        for (const auto& w : role->lotteryWins) l.myRecord.push(w);
        // Two sample wins of other players; a name and its record are pushed in pairs so that they
        // share an index.
        l.playerName.push("幸运星");
        l.serverRecord.push(prize(1));
        l.playerName.push("答题达人");
        l.serverRecord.push(prize(11));
        bool member = kind == 1;
        // Kind 1 asks for membership, kinds 2 and 0 for enough diamonds or gold, and kind 3 is
        // never open. The exact cost is enough: 100 gold allows a gold draw, 99 does not.
        bool canDraw = member ? role->playerIsVip
                              : (kind == 2   ? role->playerTickets >= kCost[kind]
                                 : kind == 0 ? role->playerGold >= kCost[kind]
                                             : false);
        // The text follows canDraw: a question naming the cost, such as 确定花费100金币抽奖一次吗？ for kind
        // 0, or else the reason why no draw is possible.
        std::string content =
            canDraw ? "确定花费" + std::to_string(kCost[kind]) + (kind == 2 ? "钻石" : "金币") + "抽奖一次吗？"
                    : (member      ? "成为会员后才能免费抽奖！"
                       : kind == 3 ? "现在没有活动抽奖！"
                                   : "余额不足！");
        l.isLottery = canDraw, l.content = content, l.freeNum = 0, l.tipMessage = "每次抽奖必得一件奖品";
        s->sendRecord(r.conn, l);
    });

    // kind costNum
    s->serve(P::MAIN_LOTTERY, P::LOTTERY_StartLottery, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        const int kind = LocalGameServer::record<TMessage::LOTTERY_StartLottery>(r).kind;
        // A draw that cannot take place is answered with the normal reply and result false,
        // carrying the role's unchanged totals; only a missing role gets the general refusal.
        auto refuse = [&](const std::string& text) {
            s->sendRecord(r.conn, TMessage::LOTTERY_StartLotteryOk{.result = false,
                                                                   .content = text,
                                                                   .giftId = 0,
                                                                   .costTicks = role->playerTickets,
                                                                   .costGold = role->playerGold,
                                                                   .costType = 0,
                                                                   .giftIcon = "",
                                                                   .giftNum = 0,
                                                                   .shareContent = "",
                                                                   .spare = 0});
        };
        // These four checks come before any change, so a refused draw costs nothing and does not
        // move the draw counter. The kind is checked first because the later tests rely on it.
        if (!validKind(kind) || kind == 3) return refuse("现在没有活动抽奖！");
        if (kind == 1 && !role->playerIsVip) return refuse("成为会员后才能免费抽奖！");
        if (kind == 0 && role->playerGold < kCost[0]) return refuse("金币不足！");
        if (kind == 2 && role->playerTickets < kCost[2]) return refuse("钻石不足！");
        // Kind 1 pays nothing here; membership was its condition.
        if (kind == 0) role->playerGold -= kCost[0];
        if (kind == 2) role->playerTickets -= kCost[2];
        // Steps of 5 through 12 sectors share no factor with 12, so twelve draws in a row meet
        // each sector once. From a counter of 0 the order is 0, 5, 10, 3, 8, 1, 6, 11, 4, 9, 2, 7,
        // then 0 again. The old counter value is used, then raised.
        int sector = role->lotteryDraws++ * 5 % kSectors;
        // Gold and diamonds go straight to the totals. A gold draw with 100 gold that lands on
        // sector 0 ends with 100 - 100 + 500 = 500.
        if (sector == 0) role->playerGold += kCounts[0];
        if (sector == 1) role->playerTickets += kCounts[1];
        role->lotteryWins.push_back(prize(sector));
        // Built after cost and prize are booked, so the totals are the final ones.
        s->sendRecord(r.conn,
                      TMessage::LOTTERY_StartLotteryOk{.result = true,
                                                       .content = prize(sector),
                                                       .giftId = giftId(sector),
                                                       .costTicks = role->playerTickets,
                                                       .costGold = role->playerGold,
                                                       .costType = kCostType[kind],
                                                       .giftIcon = icon(sector),
                                                       .giftNum = kCounts[sector],
                                                       .shareContent = "我在答题王抽中了" + prize(sector) + "！",
                                                       .spare = 0});
    });

    // playerId: the role's own
    s->serve(P::MAIN_LOTTERY, P::LOTTERY_FinishLottery, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        // The id in the report must be that of the role logged in on this connection.
        if (!role || role->playerId != LocalGameServer::record<TMessage::LOTTERY_FinishLottery>(r).playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        s->sendRecord(r.conn, TMessage::LOTTERY_FinishLotteryOk{});
    });
}

}  // namespace LocalLottery
