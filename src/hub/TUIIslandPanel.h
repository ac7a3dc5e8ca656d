#pragma once
// The island button panel: a right column of six feature buttons, a bottom
// row of eight slots, a toggle that slides both open or closed, a chat button
// that bounces to announce a private message, and two badges (tasks waiting
// to be claimed, unread mails). One controller for the run; each screen that
// shows the panel lays a fresh copy of "QmContainerIslandPanel" under its
// root with createIslandPanel, and the copy leaves with its screen.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "hub/TProtocolProcessorUIIslandPanel.h"
#include "platform/base/XoSingleton.h"
#include "platform/base/XoTypes.h"
#include "platform/ui/XoUIElement.h"

class TUIIslandPanel : public XoSingleton<TUIIslandPanel>,
                       public TScreen,
                       public TProtocolProcessorUIIslandPanel::Screen {
public:
    // Bits of createIslandPanel's flag.
    static constexpr int UI_ISLAND_PANEL = 1, UI_TALK_BUTTON = 2;
    // Glow kinds.
    static constexpr int TYPE_NO_ANIMATION = 1, TYPE_ALWAYS_ANIMATION = 2, TYPE_ONE_ANIMATION = 3;
    static constexpr int kRightSlots = 6, kBottomSlots = 8;
    // Tags of the two groups and of the chat button.
    static constexpr int kRightGroupTag = 0, kBottomGroupTag = 1, kTalkTag = 30;
    // Where the chat button rests.
    static constexpr XoPoint kTalkRest{0.0435416, 0.0125};
    // The bounce: 3,000,000,000 hops of 15 points in 1,000,000,000 s, three a second.
    static constexpr double kJumpHeight = 15;
    static constexpr int64_t kJumps = 3000000000LL;
    static constexpr double kJumpSeconds = 1000000000.0;
    // The whole slide lasts this long.
    static constexpr double kSlideSeconds = 0.2;

    TUIIslandPanel();

    XoUIElement* m_Root = nullptr;
    bool m_isShowPanel = false;
    bool m_touchEnable = true;
    bool m_isOnTouch = false;
    bool m_enterFlag = true;
    bool m_bIsFirstEnter = true;
    // Glow kinds by button tag, for the run (set at the first entry).
    struct ButtonTypes {
        std::array<int, kRightSlots> buttonRight{};
        std::array<int, kBottomSlots> buttonBottom{};
    } m_buttonType;
    bool m_isbuttonTalkJump = false;

    // Builds the panel under the sender's root; none without a sender (or its root).
    template <class S>
    XoUIElementPtr createIslandPanel(S* sender, int flag, bool isClosePanel) {
        return sender ? createIslandPanelUnder(sender->m_Root, flag, isClosePanel) : nullptr;
    }
    XoUIElementPtr createIslandPanelUnder(XoUIElement* senderRoot, int flag, bool isClosePanel);

    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    void showPanel();
    void onButtonShowPanel(XoUIElement* element);
    void onButtonTouchEnd(XoUIElement* element);
    void onClickIsland(XoUIElement* element);
    void changeTouchEnable() { m_touchEnable = !m_touchEnable; }
    // Tasks done and not yet claimed: both task labels and the task glow.
    void chageTaskState(int count) override;
    void talkButtonJump();
    void talkButtonStop();
    std::optional<XoPoint> getRightButtonRelativePosition(int index) const;
    std::optional<XoPoint> getBottomButtonRelativePosition(int index) const;
    void scheduleTime(XoUIElement* element, double delta);

    // The slide's action ends.
    void onActionShowPanelCallback(XoUIElement* element);
    void onActionCallback(XoUIElement* element);
    // A sliding slot folded away: hidden while the panel stays closed.
    void onSlotFolded(XoUIElement* slot);
    // The right column's slots and the first three bottom slots: those that
    // slide with the panel.
    static std::vector<XoUIElement*> slidingSlots(XoUIElement* root);

    // The badge text of a count: its digits above 0, else empty.
    static std::string badgeText(int count);
    // Writes a badge to both looks of its labels.
    void setBadge(const char* label, const char* labelSel, int count) override;

    // The slot container of a group (by its tag) and slot (by tag), or none.
    XoUIElement* slot(int groupTag, int slotTag) const;
    // The button of a slot container: its shown button child, else its hidden one.
    static XoUIElement* slotButton(const XoUIElement* slot);
    // The remote's rows over the shown buttons, by name: the right column top
    // to bottom, and the bottom row left to right with the chat button first.
    std::vector<std::string> rightColumnNames() const;
    // Shown all the way up (none: not shown).
    static bool shownOnScreen(const XoUIElement* e);
    // Opens a closed panel when the named button is one that slides away with it.
    void revealFor(const std::string& button);
    std::vector<std::string> bottomRowNames() const;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    void panelShowOrClose(bool open);
    void setButtonTypes();
    void gateBottomRow();
    void addGlows();
    void addGlow(XoUIElement* slot);
    void changeButtonState(XoUIElement* button);
    void startJump();
    void stopJump();
    int* typeOf(XoUIElement* button);
    std::optional<XoPoint> buttonPosition(int groupTag, int index, int slots) const;
};
