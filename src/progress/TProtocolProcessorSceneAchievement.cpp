#include "progress/TProtocolProcessorSceneAchievement.h"

#include "core/SceneFunctions.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TSceneAchievement.h"

namespace {
using P = TProtocolProcessorSceneAchievement;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_TITLE, TProtocol::TITLE_GetTitleListOk, XO_NAMED(P, Parse_TITLE_GetTitleListOk)},
    {TProtocol::MAIN_TITLE, TProtocol::TITLE_SetTitleOk, XO_NAMED(P, Parse_TITLE_SetTitleOk)},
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
    auto s = TProtocol::getSender(TProtocol::MAIN_TITLE, TProtocol::TITLE_GetTitleList);
    if (!s) return;
    s->writeInt(category);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneAchievement::Send_TITLE_SetTitle(int titleId) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TITLE, TProtocol::TITLE_SetTitle);
    if (!s) return;
    s->writeInt(titleId);
    sendProtocol(s, false);
}

void TProtocolProcessorSceneAchievement::Parse_TITLE_GetTitleListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneAchievement::TitleList list;
    list.titleId = r.readIntList().values();
    list.size = (int)list.titleId.size();
    list.titleName = r.readStringList().values();
    list.titleIcon = r.readStringList().values();
    list.titleDesc = r.readStringList().values();
    list.status = r.readIntList().values();
    list.target = r.readIntList().values();
    list.targetNum = r.readIntList().values();
    list.isReward = r.readBoolList().values();
    list.isShare = r.readBoolList().values();
    list.shareContent = r.readStringList().values();
    TSceneAchievement::getInstance().GetTitleListOk(list);
}

void TProtocolProcessorSceneAchievement::Parse_TITLE_SetTitleOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneAchievement::getInstance().SetTitleOk(r.readString());
}
