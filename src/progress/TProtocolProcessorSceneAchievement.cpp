#include "progress/TProtocolProcessorSceneAchievement.h"

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TSceneAchievement.h"

namespace {
using P = TProtocolProcessorSceneAchievement;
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
    TSceneAchievement::TitleList list;
    list.titleId = rec.titleId.values();
    list.size = (int)list.titleId.size();
    list.titleName = rec.titleName.values();
    list.titleIcon = rec.titleIcon.values();
    list.titleDesc = rec.titleDesc.values();
    list.status = rec.status.values();
    list.target = rec.target.values();
    list.targetNum = rec.targetNum.values();
    list.isReward = rec.isReward.values();
    list.isShare = rec.isShare.values();
    list.shareContent = rec.shareContent.values();
    TSceneAchievement::getInstance().GetTitleListOk(list);
}

void TProtocolProcessorSceneAchievement::Parse_TITLE_SetTitleOk(const TMessage::TITLE_SetTitleOk& rec) {
    TSceneAchievement::getInstance().SetTitleOk(rec.titleName);
}
