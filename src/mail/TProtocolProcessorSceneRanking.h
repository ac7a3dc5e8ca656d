#pragma once
// The ranking processor: the ranking request and its reply (MAIN_PLAYER),
// which fills the list under the screen's root.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TProtocolProcessorSceneRanking : public XoSingleton<TProtocolProcessorSceneRanking>,
                                       public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneRanking();
    void regAll();
    // Forgets the root and unregisters the reply.
    void unregAll();
    // With the loading box; nothing while not connected.
    void Send_PLAYER_GetTopRecord(int timeType, int rangkingType);
    void Parse_PLAYER_GetTopRecordOk(const TMessage::PLAYER_GetTopRecordOk& rec);

    // The root to fill, set by the screen once it has registered the reply.
    XoUIElement* m_SceneRoot = nullptr;

    // The ranking list that fills that root (its scope, or the hall's that shows the same list, names it here).
    struct Screen {
        virtual void UpdateData(XoUIElement* root, const TMessage::PLAYER_GetTopRecordOk& record) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
