#include "match/tMakePairOk.h"

#include "net/TMessageReader.h"
#include "platform/socket/XoMessageFields.h"

TMakePairOkMessage TMakePairOkMessage::read(const XoMessageFields& f) {
    TMakePairOkMessage m;
    TMessageReader r(f);
    m.roomId = r.readInt();
    m.battleId = r.readInt();
    m.battleMode = r.readInt();
    m.gameMode = r.readInt();
    m.gameTime = r.readInt();
    m.gameData = r.readInt();
    m.gamePassCondition = r.readString();
    m.playerId = r.readIntList().values();
    m.playerName = r.readStringList().values();
    m.playerLevel = r.readIntList().values();
    m.playerSex = r.readIntList().values();
    m.playerIsVip = r.readBoolList().values();
    m.playerVipLevel = r.readIntList().values();
    m.playerHeadIcon = r.readIntList().values();
    m.playerAnswerTime = r.readIntList().values();
    m.playerIsAI = r.readBoolList().values();
    m.playerRage = r.readIntList().values();
    m.questionId = r.readInt();
    m.question = r.readString();
    m.answer = r.readStringList().values();
    m.rightPercentage = r.readInt();
    m.correctAnswerIndex = r.readInt();
    m.curAnswerPlayer = r.readInt();
    m.npcSelectedIndex = r.readInt();
    m.npcUseToolId = r.readInt();
    m.npcUseSkillId = r.readIntList().values();
    m.round = r.readInt();
    m.gold = r.readInt();
    m.curTimer = r.readInt();
    m.isBeginLoad = r.readBool();
    m.tips = r.readString();
    return m;
}

int TMakePairOk::getBattleIndexFromPlayerId(int id) const {
    if (!playerId) return -1;
    for (size_t i = 0; i < playerId->size(); ++i)
        if ((*playerId)[i] == id) return (int)i + 1;
    return -1;
}

TQuesData TQuesData::empty() {
    TQuesData t;
    t.tGameData.reset();
    t.bIsGameOver.reset();
    return t;
}

void restoreMakePairData(const TMakePairOkMessage& m) {
    TMakePairOk& r = tMakePairOk();
    r.roomId = m.roomId;
    r.battleId = m.battleId;
    r.battleMode = m.battleMode;
    r.gameMode = m.gameMode;
    r.gameTime = m.gameTime;
    r.gameData = m.gameData;
    r.gamePassCondition = m.gamePassCondition;
    r.playerId = m.playerId;
    r.playerName = m.playerName;
    r.playerLevel = m.playerLevel;
    r.playerSex = m.playerSex;
    r.playerIsVip = m.playerIsVip;
    r.playerVipLevel = m.playerVipLevel;
    r.playerHeadIcon = m.playerHeadIcon;
    r.playerAnswerTime = m.playerAnswerTime;
    r.playerIsAI = m.playerIsAI;
    r.playerRage = m.playerRage;
    r.questionId = m.questionId;
    r.question = m.question;
    r.answer = m.answer;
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
    if (gameData) t.tGameData = gameData;
}

namespace {
template <class T>
void copyPresent(std::optional<T>& target, const std::optional<T>& source) {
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

void takeMakePairOk(const TMakePairOkMessage& m) {
    restoreMakePairData(m);
    setQuesData(tQuesData(), m.question, m.answer, m.rightPercentage, m.correctAnswerIndex, m.curAnswerPlayer,
                m.questionId, m.round, m.gold, m.npcSelectedIndex, m.npcUseToolId, std::nullopt, m.npcUseSkillId);
}
