#pragma once
// The backpack of each role, served by the local server: the item list, the
// use of an item (its in-use flag, a head picture, a consumable spent), the
// sale of items for gold, the head card's choice of a head and the compose
// of fragments into an item. Every role starts with the same small sample
// pack of nineteen items (two pages), held for the length of the run; the
// skill book spends its materials and rate items from it.
#include <memory>

class LocalGameServer;
class LocalWorld;

namespace LocalBackpack {
// The packs of every role.
struct Packs;
std::shared_ptr<Packs> install(LocalGameServer& server, LocalWorld& world);
// How many of the item the role holds (0 for none).
int count(Packs& packs, int playerId, int itemId);
// Takes n of the item (an entry at 0 leaves the pack); false, taking nothing, when fewer are held.
bool spend(Packs& packs, int playerId, int itemId, int n);
// Item ids of the skill book's material and rate item in the sample pack.
constexpr int kSkillPage = 301, kLuckCharm = 302;
}  // namespace LocalBackpack
