#pragma once
// The match processor: the requests of the match screen and the replies and
// pushes that drive a match, from the first timer to the game-over push. The
// match screen registers it on entry (regQuestionProtocal) and removes it on
// exit (unregAll); the handlers keep the question records up to date and call
// the match screen and its mechanics.
//
// The room-disband push is registered through the stage-room processor, so it
// stays registered after the match screen's exit until that processor clears
// its own list.
#include <optional>
#include <vector>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

struct XoMessageFields;
class TSkillListInBattle;

class TProtocolProcessorSceneQuestion : public XoSingleton<TProtocolProcessorSceneQuestion>,
                                        public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneQuestion();

    // The sixteen registrations (only while connected), then the card request's
    // error callback (stored in any case).
    void regQuestionProtocal();
    // Every registration of this processor's list, then the card request's error callback.
    void unregAll();

    // ---- requests: nothing while not connected ----
    // "send" queues the message; "sendProtocol" also restarts the heartbeat countdown. No loading box.

    void Send_BATTLE_StartAnswer(int battleId, int playerId);    // sendProtocol
    void Send_BATTLE_GetAutoProps(int playerId, int battleId);   // send; the player id first
    void Send_PLAYER_GetPlayerProp(int playerId);                // sendProtocol
    void Send_BATTLE_GetUsingSkillList(int playerId);            // sendProtocol
    void Send_BATTLE_StartNewTimer(int battleId, int playerId);  // send
    void Send_BATTLE_SubmitAnswer(int battleId, int playerId, int subjectId, int selectedIndex);  // send
    void Send_BATTLE_TimeOut(int battleId, int playerId, int subjectId);                          // send
    void Send_BATTLE_BattleTimeOut(int battleId, int playerId);                                   // sendProtocol
    void Send_BATTLE_UseCard(int battleId, int playerId, int subjectId, int index);               // send
    void Send_BATTLE_UseCorrectCard(int battleId, int playerId, int subjectId, int index);        // send
    void Send_BATTLE_UsingFace(int roomId, int battleId, int playerId, int faceId);               // send
    // sendProtocol with four integers, each 0: the server takes the cast from
    // the match's state, and the request keeps that form.
    void Send_BATTLE_UsingSkill(int battleId, int skillId, int playerId, int targetPlayerId);
    void Send_BATTLE_QuitBattle(int battleId, int playerId);  // sendProtocol
    // send; the match screen sends this request through the stage-room processor.
    void Send_ROOM_QuitRoom(int roomId, int playerId, bool isChangeRoom);
    // Not sent by the client.
    void Send_BATTLE_getItemList(int playerId);                                              // sendProtocol
    void Send_BATTLE_AudienceUseItem(int battleId, int playerId, int targetId, int itemId);  // send
    void Send_BATTLE_GetRenascenceMessage(int battleId, int playerId);                       // send
    void Send_BATTLE_ClearFailNum();                                                         // send

    // ---- turn messages ----
    void Parse_BATTLE_StartAnswerOk(const TMessage::BATTLE_StartAnswerOk& rec);
    void Parse_BATTLE_StartNewTimerOk(const TMessage::BATTLE_StartNewTimerOk& rec);
    void Parse_BATTLE_SubmitAnswerOk(const TMessage::BATTLE_SubmitAnswerOk& rec);
    void Parse_BATTLE_CurrentTimeOutOk(const TMessage::BATTLE_CurrentTimeOutOk& rec);

    // ---- cards, props, faces, skills ----
    void Parse_BATTLE_UseCardOk(const TMessage::BATTLE_UseCardOk& rec);
    // The error callback of the card request: the card buttons work again.
    void useCardFail();
    void Parse_PLAYER_GetPlayerPropOk(const TMessage::PLAYER_GetPlayerPropOk& rec);
    void Parse_BATTLE_GetAutoPropsOk(const TMessage::BATTLE_GetAutoPropsOk& rec);
    void Parse_BATTLE_UsingFaceOk(const TMessage::BATTLE_UsingFaceOk& rec);
    void Parse_BATTLE_GetUsingSkillListOk(const TMessage::BATTLE_GetUsingSkillListOk& rec);
    void Parse_BATTLE_UsingSkillOk(const TMessage::BATTLE_UsingSkillOk& rec);
    void Parse_BATTLE_getItemListOk(const TMessage::BATTLE_getItemListOk& rec);  // registered; does nothing

    // ---- leaving and the end of a match ----
    void Parse_BATTLE_QuitBattleOk(const TMessage::BATTLE_QuitBattleOk& rec);
    void Parse_ROOM_QuitRoomOk(const TMessage::ROOM_QuitRoomOk& rec);
    void Parse_ROOM_DisbandRoom(const TMessage::ROOM_DisbandRoom& rec);
    void Parse_BATTLE_GameOver(const TMessage::BATTLE_GameOver& rec);
    void Parse_BATTLE_GameOverStat(const TMessage::BATTLE_GameOverStat& rec);

    // Not registered; they do nothing.
    void Parse_BATTLE_AudienceUseItemOk(const XoMessageFields& fields) {}
    void Parse_BATTLE_GetRenascenceMessageOk(const XoMessageFields& fields) {}
    void Parse_BATTLE_ClearFailNumOk(const XoMessageFields& fields) {}

    // The match screen, while it is shown (its scope names it here): the
    // turns, cards, skills and the end the replies drive.
    struct Screen {
        virtual bool isMyTurn() const = 0;
        virtual bool isAI() const = 0;
        virtual bool needControlAI() const = 0;
        virtual bool isSingleMode() const = 0;
        virtual bool ifActionReceiveSelectedItem() const = 0;
        // The end of the match is known (no new turn is asked for).
        virtual bool endKnown() const = 0;
        // The last handled pick, 1 to 4.
        virtual int lastSelectIndex() const = 0;
        virtual void answerStart() = 0;
        virtual void startNewTimer() = 0;
        virtual void stopBattleTimer() = 0;
        // The next turn is another player's: the timer rolls over to his side.
        virtual void rollTimerOver() = 0;
        // The last turn ran out: the timer stops, the end is known and the match ends.
        virtual void lastTurnTimedOut() = 0;
        // The game-over push: the timer stops and the end is known; endsAtOnce
        // ends the match without waiting for the end flag.
        virtual void gameOverArrived(bool endsAtOnce) = 0;
        virtual void onSelectItemHandle(int iIndex, bool bSelectByPlayer) = 0;
        virtual void afterSelectItem(bool isGameOver, bool isRight) = 0;
        virtual void setRage(int rage) = 0;
        // The card request is answered: the card buttons work again.
        virtual void unlockCards() = 0;
        virtual void initTools() = 0;
        virtual void initAutoTools(bool autoShow, bool autoCorrect) = 0;
        virtual void showFaceAni(int faceId, int seat) = 0;
        virtual void initSkill(const TSkillListInBattle& skills) = 0;
        virtual void showUseToolEffect(int kind, const std::optional<std::vector<int>>& removed, bool success) = 0;
        virtual void showUseSkillEffect(int skillId, int playerId, int targetPlayerId) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
