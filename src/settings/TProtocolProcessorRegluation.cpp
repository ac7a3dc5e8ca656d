/*
 * Requests a bulletin under the loading box and gives the reply's text and genre to the rules
 * pop-up.
 */
#include "settings/TProtocolProcessorRegluation.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"

namespace {
using R = TProtocolProcessorRegluation;
constexpr TProtocolProcessorBase::Reply<R> kReplies[] = {
    XO_REPLY(R, Parse_BULLETINT_GetBulletinOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorRegluation);

TProtocolProcessorRegluation::TProtocolProcessorRegluation() : TProtocolProcessorBase("TProtocolProcessorRegluation") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorRegluation::regAll() { regReplies(kReplies); }

void TProtocolProcessorRegluation::Send_BULLETINT_GetBulletin(int genre) {
    // The true asks for the loading box, which the reply handler ends.
    sendRecord(TMessage::BULLETINT_GetBulletin{.genre = genre}, true);
}

void TProtocolProcessorRegluation::Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec) {
    const std::string& text = rec.bulletin;
    const int genre = rec.genre;
    // No genre is filtered out here; the genre goes along so that the pop-up can tell the texts
    // apart. The box ends even when the pop-up has gone.
    if (m_screen) m_screen->GetBulletinOk(text, genre);
    TMsgManager::getInstance().endLoadding();
}
