/*
 * Keeps one item vector per player and answers the backpack requests from it. The handlers share
 * the packs through a shared_ptr, which install also returns so that other services can count and
 * spend items through the functions here. A request goes from the connection's session to the
 * role, then to that role's pack, and changes both: items in the pack, gold, diamonds and head
 * picture in the role. Entries are found by id and erased when their count reaches 0, so a pointer
 * to an item must not be used after the pack has grown or shrunk.
 */
#include "tools/local-server/LocalBackpack.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/TProtocol.h"
#include "protocol/Messages.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

// The tables below fill this by position, so a new field or another order must be carried through
// all of them. An itemNum of -1 marks an item without a count, and an autoUse other than 0 keeps
// the item from being used by hand.
struct Item {
    int itemId;
    std::string name, icon, desc;
    int itemNum, useType, showType, autoUse;
    bool hasSale;
    int recyclePrice;
    bool isInused;
};

// Nineteen items: two pages, with each use type and both amount kinds, and
// the skill book's material and rate item (used by the skill book, not by hand).
std::vector<Item> samplePack() {
    std::vector<Item> v = {
        {101, "双倍经验卡", "ui/item/exp_card.png", "使用后一小时内获得双倍经验", 3, 1, 1, 0, true, 50, false},
        {102, "改名笔", "ui/item/rename_pen.png", "可以修改一次角色名字", 1, 2, 1, 0, false, 0, false},
        {35, "形象卡", "ui/item/image_card.png", "使用后更换头像", -1, 3, 0, 0, false, 0, false},
        {104, "小喇叭", "ui/item/horn.png", "在世界频道发言一次", 12, 4, 1, 0, true, 20, false},
        {105, "头像卡", "ui/item/head_card.png", "可以选择一个头像", 1, 5, 1, 0, true, 10, false},
        {106, "卡片碎片", "ui/item/fragment.png", "集齐可合成卡片", 4, 6, 1, 0, true, 10, false},
        {107, "会员体验卡", "ui/item/vip_card.png", "会员体验", 48, 1, 0, 1, false, 0, true},
        {108, "纪念徽章", "ui/item/badge.png", "不能使用的纪念品", 2, 1, 1, 2, true, 100, false},
        {LocalBackpack::kSkillPage, "技能书页", "ui/item/skill_page.png", "升级技能的材料", 3, 1, 1, 2, true, 5, false},
        {LocalBackpack::kLuckCharm, "幸运符", "ui/item/luck.png", "升级技能时提高成功率", 4, 1, 1, 2, true, 5, false},
    };
    // Ids 200 to 208 with 5 to 13 pieces; with the ten entries above they make the nineteen.
    for (int i = 0; i < 9; ++i)
        v.push_back({200 + i, "答题卡" + std::to_string(i + 1), "ui/item/answer_card.png", "比赛中排除一个错误答案",
                     5 + i, 4, 1, 0, true, 30, false});
    return v;
}

// The answer is a set of parallel columns: each item must push exactly one value into each of
// them, or the later items' values shift. The texts desc2 and desc3 and the sex, level and charm
// columns are the same for all items.
TMessage::PLAYER_GetPackageListOk packageList(const std::vector<Item>& items) {
    TMessage::PLAYER_GetPackageListOk l;
    for (const Item& i : items) {
        l.itemId.push(i.itemId), l.name.push(i.name), l.icon.push(i.icon), l.desc.push(i.desc), l.desc2.push("");
        l.desc3.push(""), l.itemNum.push(i.itemNum), l.useType.push(i.useType), l.showType.push(i.showType);
        l.sex.push(0), l.level.push(1), l.charm.push(0), l.autoUse.push(i.autoUse), l.hasSale.push(i.hasSale);
        l.recyclePrice.push(i.recyclePrice), l.isInused.push(i.isInused);
    }
    return l;
}

// The pointer leads into the vector itself, so callers change the item in place; it is valid until
// the next push_back or erase. Null when the id is not in the pack.
Item* find(std::vector<Item>& items, int itemId) {
    for (Item& i : items)
        if (i.itemId == itemId) return &i;
    return nullptr;
}

// What the sample fragment composes into.
struct Recipe {
    int fragmentId, composeBase, costNum, costType;  // costType 0 diamonds, 1 gold
    Item made;
};
// Two fragments of item 106 and 50 gold make one item 109. Its autoUse of 2 means it can be sold,
// for 80, but not used by hand.
const Recipe kRecipe{
    106, 2, 50, 1, {109, "银色卡片", "ui/item/silver_card.png", "由碎片合成的卡片", 1, 1, 1, 2, true, 80, false}};

// The heads a head card offers: eleven, so the chooser has two pages.
constexpr int kHeadCard = 105, kFirstHead = 1, kHeads = 11;
}  // namespace

