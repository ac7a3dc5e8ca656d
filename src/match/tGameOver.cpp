#include "match/tGameOver.h"

#include "match/TQuesSkillValues.h"
#include "net/TMessageReader.h"
#include "platform/socket/XoMessageFields.h"

void TGameOver::fill(const XoMessageFields& f) {
    TMessageReader r(f);
    battleId = r.readInt();
    winPlayerId = r.readInt();
    lostPlayerId = r.readInt();
    playerId = r.readIntList().values();
    playerName = r.readStringList().values();
    playerLevel = r.readIntList().values();
    playerSex = r.readIntList().values();
    playerHeadIcon = r.readIntList().values();
    playerTitle = r.readStringList().values();
    answerCount = r.readIntList().values();
    goldBonus = r.readIntList().values();
    expBonus = r.readIntList().values();
    tokenBonus = r.readIntList().values();
    curExp = r.readIntList().values();
    upgradeExp = r.readIntList().values();
    nextUpgradeExp = r.readIntList().values();
    shareContent = r.readStringList().values();
    overType = r.readInt();
    overTypeTip = r.readString();
    isAllOver = r.readBool();
    isDisband = r.readBool();
    disbandReason = r.readString();
    drop_shop_id = r.readIntList().values();
    drop_shop_name = r.readStringList().values();
    drop_shop_icon = r.readStringList().values();
    drop_shop_num = r.readIntList().values();
    dropShopDay = r.readIntList().values();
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
    TMessageReader r(f);
    s.playerId = r.readIntList().values();
    s.playerName = r.readStringList().values();
    // The fourteen number lists after the names, in message order.
    TGameOverState::Ints* numbers[] = {
        &s.winCount,         &s.answerCount,       &s.goldBasicBonus,   &s.goldVipBonus,  &s.goldPropBonus,
        &s.goldEnemiesBonus, &s.goldActivityBonus, &s.goldBonus,        &s.expBasicBonus, &s.expVipBonus,
        &s.expPropBonus,     &s.expEnemiesBonus,   &s.expActivityBonus, &s.expBonus,
    };
    for (auto* list : numbers) *list = r.readIntList().values();

    auto& columns = tGameOverStateDetail().columns;
    columns.clear();
    std::vector<int> rows;
    for (int n = 1; n <= (int)s.playerId->size(); ++n) rows.push_back(n);
    columns.emplace_back(std::move(rows));
    columns.emplace_back(*s.playerName);
    for (auto* list : numbers) columns.emplace_back(**list);
}

void TSkillListInBattle::fill(const XoMessageFields& f) {
    TMessageReader r(f);
    viSkillId = r.readIntList().values();
    vsSkillName = r.readStringList().values();
    viSkillType = r.readIntList().values();
    vsSkillIcon = r.readStringList().values();
    vsSkillNameIcon = r.readStringList().values();
    viSkillLevel = r.readIntList().values();
    viUseAnger = r.readIntList().values();
    std::vector<bool> self;
    for (int kind : *viSkillType)
        self.push_back(kind == QUES_SKILL_SHENGDUN || kind == QUES_SKILL_QUSAN || kind == QUES_SKILL_PINGJING);
    vbIsTagetMe = std::move(self);
}
