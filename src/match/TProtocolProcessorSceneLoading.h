#pragma once
// The processor of the loading screen: the duel-mode pairing (request, check,
// result, failure) and the loading handshake of a match about to start, with
// the game-over and statistics pushes that can come while the loading screen
// still shows. Its handlers are registered in one of two sets (regLoadingProtocal
// in VS mode, regMatchProtocal for a pairing) and removed together (unregAll)
// when the loading screen closes.
#include <functional>
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneLoading : public XoSingleton<TProtocolProcessorSceneLoading>,
                                       public TProtocolProcessorBase {
public:
    // The check callback: (caller, isPass, tips, failType, itemId).
    using MakePairCallBack =
        std::function<void(XoObject* caller, bool isPass, const std::string& tips, int failType, int itemId)>;

    // The check's failure types.
    static constexpr int FAIL_SCORE = 1, FAIL_GOLD = 2, FAIL_DIAMOND = 3;

    TProtocolProcessorSceneLoading();

    void regLoadingProtocal();
    void regMatchProtocal();
    void unregAll();

    // Sends the pairing request with the loading box, then clears the result
    // flag and stores the menu entry (m_bMakePairOk, m_menuId); nothing at all
    // while not connected.
    void Send_ROOM_MakePair(int battleMode, int playerId, int menuId, int roomId);
    // Straight to the socket: no loading box, no heartbeat restart.
    void Send_BATTLE_StartLoading(int battleId, int playerId);
    void Send_BATTLE_FinishLoading(int battleId, int playerId);

    // One callback at a time; each call replaces the one before.
    void registerMakePairCallBack(MakePairCallBack fn, XoObject* caller);
    // Forgets the callback when that object is its caller: a screen that goes
    // calls this at its exit, so a late check reply never acts for it.
    void clearMakePairCallBack(const XoObject* caller);
    bool hasMakePairCallBack() const { return static_cast<bool>(fMakePairCallBack); }

    void Parse_ROOM_MakePairCheck(const TMessage::ROOM_MakePairCheck& rec);
    void Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec);
    void Parse_ROOM_MakePairFail(const TMessage::ROOM_MakePairFail& rec);
    void Parse_BATTLE_StartLoadingOk(const TMessage::BATTLE_StartLoadingOk& rec);
    void Parse_FinishLoadingOk(const TMessage::BATTLE_FinishLoadingOk& rec);
    void Parse_BATTLE_GameStart(const TMessage::BATTLE_GameStart& rec);
    void Parse_BATTLE_GameOver(const TMessage::BATTLE_GameOver& rec);
    void Parse_BATTLE_GameOverStat(const TMessage::BATTLE_GameOverStat& rec);

    // ---- the pairing's record, which the loading screen reads ----
    // The duel menu entry of the last pairing request.
    int m_menuId = 1;
    // The pairing result has arrived (cleared by the next request).
    bool m_bMakePairOk = false;
    // A game-over push has come (cleared when the loading screen goes).
    bool m_bGameOver = false;

    // The loading screen, while it is shown (its scope names it here).
    struct Screen {
        // A seat's player started or finished loading.
        virtual void loadingStart(int playerId) = 0;
        virtual void loadingFinish(int playerId) = 0;
        // The pairing result arrived: the opponent revealed.
        virtual void onMakePaireReceived() = 0;
        // The match starts: at once in VS mode, after a delay in pairing mode.
        virtual void gameStarted() = 0;
        // The match ended before it began: the settlement panel over the screen.
        virtual void showRewardLayer() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;

private:
    MakePairCallBack fMakePairCallBack;
    XoObject* tMakePairCaller = nullptr;
};
