#include "settings/TProtocolProcessorAdvertisementData.h"

#include "core/SceneFunctions.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "settings/TInsertAdvertisement.h"

namespace {
using R = TProtocolProcessorAdvertisementData;
constexpr TProtocolProcessorBase::Reply<R> kReplies[] = {
    {TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletinOk, XO_NAMED(R, Parse_BULLETINT_GetBulletinOk)},
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorAdvertisementData);

TProtocolProcessorAdvertisementData::TProtocolProcessorAdvertisementData()
    : TProtocolProcessorBase("TProtocolProcessorAdvertisementData") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorAdvertisementData::regAll() { regReplies(kReplies); }

void TProtocolProcessorAdvertisementData::Send_BULLETINT_GetBulletin(int genre) {
    auto s = TProtocol::getSender(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetBulletin);
    if (!s) return;
    s->writeInt(genre);
    sendProtocol(s);
}

void TProtocolProcessorAdvertisementData::Parse_BULLETINT_GetBulletinOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const std::string& text = r.readString();
    if (r.readInt() == kGenreAdvert) TInsertAdvertisementData::getInstance().init(text);
}
