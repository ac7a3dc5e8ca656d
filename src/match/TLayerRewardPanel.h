#pragma once
// The settlement panel "globalRewardContainer": the result of a finished
// match (title animation, the player card and numbers, an experience bar that
// fills over 3 s, voices) with again, leave, detail and share buttons. Its
// host builds it with createLayer, adds it, then calls addTitleAni.
#include <functional>
#include <optional>
#include <string>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class XoUILabelTTF;
class XoUIProgress;

// The experience bar of the panel: one shared object. At a level-up the bar
// keeps what lies beyond the threshold and goes on against the next one.
class THandleUpdateExpBar : public XoSingleton<THandleUpdateExpBar> {
public:
    using Fn = std::function<void()>;
    static constexpr double SHOW_REWARD_EXP_TIME = 3;

    void init(int curExp, int upExp, int nextUpExp, double showTime, int expBonus, XoUIElement* label,
              XoUIProgress* progressBar, Fn levelUpFn, Fn doneFn);
    void updateExp();
    void clear();

    double m_iExpCur = 0, m_iExpUp = 0, m_iExpUpNext = 0, m_iExpBonus = 0;
    double m_iExpStep = 0, m_iExpAdded = 0, m_iExpShowed = 0, m_iExpShowedNext = 0;
    bool m_bDone = true;

private:
    std::weak_ptr<XoUIElement> m_tLabel;
    std::weak_ptr<XoUIElement> m_tProgress;
    Fn m_fLevelUpCallBack, m_fUpdateDoneCallBack;
};

class TLayerRewardPanel : public XoSingleton<TLayerRewardPanel>, public TScreen {
public:
    static constexpr const char* kLayoutName = "globalRewardContainer";
    using AgainFn = std::function<void()>;
    // The loss hint's shortcut buttons by tag.
    static constexpr int kHintSkillBook = 1, kHintShop = 2;

    TLayerRewardPanel();

    // The filled panel for the host to add; none when the layout is missing.
    XoUIElementPtr createLayer(int battleMode, XoObject* sender, AgainFn again);
    // Builds the panel, adds it to the host at that z order and then starts
    // its title animation; none (and nothing added) without a layout or a host.
    XoUIElement* addTo(XoUIElement* host, int z, int battleMode, XoObject* sender, AgainFn again);
    void addTitleAni(XoUIElement* panel, int battleMode);

    // The remote on the panel. A host that hands it the keys (takeKeysWith,
    // once the panel is added) gives it every key while it shows. The arrows
    // walk its buttons by where they lie (from no focus, left takes "again"
    // and right "leave"); "again" and "leave" show the selected look while
    // focused. OK on "again" plays again; OK on "leave", OK with no focus and
    // back run the host's leave step (the panel's own leave without one); OK
    // on another button presses it.
    struct KeyHost {
        std::function<void()> leave;
        // "again", "leave" or none, whenever the focus moves.
        std::function<void(const std::optional<std::string>&)> focused;
    };
    void takeKeysWith(KeyHost host);
    // The focus on that button of the again and leave group ("again", "leave").
    void focusButton(const std::string& name);
    // The title armature of that mode and result ("" for modes 4 and 5).
    static std::string titleName(int battleMode, bool won);

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* element, double dt);
    void startUpdateExp();
    void levelUp();

    void onAgain(XoUIElement* button);
    void onLeave(XoUIElement* button);
    void onShowDetail(XoUIElement* button);
    // A screenshot and the share pop-up with this seat's share text; no pop-up without a text.
    void onShare(XoUIElement* button);
    void onGoToHint(XoUIElement* button);
    void onAniFinish(XoUIElement* element);

    XoUIElement* m_Root = nullptr;
    XoObject* m_cbSender = nullptr;
    AgainFn m_cbAgain;
    bool m_bLevelUpShowed = false;
    std::optional<int> balanceSoundEffectId, levelSoundEffectId;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    XoUIElement* buttonGroup() const;
    void focusControl(XoUIElement* control);
    void leaveByKey();
    KeyHost m_keyHost;
    TFocusWalk m_walk;
    void init(XoUIElement* panel, int battleMode);
    void playSound();
    void stopEffects();
    bool won() const;
    int m_battleMode = 0;
};
