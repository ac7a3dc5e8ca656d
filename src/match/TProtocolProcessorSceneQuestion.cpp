#include "match/TProtocolProcessorSceneQuestion.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "match/TAICtrl.h"
#include "match/TAnswerMenu.h"
#include "match/TProtocolProcessorSceneRooom.h"
#include "match/TQuesSkillValues.h"
#include "match/TQuesTimerBar.h"
#include "match/TQuesTool.h"
#include "match/TSceneQuestion.h"
#include "match/TSkillBuff.h"
#include "match/TSkillBuffControl.h"
#include "match/TSkillData.h"
#include "match/TSkillDataManage.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "platform/base/XoLog.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/socket/XoMessageFields.h"
#include "settings/TUITeachPanel.h"

namespace {
constexpr const char* kName = "TProtocolProcessorSceneQuestion";
using P = TProtocolProcessorSceneQuestion;

constexpr int kBattle = TProtocol::MAIN_BATTLE;
// In the order of registration.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {kBattle, TProtocol::BATTLE_StartNewTimerOk, XO_NAMED(P, Parse_BATTLE_StartNewTimerOk)},
    {kBattle, TProtocol::BATTLE_SubmitAnswerOk, XO_NAMED(P, Parse_BATTLE_SubmitAnswerOk)},
    {kBattle, TProtocol::BATTLE_GameOver, XO_NAMED(P, Parse_BATTLE_GameOver)},
    {kBattle, TProtocol::BATTLE_GameOverStat, XO_NAMED(P, Parse_BATTLE_GameOverStat)},
    {kBattle, TProtocol::BATTLE_GetUsingSkillListOk, XO_NAMED(P, Parse_BATTLE_GetUsingSkillListOk)},
    {kBattle, TProtocol::BATTLE_UsingSkillOk, XO_NAMED(P, Parse_BATTLE_UsingSkillOk)},
    XO_REPLY(P, Parse_BATTLE_UsingFaceOk),
    XO_REPLY(P, Parse_BATTLE_GetAutoPropsOk),
    {kBattle, TProtocol::BATTLE_getItemListOk, XO_NAMED(P, Parse_BATTLE_getItemListOk)},
    {kBattle, TProtocol::BATTLE_UseCardOk, XO_NAMED(P, Parse_BATTLE_UseCardOk)},
    XO_REPLY(P, Parse_PLAYER_GetPlayerPropOk),
    {kBattle, TProtocol::BATTLE_QuitBattleOk, XO_NAMED(P, Parse_BATTLE_QuitBattleOk)},
    {kBattle, TProtocol::BATTLE_CurrentTimeOutOk, XO_NAMED(P, Parse_BATTLE_CurrentTimeOutOk)},
    {kBattle, TProtocol::BATTLE_StartAnswerOk, XO_NAMED(P, Parse_BATTLE_StartAnswerOk)},
    {TProtocol::MAIN_ROOM, TProtocol::ROOM_QuitRoomOk, XO_NAMED(P, Parse_ROOM_QuitRoomOk)},
};
// Registered through the stage-room processor.
constexpr TProtocolProcessorBase::Reply<P> kDisbandRoom = XO_REPLY(P, Parse_ROOM_DisbandRoom);

std::string handlerText(const TProtocolProcessorBase::Reply<P>& r) { return std::string(kName) + ":" + r.method; }

KProtocolSenderPtr sender(int mainId, int subId) { return TProtocol::getSender(mainId, subId); }
// A battle request with these int fields in order; none while disconnected.
KProtocolSenderPtr battle(int subId, std::initializer_list<int> ints = {}) {
    auto s = sender(TProtocol::MAIN_BATTLE, subId);
    if (s)
        for (int v : ints) s->writeInt(v);
    return s;
}
// Queued without restarting the heartbeat countdown.
void queue(const KProtocolSenderPtr& s) {
    if (s) KMutiRegSocket::getInstance().send(s);
}

TSceneQuestion& scene() { return TSceneQuestion::getInstance(); }

bool isThePlayer(std::optional<int> id) {
    const auto& me = TGlobal::getInstance().m_tPlayer.playerId;
    return id && me && *id == *me;
}

// The gender at that player's seat; none for a player without a seat or a
// seat past the end of the list.
std::optional<int> sexOfPlayer(int playerId) {
    const TMakePairOk& pair = tMakePairOk();
    return seatEntry(pair.playerSex, pair.getBattleIndexFromPlayerId(playerId));
}

// The next question and what the robot does on it, as the answer, time-out
// and card replies carry it.
struct NextQuestion {
    int questionId = 0;
    std::string question;
    std::vector<std::string> answer;
    int rightPercentage = 0, correctAnswerIndex = 0, nextAnswerPlayer = 0, round = 0, gold = 0;
    int npcSelectedIndex = 0, npcUseToolId = 0;
    std::vector<int> npcUseSkillId;

    // Reads the fields from the reader's position on.
    static NextQuestion read(TMessageReader& r) {
        NextQuestion n;
        n.questionId = r.readInt();
        n.question = r.readString();
        n.answer = r.readStringList().values();
        n.rightPercentage = r.readInt();
        n.correctAnswerIndex = r.readInt();
        n.nextAnswerPlayer = r.readInt();
        n.round = r.readInt();
        n.gold = r.readInt();
        n.npcSelectedIndex = r.readInt();
        n.npcUseToolId = r.readInt();
        n.npcUseSkillId = r.readIntList().values();
        return n;
    }
    void store(TQuesData& t, const std::optional<std::vector<int>>& gameData) const {
        setQuesData(t, question, answer, rightPercentage, correctAnswerIndex, nextAnswerPlayer, questionId, round, gold,
                    npcSelectedIndex, npcUseToolId, gameData, npcUseSkillId);
    }
};

// BATTLE_SubmitAnswerOk and BATTLE_CurrentTimeOutOk.
struct Verdict {
    int battleId = 0;
    int selectedIndex = 0, rightIndex = 0;  // the answer reply only
    bool isRight = false;                   // the answer reply only
    NextQuestion next;
    int addRage = 0;
    std::vector<int> gameData;
    bool isGameOver = false;

    static Verdict readAnswer(const XoMessageFields& f) {
        Verdict v;
        TMessageReader r(f);
        v.battleId = r.readInt();
        v.selectedIndex = r.readInt();
        v.rightIndex = r.readInt();
        v.isRight = r.readBool();
        v.readRest(r);
        return v;
    }
    static Verdict readTimeOut(const XoMessageFields& f) {
        Verdict v;
        TMessageReader r(f);
        v.battleId = r.readInt();
        v.readRest(r);
        return v;
    }

private:
    void readRest(TMessageReader& r) {
        next = NextQuestion::read(r);
        addRage = r.readInt();
        gameData = r.readIntList().values();
        isGameOver = r.readBool();
    }
};

// BATTLE_UseCardOk.
struct CardResult {
    int battleId = 0, playerId = 0, cardType = 0;
    std::string cardName;
    NextQuestion next;
    int answerIndex = 0;
    std::vector<int> excludeAnswerIndex;
    int addRage = 0;
    bool useCardSuccess = false;

    static CardResult read(const XoMessageFields& f) {
        CardResult c;
        TMessageReader r(f);
        c.battleId = r.readInt();
        c.playerId = r.readInt();
        c.cardType = r.readInt();
        c.cardName = r.readString();
        c.next = NextQuestion::read(r);
        c.answerIndex = r.readInt();
        c.excludeAnswerIndex = r.readIntList().values();
        c.addRage = r.readInt();
        c.useCardSuccess = r.readBool();
        return c;
    }
};

