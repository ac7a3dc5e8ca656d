#pragma once
// The tutorial overlay "UITeachPanel": walks a new player through one screen
// at a time. Each of the twenty tutorial types is a queue of steps played over
// its screen (a guide figure, speech tips, a spotlight ring, a hopping finger);
// the player taps, waits three seconds or does the pointed-at thing. A type
// runs once: when it completes it is marked done and the whole progress goes
// to the server. The steps are data (the scripts in TeachScripts.cpp), run
// one per advance. Nothing shows until progress has been loaded, and one
// overlay shows at a time: a request while one is shown is refused.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/TElementOwner.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/base/XoTypes.h"

class XoUIElement;

// One building block of a step (see TeachScripts.cpp for the scripts).
struct TeachOp {
    enum Kind {
        Figure,      // figure at (a, y), then to (b, y) in t s; ends the step on arrival
        FigureMove,  // figure moves to (a, y) in t s, no end call
        HideFigure,
        BoyMirrored,  // the boy's picture, drawn mirrored
        RingHidden,
        RingShown,
        Ring,           // ring s at (a, y)
        RingAt,         // ring s at the running frame's element `text`
        RingAtButton,   // ring s at the island panel's bottom-row button a
        RingTo,         // ring to s at (a, y) in t s; ends the step
        RingToElement,  // ring to s at element `text` in t s; ends the step
        Tip,            // a speech tip `text` at (a, y); `left`; ends the step unless `stays`
        RemoveTip,
        Wait,  // the 3-second schedule and hit mode 1
        StopWait,
        Finger,             // the hopping finger at (a, y)
        FingerUnder,        // at element `text`, lowered by a
        FingerRightButton,  // at the island panel's right-column button 0, lowered by a
        HideFinger,
        SlidingFinger,  // the 2.8-second sliding finger at (a, y); ends the step
        Mode,           // hit mode a
        LearnMode,      // hit mode 1 when the selected skill is learnt, else 2
        ShowNone,
        ShowAll,
        Marks,            // marks type a done in memory
        Advances,         // the step advances at once
        IslandFirstPage,  // the island's pages slide to page 0 in 0.5 s; ends the step
    };
    Kind kind;
    double a = 0, y = 0, b = 0, t = 0, s = 1;
    const char* text = nullptr;
    bool left = false, stays = false;
};
using TeachStep = std::vector<TeachOp>;
using TeachScript = std::vector<TeachStep>;

class TUITeachPanel : public XoSingleton<TUITeachPanel>, public TScreen {
public:
    static constexpr const char* kLayoutName = "UITeachPanel";
    // The tutorial types (m_enumType).
    static constexpr int PointA = 1, SkillA = 2, HallA = 3, IslandA = 4, ActivityA = 5, BeatWin = 6, BeatLose = 7,
                         BeatWinA = 8, BeatWinB = 9, BeatLoseA = 10, BeatLoseB = 11, IslandSkill = 12, LuckyCard = 13,
                         IslandLiveness = 14, IslandShop = 15, IslandLottery = 16, Liveness = 17, Lottery = 18,
                         Gift = 19, HallB = 20;
    static constexpr int kTypeCount = 20;
    // The figure's hop and the waits.
    static constexpr double kFingerHeight = 20, kFingerPeriod = 0.5, kWaitSeconds = 3, kSlideSeconds = 2.8;

    TUITeachPanel();

    // ---- entry points for the screens ----
    // The overlay of that type under the owner's root, or none (progress not
    // loaded, type done, gate closed, or an overlay already shown).
    XoUIElement* createTeachPanel(TElementOwner owner, int type);
    // The same for an owner object without a root of its own: its root is the
    // running scene's element bound to it.
    XoUIElement* createTeachPanel(XoObject* owner, int type);
    template <class O>
    requires(!std::derived_from<O, XoUIElement> &&
             requires(O * o) { o->m_Root; }) XoUIElement* createTeachPanel(O* owner, int type) {
        return createTeachPanel(TElementOwner(owner), type);
    }
    // The island's chain of types, loading the progress text when none is held.
    void createIslandTeach(TElementOwner owner, const std::optional<std::string>& progress);
    void doNextActive();
    void closeTeach();
    void pauseFinger();
    void resumeFinger();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void endMoveFinger();

    // ---- progress ----
    void readTeachStr();
    // The 20-character progress text of the done set.
    std::string teachStr() const;
    void writeTeachStr();
    bool checkTaskFinish() const;
    bool checkAllFinish() const;
    bool isDone(int type) const;
    void markDone(int type);
    // Whether the type may show now: in the table, the level gates, both switches.
    bool checkActive(int type) const;
    // The script of a type (none outside the table).
    static const TeachScript* scriptOf(int type);

    // ---- building blocks ----
    void showNone();
    void showAll();
    void peopleSex(bool isBoy);
    void setRPosition(XoUIElement* element, double x, double y);
    void setHoleScale(double s);
    void moveTo(XoUIElement* element, double x, double y, double seconds, bool finish);
    void setHoleScaleWithMoveTo(double s, double x, double y, double seconds, bool finish);
    void showFinger(double x, double y, double height, double period);
    void hideFinger();
    void showMoveFinger(double x, double y);
    void createTip(const std::string& text, bool isLeft, double x, double y, bool finish);
    void removeTip();
    void changeHitMode(int mode);
    // The running frame's element of that name, in overlay fractions; none when missing.
    std::optional<XoPoint> getRPosotion(const std::string& name) const;

    bool m_open = true;
    std::optional<std::string> m_sHasRun;
    // Done flag per type; none: progress not loaded, no tutorial shows.
    std::optional<std::map<int, bool>> m_hasRun;
    static constexpr bool m_needTask[kTypeCount + 1] = {false, false, false, false, true,  true,  true,
                                                        true,  false, false, false, false, false, false,
                                                        true,  true,  true,  true,  true,  false, false};
    int m_iTypeSum = 0;
    int m_type = -1;
    int m_iHitMode = 0;
    XoUIElement* m_Root = nullptr;
    std::vector<const TeachStep*> actionQueue;
    int actionNow = 0;
    XoUIElement *People = nullptr, *Hole = nullptr, *TouchPng = nullptr, *Finger = nullptr, *ShowText = nullptr;
    double HoleOriginScaleX = 1, HoleOriginScaleY = 1;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    void setActive();
    void startActive();
    void endActive(bool keepOverlay);
    void runStep(const TeachStep& step);
    void runOp(const TeachOp& op);
    XoUIElement* child(const char* name) const;
    XoUIElement* m_owner = nullptr;
};
