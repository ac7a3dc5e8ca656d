/*
 * Sends the ranking request and passes its reply, with the stored root, to the screen named in
 * m_screen. The same reply also starts the wait for an offer wall that is being opened.
 */
#include "mail/TProtocolProcessorSceneRanking.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TPayContainer.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneRanking;
constexpr int kScoreWallLoadingSeconds = 10;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_PLAYER_GetTopRecordOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneRanking);

TProtocolProcessorSceneRanking::TProtocolProcessorSceneRanking()
    : TProtocolProcessorBase("TProtocolProcessorSceneRanking") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneRanking::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneRanking::unregAll() {
    // Cleared together with the registration, so no root of a closed screen is kept.
    m_SceneRoot = nullptr;
    clearReg();
}

void TProtocolProcessorSceneRanking::Send_PLAYER_GetTopRecord(int timeType, int rangkingType) {
    sendRecord(TMessage::PLAYER_GetTopRecord{.timeType = timeType, .rangkingType = rangkingType}, true);
}

void TProtocolProcessorSceneRanking::Parse_PLAYER_GetTopRecordOk(const TMessage::PLAYER_GetTopRecordOk& rec) {
    if (m_screen) m_screen->UpdateData(m_SceneRoot, rec);
    // Ends the box that the request opened. It has to come before the offer wall's box below,
    // which it would otherwise close.
    TMsgManager::getInstance().endLoadding();
    // An offer wall on its way gets a loading box of its own; however that box
    // closes, the wall counts as no longer opening.
    TPayContainer& pay = TPayContainer::getInstance();
    // The new box lasts at most 10 seconds, after which JumpingFailedCallback runs.
    if (pay.IsJumpingScoreWall())
        TMsgManager::getInstance().showLoaddingWithTimeOutAndTableCallBack(
            kScoreWallLoadingSeconds, &pay,
            [](XoObject*, int) { TPayContainer::getInstance().JumpingFailedCallback(); });
}