// BATTLE_UsingSkillOk.
struct SkillCast {
    int skillId = 0, playerId = 0, targetPlayerId = 0, rage = 0, effectValue = 0, skillType = 0;
    std::string skillIcon, skillNameIcon;
    std::vector<int> coverAnswerIndex;

    static SkillCast read(const XoMessageFields& f) {
        SkillCast s;
        TMessageReader r(f);
        s.skillId = r.readInt();
        s.playerId = r.readInt();
        s.targetPlayerId = r.readInt();
        s.rage = r.readInt();
        s.effectValue = r.readInt();
        s.skillType = r.readInt();
        s.skillIcon = r.readString();
        s.skillNameIcon = r.readString();
        s.coverAnswerIndex = r.readIntList().values();
        return s;
    }
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneQuestion);

TProtocolProcessorSceneQuestion::TProtocolProcessorSceneQuestion() : TProtocolProcessorBase(kName) {
    XO_BIND(regQuestionProtocal);
    XO_BIND(unregAll);
    XO_BIND(useCardFail);
    bindReplies(this, kReplies);
    bindReply(this, kDisbandRoom);
    XO_BIND(Parse_BATTLE_AudienceUseItemOk);
    XO_BIND(Parse_BATTLE_GetRenascenceMessageOk);
    XO_BIND(Parse_BATTLE_ClearFailNumOk);
}

void TProtocolProcessorSceneQuestion::regQuestionProtocal() {
    regReplies(kReplies);
    TProtocolProcessorSceneRooom::getInstance().regProtocolCallbackFunction(
        kDisbandRoom.mainId, kDisbandRoom.subId, handlerText(kDisbandRoom), kDisbandRoom.types, kDisbandRoom.reader);
    TProtocolProcessorError::getInstance().regErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_UseCard, this,
                                                            &P::useCardFail);
}

void TProtocolProcessorSceneQuestion::unregAll() {
    clearReg();
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_UseCard);
}

// ---- requests ----

