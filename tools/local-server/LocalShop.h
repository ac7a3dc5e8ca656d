#pragma once
// The shop of a logged-in role, served by the local server: goods lists by
// goods type, the price options of each good, and buying, which takes the
// price from the role's gold or diamonds and answers with the new totals;
// the same lists and price options in the earlier shop screen's layout, with
// that screen's purchase result; the gift packs by tab, their contents and
// buying them for diamonds; and the claim of the newbie gift, granted once.
class LocalGameServer;
class LocalWorld;

namespace LocalShop {
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalShop
