#include "tools/local-server/LocalSkills.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

struct SkillKind {
    int skillId;
    const char* name;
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

struct Learnt {
    int status = 0;  // 0 not learnt, 1 learnt, 2 equipped
    int level = 1;
};
struct Books {
    std::map<int, std::vector<Learnt>> byPlayer;
    std::minstd_rand roll{1};
    std::vector<Learnt>& of(int playerId) {
        auto it = byPlayer.find(playerId);
        if (it == byPlayer.end()) {
            std::vector<Learnt> v(LocalSkills::kSkills);
            v[0].status = 2;
            it = byPlayer.emplace(playerId, v).first;
        }
        return it->second;
    }
};

int indexOf(int skillId) {
    for (int i = 0; i < LocalSkills::kSkills; ++i)
        if (kKinds[i].skillId == skillId) return i;
    return -1;
}
std::string levelText(const SkillKind& k, int level) {
    return std::string(k.desc) + "（" + std::to_string(level) + "级效果：" + std::to_string(level * 10) + "%）";
}
bool upgradable(const Learnt& l) { return l.status != 0 && l.level < LocalSkills::kMaxLevel; }
// The skill becomes its column's equipped one.
void equip(std::vector<Learnt>& book, int i) {
    const int column = i / 3;
    for (int j = column * 3; j < column * 3 + 3; ++j)
        if (book[j].status == 2) book[j].status = 1;
    book[i].status = 2;
}
}  // namespace

