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

template <class T>
std::vector<T> copy(const XoVector<T>& v) {
    std::vector<T> out;
    for (int i = 0; i < v.size(); ++i) out.push_back(v.get(i));
    return out;
}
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
    list.titleId = copy(r.readIntList());
    list.size = (int)list.titleId.size();
    list.titleName = copy(r.readStringList());
    list.titleIcon = copy(r.readStringList());
    list.titleDesc = copy(r.readStringList());
    list.status = copy(r.readIntList());
    list.target = copy(r.readIntList());
    list.targetNum = copy(r.readIntList());
    list.isReward = copy(r.readBoolList());
    list.isShare = copy(r.readBoolList());
    list.shareContent = copy(r.readStringList());
    TSceneAchievement::getInstance().GetTitleListOk(list);
}

void TProtocolProcessorSceneAchievement::Parse_TITLE_SetTitleOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneAchievement::getInstance().SetTitleOk(r.readString());
}
