/*
 * Answers the skill screen's requests to list, learn, equip and upgrade skills, and to show what
 * an upgrade needs. A fixed table describes the skills, and a Books object shared by the handlers
 * holds each player's status and level at the same indexes. Every handler first calls roleOf,
 * which sends the refusal itself, and then works on that player's book. Gold comes from the
 * LocalRole, pages and charms from the shared Packs. Books live in memory only, so progress starts
 * anew with each run.
 */
#include "tools/local-server/LocalSkills.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/TProtocol.h"
#include "protocol/Messages.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

// The position in kKinds carries meaning: index / 3 is the column, so moving an entry can change
// which skills exclude each other. The table needs exactly kSkills entries, since missing ones
// would be zeroed and leave a null name.
struct SkillKind {
    int skillId;
    const char* name;
    // The role level needed to learn the skill, not a limit on the skill's own level.
    int levelLimit;
    const char* desc;
};
// Column by column, three a column.
constexpr SkillKind kKinds[LocalSkills::kSkills] = {
    {1, "狂暴", 1, "对手答题时间减少"},   {2, "迷雾", 1, "遮住对手的一个答案"},
    {3, "干扰", 2, "打乱对手的答案顺序"}, {4, "冰冻", 1, "对手一段时间内不能作答"},
    {5, "沉默", 3, "对手不能使用道具"},   {6, "封印", 4, "对手不能使用技能"},
    {7, "治疗", 5, "恢复一次答错的机会"}, {8, "护盾", 5, "抵挡一次对手的技能"},
    {9, "延时", 6, "自己答题时间增加"},   {10, "双倍", 8, "本题得分翻倍"},
    {11, "连击", 8, "连续答对得分增加"},  {12, "幸运", 9, "排除一个错误答案"},
};

// The level starts at 1 even for a skill not learnt, so the list can show the effect it would
// have.
struct Learnt {
    int status = 0;  // 0 not learnt, 1 learnt, 2 equipped
    int level = 1;
};
struct Books {
    std::map<int, std::vector<Learnt>> byPlayer;
    // The fixed seed gives the same sequence of rolls in each run. All players draw from it, so a
    // result depends on the attempts made before it.
    std::minstd_rand roll{1};
    // Creates the book on a player's first request. The reference stays valid afterwards, because
    // a std::map does not move its entries when others are added.
    std::vector<Learnt>& of(int playerId) {
        auto it = byPlayer.find(playerId);
        if (it == byPlayer.end()) {
            std::vector<Learnt> v(LocalSkills::kSkills);
            // Every player begins with the first skill learnt and equipped, with no cost and no
            // level check.
            v[0].status = 2;
            it = byPlayer.emplace(playerId, v).first;
        }
        return it->second;
    }
};

// Turns the id of a request into an index for both kKinds and the book. Callers must rule out -1
// before indexing.
int indexOf(int skillId) {
    for (int i = 0; i < LocalSkills::kSkills; ++i)
        if (kKinds[i].skillId == skillId) return i;
    return -1;
}
// The effect is ten percent per level, so level 3 is shown as 30%.
std::string levelText(const SkillKind& k, int level) {
    return std::string(k.desc) + "（" + std::to_string(level) + "级效果：" + std::to_string(level * 10) + "%）";
}
// Being below kMaxLevel is also what makes level + 1 valid for the upgrade handlers.
bool upgradable(const Learnt& l) { return l.status != 0 && l.level < LocalSkills::kMaxLevel; }
// The skill becomes its column's equipped one.
void equip(std::vector<Learnt>& book, int i) {
    // Index 7, for example, lies in column 2, which covers the indexes 6 to 8.
    const int column = i / 3;
    // Keeps at most one equipped skill per column. The one replaced drops back to learnt and is
    // not lost.
    for (int j = column * 3; j < column * 3 + 3; ++j)
        if (book[j].status == 2) book[j].status = 1;
    // Has to follow the loop, which would otherwise set it back to 1. It does not ask whether the
    // skill was learnt; that is the caller's task.
    book[i].status = 2;
}
}  // namespace

