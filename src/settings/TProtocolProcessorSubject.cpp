/*
 * Sends two question requests and hands their replies to the screen set in m_screen. The one table
 * kReplies serves the constructor, which binds the handlers to this object, and regAll, which
 * registers them, so a new reply needs just one more entry there. Both requests go through
 * sendRecord, and both replies end the loading box whether or not a screen is open.
 */
#include "settings/TProtocolProcessorSubject.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"

namespace {
using S = TProtocolProcessorSubject;
constexpr TProtocolProcessorBase::Reply<S> kReplies[] = {
    XO_REPLY(S, Parse_SUBJECT_GetSubjectTypeOk),
    XO_REPLY(S, Parse_SUBJECT_SaveSubjectInfoOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSubject);

TProtocolProcessorSubject::TProtocolProcessorSubject() : TProtocolProcessorBase("TProtocolProcessorSubject") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSubject::regAll() { regReplies(kReplies); }

void TProtocolProcessorSubject::Send_SUBJECT_GetSubjectType() { sendRecord(TMessage::SUBJECT_GetSubjectType{}, true); }

void TProtocolProcessorSubject::Send_SUBJECT_SaveSubjectInfo(const std::string& subject, int typeId,
                                                             const std::string& a, const std::string& b,
                                                             const std::string& c, const std::string& d) {
    sendRecord(
        TMessage::SUBJECT_SaveSubjectInfo{
            .subject = subject, .typeId = typeId, .answerA = a, .answerB = b, .answerC = c, .answerD = d},
        true);
}

// Ids and names are copied in separate loops, so lists of different length reach the screen as
// they came; TittleTypeBack pairs them up.
void TProtocolProcessorSubject::Parse_SUBJECT_GetSubjectTypeOk(const TMessage::SUBJECT_GetSubjectTypeOk& rec) {
    const XoVectorInt& idList = rec.typeIds;
    const XoVectorString& nameList = rec.typeNames;
    const std::string& hint = rec.tipMsg;
    std::vector<int> ids;
    std::vector<std::string> names;
    for (int i = 0; i < idList.size(); ++i) ids.push_back(idList.get(i));
    for (int i = 0; i < nameList.size(); ++i) names.push_back(nameList.get(i));
    // With no screen open the reply is dropped, but the loading box must still end.
    if (m_screen) m_screen->TittleTypeBack(ids, names, hint);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSubject::Parse_SUBJECT_SaveSubjectInfoOk(const TMessage::SUBJECT_SaveSubjectInfoOk&) {
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->SaveSubjectInfoOk();
}
