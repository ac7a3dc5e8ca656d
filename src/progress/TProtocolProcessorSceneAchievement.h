#pragma once
// The titles screen's processor: a category's list and the choice of the
// shown title (MAIN_TITLE). Registered while the titles screen is open.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneAchievement : public XoSingleton<TProtocolProcessorSceneAchievement>,
                                           public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneAchievement();
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests; nothing while not connected ----
    // A category 1 to 3, with the loading box.
    void Send_TITLE_GetTitleList(int category);
    // The chosen title, without the loading box.
    void Send_TITLE_SetTitle(int titleId);

    // ---- replies ----
    void Parse_TITLE_GetTitleListOk(const TMessage::TITLE_GetTitleListOk& rec);
    void Parse_TITLE_SetTitleOk(const TMessage::TITLE_SetTitleOk& rec);

    // The titles screen that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void GetTitleListOk(const TMessage::TITLE_GetTitleListOk& list) = 0;
        virtual void SetTitleOk(const std::string& titleName) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
