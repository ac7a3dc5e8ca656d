#pragma once
// The friend-online reminder "QmContainerPallowFriendRemind": a small pop-up
// on the running frame with the friend's name and the server's text. It
// slides in (0.3 s), stays 3 s, fades out in 0.8 s and is removed; a press
// holds it at full opacity until released. Its buttons give the friend one
// charm point, open a private chat with him and challenge him. Several can
// show at once, on two rows; they are numbered from 1 in order of arrival and
// renumbered when one leaves. Held back while reminders are off, while a
// match is being prepared or played, and while no frame runs.
#include <array>
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "social/TProtocolProcessorUIPallowFriendRemind.h"

class TUIPallowFriendRemind : public XoSingleton<TUIPallowFriendRemind>,
                              public TScreen,
                              public TProtocolProcessorUIPallowFriendRemind::Screen {
public:
    static constexpr const char* kLayoutName = "QmContainerPallowFriendRemind";
    static constexpr double kEnterSeconds = 0.3, kStaySeconds = 3, kFadeSeconds = 0.8;
    static constexpr double kRowHeights[2] = {0.5, 0.7};

    TUIPallowFriendRemind();

    // Entries from index 1 (element k-1 of each list is reminder k).
    std::vector<XoUIElementPtr> m_Root;
    std::vector<int> playerId;
    std::vector<std::string> playerName;
    std::vector<int> playerHeadIcon, playerLevel, playerSex;
    std::vector<bool> playerIsVip;
    std::vector<bool> m_touchFlag;
    int m_index = 0;
    std::array<int, 2> m_count{};  // reminders on row 1 and row 2
    int m_clickIndex = 0;          // the reminder whose charm went last; 0 none

    // The new reminder, or none when it is held back.
    XoUIElementPtr createPallowFriendRemind(const std::string& content, int playerId, const std::string& playerName,
                                            int playerHeadIcon, int playerLevel, int playerSex, bool isVip);

    // ---- host calls ----
    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    void onButtonClick(XoUIElement* button);
    void onClosePallowFriendRemind(XoUIElement* button);
    void onTouchBegin(XoUIElement* element);
    void onTouchEnd(XoUIElement* element);
    void onTouchMoveOut(XoUIElement* element);
    void actionCleanFromParent(XoUIElement* element);
    void cleanFromParent(XoUIElement* element);
    void actionCharismaticAddOneFinishCallback(XoUIElement* label);

    // ---- inner steps ----
    void init(int index, const std::string& content, int id, const std::string& name, int headIcon, int level, int sex,
              bool isVip);
    void actionEnter(int index);
    void removeRoot(int k);
    void actionCharismaticAddOne();
    void charmGiven() override;
    void timeOutCallback(int result);

protected:
    XoUIElement* keyRoot() const override { return m_Root.empty() ? nullptr : m_Root.back().get(); }
    void onKey(int) override {}

private:
    // The charm request's processor, until its reply or its time-out.
    TScreenScope m_request;
    // The reminder (1..m_index) that holds an element, or 0.
    int indexOf(const XoUIElement* element) const;
    XoUIElement* reminder(int k) const;
};
