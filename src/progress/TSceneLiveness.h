#pragma once
// The daily activity screen "SceneLiveness": today's activity points on a bar
// with the reward tiers at their thresholds, the tiers with their rewards and
// claim buttons, and the activity tasks that earn points. A reached tier is
// claimed with its button and the reward overlay celebrates the grant. Driven
// by touch and the remote.
#include <memory>
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "progress/TProtocolProcessorSceneLiveness.h"
#include "progress/TRewardList.h"

class XoUITableContainer;
class XoUITableMoveElement;

class TSceneLiveness : public XoSingleton<TSceneLiveness>,
                       public TScreen,
                       public TProtocolProcessorSceneLiveness::Screen {
public:
    static constexpr const char* kLayoutName = "SceneLiveness";
    // Where the activity-task list's inner element comes to rest after its
    // slide-in, and how long the slide takes.
    static constexpr double kSlideEndX = 0.5;
    static constexpr double kSlideEndY = -0.08;
    static constexpr double kSlideSeconds = 0.5;

    // The list reply, lists in list order (the ignored fields left out).
    // Today's points, tiers (rewardStatus 1 not claimable, 2 claimable, 3
    // claimed; the rewards: TRewardList::of) and activity tasks.
    using ActiveList = TMessage::TASK_GetActiveRewardListOk;

    TSceneLiveness();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void OnReturnClick(XoUIElement* button);
    void returnActionCallback(XoUIElement* element);
    // A tier's claim button (tag: the tier's index from 1).
    void acquiredButtonClick(XoUIElement* button);
    // The reward overlay's handlers.
    void goodsAcquirdBtn(XoUIElement* button);
    void displaySureBtn(XoUIElement* button);

    // ---- from the processor ----
    void GetActiveListOk(const ActiveList& list) override;
    void ReceiveActiveOk(int activeId, const std::vector<TRewardItem>& granted) override;

    // Position from 1 of tier n's (from 1) first reward item.
    int getItemIndex(int tier) const { return m_rewards.getItemIndex(tier); }
    // The tier row of index i (from 0), or none.
    XoUIElement* tierRow(int index) const;

    XoUIElement* m_Root = nullptr;
    std::vector<int> m_activeId;  // per tier, in tier order
    TRewardList m_rewards;        // m_itemCount and the five flat lists
    std::vector<XoUIElement*> m_buttonTipsTTF;
    std::weak_ptr<XoUIElement> m_clickBtn;  // the claim button pressed last
    int m_myActiveValue = 0;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // UP and DOWN move over the tier rows, OK presses the marked row's claim
    // button when it takes a press, back returns. The reward overlay takes
    // the keys while it is open: OK and back close it.
    void onKey(int key) override;

private:
    int m_tierFocus = 0;
    // An arrow from a tier's claim button or a control around the tiers to the nearest thing that way.
    void walkFrom(const XoUIElement* from, int key);
    // The return button and the top bar.
    TFocusWalk m_walk;
    void focusTier(int index);
    void clearLists();
    static void slideIn(const XoUITableContainer& table, XoUITableMoveElement& inner);
};
