/*
 * Answers the shop, gift pack, membership, gift code and newbie gift requests from fixed tables
 * and the totals of the role behind the connection. install registers the handlers; they find the
 * role through the connection's session and refuse a request that has none. Buying and claiming
 * run their checks first and only then change the LocalRole, so a failure leaves it as it was and
 * a success replies with the new totals. Lists go out as parallel columns, which stay aligned only
 * if each row pushes once into every column.
 */
#include "tools/local-server/LocalShop.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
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
    // itemPrice is the price shown as the full one and rebatePrice the amount a purchase takes;
    // equal values mean no reduction. The priceId of an option is looked up only within its own
    // good, and has to stay below kEarlierPriceIds, or it would be read as an id of the earlier
    // layout.
    int priceId, costType, itemNum, itemPrice, rebatePrice;
};
// shopType selects the list a good appears in, and headType matters for selection only when
// shopType is 4. The options must not be empty, because the list handler reads the first one
// without a test. saleStatus and rebateNum are just passed on to the screen: what is charged comes
// from the option.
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
    // Built on the first call and kept for the whole run, so the pointers that find hands out stay
    // valid between requests.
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
        {4, 403, "魔王形象", "shopitems/head403.png", "特殊头像", 0, 2, 0, 3, {{4031, 0, 30, 80, 80}}},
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

// Returns the first good with this id, so ids have to be unique in the table, or nullptr for an
// unknown id, which callers must test for.
const Good* find(int itemId) {
    for (const Good& g : goods())
        if (g.itemId == itemId) return &g;
    return nullptr;
}

// The earlier shop screen's goods types: 1 to 3 as the overlay's, 4 to 6 the
// head images by kind (ordinary, member, special).
bool inEarlierType(const Good& g, int type) {
    // Type 5, for example, needs headType 5 - 3 = 2 and so selects good 402 alone, whereas
    // shopType 4 in the other list covers all three head images. A type above 6 matches nothing
    // and gives an empty list.
    return type <= 3 ? g.shopType == type : g.shopType == 4 && g.headType == type - 3;
}
// The earlier layout's price options carry their own ids, so that a purchase
// made with one is answered with the earlier result message.
constexpr int kEarlierPriceIds = 50000;

// Gift packs by tab: 1 diamond packs, 2 level packs, 3 event packs.
struct Pack {
    // A buyType of -1 marks a pack that can be bought again and again; with any other value a role
    // gets it once per run. level is the lowest role level that may buy it.
    int tab, giftId;
    const char* name;
    const char* icon;
    const char* desc;
    // Only costTickets is charged; originalCost is sent for display.
    int originalCost, costTickets, level, showType, buyType;
    // Each item is a display name and a count. The name is also the key for its picture, so it has
    // to match the name of a good exactly, or be the gold coin's.
    std::vector<std::pair<const char*, int>> items;
};
const std::vector<Pack>& packs() {
    static const std::vector<Pack> p = {
        {1, 1001, "新手礼包", "gift/pack_new.png", "初来乍到的好礼", 30, 10, 1, 1, 2, {{"金币", 500}, {"答题卡", 2}}},
        {1, 1002, "每日礼包", "gift/pack_day.png", "每天一份", 20, 5, 1, 3, 1, {{"换题卡", 1}, {"金币", 100}}},
        {1, 1003, "超值礼包", "gift/pack_value.png", "超值道具组合", 100, 60, 1, 2, -1, {{"答题卡", 5}, {"时间卡", 5}}},
        {1, 1004, "喇叭礼包", "gift/pack_horn.png", "畅所欲言", 40, 25, 1, 0, -1, {{"小喇叭", 10}}},
        {1,
         1005,
         "豪华礼包",
         "gift/pack_luxury.png",
         "十级以上可购买",
         300,
         200,
         10,
         2,
         2,
         {{"彩色喇叭", 5}, {"金币", 5000}}},
        {2, 2001, "五级礼包", "gift/pack_level5.png", "五级的奖励", 50, 20, 5, 0, 2, {{"幸运卡", 2}}},
        {2, 2002, "一级礼包", "gift/pack_level1.png", "一级的奖励", 10, 1, 1, 1, 2, {{"金币", 200}}},
        {3, 3001, "节日礼包", "gift/pack_festival.png", "节日限定", 60, 30, 1, 3, 2, {{"玫瑰花", 3}, {"巧克力", 3}}},
    };
    return p;
}
// A pack item's picture: the shop good of that name, gold its coin.
std::string itemIcon(const std::string& name) {
    // Gold is not a good in the table, so it has to be caught before the search.
    if (name == "金币") return "ui/item/gold.png";
    for (const Good& g : goods())
        if (name == g.name) return g.icon;
    // A name that no good carries still gets a picture path, so the icon column never has an empty
    // entry.
    return "shopitems/item12.png";
}
const Pack* findPack(int giftId) {
    for (const Pack& p : packs())
        if (p.giftId == giftId) return &p;
    return nullptr;
}
}  // namespace

