/*
 * Reads and saves the player's profile as an array of eight texts, whose positions alone tell the
 * fields apart. Each request raises the loading box and its reply ends it, whether or not the form
 * is still open.
 */
#include "settings/TProtocolProcessorSceneCompleteInfo.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneCompleteInfo;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_ACCOUNT_UpdateAccountInfoOk),
    XO_REPLY(P, Parse_ACCOUNT_GetInfoOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneCompleteInfo);

TProtocolProcessorSceneCompleteInfo::TProtocolProcessorSceneCompleteInfo()
    : TProtocolProcessorBase("TProtocolProcessorSceneCompleteInfo") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneCompleteInfo::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneCompleteInfo::Send_ACCOUNT_GetInfo() { sendRecord(TMessage::ACCOUNT_GetInfo{}, true); }

// The indexes follow the order listed at Texts, for example 3 for cardId. All eight are strings,
// so a swapped pair would still compile and save a text under the wrong field.
void TProtocolProcessorSceneCompleteInfo::Send_ACCOUNT_UpdateAccountInfo(const Texts& texts) {
    sendRecord(TMessage::ACCOUNT_UpdateAccountInfo{.email = texts[0],
                                                   .realName = texts[1],
                                                   .school = texts[2],
                                                   .cardId = texts[3],
                                                   .phone = texts[4],
                                                   .qq = texts[5],
                                                   .intro = texts[6],
                                                   .speExp = texts[7]},
               true);
}

void TProtocolProcessorSceneCompleteInfo::Parse_ACCOUNT_GetInfoOk(const TMessage::ACCOUNT_GetInfoOk& rec) {
    // Must stay in the same order as the indexes in Send_ACCOUNT_UpdateAccountInfo, or a form
    // loaded and saved unchanged would move texts between fields.
    const Texts texts = {rec.email, rec.realName, rec.school, rec.cardId, rec.phone, rec.qq, rec.intro, rec.speExp};
    if (m_screen) m_screen->enterDataBack(texts);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneCompleteInfo::Parse_ACCOUNT_UpdateAccountInfoOk(
    const TMessage::ACCOUNT_UpdateAccountInfoOk&) {
    // The box ends before the form is told, the reverse of the order in Parse_ACCOUNT_GetInfoOk,
    // which fills the form first.
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->updateDataCompleted();
}
