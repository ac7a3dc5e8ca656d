#pragma once
// The backpack of each role, served by the local server: the item list, the
// use of an item (its in-use flag, a head picture, a consumable spent) and
// the sale of items for gold. Every role starts with the same small sample
// pack of seventeen items (two pages), held for the length of the run.
class LocalGameServer;
class LocalWorld;

namespace LocalBackpack {
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalBackpack
