/*
 * Sends the match screen's requests and turns the replies and pushes of a running match into
 * record changes and screen calls. A turn goes from the start-answer reply to a timer request,
 * then to an answer, card or time-out reply. Those last three put the coming question into
 * tNextQuesData(), while tQuesData() is read as the question being played. The screen is reached
 * only through m_screen, which can be null, so handlers that also keep records differ in what they
 * still do without it. Registration has to be in place before replies arrive, and unregAll ends
 * it.
 */
#include "match/TProtocolProcessorSceneQuestion.h"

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
#include "match/TSkillBuff.h"
#include "match/TSkillBuffControl.h"
#include "match/TSkillData.h"
#include "match/TSkillDataManage.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"
#include "platform/base/XoLog.h"
#include "settings/TUITeachPanel.h"

namespace {
// Given to the base class and also put in front of the method by handlerText, so both use one
// spelling.
constexpr const char* kName = "TProtocolProcessorSceneQuestion";
using P = TProtocolProcessorSceneQuestion;

// In the order of registration.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_BATTLE_StartNewTimerOk),
    XO_REPLY(P, Parse_BATTLE_SubmitAnswerOk),
    XO_REPLY(P, Parse_BATTLE_GameOver),
    XO_REPLY(P, Parse_BATTLE_GameOverStat),
    XO_REPLY(P, Parse_BATTLE_GetUsingSkillListOk),
    XO_REPLY(P, Parse_BATTLE_UsingSkillOk),
    XO_REPLY(P, Parse_BATTLE_UsingFaceOk),
    XO_REPLY(P, Parse_BATTLE_GetAutoPropsOk),
    XO_REPLY(P, Parse_BATTLE_getItemListOk),
    XO_REPLY(P, Parse_BATTLE_UseCardOk),
    XO_REPLY(P, Parse_PLAYER_GetPlayerPropOk),
    XO_REPLY(P, Parse_BATTLE_QuitBattleOk),
    XO_REPLY(P, Parse_BATTLE_CurrentTimeOutOk),
    XO_REPLY(P, Parse_BATTLE_StartAnswerOk),
    XO_REPLY(P, Parse_ROOM_QuitRoomOk),
};
// Registered through the stage-room processor.
constexpr TProtocolProcessorBase::Reply<P> kDisbandRoom = XO_REPLY(P, Parse_ROOM_DisbandRoom);

std::string handlerText(const TProtocolProcessorBase::Reply<P>& r) { return std::string(kName) + ":" + r.method; }

// False when either id is missing, so before the player's own id is set nothing counts as his, and
// an empty current answerer matches nobody.
bool isThePlayer(std::optional<int> id) {
    const auto& me = TGlobal::getInstance().m_tPlayer.playerId;
    return id && me && *id == *me;
}

// The gender at that player's seat; none for a player without a seat or a
// seat past the end of the list.
std::optional<int> sexOfPlayer(int playerId) {
    // The seat lookup gives -1 for an unknown player, the value the face handler tests for. Here
    // seatEntry takes care of it, so callers only have to test for an empty result.
    const TMakePairOk& pair = tMakePairOk();
    return seatEntry(pair.playerSex, pair.getBattleIndexFromPlayerId(playerId));
}

// Stores the next question and what the robot does on it, as the answer,
// time-out and card replies carry it, into a question record.
template <class R>
void storeNext(TQuesData& t, const R& m, const std::optional<std::vector<int>>& gameData, int npcUseToolId) {
    // A template because the reply types are separate records that share these field names. The
    // game data and the robot's card are parameters of their own because the card reply passes no
    // game data and may replace the card with -1.
    setQuesData(t, m.question, m.answer.values(), m.rightPercentage, m.correctAnswerIndex, m.nextAnswerPlayer,
                m.questionId, m.round, m.gold, m.npcSelectedIndex, npcUseToolId, gameData, m.npcUseSkillId.values());
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneQuestion);