namespace LocalBackpack {

// Defined here and not in the header, so other code can only pass it on to the functions below.
struct Packs {
    std::map<int, std::vector<Item>> byPlayer;
    // The first access for a player creates his sample pack, even if it is only a count. The
    // reference stays valid when other players are added, since a std::map does not move its
    // elements.
    std::vector<Item>& of(int playerId) {
        auto it = byPlayer.find(playerId);
        if (it == byPlayer.end()) it = byPlayer.emplace(playerId, samplePack()).first;
        return it->second;
    }
};

// An item without a count (-1) reports 0, the same as one that is not held.
int count(Packs& packs, int playerId, int itemId) {
    Item* item = find(packs.of(playerId), itemId);
    return item ? std::max(item->itemNum, 0) : 0;
}

bool spend(Packs& packs, int playerId, int itemId, int n) {
    auto& items = packs.of(playerId);
    Item* item = find(items, itemId);
    // A negative n would add items, so it is refused. An itemNum of -1 is below any positive n, so
    // an item without a count cannot be spent.
    if (n < 0 || (n > 0 && (!item || item->itemNum < n))) return false;
    // Taking nothing succeeds even when the item is not held; past the test above, a null item
    // means n is 0.
    if (!item || n == 0) return true;
    item->itemNum -= n;
    // The pointer's distance from data() is the item's index, which gives the iterator erase
    // needs.
    if (item->itemNum == 0) items.erase(items.begin() + (item - items.data()));
    return true;
}

// Copies from the pack to the role, not the other way. For an untouched sample pack that is 12
// plain and 0 colour horns.
bool syncHorns(Packs& packs, LocalRole& role) {
    const int plain = count(packs, role.playerId, kHorn), colour = count(packs, role.playerId, kColourHorn);
    if (plain == role.hornNum && colour == role.colorHornNum) return false;
    role.hornNum = plain;
    role.colorHornNum = colour;
    return true;
}

void addHorns(Packs& packs, int playerId, int subChannel, int n) {
    // Stops a zero or negative amount from lowering a count or making an empty entry.
    if (n <= 0) return;
    auto& items = packs.of(playerId);
    // Any sub-channel other than 0 counts as colour, here and in spendHorn.
    const int id = subChannel == 0 ? kHorn : kColourHorn;
    if (Item* item = find(items, id)) {
        item->itemNum += n;
        return;
    }
    // The plain horn's entry left the pack if it was used up, so it is made again with the sample
    // pack's values, at the end of the list. These must be kept equal to those in samplePack.
    if (subChannel == 0)
        items.push_back({kHorn, "小喇叭", "ui/item/horn.png", "在世界频道发言一次", n, 4, 1, 0, true, 20, false});
    else
        items.push_back(
            {kColourHorn, "彩色喇叭", "ui/item/horn2.png", "在世界频道彩色发言一次", n, 4, 1, 0, true, 40, false});
}

bool spendHorn(Packs& packs, LocalRole& role, int subChannel) {
    if (!spend(packs, role.playerId, subChannel == 0 ? kHorn : kColourHorn, 1)) return false;
    // The pack is charged first and the role's counts are then read back from it, so callers can
    // report role.hornNum right after this returns.
    syncHorns(packs, role);
    return true;
}

std::shared_ptr<Packs> install(LocalGameServer& server, LocalWorld& world) {
    auto packs = std::make_shared<Packs>();
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    // Sends the refusal itself when the session has no role, so a handler that gets null just
    // returns and must not answer again.
    auto roleOf = [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        return role;
    };

    s->serve(P::MAIN_PLAYER, P::PLAYER_GetPackageList, [s, packs, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        s->sendRecord(r.conn, packageList(packs->of(role->playerId)));
    });

    // useType 1 uses, 2 stops.
    s->serve(P::MAIN_PLAYER, P::PLAYER_UsePackageItem, [s, packs, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        const auto use = LocalGameServer::record<TMessage::PLAYER_UsePackageItem>(r);
        auto& items = packs->of(role->playerId);
        Item* item = find(items, use.itemId);
        TMessage::PLAYER_UsePackageItemOk ok{.useResult = true, .content = ""};
        // An item that is not held gets the same answer as one that cannot be used by hand.
        if (!item || item->autoUse != 0) {
            ok = {.useResult = false, .content = "该物品不能使用"};
        } else if (item->useType == 3) {
            // The item's id serves as the head icon, so item 35 sets icon 35. The item is not used
            // up.
            role->playerHeadIcon = item->itemId;
            ok.content = "形象已更换";
        } else if (item->useType == 4) {
            // After the erase the pointer no longer leads to this item, so nothing below may read
            // it.
            if (--item->itemNum <= 0) items.erase(items.begin() + (item - items.data()));
            ok.content = "使用成功";
        } else {
            // The useType tested here is the request's, not the item's: 2 stops, any other value
            // starts. The count does not change.
            item->isInused = use.useType != 2;
            ok.content = item->isInused ? "使用成功" : "已停止使用";
        }
        s->sendRecord(r.conn, ok);
    });

    s->serve(P::MAIN_PLAYER, P::PLAYER_SaleItem, [s, packs, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        const auto sale = LocalGameServer::record<TMessage::PLAYER_SaleItem>(r);
        auto& items = packs->of(role->playerId);
        Item* item = find(items, sale.itemId);
        const int count = sale.saleNum;
        // The upper bound also rejects an item without a count, since 1 is already more than -1.
        if (!item || !item->hasSale || count < 1 || count > item->itemNum)
            return s->sendRecord(r.conn, TMessage::PLAYER_SaleItemOk{.saleResult = false, .content = "出售失败"});
        // Worked out before the erase below, while the item can still be read: three of item 101
        // at 50 give 150 gold.
        const int gold = count * item->recyclePrice;
        role->playerGold += gold;
        item->itemNum -= count;
        if (item->itemNum == 0) items.erase(items.begin() + (item - items.data()));
        s->sendRecord(r.conn, TMessage::PLAYER_SaleItemOk{.saleResult = true,
                                                          .content = "出售成功，获得" + std::to_string(gold) + "金币",
                                                          .obtainGold = gold});
    });

    // The heads a held head card offers.
    s->serve(P::MAIN_PLAYER, P::PLAYER_GetHeadIconList, [s, packs, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        const int card = LocalGameServer::record<TMessage::PLAYER_GetHeadIconList>(r).itemId;
        // Listing the heads needs a card in the pack but does not spend it; the choice below does.
        if (card != kHeadCard || count(*packs, role->playerId, card) < 1)
            return s->refuse(r.conn, r.mainId, r.subId, "没有这张头像卡");
        TMessage::PLAYER_GetHeadIconListOk heads;
        for (int h = kFirstHead; h < kFirstHead + kHeads; ++h)
            heads.shopItemId.push(h), heads.shopItemName.push("头像" + std::to_string(h)),
                heads.shopItemIcon.push("headIcon/head" + std::to_string(h) + ".png");
        s->sendRecord(r.conn, heads);
    });

    // One head card spent for one of its heads.
    s->serve(P::MAIN_PLAYER, P::PLAYER_SelectHeadIcon, [s, packs, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        const auto pick = LocalGameServer::record<TMessage::PLAYER_SelectHeadIcon>(r);
        const int card = pick.itemId, head = pick.headIconId;
        TMessage::PLAYER_SelectHeadIconOk ok{.isSuccess = false, .message = "不能选择这个头像"};
        // The choice is checked before a card is spent, so head 12, one past the last, costs
        // nothing.
        const bool offered = card == kHeadCard && head >= kFirstHead && head < kFirstHead + kHeads;
        if (offered && !spend(*packs, role->playerId, card, 1)) {
            ok.message = "头像卡不足";
        } else if (offered) {
            role->playerHeadIcon = head;
            ok = {.isSuccess = true, .message = "头像已更换"};
        }
        s->sendRecord(r.conn, ok);
    });

    s->serve(P::MAIN_PLAYER, P::PLAYER_GetSplinterInfo, [s, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        if (LocalGameServer::record<TMessage::PLAYER_GetSplinterInfo>(r).itemId != kRecipe.fragmentId)
            return s->refuse(r.conn, r.mainId, r.subId, "这不是碎片");
        s->sendRecord(r.conn, TMessage::PLAYER_GetSplinterInfoOk{.itemName = kRecipe.made.name,
                                                                 .costNum = kRecipe.costNum,
                                                                 .costType = kRecipe.costType,
                                                                 .composeBase = kRecipe.composeBase,
                                                                 .itemIcon = kRecipe.made.icon});
    });

    // composeBase fragments and the price for one item; both totals in the answer.
    s->serve(P::MAIN_PLAYER, P::PLAYER_SplinterCompose, [s, packs, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        const int fragment = LocalGameServer::record<TMessage::PLAYER_SplinterCompose>(r).itemId;
        // A reference to the balance the recipe is paid from, so the test and the payment below
        // use the same one; with costType 1 that is gold.
        int& money = kRecipe.costType == 0 ? role->playerTickets : role->playerGold;
        TMessage::PLAYER_SplinterComposeOk ok{.composeResult = false, .content = ""};
        if (fragment != kRecipe.fragmentId) {
            ok.content = "这不是碎片";
        } else if (count(*packs, role->playerId, fragment) < kRecipe.composeBase) {
            ok.content = "碎片不足，集齐" + std::to_string(kRecipe.composeBase) + "个才能合成";
        } else if (money < kRecipe.costNum) {
            ok.content = kRecipe.costType == 0 ? "钻石不足" : "金币不足";
        } else {
            // The tests above cover count and price, so this cannot fail. The sample pack's four
            // fragments allow two composes, for 100 gold in all.
            spend(*packs, role->playerId, fragment, kRecipe.composeBase);
            money -= kRecipe.costNum;
            // Looked up after the spend, which may have erased an entry and moved the others.
            auto& items = packs->of(role->playerId);
            if (Item* made = find(items, kRecipe.made.itemId))
                ++made->itemNum;
            else
                items.push_back(kRecipe.made);
            ok = {.composeResult = true, .content = "合成成功"};
        }
        // Set after the branches because the success branch replaces the whole record; a failed
        // compose reports the totals too.
        ok.costTicks = role->playerTickets, ok.costGold = role->playerGold;
        s->sendRecord(r.conn, ok);
    });
    return packs;
}

}  // namespace LocalBackpack
