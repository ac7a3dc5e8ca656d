#pragma once
// The stage-mode screen's processor: the current stage, the clearance records,
// skip, unlock and start of a stage (MAIN_POINTS), the friends' stage ranking,
// the full stage ranking, and the pairing result of a started stage, which
// leads into the loading screen. Registered while the stage-mode screen is shown.
#include <optional>
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

class TProtocolProcessorPoint : public XoSingleton<TProtocolProcessorPoint>, public TProtocolProcessorBase {
public:
    // The full ranking the stage mode asks for: all time, by stages cleared.
    static constexpr int kRankAllTime = 1, kRankByStages = 6;

    TProtocolProcessorPoint();
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests; nothing while not connected ----
    // With the loading box:
    void Send_FRIEND_GetTopPass(int playerId);
    void Send_PLAYER_GetTopRecord(int timeType, int rangkingType);
    void Send_POINTS_GetCurrentPoints(int playerId);
    void Send_POINTS_GetPassPointsList(int playerId, int pageIndex);
    void Send_POINTS_SkipPoints(int playerId, int pointsId);
    void Send_POINTS_BuyPoints(int playerId, int pointsId);
    // Without a loading box: an accepted start is followed by the pairing result.
    void Send_POINTS_StartPoints(int playerId, int pointsId);

    // ---- replies ----
    void Parse_FRIEND_GetTopPassOk(const TMessage::FRIEND_GetTopPassOk& rec);
    // Reads the first eleven fields of the ranking reply.
    void Parse_PLAYER_GetTopRecordOk(const TMessage::PLAYER_GetTopRecordOk& rec);
    // The current stage, which the server sends under POINTS_StartLoadingOk.
    void Parse_POINTS_GetCurrentPointsOk(const TMessage::POINTS_StartLoadingOk& m);
    void Parse_POINTS_GetPassPointsListOk(const TMessage::POINTS_GetPassPointsListOk& rec);
    void Parse_POINTS_SkipPointsOk(const TMessage::POINTS_SkipPointsOk& m);
    void Parse_POINTS_BuyPointsOk(const TMessage::POINTS_BuyPointsOk& m);
    // A refused start shows the server's text; an accepted one shows nothing.
    void Parse_POINTS_StartPointsOk(const TMessage::POINTS_StartPointsOk& rec);
    // The pairing record and the first question, then the loading screen in
    // its VS mode with the voice of the stage the card showed last.
    void Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec);

    // The skip and unlock results.
    struct Result {
        bool isSuccess = false;
        std::string message;
        int itemId = 0;
        int failType = 0;
    };
    // The stage-mode screen that shows the replies, while it is shown (its scope names it here).
    struct Screen {
        virtual void setFriendList(const TMessage::FRIEND_GetTopPassOk& f) = 0;
        virtual void setAllRankList(const TMessage::PLAYER_GetTopRecordOk& a) = 0;
        virtual void getCurrentPoints(const TMessage::POINTS_StartLoadingOk& c) = 0;
        virtual void getPassedPoints(const TMessage::POINTS_GetPassPointsListOk& p) = 0;
        virtual void SkipPointsOk(const Result& r) = 0;
        virtual void BuyPointsOk(const Result& r) = 0;
        // The voice of the stage the card showed last.
        virtual std::optional<std::string> stageVoice() const = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