// Binding happens once, when the singleton is built, while registration is repeated for each
// match. The last three handlers are bound but stand in no registration table.
TProtocolProcessorSceneQuestion::TProtocolProcessorSceneQuestion() : TProtocolProcessorBase(kName) {
    XO_BIND(regQuestionProtocal);
    XO_BIND(unregAll);
    XO_BIND(useCardFail);
    bindReplies(this, kReplies);
    // Bound apart from the table because clearReg and regReplies do not deal with it: its
    // registration is placed in the stage-room processor's list.
    bindReply(this, kDisbandRoom);
    XO_BIND(Parse_BATTLE_AudienceUseItemOk);
    XO_BIND(Parse_BATTLE_GetRenascenceMessageOk);
    XO_BIND(Parse_BATTLE_ClearFailNumOk);
}

void TProtocolProcessorSceneQuestion::regQuestionProtocal() {
    regReplies(kReplies);
    // Since this entry can outlive the match screen, its handler must work without m_screen, and
    // it does not touch it.
    TProtocolProcessorSceneRooom::getInstance().regProtocolCallbackFunction(
        kDisbandRoom.mainId, kDisbandRoom.subId, handlerText(kDisbandRoom), kDisbandRoom.types, kDisbandRoom.reader);
    // A card request can end in two ways, and both unlock the card buttons: the card reply does it
    // after its switch, and this callback does it for an error.
    TProtocolProcessorError::getInstance().regErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_UseCard, this,
                                                            &P::useCardFail);
}

// Called at the screen's exit and also by the disband handler, so it can run twice for one match.
void TProtocolProcessorSceneQuestion::unregAll() {
    clearReg();
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_BATTLE, TProtocol::BATTLE_UseCard);
}

// ---- requests ----

void TProtocolProcessorSceneQuestion::Send_BATTLE_StartAnswer(int battleId, int playerId) {
    // sendRecord is the form the header calls sendProtocol, and queueRecord the one it calls send.
    // Swapping one for the other changes whether the heartbeat countdown restarts.
    sendRecord(TMessage::BATTLE_StartAnswer{.battleId = battleId, .playerId = playerId});
}

// The two ids come in the opposite order to the other requests that take this pair. Both are ints,
// so swapped arguments would still compile.
void TProtocolProcessorSceneQuestion::Send_BATTLE_GetAutoProps(int playerId, int battleId) {
    queueRecord(TMessage::BATTLE_GetAutoProps{.playerId = playerId, .battleId = battleId});
}

