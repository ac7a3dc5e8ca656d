/*
 * Requests a bulletin by genre and feeds the text of a genre 8 reply to
 * TInsertAdvertisementData::init as the base address for the advert downloads.
 */
#include "settings/TProtocolProcessorAdvertisementData.h"

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"
#include "settings/TInsertAdvertisementData.h"

namespace {
using R = TProtocolProcessorAdvertisementData;
// The constructor binds this table and regAll registers it, so a new reply needs adding only here.
constexpr TProtocolProcessorBase::Reply<R> kReplies[] = {
    XO_REPLY(R, Parse_BULLETINT_GetBulletinOk),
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
    sendRecord(TMessage::BULLETINT_GetBulletin{.genre = genre});
}

void TProtocolProcessorAdvertisementData::Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec) {
    const std::string& text = rec.bulletin;
    // Other requesters' bulletins come as the same reply, so without this test a genre 9 text, for
    // example, would be taken for the base address.
    if (rec.genre == kGenreAdvert) TInsertAdvertisementData::getInstance().init(text);
}
