#include "match/tGameOver.h"

#include "match/TQuesSkillValues.h"
#include "platform/socket/XoMessageFields.h"

void TGameOver::fill(const XoMessageFields& f) {
    int i = 0;
    battleId = f.getInt(i++);
    winPlayerId = f.getInt(i++);
    lostPlayerId = f.getInt(i++);
    playerId = f.getIntList(i++).values();
    playerName = f.getStringList(i++).values();
    playerLevel = f.getIntList(i++).values();
    playerSex = f.getIntList(i++).values();
    playerHeadIcon = f.getIntList(i++).values();
    playerTitle = f.getStringList(i++).values();
    answerCount = f.getIntList(i++).values();
    goldBonus = f.getIntList(i++).values();
    expBonus = f.getIntList(i++).values();
    tokenBonus = f.getIntList(i++).values();
    curExp = f.getIntList(i++).values();
    upgradeExp = f.getIntList(i++).values();
    nextUpgradeExp = f.getIntList(i++).values();
    shareContent = f.getStringList(i++).values();
    overType = f.getInt(i++);
    overTypeTip = f.getString(i++);
    isAllOver = f.getBool(i++);
    isDisband = f.getBool(i++);
    disbandReason = f.getString(i++);
    drop_shop_id = f.getIntList(i++).values();
    drop_shop_name = f.getStringList(i++).values();
    drop_shop_icon = f.getStringList(i++).values();
    drop_shop_num = f.getIntList(i++).values();
    dropShopDay = f.getIntList(i++).values();
}

int TGameOverStateDetail::rowCount() const {
    if (columns.empty()) return 0;
    const auto* rows = std::get_if<std::vector<int>>(&columns[0]);
    return rows ? (int)rows->size() : 0;
}

namespace {
template <class T>
std::optional<T> cell(const std::vector<TGameOverStateDetail::Column>& columns, int column, int row) {
    if (column < 1 || column > (int)columns.size()) return std::nullopt;
    const auto* list = std::get_if<std::vector<T>>(&columns[(size_t)(column - 1)]);
    return list ? seatEntry(*list, row) : std::nullopt;
}
}  // namespace

std::optional<int> TGameOverStateDetail::number(int column, int row) const { return cell<int>(columns, column, row); }

std::optional<std::string> TGameOverStateDetail::text(int column, int row) const {
    return cell<std::string>(columns, column, row);
}

void fillGameOverStat(const XoMessageFields& f) {
    TGameOverState& s = tGameOverState();
    int i = 0;
    s.playerId = f.getIntList(i++).values();
    s.playerName = f.getStringList(i++).values();
    // The fourteen number lists after the names, in message order.
    TGameOverState::Ints* numbers[] = {
        &s.winCount,         &s.answerCount,       &s.goldBasicBonus,   &s.goldVipBonus,  &s.goldPropBonus,
        &s.goldEnemiesBonus, &s.goldActivityBonus, &s.goldBonus,        &s.expBasicBonus, &s.expVipBonus,
        &s.expPropBonus,     &s.expEnemiesBonus,   &s.expActivityBonus, &s.expBonus,
    };
    for (auto* list : numbers) *list = f.getIntList(i++).values();

    auto& columns = tGameOverStateDetail().columns;
    columns.clear();
    std::vector<int> rows;
    for (int n = 1; n <= (int)s.playerId->size(); ++n) rows.push_back(n);
    columns.emplace_back(std::move(rows));
    columns.emplace_back(*s.playerName);
    for (auto* list : numbers) columns.emplace_back(**list);
}

void TSkillListInBattle::fill(const XoMessageFields& f) {
    int i = 0;
    viSkillId = f.getIntList(i++).values();
    vsSkillName = f.getStringList(i++).values();
    viSkillType = f.getIntList(i++).values();
    vsSkillIcon = f.getStringList(i++).values();
    vsSkillNameIcon = f.getStringList(i++).values();
    viSkillLevel = f.getIntList(i++).values();
    viUseAnger = f.getIntList(i++).values();
    std::vector<bool> self;
    for (int kind : *viSkillType)
        self.push_back(kind == QUES_SKILL_SHENGDUN || kind == QUES_SKILL_QUSAN || kind == QUES_SKILL_PINGJING);
    vbIsTagetMe = std::move(self);
}
