#pragma once
// The backpack of each role, served by the local server: the item list, the
// use of an item (its in-use flag, a head picture, a consumable spent), the
// sale of items for gold, the head card's choice of a head and the compose
// of fragments into an item. Every role starts with the same small sample
// pack of nineteen items (two pages), held for the length of the run; the
// skill book spends its materials and rate items from it, the world chat its
// horns (the role record's horn counts are the pack's).
#include <memory>

class LocalGameServer;
class LocalWorld;
struct LocalRole;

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
// The horns of the world chat: the plain horn (twelve in the sample pack) and the colour horn (none).
constexpr int kHorn = 104, kColourHorn = 103;
// The role record's horn counts become the pack's; true when they changed.
bool syncHorns(Packs& packs, LocalRole& role);
// Puts n horns of a sub-channel (0 plain, 1 colour) into the pack (an entry is made for the first).
void addHorns(Packs& packs, int playerId, int subChannel, int n);
// Spends one horn of the world chat's sub-channel (0 plain, 1 colour) from the
// pack and the role record; false, spending nothing, when none is held.
bool spendHorn(Packs& packs, LocalRole& role, int subChannel);
}  // namespace LocalBackpack