void TProtocolProcessorSceneQuestion::Send_PLAYER_GetPlayerProp(int playerId) {
    sendRecord(TMessage::PLAYER_GetPlayerProp{.playerId = playerId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_GetUsingSkillList(int playerId) {
    sendRecord(TMessage::BATTLE_GetUsingSkillList{.playerId = playerId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_StartNewTimer(int battleId, int playerId) {
    queueRecord(TMessage::BATTLE_StartNewTimer{.battleId = battleId, .playerId = playerId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_SubmitAnswer(int battleId, int playerId, int subjectId,
                                                               int selectedIndex) {
    queueRecord(TMessage::BATTLE_SubmitAnswer{
        .battleId = battleId, .playerId = playerId, .subjectId = subjectId, .selectedIndex = selectedIndex});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_TimeOut(int battleId, int playerId, int subjectId) {
    queueRecord(TMessage::BATTLE_TimeOut{.battleId = battleId, .playerId = playerId, .subjectId = subjectId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_BattleTimeOut(int battleId, int playerId) {
    sendRecord(TMessage::BATTLE_BattleTimeOut{.battleId = battleId, .playerId = playerId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_UseCard(int battleId, int playerId, int subjectId, int index) {
    queueRecord(
        TMessage::BATTLE_UseCard{.battleId = battleId, .playerId = playerId, .subjectId = subjectId, .index = index});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_UseCorrectCard(int battleId, int playerId, int subjectId, int index) {
    queueRecord(TMessage::BATTLE_UseCorrectCard{
        .battleId = battleId, .playerId = playerId, .subjectId = subjectId, .index = index});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_UsingFace(int roomId, int battleId, int playerId, int faceId) {
    queueRecord(
        TMessage::BATTLE_UsingFace{.roomId = roomId, .battleId = battleId, .playerId = playerId, .faceId = faceId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_UsingSkill(int, int, int, int) {
    sendRecord(TMessage::BATTLE_UsingSkill{});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_QuitBattle(int battleId, int playerId) {
    sendRecord(TMessage::BATTLE_QuitBattle{.battleId = battleId, .playerId = playerId});
}

void TProtocolProcessorSceneQuestion::Send_ROOM_QuitRoom(int roomId, int playerId, bool isChangeRoom) {
    queueRecord(TMessage::ROOM_QuitRoom{.roomId = roomId, .playerId = playerId, .isChangeRoom = isChangeRoom});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_getItemList(int playerId) {
    sendRecord(TMessage::BATTLE_getItemList{.playerId = playerId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_AudienceUseItem(int battleId, int playerId, int targetId,
                                                                  int itemId) {
    queueRecord(TMessage::BATTLE_AudienceUseItem{
        .battleId = battleId, .playerId = playerId, .targetId = targetId, .itemId = itemId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_GetRenascenceMessage(int battleId, int playerId) {
    queueRecord(TMessage::BATTLE_GetRenascenceMessage{.battleId = battleId, .playerId = playerId});
}

void TProtocolProcessorSceneQuestion::Send_BATTLE_ClearFailNum() { queueRecord(TMessage::BATTLE_ClearFailNum{}); }

// ---- turn messages ----

void TProtocolProcessorSceneQuestion::Parse_BATTLE_StartAnswerOk(const TMessage::BATTLE_StartAnswerOk&) {
    if (!m_screen) return;
    Screen& q = *m_screen;
    // Only the client whose turn it is, or the one that plays the robot's turn, asks for the
    // timer; a client that merely watches sends nothing. Once the end is known no further timer is
    // requested.
    if ((!q.isMyTurn() && !q.needControlAI()) || q.endKnown()) return;
    // The id is the current answerer's, so in a robot's turn the request carries the robot's id
    // and not the local player's. With no answerer known it is 0.
    Send_BATTLE_StartNewTimer(tMakePairOk().battleId, tQuesData().iCurAnswerPlayerId.value_or(0));
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_StartNewTimerOk(const TMessage::BATTLE_StartNewTimerOk&) {
    if (m_screen) m_screen->answerStart();
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_SubmitAnswerOk(const TMessage::BATTLE_SubmitAnswerOk& v) {
    // Stored before the screen is called, so the coming question is already in place when the
    // screen moves on. After the last answer nothing is stored and tNextQuesData() keeps its
    // former content.
    if (!v.isGameOver) storeNext(tNextQuesData(), v, v.gameData.values(), v.npcUseToolId);
    if (!m_screen) return;
    Screen& q = *m_screen;
    if (q.ifActionReceiveSelectedItem()) {
        // onSelectItemHandle has no parameter for the end of the match, so the flag must be in the
        // record before the call. The other branch passes it as an argument.
        tQuesData().bIsGameOver = v.isGameOver;
        // The reply counts answers from 0 and the screen from 1: a selectedIndex of 2 marks item
        // 3. The false says that the pick was not made by the local player.
        q.onSelectItemHandle(v.selectedIndex + 1, false);
    } else {
        q.afterSelectItem(v.isGameOver, v.isRight);
    }
    // Judged by the current answerer, so an opponent's answer leaves the player's rage display
    // alone.
    if (isThePlayer(tQuesData().iCurAnswerPlayerId)) q.setRage(v.addRage);
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_CurrentTimeOutOk(const TMessage::BATTLE_CurrentTimeOutOk& v) {
    // Unlike the answer reply, this one is stored even on the last turn and even with no screen.
    storeNext(tNextQuesData(), v, v.gameData.values(), v.npcUseToolId);
    if (!m_screen) return;
    Screen& q = *m_screen;
    if (v.isGameOver) {
        q.lastTurnTimedOut();
        return;
    }
    // Compares the stored next answerer with the current one, so it must run before the next
    // question becomes the current one. With 7 answering now and 7 next, the same side gets a new
    // timer; with 9 next, the timer rolls over. Single mode has no other side and always takes the
    // first way.
    if (q.isSingleMode() || tNextQuesData().iCurAnswerPlayerId == tQuesData().iCurAnswerPlayerId) {
        q.startNewTimer();
        return;
    }
    q.rollTimerOver();
}

// ---- cards, props, faces, skills ----

void TProtocolProcessorSceneQuestion::Parse_BATTLE_UseCardOk(const TMessage::BATTLE_UseCardOk& c) {
    // Without a screen the whole reply is dropped, the next question included, whereas the answer
    // and time-out replies store it first.
    if (!m_screen) return;
    Screen& q = *m_screen;
    TQuesTool& tools = TQuesTool::getInstance();
    const bool byPlayer = isThePlayer(c.playerId);
    if (byPlayer) {
        // Slots count from 1 and the list from 0. With counts 5, 2, 4 and slot 3, element 2 goes
        // from 4 to 3, and setToolNum then shows 3 on that slot. List and display have to change
        // together.
        int slot = tools.getIndex(c.cardType);
        // A count list shorter than the kinds has no count for the slot.
        if (std::optional<int> count = seatEntry(tools.tToolsNum, slot)) {
            (*tools.tToolsNum)[(size_t)(slot - 1)] = *count - 1;
            tools.setToolNum(slot, *count - 1);
        }
        q.setRage(c.addRage);
    }
    // Both are read once, before the switch calls the screen, so the robot's stored card and the
    // final step judge the same turn.
    const bool robotAnswers = q.isAI();
    const bool robotDriver = q.needControlAI();
    // After one card the robot uses no further card in that turn.
    storeNext(tNextQuesData(), c, std::nullopt, robotAnswers ? -1 : c.npcUseToolId);

    bool robotContinues = false;
    switch (c.cardType) {
        case TQuesTool::CARD_LUCKY:
            if (TModuleSwitchs::getInstance().techOpen) TUITeachPanel::getInstance().doNextActive();
            if (c.useCardSuccess) {
                // A lucky card that works picks the right answer by itself. iRightIndex counts
                // from 0, so 2 becomes item 3, and a missing index ends up as item 1. The pick
                // counts as the player's only in his own turn.
                q.onSelectItemHandle(tQuesData().iRightIndex.value_or(0) + 1, q.isMyTurn());
            } else {
                // The card failed, so the turn goes on: the answers can be picked again and a
                // robot has to act once more.
                TAnswerMenu::getInstance().setEnable(true, -1, false);
                robotContinues = true;
            }
            break;
        case TQuesTool::CARD_BOMB:
            // Goes into the question being played, because the robot continues in this same turn.
            // storeNext has put the same value only into the next question's record.
            tQuesData().iNPCSelectIndex = c.npcSelectedIndex;
            robotContinues = true;
            break;
        // The timer starts anew and robotContinues stays false, so the robot is not prompted from
        // here.
        case TQuesTool::CARD_CHANGE: q.startNewTimer(); break;
        case TQuesTool::CARD_CORRECT:
            // On success only the wrong item is disabled and the turn stays open. On failure the
            // earlier pick is handled after all; lastSelectIndex already counts from 1, so it gets
            // no + 1.
            if (c.useCardSuccess)
                TAnswerMenu::getInstance().setAnswerItemEnable(false, c.answerIndex + 1, 1);
            else
                q.onSelectItemHandle(q.lastSelectIndex(), false);
            break;
        case TQuesTool::CARD_RAGE: robotContinues = true; break;
        default: break;
    }
    // Every case breaks instead of returning, so the buttons are unlocked for each card type,
    // unknown ones included.
    q.unlockCards();
    q.showUseToolEffect(c.cardType, c.excludeAnswerIndex.values(), c.useCardSuccess);
    // Only a failed correct card stays silent; a failed lucky card still gets its voice.
    if (!(c.cardType == TQuesTool::CARD_CORRECT && !c.useCardSuccess)) {
        if (std::optional<int> sex = sexOfPlayer(c.playerId))
            TAudioManager::getInstance().playerUseToolSound(c.cardType, *sex);
        else
            xolog("card %d of player %d: no seat, no voice", c.cardType, c.playerId);
    }
    // Comes last, after the records and effects are done, and only for cards that leave the turn
    // open, on the client that drives the robot.
    if (robotContinues && robotDriver) TAICtrl::getInstance().doAction();
}

void TProtocolProcessorSceneQuestion::useCardFail() {
    if (m_screen) m_screen->unlockCards();
}

void TProtocolProcessorSceneQuestion::Parse_PLAYER_GetPlayerPropOk(const TMessage::PLAYER_GetPlayerPropOk& rec) {
    // count, shopItemId, shopItemName, shopItemIcon, shopItemNum, shopItemType.
    const XoVectorInt& ids = rec.shopItemId;
    const XoVectorInt& nums = rec.shopItemNum;
    const XoVectorInt& types = rec.shopItemType;
    // The screen sets up its tools before the lists are replaced, and updateTools comes last so
    // that it works with the new lists. The card reply later counts tToolsNum down.
    if (m_screen) m_screen->initTools();
    TQuesTool& tools = TQuesTool::getInstance();
    tools.tToolsId = ids.values();
    tools.tToolsNum = nums.values();
    tools.tToolsType = types.values();
    tools.updateTools();
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_GetAutoPropsOk(const TMessage::BATTLE_GetAutoPropsOk& rec) {
    const bool autoShow = rec.autoShow;
    if (m_screen) m_screen->initAutoTools(autoShow, rec.autoCorrect);
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_UsingFaceOk(const TMessage::BATTLE_UsingFaceOk& rec) {
    const int playerId = rec.playerId, faceId = rec.faceId;
    const int seat = tMakePairOk().getBattleIndexFromPlayerId(playerId);
    // A face needs a seat to appear at, so one from a player without a seat is dropped.
    if (seat == -1) return;
    if (m_screen) m_screen->showFaceAni(faceId, seat);
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_GetUsingSkillListOk(
    const TMessage::BATTLE_GetUsingSkillListOk& rec) {
    // Filled even while no screen is shown; the screen is handed this shared record, not the
    // reply.
    tSkillListInBattle().fill(rec);
    if (m_screen) m_screen->initSkill(tSkillListInBattle());
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_UsingSkillOk(const TMessage::BATTLE_UsingSkillOk& s) {
    if (!m_screen) return;
    Screen& q = *m_screen;
    TSkillBuffControl& buffs = TSkillBuffControl::getInstance();
    buffs.updateCounter(s.playerId, EVENT_USE_SKILL, 1);
    q.showUseSkillEffect(s.skillId, s.playerId, s.targetPlayerId);
    if (std::optional<int> sex = sexOfPlayer(s.playerId))
        TAudioManager::getInstance().playerUseSkillSound(s.skillType, *sex);
    else
        xolog("skill %d of player %d: no seat, no voice", s.skillType, s.playerId);
    if (isThePlayer(s.playerId)) q.setRage(s.rage);
    // A skill aimed at the player now answering works at once; any other is kept for later. With 7
    // answering, a skill on 7 becomes a buff here, while one on 9 goes to the pending list. An
    // empty current answerer equals no target, so the skill waits then too.
    if (tQuesData().iCurAnswerPlayerId == s.targetPlayerId) {
        // This skill takes debuffs off its target instead of adding a buff of its own.
        if (s.skillId == QUES_SKILL_QUSAN) {
            buffs.dispelDebuff(s.targetPlayerId);
        } else {
            auto buff = TSkillBuff::create(s.skillType, s.targetPlayerId, s.effectValue, s.coverAnswerIndex.values(),
                                           s.skillIcon, s.skillNameIcon);
            buffs.addBuff(buff);
            buff->showEffect();
        }
    } else {
        TSkillData pending(s.skillType, s.playerId, s.targetPlayerId, s.effectValue, s.coverAnswerIndex.values(),
                           s.skillIcon, s.skillNameIcon);
        // A defended skill is only counted as an attack on its target and then dropped, so it
        // never reaches the pending list.
        if (buffs.beDefend(pending))
            buffs.updateCounter(s.targetPlayerId, EVENT_BE_ATTACK, 1);
        else
            TSkillDataManage::getInstance().add(pending);
    }
    // A skill does not end the turn, so a driven robot is prompted again, after the buffs are in
    // place.
    if (q.needControlAI()) TAICtrl::getInstance().doAction();
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_getItemListOk(const TMessage::BATTLE_getItemListOk&) {}

// ---- leaving and the end of a match ----

void TProtocolProcessorSceneQuestion::Parse_BATTLE_QuitBattleOk(const TMessage::BATTLE_QuitBattleOk&) {
    // The mode comes from the pairing record, which must therefore still describe the match being
    // left.
    switch (tMakePairOk().battleMode) {
        case TGlobal::BATTLE_MODE_HEGEMONY: replaceScene("SceneHallZhanShen"); break;
        case TGlobal::BATTLE_MODE_CRAZED: replaceScene("SceneActivityMode"); break;
        case TGlobal::BATTLE_MODE_PACKAGE: replaceScene("ScenePointAnswer"); break;
        case TGlobal::BATTLE_MODE_MEET: replaceScene("SceneIsland"); break;
        default: break;  // stays on the match screen
    }
}

void TProtocolProcessorSceneQuestion::Parse_ROOM_QuitRoomOk(const TMessage::ROOM_QuitRoomOk&) {
    replaceScene("SceneHallZhanShen");
}

void TProtocolProcessorSceneQuestion::Parse_ROOM_DisbandRoom(const TMessage::ROOM_DisbandRoom& rec) {
    // roomId, playerId, reason.
    const std::string& reason = rec.reason;
    if (!reason.empty()) TMsgManager::getInstance().showATip(reason, false);
    // Done before the scene changes, so later match replies find no handler. The disband entry
    // itself sits in the other processor's list and is not removed by this.
    unregAll();
    if (tMakePairOk().battleMode == TGlobal::BATTLE_MODE_HEGEMONY) replaceScene("SceneHallZhanShen");
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_GameOver(const TMessage::BATTLE_GameOver& rec) {
    TGameOver& over = tGameOver();
    // Filled first, because the type and the tip below are read from the record and not from the
    // push.
    over.fill(rec);
    const int type = over.overType.value_or(OVER_TYPE_WRONG_ANSWER);
    // Wrong answer, time-out and cleared leave the ending to the end flag of the turn's own reply;
    // any other type ends the match at once. A push without a type counts as a wrong answer, so it
    // waits and shows no tip.
    if (m_screen)
        m_screen->gameOverArrived(type != OVER_TYPE_WRONG_ANSWER && type != OVER_TYPE_TIME_OUT &&
                                  type != OVER_TYPE_CLEARED);
    // Not the same test as above: a time-out or a cleared match waits for its end flag but still
    // shows its tip.
    if (type != OVER_TYPE_WRONG_ANSWER) TMsgManager::getInstance().showATip(over.overTypeTip.value_or(""), false);
}

void TProtocolProcessorSceneQuestion::Parse_BATTLE_GameOverStat(const TMessage::BATTLE_GameOverStat& rec) {
    // Only the record is filled; the screen is not told.
    fillGameOverStat(rec);
}
