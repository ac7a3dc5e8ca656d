/*
 * Writes the pairing record and the question records from server data. A pairing result goes
 * through takeMakePairOk, which fills the pairing record and then the current question.
 * setQuesData writes a record from separate values and keeps the old question text when no new
 * question came, while updateQuesData merges one record into another field by field.
 */
#include "match/tMakePairOk.h"

// An id held by element 1 gives seat 2. The result can be -1, so it must not be used as an index
// unchecked; seatEntry accepts it.
int TMakePairOk::getBattleIndexFromPlayerId(int id) const {
    if (!playerId) return -1;
    for (size_t i = 0; i < playerId->size(); ++i)
        if ((*playerId)[i] == id) return (int)i + 1;
    return -1;
}

// A fresh TQuesData already holds game data {0, 0} and a false game-over flag. Both are reset
// here, since updateQuesData would otherwise copy them over the target's real values.
TQuesData TQuesData::empty() {
    TQuesData t;
    t.tGameData.reset();
    t.bIsGameOver.reset();
    return t;
}

void restoreMakePairData(const TMessage::ROOM_MakePairOk& m) {
    TMakePairOk& r = tMakePairOk();
    r.roomId = m.roomId;
    r.battleId = m.battleId;
    r.battleMode = m.battleMode;
    r.gameMode = m.gameMode;
    r.gameTime = m.gameTime;
    r.gameData = m.gameData;
    r.gamePassCondition = m.gamePassCondition;
    r.playerId = m.playerId.values();
    r.playerName = m.playerName.values();
    r.playerLevel = m.playerLevel.values();
    r.playerSex = m.playerSex.values();
    r.playerIsVip = m.playerIsVip.values();
    r.playerVipLevel = m.playerVipLevel.values();
    r.playerHeadIcon = m.playerHeadIcon.values();
    r.playerAnswerTime = m.playerAnswerTime.values();
    r.playerIsAI = m.playerIsAI.values();
    r.playerRage = m.playerRage.values();
    r.questionId = m.questionId;
    r.question = m.question;
    r.answer = m.answer.values();
    r.correctAnswerIndex = m.correctAnswerIndex;
    r.curAnswerPlayer = m.curAnswerPlayer;
    r.npcSelectedIndex = m.npcSelectedIndex;
    r.npcUseToolId = m.npcUseToolId;
    r.round = m.round;
    r.gold = m.gold;
    r.curTimer = m.curTimer;
    r.isBeginLoad = m.isBeginLoad;
    r.tips = m.tips;
}

void setQuesData(TQuesData& t, const std::string& question, const std::optional<std::vector<std::string>>& answers,
                 int rightPercentage, int rightIndex, int answererId, int questionId, int turn, int money, int npcIndex,
                 int npcCardId, const std::optional<std::vector<int>>& gameData,
                 const std::optional<std::vector<int>>& npcSkills) {
    t.iQuestionId = questionId;
    // With id -1 the record takes the new turn and money but keeps the previous text, answers and
    // answerer, so the stored id no longer belongs to the stored text.
    if (questionId >= 0) {
        t.sQuestion = question;
        t.vsAnswers = answers;
        t.iRightPercentage = rightPercentage;
        t.iRightIndex = rightIndex;
        t.iCurAnswerPlayerId = answererId;
    }
    t.iRound = turn;
    t.iMoney = money;
    t.iNPCSelectIndex = npcIndex;
    t.iNpcUseCardId = npcCardId;
    t.tNpcUseSkillId = npcSkills;
    // Unlike the robot skills above, missing game data leaves the earlier progress standing. The
    // game-over flag is not touched here at all.
    if (gameData) t.tGameData = gameData;
}

namespace {
template <class T>
void copyPresent(std::optional<T>& target, const std::optional<T>& source) {
    // A none in the source cannot clear a field of the target. Values such as 0 or -1 count as
    // present and are copied.
    if (source) target = source;
}
}  // namespace

void updateQuesData(TQuesData& target, const TQuesData& s) {
    copyPresent(target.iQuestionId, s.iQuestionId);
    copyPresent(target.sQuestion, s.sQuestion);
    copyPresent(target.vsAnswers, s.vsAnswers);
    copyPresent(target.iRightPercentage, s.iRightPercentage);
    copyPresent(target.iRightIndex, s.iRightIndex);
    copyPresent(target.iCurAnswerPlayerId, s.iCurAnswerPlayerId);
    copyPresent(target.iRound, s.iRound);
    copyPresent(target.iMoney, s.iMoney);
    copyPresent(target.iNPCSelectIndex, s.iNPCSelectIndex);
    copyPresent(target.iNpcUseCardId, s.iNpcUseCardId);
    copyPresent(target.tNpcUseSkillId, s.tNpcUseSkillId);
    copyPresent(target.tGameData, s.tGameData);
    copyPresent(target.bIsGameOver, s.bIsGameOver);
}

// Passing no game data leaves tGameData as the previous use of the record left it. The
// right-answer share and the robot skills reach only the question record.
void takeMakePairOk(const TMessage::ROOM_MakePairOk& m) {
    restoreMakePairData(m);
    setQuesData(tQuesData(), m.question, m.answer.values(), m.rightPercentage, m.correctAnswerIndex, m.curAnswerPlayer,
                m.questionId, m.round, m.gold, m.npcSelectedIndex, m.npcUseToolId, std::nullopt,
                m.npcUseSkillId.values());
}
