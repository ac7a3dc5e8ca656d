#include "settings/TProtocolProcessorRegluation.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"

namespace {
using R = TProtocolProcessorRegluation;
constexpr TProtocolProcessorBase::Reply<R> kReplies[] = {
    {TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletinOk, XO_NAMED(R, Parse_BULLETINT_GetBulletinOk)},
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
    auto s = TProtocol::getSender(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
    if (!s) return;
    s->writeInt(genre);
    sendProtocol(s, true);
}

void TProtocolProcessorRegluation::Parse_BULLETINT_GetBulletinOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const std::string& text = r.readString();
    const int genre = r.readInt();
    if (m_screen) m_screen->GetBulletinOk(text, genre);
    TMsgManager::getInstance().endLoadding();
}