void TProtocolProcessorSceneQuestion::Send_BATTLE_StartAnswer(int battleId, int playerId) {
    sendProtocol(battle(TProtocol::BATTLE_StartAnswer, {battleId, playerId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_GetAutoProps(int playerId, int battleId) {
    queue(battle(TProtocol::BATTLE_GetAutoProps, {playerId, battleId}));
}

void TProtocolProcessorSceneQuestion::Send_PLAYER_GetPlayerProp(int playerId) {
    auto s = sender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerProp);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s);
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_GetUsingSkillList(int playerId) {
    sendProtocol(battle(TProtocol::BATTLE_GetUsingSkillList, {playerId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_StartNewTimer(int battleId, int playerId) {
    queue(battle(TProtocol::BATTLE_StartNewTimer, {battleId, playerId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_SubmitAnswer(int battleId, int playerId, int subjectId,
                                                               int selectedIndex) {
    queue(battle(TProtocol::BATTLE_SubmitAnswer, {battleId, playerId, subjectId, selectedIndex}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_TimeOut(int battleId, int playerId, int subjectId) {
    queue(battle(TProtocol::BATTLE_TimeOut, {battleId, playerId, subjectId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_BattleTimeOut(int battleId, int playerId) {
    sendProtocol(battle(TProtocol::BATTLE_BattleTimeOut, {battleId, playerId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_UseCard(int battleId, int playerId, int subjectId, int index) {
    queue(battle(TProtocol::BATTLE_UseCard, {battleId, playerId, subjectId, index}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_UseCorrectCard(int battleId, int playerId, int subjectId, int index) {
    queue(battle(TProtocol::BATTLE_UseCorrectCard, {battleId, playerId, subjectId, index}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_UsingFace(int roomId, int battleId, int playerId, int faceId) {
    queue(battle(TProtocol::BATTLE_UsingFace, {roomId, battleId, playerId, faceId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_UsingSkill(int battleId, int skillId, int playerId,
                                                             int targetPlayerId) {
    auto s = battle(TProtocol::BATTLE_UsingSkill);
    if (!s) return;
    for (int i = 0; i < 4; ++i) s->writeInt(0);
    sendProtocol(s);
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_QuitBattle(int battleId, int playerId) {
    sendProtocol(battle(TProtocol::BATTLE_QuitBattle, {battleId, playerId}));
}

void TProtocolProcessorSceneQuestion::Send_ROOM_QuitRoom(int roomId, int playerId, bool isChangeRoom) {
    auto s = sender(TProtocol::MAIN_ROOM, TProtocol::ROOM_QuitRoom);
    if (!s) return;
    s->writeInt(roomId);
    s->writeInt(playerId);
    s->writeBoolean(isChangeRoom);
    queue(s);
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_getItemList(int playerId) {
    sendProtocol(battle(TProtocol::BATTLE_getItemList, {playerId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_AudienceUseItem(int battleId, int playerId, int targetId,
                                                                  int itemId) {
    queue(battle(TProtocol::BATTLE_AudienceUseItem, {battleId, playerId, targetId, itemId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_GetRenascenceMessage(int battleId, int playerId) {
    queue(battle(TProtocol::BATTLE_GetRenascenceMessage, {battleId, playerId}));
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_ClearFailNum() { queue(battle(TProtocol::BATTLE_ClearFailNum)); }

// ---- turn messages ----

void TProtocolProcessorSceneQuestion::Parse_BATTLE_StartAnswerOk(const XoMessageFields&) {
    TSceneQuestion& q = scene();
    if ((!q.isMyTurn() && !q.needControlAI()) || q.m_bEndKnown) return;
    Send_BATTLE_StartNewTimer(tMakePairOk().battleId, tQuesData().iCurAnswerPlayerId.value_or(0));
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_StartNewTimerOk(const XoMessageFields&) { scene().answerStart(); }

void TProtocolProcessorSceneQuestion::Parse_BATTLE_SubmitAnswerOk(const XoMessageFields& fields) {
    const Verdict v = Verdict::readAnswer(fields);
    if (!v.isGameOver) v.next.store(tNextQuesData(), v.gameData);
    TSceneQuestion& q = scene();
    if (q.ifActionReceiveSelectedItem()) {
        tQuesData().bIsGameOver = v.isGameOver;
        q.onSelectItemHandle(v.selectedIndex + 1, false);
    } else {
        q.afterSelectItem(v.isGameOver, v.isRight);
    }
    if (isThePlayer(tQuesData().iCurAnswerPlayerId)) q.setRage(v.addRage);
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_CurrentTimeOutOk(const XoMessageFields& fields) {
    const Verdict v = Verdict::readTimeOut(fields);
    v.next.store(tNextQuesData(), v.gameData);
    TSceneQuestion& q = scene();
    if (v.isGameOver) {
        q.stopBattleTimer();
        q.m_bEndKnown = true;
        q.m_bGameOver = true;
        return;
    }
    if (q.isSingleMode() || tNextQuesData().iCurAnswerPlayerId == tQuesData().iCurAnswerPlayerId) {
        q.startNewTimer();
        return;
    }
    if (q.m_tTimerBar)
        q.m_tTimerBar->switchSide();
    else
        q.startNewTimer();  // no timer to roll over: the next turn is asked for at once
}

// ---- cards, props, faces, skills ----

void TProtocolProcessorSceneQuestion::Parse_BATTLE_UseCardOk(const XoMessageFields& fields) {
    const CardResult c = CardResult::read(fields);
    TSceneQuestion& q = scene();
    TQuesTool& tools = TQuesTool::getInstance();
    const bool byPlayer = isThePlayer(c.playerId);
    if (byPlayer) {
        int slot = tools.getIndex(c.cardType);
        // A count list shorter than the kinds has no count for the slot.
        if (std::optional<int> count = seatEntry(tools.tToolsNum, slot)) {
            (*tools.tToolsNum)[(size_t)(slot - 1)] = *count - 1;
            tools.setToolNum(slot, *count - 1);
        }
        q.setRage(c.addRage);
    }
    const bool robotAnswers = q.isAI();
    const bool robotDriver = q.needControlAI();
    // After one card the robot uses no further card in that turn.
    const int npcUseToolId = robotAnswers ? -1 : c.next.npcUseToolId;
    setQuesData(tNextQuesData(), c.next.question, c.next.answer, c.next.rightPercentage, c.next.correctAnswerIndex,
                c.next.nextAnswerPlayer, c.next.questionId, c.next.round, c.next.gold, c.next.npcSelectedIndex,
                npcUseToolId, std::nullopt, c.next.npcUseSkillId);

    bool robotContinues = false;
    switch (c.cardType) {
        case TQuesTool::CARD_LUCKY:
            if (TModuleSwitchs::getInstance().techOpen) TUITeachPanel::getInstance().doNextActive();
            if (c.useCardSuccess) {
                q.onSelectItemHandle(tQuesData().iRightIndex.value_or(0) + 1, q.isMyTurn());
            } else {
                TAnswerMenu::getInstance().setEnable(true, -1, false);
                robotContinues = true;
            }
            break;
        case TQuesTool::CARD_BOMB:
            tQuesData().iNPCSelectIndex = c.next.npcSelectedIndex;
            robotContinues = true;
            break;
        case TQuesTool::CARD_CHANGE: q.startNewTimer(); break;
        case TQuesTool::CARD_CORRECT:
            if (c.useCardSuccess)
                TAnswerMenu::getInstance().setAnswerItemEnable(false, c.answerIndex + 1, 1);
            else
                q.onSelectItemHandle(q.m_iLastSelectIndex, false);
            break;
        case TQuesTool::CARD_RAGE: robotContinues = true; break;
        default: break;
    }
    q.m_bCardLocked = false;
    q.showUseToolEffect(c.cardType, c.excludeAnswerIndex, c.useCardSuccess);
    if (!(c.cardType == TQuesTool::CARD_CORRECT && !c.useCardSuccess)) {
        if (std::optional<int> sex = sexOfPlayer(c.playerId))
            TAudioManager::getInstance().playerUseToolSound(c.cardType, *sex);
        else
            xolog("card %d of player %d: no seat, no voice", c.cardType, c.playerId);
    }
    if (robotContinues && robotDriver) TAICtrl::getInstance().doAction();
}

void TProtocolProcessorSceneQuestion::useCardFail() { scene().m_bCardLocked = false; }

void TProtocolProcessorSceneQuestion::Parse_PLAYER_GetPlayerPropOk(const TMessage::PLAYER_GetPlayerPropOk& rec) {
    // count, shopItemId, shopItemName, shopItemIcon, shopItemNum, shopItemType.
    const XoVectorInt& ids = rec.shopItemId;
    const XoVectorInt& nums = rec.shopItemNum;
    const XoVectorInt& types = rec.shopItemType;
    scene().initTools();
    TQuesTool& tools = TQuesTool::getInstance();
    tools.tToolsId = ids.values();
    tools.tToolsNum = nums.values();
    tools.tToolsType = types.values();
    tools.updateTools();
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_GetAutoPropsOk(const TMessage::BATTLE_GetAutoPropsOk& rec) {
    const bool autoShow = rec.autoShow;
    scene().initAutoTools(autoShow, rec.autoCorrect);
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_UsingFaceOk(const TMessage::BATTLE_UsingFaceOk& rec) {
    const int playerId = rec.playerId, faceId = rec.faceId;
    const int seat = tMakePairOk().getBattleIndexFromPlayerId(playerId);
    if (seat == -1) return;
    scene().showFaceAni(faceId, seat);
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_GetUsingSkillListOk(const XoMessageFields& fields) {
    tSkillListInBattle().fill(fields);
    scene().initSkill(tSkillListInBattle());
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_UsingSkillOk(const XoMessageFields& fields) {
    const SkillCast s = SkillCast::read(fields);
    TSceneQuestion& q = scene();
    TSkillBuffControl& buffs = TSkillBuffControl::getInstance();
    buffs.updateCounter(s.playerId, EVENT_USE_SKILL, 1);
    q.showUseSkillEffect(s.skillId, s.playerId, s.targetPlayerId);
    if (std::optional<int> sex = sexOfPlayer(s.playerId))
        TAudioManager::getInstance().playerUseSkillSound(s.skillType, *sex);
    else
        xolog("skill %d of player %d: no seat, no voice", s.skillType, s.playerId);
    if (isThePlayer(s.playerId)) q.setRage(s.rage);
    if (tQuesData().iCurAnswerPlayerId == s.targetPlayerId) {
        if (s.skillId == QUES_SKILL_QUSAN) {
            buffs.dispelDebuff(s.targetPlayerId);
        } else {
            auto buff = TSkillBuff::create(s.skillType, s.targetPlayerId, s.effectValue, s.coverAnswerIndex,
                                           s.skillIcon, s.skillNameIcon);
            buffs.addBuff(buff);
            buff->showEffect();
        }
    } else {
        TSkillData pending(s.skillType, s.playerId, s.targetPlayerId, s.effectValue, s.coverAnswerIndex, s.skillIcon,
                           s.skillNameIcon);
        if (buffs.beDefend(pending))
            buffs.updateCounter(s.targetPlayerId, EVENT_BE_ATTACK, 1);
        else
            TSkillDataManage::getInstance().add(pending);
    }
    if (q.needControlAI()) TAICtrl::getInstance().doAction();
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_getItemListOk(const XoMessageFields&) {}

// ---- leaving and the end of a match ----

void TProtocolProcessorSceneQuestion::Parse_BATTLE_QuitBattleOk(const XoMessageFields&) {
    switch (tMakePairOk().battleMode) {
        case TGlobal::BATTLE_MODE_HEGEMONY: replaceScene("SceneHallZhanShen"); break;
        case TGlobal::BATTLE_MODE_CRAZED: replaceScene("SceneActivityMode"); break;
        case TGlobal::BATTLE_MODE_PACKAGE: replaceScene("ScenePointAnswer"); break;
        case TGlobal::BATTLE_MODE_MEET: replaceScene("SceneIsland"); break;
        default: break;  // stays on the match screen
    }
}

void TProtocolProcessorSceneQuestion::Parse_ROOM_QuitRoomOk(const XoMessageFields&) {
    replaceScene("SceneHallZhanShen");
}

void TProtocolProcessorSceneQuestion::Parse_ROOM_DisbandRoom(const TMessage::ROOM_DisbandRoom& rec) {
    // roomId, playerId, reason.
    const std::string& reason = rec.reason;
    if (!reason.empty()) TMsgManager::getInstance().showATip(reason, false);
    unregAll();
    if (tMakePairOk().battleMode == TGlobal::BATTLE_MODE_HEGEMONY) replaceScene("SceneHallZhanShen");
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_GameOver(const XoMessageFields& fields) {
    TGameOver& over = tGameOver();
    over.fill(fields);
    TSceneQuestion& q = scene();
    q.stopBattleTimer();
    q.m_bGameOverReceived = true;
    q.m_bEndKnown = true;
    const int type = over.overType.value_or(OVER_TYPE_WRONG_ANSWER);
    if (type != OVER_TYPE_WRONG_ANSWER) TMsgManager::getInstance().showATip(over.overTypeTip.value_or(""), false);
    if (type != OVER_TYPE_WRONG_ANSWER && type != OVER_TYPE_TIME_OUT && type != OVER_TYPE_CLEARED) q.m_bGameOver = true;
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_GameOverStat(const XoMessageFields& fields) {
    fillGameOverStat(fields);
}
