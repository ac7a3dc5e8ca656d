#pragma once
// The question-upload processor: the question types and the upload, with
// their replies handed to the upload screen.
#include <string>
#include <vector>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

// The question categories and the upload, for the question upload pop-up.
class TProtocolProcessorSubject : public XoSingleton<TProtocolProcessorSubject>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSubject();
    void regAll();
    void unregAll() { clearReg(); }
    // Both with the loading box; nothing while not connected.
    void Send_SUBJECT_GetSubjectType();
    void Send_SUBJECT_SaveSubjectInfo(const std::string& subject, int typeId, const std::string& a,
                                      const std::string& b, const std::string& c, const std::string& d);
    // The categories to the pop-up, then the loading box ends.
    void Parse_SUBJECT_GetSubjectTypeOk(const TMessage::SUBJECT_GetSubjectTypeOk& rec);
    // The loading box ends, then the pop-up reports the save.
    void Parse_SUBJECT_SaveSubjectInfoOk(const TMessage::SUBJECT_SaveSubjectInfoOk& rec);

    // The question-upload screen that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void TittleTypeBack(const std::vector<int>& ids, const std::vector<std::string>& names,
                                    const std::string& hint) = 0;
        virtual void SaveSubjectInfoOk() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
