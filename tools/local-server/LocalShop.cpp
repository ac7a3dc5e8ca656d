#include "tools/local-server/LocalShop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "net/TProtocol.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalShop {
namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

// A price option: 0 diamonds, 1 gold (as the list and price messages count).
struct Option {
    int priceId, costType, itemNum, itemPrice, rebatePrice;
};
struct Good {
    int shopType, itemId;
    const char* name;
    const char* icon;
    const char* desc;
    int sex, saleStatus, rebateNum, headType;
    std::vector<Option> options;
};

// Eight props over two pages (gold and diamonds, a discount and a hot good),
// two charm items and two head images.
const std::vector<Good>& goods() {
    static const std::vector<Good> g = {
        {2,
         301,
         "答题卡",
         "shopitems/answer_card.png",
         "比赛中排除一个错误答案",
         0,
         0,
         0,
         1,
         {{3011, 1, 1, 200, 200}, {3012, 1, 5, 1000, 900}}},
        {2, 302, "换题卡", "shopitems/change_card.png", "换一道题目", 0, 1, 8, 1, {{3021, 1, 1, 500, 400}}},
        {2,
         303,
         "双倍经验卡",
         "shopitems/exp_card.png",
         "一小时内获得双倍经验",
         0,
         2,
         0,
         1,
         {{3031, 0, 1, 10, 10}, {3032, 0, 3, 30, 25}}},
        {2, 304, "时间卡", "shopitems/time_card.png", "答题时间延长五秒", 0, 0, 0, 1, {{3041, 1, 1, 300, 300}}},
        {2, 305, "小喇叭", "shopitems/horn.png", "在世界频道发言一次", 0, 0, 0, 1, {{3051, 0, 10, 5, 5}}},
        {2, 306, "彩色喇叭", "shopitems/color_horn.png", "彩色的世界发言", 0, 0, 0, 1, {{3061, 0, 5, 20, 20}}},
        {2, 307, "幸运卡", "shopitems/lucky_card.png", "直接答对一题", 0, 1, 9, 1, {{3071, 0, 1, 50, 45}}},
        {2, 308, "改名笔", "shopitems/rename_pen.png", "修改一次角色名字", 0, 0, 0, 1, {{3081, 0, 1, 100, 100}}},
        {1, 101, "玫瑰花", "shopitems/rose.png", "送给好友增加魅力", 0, 0, 0, 1, {{1011, 1, 1, 100, 100}}},
        {1, 102, "巧克力", "shopitems/chocolate.png", "送给好友增加魅力", 0, 0, 0, 1, {{1021, 0, 1, 5, 5}}},
        {4,
         401,
         "学者形象",
         "shopitems/head401.png",
         "头像",
         0,
         0,
         0,
         1,
         {{4011, 1, 30, 3000, 3000}, {4012, 0, -1, 200, 200}}},
        {4, 402, "会员形象", "shopitems/head402.png", "会员头像", 1, 0, 0, 2, {{4021, 0, 30, 50, 50}}},
        // The membership card, not on a shop tab: 30, 90, 180 and 365 days.
        {0,
         901,
         "会员卡",
         "shopitems/vip_card.png",
         "会员",
         0,
         0,
         0,
         1,
         {{9011, 0, 30, 30, 30}, {9012, 0, 90, 90, 80}, {9013, 0, 180, 180, 150}, {9014, 0, 365, 365, 280}}},
    };
    return g;
}

const Good* find(int itemId) {
    for (const Good& g : goods())
        if (g.itemId == itemId) return &g;
    return nullptr;
}
}  // namespace

