/*
 * Sends the activity mode's requests and passes the replies to the screen, if one is set. The
 * score reset has a life of its own: m_bResetWaiting keeps its reply registered after the other
 * replies are dropped, until it arrives.
 */
#include "hub/TProtocolProcessorSceneActivityMode.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"

XO_REGISTER_GLOBAL(TProtocolProcessorSceneActivityMode);

namespace {
using P = TProtocolProcessorSceneActivityMode;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_ROOM_GetMenuListOk),
    XO_REPLY(P, Parse_ROOM_GetActivityTopListOk),
    XO_REPLY(P, Parse_ROOM_ResetScoreOk),
};
// The reset reply alone, for registering it apart from the full set.
constexpr TProtocolProcessorBase::Reply<P> kReset[] = {
    XO_REPLY(P, Parse_ROOM_ResetScoreOk),
};
}  // namespace

TProtocolProcessorSceneActivityMode::TProtocolProcessorSceneActivityMode()
    : TProtocolProcessorBase("TProtocolProcessorSceneActivityMode") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneActivityMode::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneActivityMode::unregAll() {
    // Clears everything first, then puts the reset reply back if one is still due, so its tip and
    // the end of the loading display are not lost.
    clearReg();
    if (m_bResetWaiting) regReplies(kReset);
}

void TProtocolProcessorSceneActivityMode::Send_ROOM_GetMenuList() { sendRecord(TMessage::ROOM_GetMenuList{}); }

void TProtocolProcessorSceneActivityMode::Send_ROOM_GetActivityTopList(int menuId) {
    sendRecord(TMessage::ROOM_GetActivityTopList{.menuId = menuId});
}

void TProtocolProcessorSceneActivityMode::Send_ROOM_ResetScore(int menuId) {
    // Checked before the flag is set; otherwise it would wait for a reply to a request that was
    // not sent.
    if (!TProtocol::getSender(TProtocol::MAIN_ROOM, TProtocol::ROOM_ResetScore)) return;  // not connected
    // Registered before sending, so the reply has a handler even if regAll is not in force.
    regReplies(kReset);
    m_bResetWaiting = true;
    sendRecord(TMessage::ROOM_ResetScore{.menuId = menuId}, true);
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_GetMenuListOk(const TMessage::ROOM_GetMenuListOk& rec) {
    // The loading display ends whether or not a screen is there to take the menu.
    if (m_screen) m_screen->menuArrived(rec);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_GetActivityTopListOk(
    const TMessage::ROOM_GetActivityTopListOk& rec) {
    if (m_screen) m_screen->readyArrived(rec);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneActivityMode::Parse_ROOM_ResetScoreOk(const TMessage::ROOM_ResetScoreOk& rec) {
    // The values are copied first, so nothing after these lines depends on the record.
    const bool isSuccess = rec.isSuccess;
    const std::string tips = rec.tips;
    const int score = rec.score;
    m_bResetWaiting = false;
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(tips);
    // Comes last, when the flag, the loading display and the tip are already settled, so the
    // screen may react freely, even with a new reset.
    if (m_screen) m_screen->scoreReset(isSuccess, score);
}
