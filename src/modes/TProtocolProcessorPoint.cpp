/*
 * Turns the stage screen's requests into protocol records and hands the server's replies to
 * whichever screen m_screen names. The screen's scope sets that pointer, and a reply for the
 * screen that comes while it is null is dropped. Two replies act without a screen: a refused start
 * shows its text, and the pairing result moves on to the loading scene. An accepted start is
 * silent here, since the pairing result that follows it does the work.
 */
#include "modes/TProtocolProcessorPoint.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "match/TSceneLoading.h"
#include "match/tMakePairOk.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorPoint;
// The constructor binds from this table and regAll registers from it, so a new reply needs its
// entry here as well as its Parse method.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_FRIEND_GetTopPassOk),       XO_REPLY(P, Parse_PLAYER_GetTopRecordOk),
    XO_REPLY(P, Parse_POINTS_GetCurrentPointsOk), XO_REPLY(P, Parse_POINTS_GetPassPointsListOk),
    XO_REPLY(P, Parse_POINTS_SkipPointsOk),       XO_REPLY(P, Parse_POINTS_BuyPointsOk),
    XO_REPLY(P, Parse_POINTS_StartPointsOk),      XO_REPLY(P, Parse_ROOM_MakePairOk),
};

// The skip and the buy answer alike.
template <class R>
TProtocolProcessorPoint::Result resultOf(const R& m) {
    // The two reply types share no base, so the template copies the same four fields from either
    // into one Result, and the screen needs to know only that type.
    return TProtocolProcessorPoint::Result{
        .isSuccess = m.isSuccess, .message = m.message, .itemId = m.itemId, .failType = m.failType};
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorPoint);

TProtocolProcessorPoint::TProtocolProcessorPoint() : TProtocolProcessorBase("TProtocolProcessorPoint") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorPoint::regAll() { regReplies(kReplies); }

// Each request with the loading box but the start of a stage.
void TProtocolProcessorPoint::Send_FRIEND_GetTopPass(int playerId) {
    sendRecord(TMessage::FRIEND_GetTopPass{.playerId = playerId}, true);
}
void TProtocolProcessorPoint::Send_PLAYER_GetTopRecord(int timeType, int rangkingType) {
    sendRecord(TMessage::PLAYER_GetTopRecord{.timeType = timeType, .rangkingType = rangkingType}, true);
}
void TProtocolProcessorPoint::Send_POINTS_GetCurrentPoints(int playerId) {
    sendRecord(TMessage::POINTS_GetCurrentPoints{.playerId = playerId}, true);
}
void TProtocolProcessorPoint::Send_POINTS_GetPassPointsList(int playerId, int pageIndex) {
    sendRecord(TMessage::POINTS_GetPassPointsList{.playerId = playerId, .pageIndex = pageIndex}, true);
}
void TProtocolProcessorPoint::Send_POINTS_SkipPoints(int playerId, int pointsId) {
    sendRecord(TMessage::POINTS_SkipPoints{.playerId = playerId, .pointsId = pointsId}, true);
}
void TProtocolProcessorPoint::Send_POINTS_BuyPoints(int playerId, int pointsId) {
    sendRecord(TMessage::POINTS_BuyPoints{.playerId = playerId, .pointsId = pointsId}, true);
}
// Leaves out the second argument that the other requests pass as true, so no loading box is asked
// for; the replies to a start do not close one either.
void TProtocolProcessorPoint::Send_POINTS_StartPoints(int playerId, int pointsId) {
    sendRecord(TMessage::POINTS_StartPoints{.playerId = playerId, .pointsId = pointsId});
}

void TProtocolProcessorPoint::Parse_FRIEND_GetTopPassOk(const TMessage::FRIEND_GetTopPassOk& rec) {
    if (m_screen) m_screen->setFriendList(rec);
}

void TProtocolProcessorPoint::Parse_PLAYER_GetTopRecordOk(const TMessage::PLAYER_GetTopRecordOk& rec) {
    if (m_screen) m_screen->setAllRankList(rec);
}

// The record type bears another name than the request: the reply to GetCurrentPoints is read as a
// POINTS_StartLoadingOk.
void TProtocolProcessorPoint::Parse_POINTS_GetCurrentPointsOk(const TMessage::POINTS_StartLoadingOk& m) {
    if (m_screen) m_screen->getCurrentPoints(m);
}

void TProtocolProcessorPoint::Parse_POINTS_GetPassPointsListOk(const TMessage::POINTS_GetPassPointsListOk& rec) {
    if (m_screen) m_screen->getPassedPoints(rec);
}

void TProtocolProcessorPoint::Parse_POINTS_SkipPointsOk(const TMessage::POINTS_SkipPointsOk& m) {
    if (m_screen) m_screen->SkipPointsOk(resultOf(m));
}

void TProtocolProcessorPoint::Parse_POINTS_BuyPointsOk(const TMessage::POINTS_BuyPointsOk& m) {
    if (m_screen) m_screen->BuyPointsOk(resultOf(m));
}

void TProtocolProcessorPoint::Parse_POINTS_StartPointsOk(const TMessage::POINTS_StartPointsOk& rec) {
    const bool isPass = rec.isPass;
    const std::string message = rec.message;
    // An accepted start needs nothing here, because Parse_ROOM_MakePairOk carries the flow on.
    if (!isPass) TMsgManager::getInstance().showATip(message);
}

void TProtocolProcessorPoint::Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec) {
    // The pairing record is taken over before the scene changes, so that the match state is filled
    // by the time the loading scene opens.
    takeMakePairOk(rec);
    TSceneLoading& loading = TSceneLoading::getInstance();
    // Mode and voice are set on the singleton before replaceScene, so the scene finds them when it
    // enters.
    loading.m_loadingMode = TSceneLoading::E_MODE_VS;
    // Read while the stage screen is still there to answer; its exit releases the scope that named
    // it in m_screen. With no screen the voice is left empty.
    loading.m_npcVoice = m_screen ? m_screen->stageVoice() : std::nullopt;
    replaceScene(TSceneLoading::kLayoutName);
}
