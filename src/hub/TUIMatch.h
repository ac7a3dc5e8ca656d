#pragma once
// Stand-in of the match and challenge pop-up: its kind and root, the two
// calls of the challenge push, recorded, and the queue view that the
// programme-mode hall opens (an empty "QmContainerUIMatch" with its waiting
// view "QmContainerLoading" on the running frame, the players still needed,
// the not-wait button calling the owner's cancel). The pop-up comes with the hub.
#include <functional>
#include <optional>
#include <string>

#include "core/SceneFunctions.h"
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "platform/ui/XoUISystem.h"

class TUIMatch : public XoSingleton<TUIMatch>, public XoObject {
public:
    static constexpr int TYPE_REQUESTER = 0;  // the player's invitation waits
    static constexpr int TYPE_REPLIER = 1;    // the player is invited
    static constexpr int TYPE_MAKE_PAIR = 2;  // pairing queue
    static constexpr const char* kLayoutName = "QmContainerUIMatch";
    static constexpr int kZOrder = 1010;
    using CancelCallback = std::function<void(XoObject* target)>;

    TUIMatch() : XoObject("TUIMatch") {}

    // The kind of the open pop-up, none when none is open.
    std::optional<int> m_MsgType;
    XoUIElement* m_Root = nullptr;
    XoObject* m_cancelTarget = nullptr;
    CancelCallback m_cancelCallback;
    // The queue's remaining players last shown.
    std::optional<int> m_playerCount;

    // The player's own invitation was confirmed with its meet id.
    void initRequester(int meetId) { m_calls.record("initRequester", meetId); }
    // Opens the pop-up; the stand-in records the call and opens only the queue.
    XoUIElementPtr createMatchMessageBox(int type, int playerId = 0, const std::string& playerName = "",
                                         int playerHeadIcon = 0, int meetId = 0, int playerLevel = 0, int playerSex = 0,
                                         const std::string& playerTitle = "", bool playerIsVip = false,
                                         int playerVipLevel = 0, const std::string& tipMessage = "") {
        m_calls.record("createMatchMessageBox", type, playerId, playerName, playerHeadIcon, meetId, playerLevel,
                       playerSex, playerTitle, playerIsVip, playerVipLevel, tipMessage);
        XoUIFrame* frame = getRunningFrame();
        if (isOpen() || type != TYPE_MAKE_PAIR || !frame) return nullptr;
        XoUIElementPtr root = XoUISystem::getInstance().createUIElementFromXmlText(
            std::string("<Element Type=\"XoUIContainer\" Name=\"") + kLayoutName +
            "\" RelativeSize=\"1,1\"><Element Type=\"XoUIContainer\" Name=\"QmContainerLoading\" "
            "RelativeSize=\"0.4,0.3\" AnchorPoint=\"0.5,0.5\" RelativePosition=\"0.5,0.5\"/></Element>");
        if (!root) return nullptr;
        frame->addChild(root, kZOrder);
        m_Root = root.get();
        m_rootRef = root;
        m_MsgType = type;
        m_playerCount.reset();
        return root;
    }
    // Removes the open pop-up; nothing when none is open.
    void closeMessageBox() {
        XoUIElementPtr root = isOpen() ? m_rootRef.lock() : nullptr;
        forget();
        if (root) root->removeFromParentAndCleanup(true);
    }
    // The queue's remaining players.
    void updatePlayerCount(int count) { m_playerCount = count; }
    // What the queue view's not-wait button calls.
    void setCancleCallBack(XoObject* target, CancelCallback callBack) {
        m_cancelTarget = target;
        m_cancelCallback = std::move(callBack);
    }
    // The not-wait button of the queue view.
    void onButtonNotWait(XoUIElement*) {
        if (isOpen() && m_MsgType == TYPE_MAKE_PAIR && m_cancelCallback) m_cancelCallback(m_cancelTarget);
    }
    // Whether a queue view is open (it goes with the frame that holds it).
    bool isOpen() {
        if (m_Root && m_rootRef.expired()) forget();
        return m_Root != nullptr;
    }

    TStandInCalls m_calls;

private:
    void forget() {
        m_Root = nullptr;
        m_rootRef.reset();
        m_MsgType.reset();
        m_cancelCallback = nullptr;
        m_cancelTarget = nullptr;
    }
    std::weak_ptr<XoUIElement> m_rootRef;
};
