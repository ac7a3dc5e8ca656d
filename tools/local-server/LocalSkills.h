#pragma once
// The skill book of each role, served by the local server: twelve skills in
// four columns (interference, control, support, bonus), each column opened
// at its first skill's level limit; learning for gold, equipping one skill a
// column, and levelling a learnt skill up to level 5 for gold and skill pages
// with rate items from the backpack. Every role starts with the first skill
// learnt and equipped; what it learns is kept for the length of the run.
#include "tools/local-server/LocalBackpack.h"

class LocalGameServer;
class LocalWorld;

namespace LocalSkills {
constexpr int kSkills = 12, kMaxLevel = 5, kStudyPrice = 100, kRatePoints = 10;
// Gold and skill pages one level-up from level l costs.
constexpr int upGold(int l) { return 100 * l; }
constexpr int upPages(int l) { return l; }
// The base success rate from level l: 100, 60, 40, 20.
constexpr int upRate(int l) { return l <= 1 ? 100 : l == 2 ? 60 : l == 3 ? 40 : 20; }
void install(LocalGameServer& server, LocalWorld& world, std::shared_ptr<LocalBackpack::Packs> packs);
}  // namespace LocalSkills
