#include "settings/TProtocolProcessorSubject.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"

namespace {
using S = TProtocolProcessorSubject;
constexpr TProtocolProcessorBase::Reply<S> kReplies[] = {
    {TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_GetSubjectTypeOk, XO_NAMED(S, Parse_SUBJECT_GetSubjectTypeOk)},
    {TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfoOk, XO_NAMED(S, Parse_SUBJECT_SaveSubjectInfoOk)},
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSubject);

TProtocolProcessorSubject::TProtocolProcessorSubject() : TProtocolProcessorBase("TProtocolProcessorSubject") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSubject::regAll() { regReplies(kReplies); }

void TProtocolProcessorSubject::Send_SUBJECT_GetSubjectType() {
    auto s = TProtocol::getSender(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_GetSubjectType);
    if (!s) return;
    sendProtocol(s, true);
}

void TProtocolProcessorSubject::Send_SUBJECT_SaveSubjectInfo(const std::string& subject, int typeId,
                                                             const std::string& a, const std::string& b,
                                                             const std::string& c, const std::string& d) {
    auto s = TProtocol::getSender(TProtocol::MAIN_SUBJECT, TProtocol::SUBJECT_SaveSubjectInfo);
    if (!s) return;
    s->writeString(subject);
    s->writeInt(typeId);
    s->writeString(a);
    s->writeString(b);
    s->writeString(c);
    s->writeString(d);
    sendProtocol(s, true);
}

void TProtocolProcessorSubject::Parse_SUBJECT_GetSubjectTypeOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const XoVectorInt& idList = r.readIntList();
    const XoVectorString& nameList = r.readStringList();
    const std::string& hint = r.readString();
    std::vector<int> ids;
    std::vector<std::string> names;
    for (int i = 0; i < idList.size(); ++i) ids.push_back(idList.get(i));
    for (int i = 0; i < nameList.size(); ++i) names.push_back(nameList.get(i));
    if (m_screen) m_screen->TittleTypeBack(ids, names, hint);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSubject::Parse_SUBJECT_SaveSubjectInfoOk(const XoMessageFields&) {
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->SaveSubjectInfoOk();
}
