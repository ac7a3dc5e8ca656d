#pragma once
// Chat banners over the running screen. A horn banner (plain or colour)
// holds 2 s, scrolls a text wider than its clip to its end, holds 1 s and
// fades out in 1 s; the colour horn changes its text's colour every frame. A
// scroll-out banner lets its text rise into the clip in 0.1 s and holds it
// 2 s; it then closes at once, or leaves in 0.2 s when another scroll-out
// banner waits. Every banner closes after 20 s whatever its animation does.
// Closing removes the banner's element; its exit empties its slot in
// TChatMsgManager, which also happens when the banner leaves with its screen.
#include <memory>
#include <string>

#include "platform/base/XoObject.h"
#include "platform/base/XoTypes.h"
#include "platform/ui/XoUIElement.h"
#include "social/TChatMsg.h"

class XoUILabelTTF;

class TChatMsgBoxBase : public XoObject, public std::enable_shared_from_this<TChatMsgBoxBase> {
public:
    explicit TChatMsgBoxBase(const std::string& objectName = "TChatMsgBoxBase");
    ~TChatMsgBoxBase() override;

    std::string m_NodeName;
    int m_NodeZOrder = 90001;
    XoUIElement* m_root = nullptr;  // the frame the banner was added to; none once closed
    XoUIElementPtr m_uiThis;
    TChatMsgPtr m_msg;

    // Removes the element with clean-up and forgets the frame; once only.
    void closeMsgBox();
    void timeOutCallback(XoUIElement* sender, double elapsed);
    void onEnter(XoUIElement* sender);
    virtual void onExit(XoUIElement* sender);

    int getMsgType() const { return m_msg ? m_msg->m_iType : 0; }
    std::string getMsgContent() const { return m_msg ? m_msg->m_sMsg : std::string(); }
    std::optional<int> getMsgTimeOut() const { return m_msg ? m_msg->m_iTimeOut : std::nullopt; }

protected:
    int m_iInstance = 0;
};

class TChatMsgBoxCommon : public TChatMsgBoxBase {
public:
    static constexpr int MSG_TIMEOUT = 20;
    static constexpr const char* MSG_NODENAME_SONA = "MsgBoxSona";
    static constexpr const char* MSG_NODENAME_COLORSONA = "MsgBoxColorSona";
    static constexpr const char* MSG_NODENAME_SCROLLOUT = "MsgBoxScrollOut";
    static constexpr int MSG_ZORDER = 90001;
    static constexpr XoColor TextColorTable[12] = {{255, 190, 0},   {255, 255, 0},   {255, 255, 255}, {255, 190, 0},
                                                   {255, 255, 0},   {255, 255, 255}, {100, 255, 0},   {50, 255, 255},
                                                   {255, 255, 255}, {100, 255, 0},   {50, 255, 255},  {255, 255, 255}};

    TChatMsgBoxCommon();

    // The layout of the message's type, or none.
    static std::optional<std::string> getNodeName(const TChatMsg* msg);
    // The banner on the running frame, or none (no message, no screen, another
    // type, no layout, or a layout without "TextScissor" and "TextField").
    static std::shared_ptr<TChatMsgBoxCommon> create(const TChatMsgPtr& msg);

    void changeTextColorTimer(XoUIElement* sender, double elapsed);
    void onSonaActionFinished(XoUIElement* sender);
    void onScrollOutActionFinished(XoUIElement* sender);
    void onFadeOutActionFinished(XoUIElement* sender);
    void onExit(XoUIElement* sender) override;
    void setHaveNewMsgToShow(bool flag) { m_bNewMsgToShow = flag; }
    bool haveNewMsgToShow() const { return m_bNewMsgToShow; }

    int CurrentColor = 1;
    XoUILabelTTF* getLabel() const { return m_label; }
    // The horn scroll's target x (fraction of the clip) and duration.
    double scrollTarget() const { return m_scrollX; }
    double scrollDuration() const { return m_scrollTime; }

private:
    std::shared_ptr<class XoUIAction> createMoveXAction(double duration, double x);
    std::shared_ptr<class XoUIAction> createMoveYAction(double duration, double y);
    std::shared_ptr<class XoUIAction> createMoveOutYAction();
    bool build();

    XoUILabelTTF* m_label = nullptr;
    bool m_bNewMsgToShow = false;
    double m_scrollX = 0, m_scrollTime = 0;
};
