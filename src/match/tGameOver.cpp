/*
 * Copies the match-end messages and the skill-list reply into records that last for the whole run.
 * Statistics take two steps: the push fills tGameOverState, and the detail table is then built
 * from that record, so both hold the same numbers. Reads of the table go through one template that
 * checks the column, then its type, then the row.
 */
#include "match/tGameOver.h"

#include <iterator>

#include "match/TQuesSkillValues.h"

void TGameOver::fill(const TMessage::BATTLE_GameOver& m) {
    battleId = m.battleId;
    winPlayerId = m.winPlayerId;
    lostPlayerId = m.lostPlayerId;
    playerId = m.playerId.values();
    playerName = m.playerName.values();
    playerLevel = m.playerLevel.values();
    playerSex = m.playerSex.values();
    playerHeadIcon = m.playerHeadIcon.values();
    playerTitle = m.playerTitle.values();
    answerCount = m.answerCount.values();
    goldBonus = m.goldBonus.values();
    expBonus = m.expBonus.values();
    tokenBonus = m.tokenBonus.values();
    curExp = m.curExp.values();
    upgradeExp = m.upgradeExp.values();
    nextUpgradeExp = m.nextUpgradeExp.values();
    shareContent = m.shareContent.values();
    overType = m.overType;
    overTypeTip = m.overTypeTip;
    isAllOver = m.isAllOver;
    isDisband = m.isDisband;
    disbandReason = m.disbandReason;
    drop_shop_id = m.dropShopId.values();
    drop_shop_name = m.dropShopName.values();
    drop_shop_icon = m.dropShopIcon.values();
    drop_shop_num = m.dropShopNum.values();
    dropShopDay = m.dropShopDay.values();
}

// Column 1 sets the count, so a shorter statistics column does not lower it. If column 1 held
// text, get_if would give null and the result would be 0.
int TGameOverStateDetail::rowCount() const {
    if (columns.empty()) return 0;
    const auto* rows = std::get_if<std::vector<int>>(&columns[0]);
    return rows ? (int)rows->size() : 0;
}

namespace {
template <class T>
std::optional<T> cell(const std::vector<TGameOverStateDetail::Column>& columns, int column, int row) {
    // Columns count from 1, so column 16 reads element 15. The range check has to come before that
    // index is used.
    if (column < 1 || column > (int)columns.size()) return std::nullopt;
    // get_if gives null when the column holds the other type: number(2, 1) is none because column
    // 2 holds names.
    const auto* list = std::get_if<std::vector<T>>(&columns[(size_t)(column - 1)]);
    return list ? seatEntry(*list, row) : std::nullopt;
}
}  // namespace

std::optional<int> TGameOverStateDetail::number(int column, int row) const { return cell<int>(columns, column, row); }

std::optional<std::string> TGameOverStateDetail::text(int column, int row) const {
    return cell<std::string>(columns, column, row);
}

void fillGameOverStat(const TMessage::BATTLE_GameOverStat& m) {
    TGameOverState& s = tGameOverState();
    s.playerId = m.playerId.values();
    s.playerName = m.playerName.values();
    // The fourteen number lists after the names, in message order.
    TGameOverState::Ints* numbers[] = {
        &s.winCount,         &s.answerCount,       &s.goldBasicBonus,   &s.goldVipBonus,  &s.goldPropBonus,
        &s.goldEnemiesBonus, &s.goldActivityBonus, &s.goldBonus,        &s.expBasicBonus, &s.expVipBonus,
        &s.expPropBonus,     &s.expEnemiesBonus,   &s.expActivityBonus, &s.expBonus,
    };
    // Entry k here must match entry k of the array above. All entries share one type, so a swapped
    // pair would still compile and put a statistic into the wrong field.
    const XoVectorInt* given[] = {
        &m.winCount,         &m.answerCount,       &m.goldBasicBonus,   &m.goldVipBonus,  &m.goldPropBonus,
        &m.goldEnemiesBonus, &m.goldActivityBonus, &m.goldBonus,        &m.expBasicBonus, &m.expVipBonus,
        &m.expPropBonus,     &m.expEnemiesBonus,   &m.expActivityBonus, &m.expBonus,
    };
    for (size_t k = 0; k < std::size(numbers); ++k) *numbers[k] = given[k]->values();

    auto& columns = tGameOverStateDetail().columns;
    // Without this, a second push would append 16 more columns behind the old ones.
    columns.clear();
    std::vector<int> rows;
    // Three players give the row numbers 1, 2, 3.
    for (int n = 1; n <= (int)s.playerId->size(); ++n) rows.push_back(n);
    columns.emplace_back(std::move(rows));
    columns.emplace_back(*s.playerName);
    // The same array also fixes the column order: entry 0, winCount, becomes column 3 and entry
    // 13, expBonus, column 16. The lists are copied, so later changes to the record do not reach
    // the table.
    for (auto* list : numbers) columns.emplace_back(**list);
}

void TSkillListInBattle::fill(const TMessage::BATTLE_GetUsingSkillListOk& m) {
    viSkillId = m.skillId.values();
    vsSkillName = m.skillName.values();
    viSkillType = m.skillType.values();
    vsSkillIcon = m.skillIcon.values();
    vsSkillNameIcon = m.skillNameIcon.values();
    viSkillLevel = m.skillLevel.values();
    viUseAnger = m.useAnger.values();
    std::vector<bool> self;
    // The flags are derived from the kinds, not sent, and stay parallel to viSkillType. These are
    // the three kinds that isAttackSkill excludes, so a new self-cast kind must be added in both
    // places.
    for (int kind : *viSkillType)
        self.push_back(kind == QUES_SKILL_SHENGDUN || kind == QUES_SKILL_QUSAN || kind == QUES_SKILL_PINGJING);
    vbIsTagetMe = std::move(self);
}
