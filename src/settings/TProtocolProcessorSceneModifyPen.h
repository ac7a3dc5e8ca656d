#pragma once
// The rename processor: sends the new name and hands the reply to the rename
// pen.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

// The rename request and its reply, for the rename pen.
class TProtocolProcessorSceneModifyPen : public XoSingleton<TProtocolProcessorSceneModifyPen>,
                                         public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneModifyPen();
    void regAll();
    void unregAll() { clearReg(); }
    // With the loading box; nothing while not connected.
    void Send_PLAYER_ChangeAvatar(const std::string& name);
    // The accepted name becomes the player's, the loading box ends, the pop-up reports.
    void Parse_PLAYER_ChangeAvatarOk(const TMessage::PLAYER_ChangeAvatarOk& rec);

    // The rename pen that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void SureBtnBack() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