void install(LocalGameServer& server, LocalWorld& world) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // shopType
    s->serve(P::MAIN_TRATE, P::TRATE_GetShopList, [s, wd](const Request& r) {
        if (!wd->role(wd->session(r.conn).playerId)) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const int type = r.fields.getInt(0);
        XoVectorInt ids, sex, floor, pay, rebate, status, num, head;
        XoVectorString names, icons, descs;
        for (const Good& g : goods()) {
            if (g.shopType != type) continue;
            const Option& o = g.options.front();
            ids.push(g.itemId), names.push(g.name), icons.push(g.icon), descs.push(g.desc), sex.push(g.sex);
            floor.push(o.itemPrice), pay.push(o.costType), rebate.push(o.rebatePrice), status.push(g.saleStatus);
            num.push(g.rebateNum), head.push(g.headType);
        }
        XoFieldWriter w;
        w.writeInt(type).writeInts(ids).writeStrings(names).writeStrings(icons).writeStrings(descs).writeInts(sex);
        w.writeInts(floor).writeInts(pay).writeInts(rebate).writeInts(status).writeInts(num).writeInts(head);
        s->send(r.conn, P::MAIN_TRATE, P::TRATE_GetShopListOk, w);
    });

    // shopItemId
    s->serve(P::MAIN_TRATE, P::TRATE_GetItemPrice, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        const Good* g = find(r.fields.getInt(0));
        if (!role || !g) return s->refuse(r.conn, r.mainId, r.subId, role ? "没有这件商品" : "请先登录角色");
        XoVectorInt cost, ids, nums, prices, rebates;
        for (const Option& o : g->options)
            cost.push(o.costType), ids.push(o.priceId), nums.push(o.itemNum), prices.push(o.itemPrice),
                rebates.push(o.rebatePrice);
        XoFieldWriter w;
        w.writeInt(g->itemId).writeString(role->playerIsVip ? "会员购买享受折扣" : "开通会员，购买可享受折扣！");
        w.writeInt(g->shopType == 4 ? 0 : 1).writeInts(cost).writeInts(ids).writeInts(nums).writeInts(prices);
        w.writeInts(rebates);
        s->send(r.conn, P::MAIN_TRATE, P::TRATE_GetItemPriceOk, w);
    });

    // itemId itemPriceId: the result is a push, also for a failure.
    s->serve(P::MAIN_TRATE, P::TRATE_BuyItems, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const int itemId = r.fields.getInt(0), priceId = r.fields.getInt(1);
        const Good* g = find(itemId);
        const Option* o = nullptr;
        if (g)
            for (const Option& k : g->options)
                if (k.priceId == priceId) o = &k;
        auto reply = [&](bool ok, const std::string& text, int costType) {
            XoFieldWriter w;
            w.writeBoolean(ok).writeString(text).writeInt(role->playerTickets).writeInt(role->playerGold);
            w.writeInt(costType).writeInt(itemId).writeInt(0).writeInt(0);
            s->send(r.conn, P::MAIN_TRATE, P::TRATE_BuyItemsOK, w);
        };
        if (!o) return reply(false, "没有这件商品", 0);
        const bool diamonds = o->costType == 0;
        int& purse = diamonds ? role->playerTickets : role->playerGold;
        if (purse < o->rebatePrice) return reply(false, diamonds ? "钻石不足！" : "金币不足！", diamonds ? 1 : 2);
        purse -= o->rebatePrice;
        role->purchases.push_back(itemId);
        reply(true, std::string("购买成功：") + g->name, diamonds ? 1 : 2);
    });

    // Membership: the card on offer (sold with the shop's price options), the
    // privileges, the level table and the role's growth.
    s->serve(P::MAIN_VIP, P::VIP_GetVipPreferential, [s, wd](const Request& r) {
        if (!wd->role(wd->session(r.conn).playerId)) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        s->send(r.conn, P::MAIN_VIP, P::VIP_GetVipPreferentialOK,
                XoFieldWriter().writeInt(901).writeString("shopitems/vip_card.png").writeString("会员卡"));
    });
    s->serve(P::MAIN_VIP, P::VIP_GetVipPrivilege, [s, wd](const Request& r) {
        if (!wd->role(wd->session(r.conn).playerId)) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        XoFieldWriter w;
        w.writeStrings({"购物折扣", "免费抽奖", "敬请期待"});
        w.writeStrings({"商城购物享受折扣", "每天免费抽奖一次", "更多特权即将开放"});
        w.writeStrings({"vip/vip_ico_zk.png", "vip/vip_ico_cj.png", "vip/vip_ico_jqqd.png"});
        w.writeInt(901).writeString("shopitems/vip_card.png").writeString("会员卡");
        s->send(r.conn, P::MAIN_VIP, P::VIP_GetVipPrivilegeOk, w);
    });
    s->serve(P::MAIN_VIP, P::VIP_GetVipInfo, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        XoFieldWriter w;
        w.writeStrings(
            {"金色身份", "经验加成", "金币加成", "商城折扣", "会员形象", "会员抽奖", "免费抽奖", "道具加成"});
        for (int row = 0; row < 8; ++row) {
            XoVectorString v;
            for (int level = 0; level <= 9; ++level)
                v.push(row == 1 || row == 2 ? std::to_string(level * 5) + "%" : (level == 0 ? "N" : "Y"));
            w.writeStrings(v);
        }
        w.writeInt(role->playerVipLevel);
        s->send(r.conn, P::MAIN_VIP, P::VIP_GetVipInfoOk, w);
    });
    s->serve(P::MAIN_VIP, P::VIP_GetVipGroupInfo, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        static const int kStart[10] = {0, 0, 150, 400, 1150, 2550, 4550, 8300, 13300, 22300};
        const int level = std::clamp(role->playerVipLevel, 0, 9);
        const int exp = level == 0 ? 0 : kStart[level] + 100;
        XoFieldWriter w;
        w.writeInt(level).writeInt(level == 0 ? 0 : 8).writeInt(exp).writeString(role->playerIsVip ? "2027-12-31" : "");
        w.writeInt(level == 0 ? 0 : 10).writeString("每天登录可获得成长值");
        w.writeInts({kStart[level], level < 9 ? kStart[level + 1] : kStart[9]});
        w.writeString("会员每天获得成长值，成长值达到后升级").writeInt(901).writeString("shopitems/vip_card.png");
        w.writeString("会员卡");
        s->send(r.conn, P::MAIN_VIP, P::VIP_GetVipGroupInfoOk, w);
    });

    // A gift code: the sample codes grant 100 diamonds once per role; any other is refused.
    s->serve(P::MAIN_EXCHANGECODE, P::EXCHANGECODE_SendExchangeCode, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const std::string code = r.fields.getString(0);
        if (code != "QUIZ1-GIFT2-CODE3-ABCDE" && code != "quiz1-gift2-code3-abcde")
            return s->refuse(r.conn, r.mainId, r.subId, "兑换码无效");
        if (role->giftCodeUsed) return s->refuse(r.conn, r.mainId, r.subId, "兑换码已经使用过了");
        role->giftCodeUsed = true;
        role->playerTickets += 100;
        s->send(r.conn, P::MAIN_EXCHANGECODE, P::EXCHANGECODE_SendExchangeCodeOk,
                XoFieldWriter().writeString("兑换成功，获得钻石x100"));
    });

    // playerId and the gift's items: granted once (200 gold), refused after.
    s->serve(P::MAIN_TASK, P::TASK_TiroFinish, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role || role->playerId != r.fields.getInt(0)) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        if (role->newbieGiftClaimed) return s->refuse(r.conn, r.mainId, r.subId, "新手礼包已经领取过了");
        role->newbieGiftClaimed = true;
        role->playerGold += 200;
        s->send(r.conn, P::MAIN_TASK, P::TASK_TiroFinishOk,
                XoFieldWriter().writeInt(role->playerTickets).writeInt(role->playerGold));
    });
}

}  // namespace LocalShop
