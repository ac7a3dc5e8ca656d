#pragma once
// The shop of a logged-in role, served by the local server: goods lists by
// goods type, the price options of each good, and buying, which takes the
// price from the role's gold or diamonds and answers with the new totals;
// the same lists and price options in the earlier shop screen's layout, with
// that screen's purchase result; the gift packs by tab, their contents and
// buying them for diamonds; and the claim of the newbie gift, granted once.
// What a purchase brings into the backpack is handed to `intoPack`.
#include <functional>

class LocalGameServer;
class LocalWorld;
struct LocalRole;

namespace LocalShop {
// The goods of the world chat's horns: plain and colour.
constexpr int kHornGood = 305, kColourHornGood = 306;
// A good bought: the role, the good's id and how many of it the option holds.
using Bought = std::function<void(LocalRole& role, int itemId, int count)>;
void install(LocalGameServer& server, LocalWorld& world, Bought intoPack = {});
}  // namespace LocalShop