void install(LocalGameServer& server, LocalWorld& world, Bought intoPack) {
    // The handlers run after install has returned, so they keep copies of these pointers instead
    // of references to the parameters. Both objects must outlive the last request.
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // shopType
    s->serve(P::MAIN_TRATE, P::TRATE_GetShopList, [s, wd](const Request& r) {
        if (!wd->role(wd->session(r.conn).playerId)) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const int type = LocalGameServer::record<TMessage::TRATE_GetShopList>(r).shopType;
        // The requested type is echoed even when no good matches; the columns are then simply
        // empty.
        TMessage::TRATE_GetShopListOk l{.shopType = type};
        for (const Good& g : goods()) {
            if (g.shopType != type) continue;
            // The list shows only the first option of a good: 301 appears at 200 gold, and its
            // pack of five for 900 is seen only through the price request. The order of options in
            // the table therefore decides the listed price.
            const Option& o = g.options.front();
            l.itemId.push(g.itemId), l.name.push(g.name), l.icon.push(g.icon), l.desc.push(g.desc), l.sex.push(g.sex);
            l.floorPrice.push(o.itemPrice), l.payType.push(o.costType), l.rebatePrice.push(o.rebatePrice);
            l.saleStatus.push(g.saleStatus), l.rebateNum.push(g.rebateNum), l.headType.push(g.headType);
        }
        // One request brings two messages: this list and, after it, the one in the earlier layout.
        s->sendRecord(r.conn, l);

        // The same list in the earlier shop screen's layout and numbering.
        TMessage::TRATE_GetShopListOk_Earlier e{.shopType = type};
        for (const Good& g : goods()) {
            // The same number can select different goods here than above: for type 4 the first
            // message holds 401, 402 and 403, this one only 401.
            if (!inEarlierType(g, type)) continue;
            const Option& o = g.options.front();
            e.itemId.push(g.itemId), e.name.push(g.name), e.icon.push(g.icon), e.desc.push(g.desc);
            // desc2 names the currency of the first option and desc3 tells whether there are more.
            // Good 301 gets the gold text and the several-sizes text; 302 has one option and gets
            // an empty desc3, still pushed to keep the columns aligned.
            e.desc2.push(o.costType == 0 ? "钻石购买" : "金币购买"),
                e.desc3.push(g.options.size() > 1 ? "多种规格" : "");
            e.sex.push(g.sex), e.floorPrice.push(o.itemPrice), e.payType.push(o.costType);
            e.rebatePrice.push(o.rebatePrice), e.saleStatus.push(g.saleStatus);
        }
        s->sendRecord(r.conn, e);
    });

    // shopItemId
    s->serve(P::MAIN_TRATE, P::TRATE_GetItemPrice, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        const Good* g = find(LocalGameServer::record<TMessage::TRATE_GetItemPrice>(r).shopItemId);
        // Both failures share this refusal. A missing login takes precedence in the text, also
        // when the good is unknown.
        if (!role || !g) return s->refuse(r.conn, r.mainId, r.subId, role ? "没有这件商品" : "请先登录角色");
        const char* vipTip = role->playerIsVip ? "会员购买享受折扣" : "开通会员，购买可享受折扣！";
        // The shopType of this message is not the good's own: it is 0 for head images and 1 for
        // everything else. Good 401 sends 0, while 301 and the membership card send 1.
        TMessage::TRATE_GetItemPriceOk l{
            .shopItemId = g->itemId, .tipMsg = vipTip, .shopType = g->shopType == 4 ? 0 : 1};
        for (const Option& o : g->options)
            l.costType.push(o.costType), l.priceId.push(o.priceId), l.itemNum.push(o.itemNum),
                l.itemPrice.push(o.itemPrice), l.rebatePrice.push(o.rebatePrice);
        s->sendRecord(r.conn, l);

        // The earlier layout: each option's cost as a text, its own price ids.
        TMessage::TRATE_GetItemPriceOk_Earlier e{.shopItemId = g->itemId, .vipTipMsg = vipTip};
        for (const Option& o : g->options) {
            const char* unit = o.costType == 0 ? "钻石" : "金币";
            // Option 3012 goes out as 53012. When that id comes back in a purchase, the offset
            // tells the buy handler which result message to send and is taken off again before the
            // lookup.
            e.priceId.push(kEarlierPriceIds + o.priceId), e.costType.push(o.costType), e.itemNum.push(o.itemNum);
            // Here itemPrice carries the reduced price, and the full one appears only in the text.
            // For option 3012 that is 900, with a cost text of 1000 gold.
            e.itemPrice.push(o.rebatePrice);
            e.costUseMsg.push("花费" + std::to_string(o.itemPrice) + unit);
            // The text is empty unless the price is really reduced: 3012 says 900 gold, while 3011
            // with 200 and 200 says nothing.
            e.rebateMsg.push(o.rebatePrice < o.itemPrice ? "优惠价" + std::to_string(o.rebatePrice) + unit : "");
        }
        s->sendRecord(r.conn, e);
    });

    // itemId itemPriceId: the result is a push, also for a failure.
    s->serve(P::MAIN_TRATE, P::TRATE_BuyItems, [s, wd, intoPack](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const auto buy = LocalGameServer::record<TMessage::TRATE_BuyItems>(r);
        const int itemId = buy.itemId;
        // A price id of the earlier layout is answered with the earlier result message.
        const bool earlier = buy.itemPriceId >= kEarlierPriceIds;
        // The two id ranges cannot meet, as the largest id in the table is 9014. So 53012 becomes
        // 3012 again, and 3012 stays as it is.
        const int priceId = buy.itemPriceId - (earlier ? kEarlierPriceIds : 0);
        const Good* g = find(itemId);
        const Option* o = nullptr;
        // The option must belong to the good named in the request. Item 301 with price id 3021
        // finds nothing, so one good cannot be had at the price of another.
        if (g)
            for (const Option& k : g->options)
                if (k.priceId == priceId) o = &k;
        // Captures by reference and reads the role's totals at the moment it is called, so a reply
        // after the deduction carries the new totals and one after a failed check the unchanged
        // ones. It must not be kept beyond this handler.
        auto reply = [&](bool ok, const std::string& text, int costType) {
            if (earlier)
                return s->sendRecord(r.conn, TMessage::TRATE_BuyItemsResult{.buyResult = ok,
                                                                            .content = text,
                                                                            .costTicks = role->playerTickets,
                                                                            .costGold = role->playerGold,
                                                                            .costType = costType,
                                                                            .shopItemId = itemId,
                                                                            .spare = 0});
            s->sendRecord(r.conn, TMessage::TRATE_BuyItemsOK{.buyResult = ok,
                                                             .content = text,
                                                             .costTicks = role->playerTickets,
                                                             .costGold = role->playerGold,
                                                             .costType = costType,
                                                             .shopItemId = itemId,
                                                             .spare1 = 0,
                                                             .spare2 = 0});
        };
        // A missing option also covers an unknown good, so g can be used without a test from here
        // on.
        if (!o) return reply(false, "没有这件商品", 0);
        const bool diamonds = o->costType == 0;
        // A reference, so the subtraction below changes the role itself. A copy would leave its
        // gold or diamonds untouched.
        int& purse = diamonds ? role->playerTickets : role->playerGold;
        // Compares with the same rebatePrice that is taken below, so the purse can reach zero but
        // not go below it: exactly 900 gold is enough for option 3012. The result counts
        // currencies as 1 for diamonds and 2 for gold, one higher than the option's costType.
        if (purse < o->rebatePrice) return reply(false, diamonds ? "钻石不足！" : "金币不足！", diamonds ? 1 : 2);
        purse -= o->rebatePrice;
        // One entry per purchase, whatever the option holds. Buying 3012 adds 301 once here, while
        // intoPack is told a count of 5.
        role->purchases.push_back(itemId);
        // intoPack is empty by default, and calling an empty std::function throws, hence the test.
        if (intoPack) intoPack(*role, itemId, o->itemNum);
        reply(true, std::string("购买成功：") + g->name, diamonds ? 1 : 2);
    });

    // Gift packs: the tab's packs (tab, 1); what a role bought of a once-a-day
    // or once-ever pack cannot be bought again in this run.
    auto bought = std::make_shared<std::map<int, std::set<int>>>();  // player id -> pack ids
    // This handler and GIFT_BuyGift hold the same shared map, so a purchase shows in the next
    // list. The map lives as long as the handlers do and is not stored with the role.
    s->serve(P::MAIN_GIFT, P::GIFT_GetGiftList, [s, wd, bought](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const int tab = LocalGameServer::record<TMessage::GIFT_GetGiftList>(r).giftType;
        TMessage::GIFT_GetGiftListOk l;
        for (const Pack& p : packs()) {
            if (p.tab != tab) continue;
            l.giftId.push(p.giftId), l.giftName.push(p.name), l.icon.push(p.icon), l.originalCost.push(p.originalCost);
            // costType is 0 for all packs, because buying one takes only diamonds.
            l.costTickets.push(p.costTickets), l.spare1.push(0), l.costType.push(0), l.desc.push(p.desc);
            l.level.push(p.level), l.showType.push(p.showType);
            // Looks only at earlier purchases, not at level or diamonds. Pack 1005 is therefore
            // marked as buyable for a role of level 1, and the level is refused on buying. Looking
            // up a role with no purchases yet just creates its empty set.
            l.canBuy.push(p.buyType == -1 || !(*bought)[role->playerId].count(p.giftId));
            l.buyType.push(p.buyType), l.spare2.push(0);
        }
        s->sendRecord(r.conn, l);
    });
    s->serve(P::MAIN_GIFT, P::GIFT_GetGiftContent, [s, wd](const Request& r) {
        const Pack* p = findPack(LocalGameServer::record<TMessage::GIFT_GetGiftContent>(r).giftId);
        // Here the unknown pack takes precedence in the text when both conditions fail.
        if (!wd->role(wd->session(r.conn).playerId) || !p)
            return s->refuse(r.conn, r.mainId, r.subId, p ? "请先登录角色" : "没有这个礼包");
        TMessage::GIFT_GetGiftContentOk c;
        for (const auto& [name, count] : p->items)
            c.itemName.push(name), c.itemIcon.push(itemIcon(name)), c.itemNum.push(count);
        s->sendRecord(r.conn, c);
    });
    // giftId: the result is always an answer (its text says why not); the pack's price in diamonds.
    s->serve(P::MAIN_GIFT, P::GIFT_BuyGift, [s, wd, bought](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const Pack* p = findPack(LocalGameServer::record<TMessage::GIFT_BuyGift>(r).giftId);
        auto reply = [&](bool ok, const std::string& text) {
            s->sendRecord(r.conn,
                          TMessage::GIFT_BuyGiftOk{.buyResult = ok, .content = text, .costTicks = role->playerTickets});
        };
        if (!p) return reply(false, "没有这个礼包");
        // References into a std::map stay valid when other players are added, so the insert below
        // reaches the stored set.
        std::set<int>& mine = (*bought)[role->playerId];
        // The order of these checks decides which reason the player sees: a pack already bought is
        // reported before a level or diamonds that fall short.
        if (p->buyType != -1 && mine.count(p->giftId)) return reply(false, "这个礼包已经买过了");
        if (role->playerLevel < p->level) return reply(false, "等级不足");
        if (role->playerTickets < p->costTickets) return reply(false, "钻石不足！");
        role->playerTickets -= p->costTickets;
        // Recorded only once everything has passed, so a failed attempt does not use up the pack.
        // Packs with buyType -1 are never recorded.
        if (p->buyType != -1) mine.insert(p->giftId);
        reply(true, std::string("购买成功：") + p->name);
    });

    // Membership: the card on offer (sold with the shop's price options), the
    // privileges, the level table and the role's growth.
    s->serve(P::MAIN_VIP, P::VIP_GetVipPreferential, [s, wd](const Request& r) {
        if (!wd->role(wd->session(r.conn).playerId)) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        // The id has to be that of the membership card in goods(), since its prices and the
        // purchase are requested with it.
        s->sendRecord(r.conn,
                      TMessage::VIP_GetVipPreferentialOK{
                          .shopItemId = 901, .shopItemIcon = "shopitems/vip_card.png", .shopItemName = "会员卡"});
    });
    s->serve(P::MAIN_VIP, P::VIP_GetVipPrivilege, [s, wd](const Request& r) {
        if (!wd->role(wd->session(r.conn).playerId)) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        // Entries at the same position in name, desc and icon form one privilege, so the three
        // lists have to keep the same length and order.
        s->sendRecord(r.conn, TMessage::VIP_GetVipPrivilegeOk{
                                  .name = {"购物折扣", "免费抽奖", "敬请期待"},
                                  .desc = {"商城购物享受折扣", "每天免费抽奖一次", "更多特权即将开放"},
                                  .icon = {"vip/vip_ico_zk.png", "vip/vip_ico_cj.png", "vip/vip_ico_jqqd.png"},
                                  .shopItemId = 901,
                                  .shopItemIcon = "shopitems/vip_card.png",
                                  .shopItemName = "会员卡"});
    });
    s->serve(P::MAIN_VIP, P::VIP_GetVipInfo, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        TMessage::VIP_GetVipInfoOk t{
            .name = {"金色身份", "经验加成", "金币加成", "商城折扣", "会员形象", "会员抽奖", "免费抽奖", "道具加成"}};
        // The eight rows in the message's order, one entry per level 0 to 9.
        XoVectorString* rows[] = {&t.goldenIdentity, &t.expAddition, &t.goldAddition, &t.shopDiscount,
                                  &t.vipImage,       &t.vipLottery,  &t.freeLottery,  &t.propAddition};
        // The pointers lead to the columns of t itself, so each push fills the message. Rows 1 and
        // 2, experience and gold, hold percentages of five per level, so level 3 reads 15%. The
        // other rows hold N for level 0 and Y from level 1 on. Moving an entry in rows would move
        // the percentages to another privilege.
        for (int row = 0; row < 8; ++row)
            for (int level = 0; level <= 9; ++level)
                rows[row]->push(row == 1 || row == 2 ? std::to_string(level * 5) + "%" : (level == 0 ? "N" : "Y"));
        t.curVipLevel = role->playerVipLevel;
        s->sendRecord(r.conn, t);
    });
    s->serve(P::MAIN_VIP, P::VIP_GetVipGroupInfo, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        // The growth at which each level starts. Level 3 is sent with the bounds 400 and 1150 and
        // a sample growth of 400 + 100 = 500.
        static const int kStart[10] = {0, 0, 150, 400, 1150, 2550, 4550, 8300, 13300, 22300};
        // The level is an index into kStart, so a stored value outside the table is drawn to the
        // nearest end.
        const int level = std::clamp(role->playerVipLevel, 0, 9);
        // Level 9 has no following entry, so its upper bound repeats 22300 instead of reading past
        // the table. The deadline depends on playerIsVip, the other sample values on the level.
        s->sendRecord(r.conn, TMessage::VIP_GetVipGroupInfoOk{
                                  .currentLevel = level,
                                  .rank = level == 0 ? 0 : 8,
                                  .currentExp = level == 0 ? 0 : kStart[level] + 100,
                                  .deadline = role->playerIsVip ? "2027-12-31" : "",
                                  .todayGrowth = level == 0 ? 0 : 10,
                                  .currentGrowthMsg = "每天登录可获得成长值",
                                  .allLevelExp = {kStart[level], level < 9 ? kStart[level + 1] : kStart[9]},
                                  .vipRemark = "会员每天获得成长值，成长值达到后升级",
                                  .shopItemId = 901,
                                  .icon = "shopitems/vip_card.png",
                                  .shopItemName = "会员卡"});
    });

    // A gift code: the sample codes grant 100 diamonds once per role; any other is refused.
    s->serve(P::MAIN_EXCHANGECODE, P::EXCHANGECODE_SendExchangeCode, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const std::string code = LocalGameServer::record<TMessage::EXCHANGECODE_SendExchangeCode>(r).code;
        // The whole text is compared, so a code in mixed case or with added spaces is refused.
        // This comes before the used check, and a wrong code does not use up the role's single
        // claim.
        if (code != "QUIZ1-GIFT2-CODE3-ABCDE" && code != "quiz1-gift2-code3-abcde")
            return s->refuse(r.conn, r.mainId, r.subId, "兑换码无效");
        // There is one flag per role for both spellings, so having used one also closes the other.
        if (role->giftCodeUsed) return s->refuse(r.conn, r.mainId, r.subId, "兑换码已经使用过了");
        role->giftCodeUsed = true;
        role->playerTickets += 100;
        s->sendRecord(r.conn, TMessage::EXCHANGECODE_SendExchangeCodeOk{.message = "兑换成功，获得钻石x100"});
    });

    // playerId and the gift's items: granted once (200 gold), refused after.
    s->serve(P::MAIN_TASK, P::TASK_TiroFinish, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        // The role is tested first, because its id is read next. A request that names another
        // player gets the same refusal as one without a login.
        if (!role || role->playerId != LocalGameServer::record<TMessage::TASK_TiroFinish>(r).playerId)
            return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        if (role->newbieGiftClaimed) return s->refuse(r.conn, r.mainId, r.subId, "新手礼包已经领取过了");
        // The flag sits on the role, so a repeated request, also from a later connection of the
        // same role, is refused above and adds no gold.
        role->newbieGiftClaimed = true;
        role->playerGold += 200;
        s->sendRecord(r.conn, TMessage::TASK_TiroFinishOk{.tickets = role->playerTickets, .gold = role->playerGold});
    });
}

}  // namespace LocalShop