namespace LocalSkills {

// packs is dereferenced without a test in the upgrade handlers, so the caller must pass a real
// object.
void install(LocalGameServer& server, LocalWorld& world, std::shared_ptr<LocalBackpack::Packs> packs) {
    auto books = std::make_shared<Books>();
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    // The sender's own role, and a request about it only (the player id it names).
    // The role of the connection, when the request names its own player.
    auto roleOf = [s, wd](const Request& r, int playerId) -> LocalRole* {
        // A null result means the refusal has already been sent, so a handler just returns and
        // must not answer again.
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return nullptr;
        }
        if (playerId != role->playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "只能查看和修改自己的技能");
            return nullptr;
        }
        return role;
    };

    s->serve(P::MAIN_SKILL, P::SKILL_GetSkillList, [s, books, roleOf](const Request& r) {
        LocalRole* role = roleOf(r, LocalGameServer::record<TMessage::SKILL_GetSkillList>(r).playerId);
        if (!role) return;
        const auto& book = books->of(role->playerId);
        TMessage::SKILL_GetSkillListOk l;
        for (int i = 0; i < kSkills; ++i) {
            const SkillKind& k = kKinds[i];
            l.skillId.push(k.skillId), l.skillName.push(k.name), l.skillLevel.push(book[i].level);
            l.skillIcon.push("ui/skill/skill" + std::to_string(k.skillId) + ".png");
            l.skillNameIcon.push("ui/skill/skillName" + std::to_string(k.skillId) + ".png");
            // The column is sent counting from 1: index 7 gives 7 / 3 + 1 = 3.
            l.skillDesc.push(levelText(k, book[i].level)), l.skillType.push(i / 3 + 1);
            l.skillStatus.push(book[i].status), l.levelLimit.push(k.levelLimit), l.isUpgrade.push(upgradable(book[i]));
            l.studyTip.push("学习技能【" + std::string(k.name) + "】需要花费" + std::to_string(kStudyPrice) +
                            "金币，确定要学习吗？");
        }
        s->sendRecord(r.conn, l);
    });

    s->serve(P::MAIN_SKILL, P::SKILL_StudySkill, [s, books, roleOf](const Request& r) {
        const auto study = LocalGameServer::record<TMessage::SKILL_StudySkill>(r);
        LocalRole* role = roleOf(r, study.playerId);
        if (!role) return;
        auto& book = books->of(role->playerId);
        const int i = indexOf(study.skillId);
        // Starts out as a failure, so each failing branch only sets its text. These failures
        // travel in the normal answer and not as a refusal.
        TMessage::SKILL_StudySkillOk ok{.isSuccess = false, .message = "", .itemId = 0, .currencyType = 2};
        // The unknown skill has to be ruled out first, as the following branches index with i.
        if (i < 0) {
            ok.message = "没有这个技能";
        } else if (book[i].status != 0) {
            ok.message = "已经学会这个技能";
        } else if (role->playerLevel < kKinds[i].levelLimit) {
            ok.message = std::to_string(kKinds[i].levelLimit) + "级才能学习这个技能";
        } else if (role->playerGold < kStudyPrice) {
            ok.message = "金币不足";
        } else {
            role->playerGold -= kStudyPrice;
            // Learning also equips the skill at once, at level 1, in place of the column's
            // previous one.
            equip(book, i);
            ok.isSuccess = true, ok.message = "学会了技能【" + std::string(kKinds[i].name) + "】";
        }
        s->sendRecord(r.conn, ok);
    });

    s->serve(P::MAIN_SKILL, P::SKILL_EquipSkill, [s, books, roleOf](const Request& r) {
        const auto pick = LocalGameServer::record<TMessage::SKILL_EquipSkill>(r);
        LocalRole* role = roleOf(r, pick.playerId);
        if (!role) return;
        auto& book = books->of(role->playerId);
        const int i = indexOf(pick.skillId);
        // Without the status test, equip would turn an unlearnt skill into an equipped one without
        // payment.
        if (i < 0 || book[i].status == 0) return s->refuse(r.conn, r.mainId, r.subId, "还没有学会这个技能");
        equip(book, i);
        s->sendRecord(r.conn, TMessage::SKILL_EquipSkillOk{});
    });

    s->serve(P::MAIN_SKILL, P::SKILL_GetUpSkillCondition, [s, books, packs, roleOf](const Request& r) {
        const auto ask = LocalGameServer::record<TMessage::SKILL_GetUpSkillCondition>(r);
        LocalRole* role = roleOf(r, ask.playerId);
        if (!role) return;
        auto& book = books->of(role->playerId);
        const int i = indexOf(ask.skillId);
        if (i < 0 || !upgradable(book[i])) return s->refuse(r.conn, r.mainId, r.subId, "这个技能现在不能升级");
        const SkillKind& k = kKinds[i];
        const int l = book[i].level;
        const int gold = role->playerGold;
        const int pages = LocalBackpack::count(*packs, role->playerId, LocalBackpack::kSkillPage);
        // The item lists are parallel, gold first and pages second, with 0 as the id for gold. An
        // empty meetMessage entry means there is enough. The costs come from the same upGold and
        // upPages as in SKILL_UpSkill, so what is shown matches what is taken.
        s->sendRecord(r.conn,
                      TMessage::SKILL_GetUpSkillConditionOk{
                          .skillId = k.skillId,
                          .skillName = k.name,
                          .skillIcon = "ui/skill/skill" + std::to_string(k.skillId) + ".png",
                          .skillNameIcon = "ui/skill/skillName" + std::to_string(k.skillId) + ".png",
                          .currentLevel = l,
                          .currentLevelRemark = levelText(k, l),
                          .upgradeLevel = l + 1,
                          .upgradeLevelRemark = levelText(k, l + 1),
                          .exaltationRemark = "<T C=\"0,255,0\">效果提升" + std::to_string(10) + "%</T>",
                          .upgradePercentage = upRate(l),
                          .shopitemTypeName = {"金币", "材料"},
                          .shopItemId = {0, LocalBackpack::kSkillPage},
                          .shopItemName = {"金币", "技能书页"},
                          .shopItemIcon = {"ui/common/ico_gold.png", "ui/item/skill_page.png"},
                          .shopItemCount = {upGold(l), upPages(l)},
                          .myShopItemCount = {gold, pages},
                          .meetMessage = {gold < upGold(l) ? "金币不足" : "", pages < upPages(l) ? "技能书页不足" : ""},
                          .addShopItemId = LocalBackpack::kLuckCharm,
                          .addShopItemName = "幸运符",
                          .addShopItemIcon = "ui/item/luck.png",
                          .addShopItemCount = LocalBackpack::count(*packs, role->playerId, LocalBackpack::kLuckCharm),
                          .addPercentage = kRatePoints});
    });

    // Status 0 when what it costs is not there (nothing spent), else the cost
    // is spent and the attempt rolled: 1 failed, 2 up a level.
    s->serve(P::MAIN_SKILL, P::SKILL_UpSkill, [s, books, packs, roleOf](const Request& r) {
        const auto up = LocalGameServer::record<TMessage::SKILL_UpSkill>(r);
        LocalRole* role = roleOf(r, up.playerId);
        if (!role) return;
        auto& book = books->of(role->playerId);
        const int i = indexOf(up.skillId);
        const int rateItem = up.shopItemId, used = up.shopItemCount;
        // Inside this lambda upgradable is the parameter; outside it the name is the function
        // again.
        auto answer = [&](int status, const std::string& text, int level, bool upgradable) {
            s->sendRecord(r.conn, TMessage::SKILL_UpSkillOk{.status = status,
                                                            .message = text,
                                                            .itemId = 0,
                                                            .skillLevel = level,
                                                            .isUpgrade = upgradable,
                                                            .currencyType = 2});
        };
        // The level is sent as 0 because i may be -1, and then there is no book entry to read.
        if (i < 0 || !upgradable(book[i])) return answer(0, "这个技能现在不能升级", 0, false);
        Learnt& skill = book[i];
        // A copy of the level before the attempt: costs and rate are based on it, even after the
        // increment below.
        const int l = skill.level;
        const int owned = LocalBackpack::count(*packs, role->playerId, LocalBackpack::kLuckCharm);
        // A negative count is refused before it can reach spend or lower the rate. With no charms
        // used, the item id in the request does not matter.
        if (used < 0 || used > owned || (used > 0 && rateItem != LocalBackpack::kLuckCharm))
            return answer(0, "幸运符数量不对", l, true);
        if (role->playerGold < upGold(l)) return answer(0, "金币不足", l, true);
        if (LocalBackpack::count(*packs, role->playerId, LocalBackpack::kSkillPage) < upPages(l))
            return answer(0, "技能书页不足", l, true);
        // All checks lie above this line, so status 0 leaves gold, pages and charms untouched.
        // Spending comes before the roll, which makes a failed attempt cost the same as a
        // successful one.
        role->playerGold -= upGold(l);
        LocalBackpack::spend(*packs, role->playerId, LocalBackpack::kSkillPage, upPages(l));
        LocalBackpack::spend(*packs, role->playerId, LocalBackpack::kLuckCharm, used);
        // The rate is capped at 100, but all charms offered have been spent by then, including
        // those beyond the cap.
        const int rate = std::min(100, upRate(l) + kRatePoints * used);
        // The roll lies between 0 and 99 and succeeds below the rate: at 35 the rolls 0 to 34
        // succeed, and at 100 none can fail.
        if ((int)(books->roll() % 100) >= rate) return answer(1, "升级失败，材料已消耗", l, true);
        ++skill.level;
        // Asks again after the increment, so reaching kMaxLevel tells the screen that no further
        // upgrade is possible.
        answer(2, "升级成功！", skill.level, upgradable(skill));
    });
}

}  // namespace LocalSkills
