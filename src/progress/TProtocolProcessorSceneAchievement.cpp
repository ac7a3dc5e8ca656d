/*
 * Turns title requests into records and passes the two replies to the screen in m_screen, keeping
 * no title data itself.
 */
#include "progress/TProtocolProcessorSceneAchievement.h"

#include "core/SceneFunctions.h"

namespace {
using P = TProtocolProcessorSceneAchievement;
// One table serves both the binding in the constructor and the registration in regAll, so a reply
// added here reaches both.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TITLE_GetTitleListOk),
    XO_REPLY(P, Parse_TITLE_SetTitleOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneAchievement);

TProtocolProcessorSceneAchievement::TProtocolProcessorSceneAchievement()
    : TProtocolProcessorBase("TProtocolProcessorSceneAchievement") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneAchievement::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneAchievement::Send_TITLE_GetTitleList(int category) {
    sendRecord(TMessage::TITLE_GetTitleList{.category = category}, true);
}

void TProtocolProcessorSceneAchievement::Send_TITLE_SetTitle(int titleId) {
    sendRecord(TMessage::TITLE_SetTitle{.titleId = titleId}, false);
}

void TProtocolProcessorSceneAchievement::Parse_TITLE_GetTitleListOk(const TMessage::TITLE_GetTitleListOk& rec) {
    // Without a screen the reply is dropped, not stored for later.
    if (m_screen) m_screen->GetTitleListOk(rec);
}

void TProtocolProcessorSceneAchievement::Parse_TITLE_SetTitleOk(const TMessage::TITLE_SetTitleOk& rec) {
    // Only the name is passed on; the screen does not see the rest of the record.
    if (m_screen) m_screen->SetTitleOk(rec.titleName);
}