namespace LocalSkills {

void install(LocalGameServer& server, LocalWorld& world, std::shared_ptr<LocalBackpack::Packs> packs) {
    auto books = std::make_shared<Books>();
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    // The sender's own role, and a request about it only (the player id it names).
    auto roleOf = [s, wd](const Request& r) -> LocalRole* {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return nullptr;
        }
        if (r.fields.getInt(0) != role->playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "只能查看和修改自己的技能");
            return nullptr;
        }
        return role;
    };

    s->serve(P::MAIN_SKILL, P::SKILL_GetSkillList, [s, books, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        const auto& book = books->of(role->playerId);
        XoVectorInt id, level, type, status, limit;
        XoVectorString name, icon, nameIcon, desc, tip;
        XoVectorBool up;
        for (int i = 0; i < kSkills; ++i) {
            const SkillKind& k = kKinds[i];
            id.push(k.skillId), name.push(k.name), level.push(book[i].level);
            icon.push("ui/skill/skill" + std::to_string(k.skillId) + ".png");
            nameIcon.push("ui/skill/skillName" + std::to_string(k.skillId) + ".png");
            desc.push(levelText(k, book[i].level)), type.push(i / 3 + 1), status.push(book[i].status);
            limit.push(k.levelLimit), up.push(upgradable(book[i]));
            tip.push("学习技能【" + std::string(k.name) + "】需要花费" + std::to_string(kStudyPrice) +
                     "金币，确定要学习吗？");
        }
        XoFieldWriter w;
        w.writeInts(id).writeStrings(name).writeInts(level).writeStrings(icon).writeStrings(nameIcon);
        w.writeStrings(desc).writeInts(type).writeInts(status).writeInts(limit).writeBooleans(up).writeStrings(tip);
        s->send(r.conn, P::MAIN_SKILL, P::SKILL_GetSkillListOk, w);
    });

    s->serve(P::MAIN_SKILL, P::SKILL_StudySkill, [s, books, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        auto& book = books->of(role->playerId);
        const int i = indexOf(r.fields.getInt(1));
        XoFieldWriter w;
        if (i < 0) {
            w.writeBoolean(false).writeString("没有这个技能");
        } else if (book[i].status != 0) {
            w.writeBoolean(false).writeString("已经学会这个技能");
        } else if (role->playerLevel < kKinds[i].levelLimit) {
            w.writeBoolean(false).writeString(std::to_string(kKinds[i].levelLimit) + "级才能学习这个技能");
        } else if (role->playerGold < kStudyPrice) {
            w.writeBoolean(false).writeString("金币不足");
        } else {
            role->playerGold -= kStudyPrice;
            equip(book, i);
            w.writeBoolean(true).writeString("学会了技能【" + std::string(kKinds[i].name) + "】");
        }
        w.writeInt(0).writeInt(2);
        s->send(r.conn, P::MAIN_SKILL, P::SKILL_StudySkillOk, w);
    });

    s->serve(P::MAIN_SKILL, P::SKILL_EquipSkill, [s, books, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        auto& book = books->of(role->playerId);
        const int i = indexOf(r.fields.getInt(1));
        if (i < 0 || book[i].status == 0) return s->refuse(r.conn, r.mainId, r.subId, "还没有学会这个技能");
        equip(book, i);
        s->send(r.conn, P::MAIN_SKILL, P::SKILL_EquipSkillOk, XoFieldWriter());
    });

    s->serve(P::MAIN_SKILL, P::SKILL_GetUpSkillCondition, [s, books, packs, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        auto& book = books->of(role->playerId);
        const int i = indexOf(r.fields.getInt(1));
        if (i < 0 || !upgradable(book[i])) return s->refuse(r.conn, r.mainId, r.subId, "这个技能现在不能升级");
        const SkillKind& k = kKinds[i];
        const int l = book[i].level;
        const int gold = role->playerGold;
        const int pages = LocalBackpack::count(*packs, role->playerId, LocalBackpack::kSkillPage);
        XoFieldWriter w;
        w.writeInt(k.skillId).writeString(k.name);
        w.writeString("ui/skill/skill" + std::to_string(k.skillId) + ".png");
        w.writeString("ui/skill/skillName" + std::to_string(k.skillId) + ".png");
        w.writeInt(l).writeString(levelText(k, l)).writeInt(l + 1).writeString(levelText(k, l + 1));
        w.writeString("<T C=\"0,255,0\">效果提升" + std::to_string(10) + "%</T>").writeInt(upRate(l));
        w.writeStrings({"金币", "材料"}).writeInts({0, LocalBackpack::kSkillPage}).writeStrings({"金币", "技能书页"});
        w.writeStrings({"ui/common/ico_gold.png", "ui/item/skill_page.png"});
        w.writeInts({upGold(l), upPages(l)}).writeInts({gold, pages});
        w.writeStrings({gold < upGold(l) ? "金币不足" : "", pages < upPages(l) ? "技能书页不足" : ""});
        w.writeInt(LocalBackpack::kLuckCharm).writeString("幸运符").writeString("ui/item/luck.png");
        w.writeInt(LocalBackpack::count(*packs, role->playerId, LocalBackpack::kLuckCharm)).writeInt(kRatePoints);
        s->send(r.conn, P::MAIN_SKILL, P::SKILL_GetUpSkillConditionOk, w);
    });

    // Status 0 when what it costs is not there (nothing spent), else the cost
    // is spent and the attempt rolled: 1 failed, 2 up a level.
    s->serve(P::MAIN_SKILL, P::SKILL_UpSkill, [s, books, packs, roleOf](const Request& r) {
        LocalRole* role = roleOf(r);
        if (!role) return;
        auto& book = books->of(role->playerId);
        const int i = indexOf(r.fields.getInt(1));
        const int rateItem = r.fields.getInt(2), used = r.fields.getInt(3);
        XoFieldWriter w;
        auto answer = [&](int status, const std::string& text, int level, bool up) {
            w.writeInt(status).writeString(text).writeInt(0).writeInt(level).writeBoolean(up).writeInt(2);
            s->send(r.conn, P::MAIN_SKILL, P::SKILL_UpSkillOk, w);
        };
        if (i < 0 || !upgradable(book[i])) return answer(0, "这个技能现在不能升级", 0, false);
        Learnt& skill = book[i];
        const int l = skill.level;
        const int owned = LocalBackpack::count(*packs, role->playerId, LocalBackpack::kLuckCharm);
        if (used < 0 || used > owned || (used > 0 && rateItem != LocalBackpack::kLuckCharm))
            return answer(0, "幸运符数量不对", l, true);
        if (role->playerGold < upGold(l)) return answer(0, "金币不足", l, true);
        if (LocalBackpack::count(*packs, role->playerId, LocalBackpack::kSkillPage) < upPages(l))
            return answer(0, "技能书页不足", l, true);
        role->playerGold -= upGold(l);
        LocalBackpack::spend(*packs, role->playerId, LocalBackpack::kSkillPage, upPages(l));
        LocalBackpack::spend(*packs, role->playerId, LocalBackpack::kLuckCharm, used);
        const int rate = std::min(100, upRate(l) + kRatePoints * used);
        if ((int)(books->roll() % 100) >= rate) return answer(1, "升级失败，材料已消耗", l, true);
        ++skill.level;
        answer(2, "升级成功！", skill.level, upgradable(skill));
    });
}

}  // namespace LocalSkills
