/*
 * Plays tutorials as an overlay on top of a screen. The script of a type is a list of steps, each
 * a list of small operations; onEnter queues the steps and doNextActive starts them one by one. A
 * step goes on when something it started calls doNextActive again: a finished movement, a grown
 * tip, a timer, a tap or an operation that advances at once. After the last step the type is
 * marked done, the progress goes to the server and the overlay is removed. All this state exists
 * once, so only one overlay can be up.
 */
#include "settings/TUITeachPanel.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/TModuleSwitchs.h"
#include "core/TToolFunction.h"
#include "economy/TPayContainer.h"
#include "hub/TSceneIslandNew.h"
#include "hub/TUIIslandPanel.h"
#include "net/TProtocolProcessorGlobal.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUI9Image.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"
#include "progress/TPersonalSkill.h"

XO_REGISTER_GLOBAL(TUITeachPanel);

namespace {
constexpr const char* kTipName = "UITeachShowText";
constexpr const char* kMoveFingerName = "UITeachPanel_TeachMoveFinger";
// A finger hop that lasts, in effect, for the overlay's life.
constexpr double kHopSeconds = 10000;

// The first element bound to the object, depth first.
XoUIElement* boundElement(XoUIElement* e, const XoObject* object) {
    if (!e) return nullptr;
    if (e->getBoundObject() == object) return e;
    for (const auto& c : e->getChildren())
        if (XoUIElement* found = boundElement(c.get(), object)) return found;
    return nullptr;
}
}  // namespace

TUITeachPanel::TUITeachPanel() : TScreen("TUITeachPanel") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    // changeHitMode gives the touch picture this handler by name, so the binding is needed for
    // taps to advance.
    XO_BIND(doNextActive);
    XO_BIND(endMoveFinger);
}

XoUIElement* TUITeachPanel::child(const char* name) const { return getChildElementByName(m_Root, name); }

// ---- progress ----

bool TUITeachPanel::isDone(int type) const {
    // Without progress every type reads as not done, which is why createTeachPanel tests m_hasRun
    // by itself before it starts anything.
    if (!m_hasRun) return false;
    auto it = m_hasRun->find(type);
    return it != m_hasRun->end() && it->second;
}

void TUITeachPanel::markDone(int type) {
    if (!m_hasRun) m_hasRun.emplace();
    (*m_hasRun)[type] = true;
}

void TUITeachPanel::readTeachStr() {
    m_hasRun.emplace();
    // value_or returns a new string, and binding it to a const reference keeps it alive until the
    // method ends.
    const std::string& text = m_sHasRun.value_or("");
    // Position i stands for type i + 1, so "101" marks types 1 and 3 as done and leaves 2 open.
    // Any character but '0' counts as done.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != '0') (*m_hasRun)[(int)i + 1] = true;
}

// The reverse of readTeachStr: always kTypeCount characters, with type 1 first. Both must keep the
// same order, or stored progress would land on other types.
std::string TUITeachPanel::teachStr() const {
    std::string text;
    for (int type = 1; type <= kTypeCount; ++type) text += isDone(type) ? '1' : '0';
    return text;
}

void TUITeachPanel::writeTeachStr() {
    if (m_iTypeSum == 0) m_iTypeSum = kTypeCount;
    // The whole progress is sent each time, not just the change, together with whether the needed
    // types are all done.
    TProtocolProcessorGlobal::getInstance().Send_TASK_UpdateTeachingInfo(
        TGlobal::getInstance().m_tPlayer.playerId.value_or(0), teachStr(), checkTaskFinish());
}

bool TUITeachPanel::checkTaskFinish() const {
    // m_needTask is indexed by the type itself, so it has to reach up to and including kTypeCount.
    // Types it does not ask for never hold the task up.
    for (int type = 1; type <= kTypeCount; ++type)
        if (m_needTask[type] && !isDone(type)) return false;
    return true;
}

bool TUITeachPanel::checkAllFinish() const {
    for (int type = 1; type <= kTypeCount; ++type)
        if (!isDone(type)) return false;
    return true;
}

bool TUITeachPanel::checkActive(int type) const {
    if (!scriptOf(type)) return false;
    // The two skill tutorials wait for level 3. An unknown level counts as 0, so they also wait
    // until the level is there.
    if ((type == SkillA || type == IslandSkill) && TGlobal::getInstance().m_tPlayer.playerLevel.value_or(0) < 3)
        return false;
    return m_open && TModuleSwitchs::getInstance().techOpen;
}

// ---- requests ----

XoUIElement* TUITeachPanel::createTeachPanel(XoObject* owner, int type) {
    XoScene* scene = getRunningScene();
    // Without an owner the search has to be skipped: boundElement would take null as the object to
    // find and return the first element that is bound to nothing.
    TElementOwner o(owner ? boundElement(scene, owner) : nullptr);
    o.object = owner;
    return createTeachPanel(o, type);
}

XoUIElement* TUITeachPanel::createTeachPanel(TElementOwner owner, int type) {
    if (!m_hasRun) return nullptr;
    if (!owner || type <= 0 || isDone(type)) return nullptr;
    // One overlay at a time: its state is this object's.
    if (m_Root) {
        xolog("tutorial %d refused: tutorial %d is shown", type, m_type);
        return nullptr;
    }
    // Overwritten only when no overlay is up, because endActive marks whatever type stands here as
    // done.
    m_type = type;
    if (!checkActive(type)) return nullptr;
    XoUIElementPtr root = createRootElement(kLayoutName);
    if (!root) {
        xologx("the tutorial cannot be shown");
        return nullptr;
    }
    // Set before the overlay is attached, since setActive, called from onEnter, looks for the
    // screen's controls under m_owner.
    m_owner = owner.root;
    owner.root->addChild(root);
    return root.get();
}

void TUITeachPanel::createIslandTeach(TElementOwner owner, const std::optional<std::string>& progress) {
    if (!m_sHasRun && !progress) return;
    // The stored progress is taken over once. Later texts are ignored, as the map may by then hold
    // tutorials finished since.
    if (!m_sHasRun) {
        m_sHasRun = progress;
        readTeachStr();
    }
    // Tried in this order until one is shown. A type that is done or not yet allowed returns null
    // and lets the next one try.
    for (int type : {IslandA, IslandShop, IslandLottery, IslandLiveness, IslandSkill})
        if (createTeachPanel(owner, type)) break;
    // With the switch off, checkActive refuses every type, so none can be played; the final true
    // reports the task as finished all the same.
    if (!TModuleSwitchs::getInstance().techOpen)
        TProtocolProcessorGlobal::getInstance().Send_TASK_UpdateTeachingInfo(
            TGlobal::getInstance().m_tPlayer.playerId.value_or(0), "", true);
}

// ---- the overlay ----

void TUITeachPanel::onEnter(XoUIElement* root) {
    m_Root = root;
    actionQueue.clear();
    actionNow = 0;
    People = child("UITeachPanelOselin");
    Hole = child("UITeachPanelHole");
    TouchPng = child("UITeachPanelTouchPng");
    Finger = child("UITeachPanelFinger");
    ShowText = nullptr;
    if (Hole) {
        // The layout's own scale is the unit for the ring: setHoleScale multiplies by it, so a
        // scale of 1 gives the size as laid out.
        HoleOriginScaleX = Hole->getScaleX();
        HoleOriginScaleY = Hole->getScaleY();
    }
    // The queue has to be filled before startActive, because doNextActive takes an empty queue for
    // a finished tutorial and marks the type done.
    setActive();
    startActive();
}

void TUITeachPanel::setActive() {
    // The queue holds pointers to the steps, not copies, so the script has to stay in place while
    // the overlay is up.
    if (const TeachScript* script = scriptOf(m_type))
        for (const TeachStep& step : *script) actionQueue.push_back(&step);
    // The screens' own controls that the script holds still.
    if (m_type == IslandA)
        if (auto* pages =
                XoUIElement::castTo<XoUIPageContainer>(getChildElementByName(m_owner, "QmPageContainerIsland")))
            pages->setEnableMoveHorizontal(false);
    if (m_type == ActivityA)
        if (XoUIElement* tab = getChildElementByName(m_owner, "SceneActivityMode_ActivityTab"))
            tab->setTouchEnable(false);
}

void TUITeachPanel::startActive() {
    // Held at false while the overlay is up; onExit sets it back to true, however the overlay
    // goes.
    TPayContainer::getInstance().SetPayContainerFlag(false);
    actionNow = 0;
    doNextActive();
}

void TUITeachPanel::doNextActive() {
    if (!m_Root) return;
    // actionNow counts the steps already started. With three steps, the first three calls run them
    // and the fourth ends the tutorial.
    if (actionNow >= (int)actionQueue.size()) {
        endActive(false);
        return;
    }
    // Counted up before the step runs, because an Advances operation calls this method again from
    // inside runStep and would otherwise start the same step over and over.
    ++actionNow;
    // Movements left from the last step are stopped, so that their finish functions do not advance
    // the new step too.
    if (People) People->stopAllActions();
    if (Hole) Hole->stopAllActions();
    runStep(*actionQueue[(size_t)actionNow - 1]);
}

void TUITeachPanel::endActive(bool keepOverlay) {
    markDone(m_type);
    writeTeachStr();
    // onExit passes true: the overlay is already leaving then and must not be removed again.
    if (keepOverlay) return;
    // Set to 0 before the removal, so that onExit, which tests for a value above 0, does not end
    // the type again and send the progress twice.
    actionNow = 0;
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}

void TUITeachPanel::onExit(XoUIElement* root) {
    if (root != m_Root) return;
    TPayContainer::getInstance().SetPayContainerFlag(true);
    // An overlay taken away during its last step counts as finished. Taken away earlier, the type
    // stays open and can be shown again.
    if (actionNow > 0 && actionNow == (int)actionQueue.size()) endActive(true);
    m_Root = nullptr;
    actionNow = 0;
    actionQueue.clear();
    People = Hole = TouchPng = Finger = ShowText = nullptr;
    m_owner = nullptr;
}

// Closes without marking the type itself; onExit decides from the step reached whether it counts
// as done.
void TUITeachPanel::closeTeach() {
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}

void TUITeachPanel::pauseFinger() {
    // Only the visibility changes. The hop action stays on the finger, so resumeFinger need not
    // start a new one.
    if (m_Root && Finger) Finger->setVisible(false);
}

void TUITeachPanel::resumeFinger() {
    if (m_Root && Finger) Finger->setVisible(true);
}

// ---- running a step ----

void TUITeachPanel::runStep(const TeachStep& step) {
    // Comparing with the root held at the start also notices a new overlay put up in the meantime,
    // which a test for null would miss.
    XoUIElement* root = m_Root;
    for (const TeachOp& op : step) {
        // An op may end the type (an advance), removing the overlay.
        if (m_Root != root) return;
        runOp(op);
    }
}

void TUITeachPanel::runOp(const TeachOp& op) {
    using O = TeachOp;
    switch (op.kind) {
        case O::Figure:
            // The figure starts at op.a and slides to op.b at the same height, and its arrival
            // advances. FigureMove does not advance, so its step needs another operation that
            // does.
            setRPosition(People, op.a, op.y);
            moveTo(People, op.b, op.y, op.t, true);
            break;
        case O::FigureMove: moveTo(People, op.a, op.y, op.t, false); break;
        case O::HideFigure:
            if (People) People->setVisible(false);
            break;
        case O::BoyMirrored:
            peopleSex(true);
            // Taking the absolute value first keeps the figure mirrored when this runs twice; a
            // plain change of sign would turn it back.
            if (People) People->setScaleX(-std::abs(People->getScaleX()));
            break;
        case O::RingHidden:
        case O::RingShown:
            if (Hole) Hole->setVisible(op.kind == O::RingShown);
            break;
        case O::Ring:
            setHoleScale(op.s);
            setRPosition(Hole, op.a, op.y);
            break;
        case O::RingAt: {
            setHoleScale(op.s);
            if (auto p = getRPosotion(op.text)) setRPosition(Hole, p->x, p->y);
            break;
        }
        case O::RingAtButton: {
            setHoleScale(op.s);
            if (auto p = TUIIslandPanel::getInstance().getBottomButtonRelativePosition((int)op.a))
                setRPosition(Hole, p->x, p->y);
            break;
        }
        case O::RingTo: setHoleScaleWithMoveTo(op.s, op.a, op.y, op.t, true); break;
        case O::RingToElement: {
            auto p = getRPosotion(op.text);
            // The ring's move must run even without a target, because its end is what advances the
            // tutorial. It then moves to where it already stands.
            const XoPoint at = p ? *p : (Hole ? Hole->getRelativePosition() : XoPoint{0.5, 0.5});
            setHoleScaleWithMoveTo(op.s, at.x, at.y, op.t, true);
            break;
        }
        // A tip that stays does not advance when it has grown; the others do.
        case O::Tip: createTip(op.text, op.left, op.a, op.y, !op.stays); break;
        case O::RemoveTip: removeTip(); break;
        case O::Wait:
            // Two ways lead on from here: the timer, and a tap, which mode 1 allows at once.
            // StopWait takes the timer off the root.
            m_Root->enableSchedule(this, &TUITeachPanel::doNextActive, kWaitSeconds);
            changeHitMode(1);
            break;
        case O::StopWait: m_Root->disableSchedule(); break;
        case O::Finger: showFinger(op.a, op.y, kFingerHeight, kFingerPeriod); break;
        case O::FingerUnder:
            if (auto p = getRPosotion(op.text)) showFinger(p->x, p->y - op.a, kFingerHeight, kFingerPeriod);
            break;
        case O::FingerRightButton:
            if (auto p = TUIIslandPanel::getInstance().getRightButtonRelativePosition(0))
                showFinger(p->x, p->y - op.a, kFingerHeight, kFingerPeriod);
            break;
        case O::HideFinger: hideFinger(); break;
        case O::SlidingFinger: showMoveFinger(op.a, op.y); break;
        case O::Mode: changeHitMode((int)op.a); break;
        // With a learnable skill selected a tap advances; otherwise mode 2 takes the touch picture
        // away so that the player can use the screen below.
        case O::LearnMode: changeHitMode(TPersonalSkill::getInstance().IsLearnSelectSkill() ? 1 : 2); break;
        case O::ShowNone: showNone(); break;
        case O::ShowAll: showAll(); break;
        case O::Marks: markDone((int)op.a); break;
        case O::Advances: doNextActive(); break;
        case O::IslandFirstPage:
            TSceneIslandNew::getInstance().gotoPage(
                0, 0.5, this, [](XoObject* s) { static_cast<TUITeachPanel*>(s)->doNextActive(); });
            break;
    }
}

// ---- building blocks ----

void TUITeachPanel::showNone() {
    for (XoUIElement* e : {child("UITeachPanelClip"), People, TouchPng, Finger})
        if (e) e->setVisible(false);
}

void TUITeachPanel::showAll() {
    for (XoUIElement* e : {child("UITeachPanelClip"), People, TouchPng, Finger})
        if (e) e->setVisible(true);
}

void TUITeachPanel::peopleSex(bool isBoy) {
    if (People) People->setFile(isBoy ? "ui/teach/tarvik.png" : "ui/teach/oselin.png");
}

void TUITeachPanel::setRPosition(XoUIElement* element, double x, double y) {
    if (element) element->setRelativePosition(x, y);
}

void TUITeachPanel::setHoleScale(double s) {
    if (!Hole) return;
    Hole->setScaleX(s * HoleOriginScaleX);
    Hole->setScaleY(s * HoleOriginScaleY);
}

void TUITeachPanel::moveTo(XoUIElement* element, double x, double y, double seconds, bool finish) {
    if (!element) return;
    auto move = XoUIActionMoveTo::create(seconds, {x, y});
    move->setRateType(XoUIEase::SineOut);
    if (finish) move->setFinishFunction(this, &TUITeachPanel::doNextActive);
    element->runUIAction(move);
}

void TUITeachPanel::setHoleScaleWithMoveTo(double s, double x, double y, double seconds, bool finish) {
    if (!Hole) return;
    Hole->stopAllActions();
    auto scale = XoUIActionScaleTo::create(seconds, s * HoleOriginScaleX, s * HoleOriginScaleY);
    scale->setRateType(XoUIEase::SineIn);
    // Scaling and moving run side by side, and the finish function sits on the pair, so both
    // together advance only once.
    auto spawn = XoUIActionSpawn::create({scale, XoUIActionMoveTo::create(seconds, {x, y})});
    if (finish) spawn->setFinishFunction(this, &TUITeachPanel::doNextActive);
    Hole->runUIAction(spawn);
}

void TUITeachPanel::showFinger(double x, double y, double height, double period) {
    if (!Finger) return;
    Finger->stopAllActions();
    setRPosition(Finger, x, y);
    // The hop stays in place: a jump to where it stands, one every period.
    const XoPoint at = Finger->getRelativePosition();
    // The number of hops is the duration divided by the period: 10000 seconds at a period of 0.5
    // make 20000 hops. The period must not be zero.
    Finger->runUIAction(XoUIActionJumpTo::create(kHopSeconds, at, height, (int64_t)(kHopSeconds / period)));
    Finger->setVisible(true);
}

void TUITeachPanel::hideFinger() {
    if (!Finger) return;
    Finger->stopAllActions();
    Finger->setVisible(false);
}

void TUITeachPanel::showMoveFinger(double x, double y) {
    if (!m_Root) return;
    auto box = std::make_shared<XoUIElement>();
    box->setName(kMoveFingerName);
    // The box has the overlay's full size and takes touches itself while the finger slides; at
    // order 20 it lies above a tip, which is added at 10.
    box->setTouchEnable(true);
    box->setAnchorPoint(0.5, 0.5);
    box->setRelativeSize(1, 1);
    box->setRelativePosition(x, y);
    auto finger = XoArmature::create("teach_finger");
    finger->setAnchorPoint(0.5, 0.5);
    finger->setRelativePosition(0.5, 0.5);
    finger->playAnimationById(0);
    box->addChild(finger);
    m_Root->addChild(box, 20);
    // The delay serves only as a timer: its finish function removes the box and goes on to the
    // next step.
    auto timer = XoUIActionDelayTime::create(kSlideSeconds);
    timer->setFinishFunction(this, &TUITeachPanel::endMoveFinger);
    box->runUIAction(timer);
}

void TUITeachPanel::endMoveFinger() {
    // Removed before advancing, so that a next step with a sliding finger does not add a second
    // box of the same name.
    if (XoUIElement* box = child(kMoveFingerName)) box->removeFromParentAndCleanup(true);
    doNextActive();
}

void TUITeachPanel::createTip(const std::string& text, bool isLeft, double x, double y, bool finish) {
    if (!m_Root) return;
    removeTip();
    auto outer = std::make_shared<XoUIElement>();
    outer->setName(kTipName);
    outer->setVisible(false);
    auto inner = std::make_shared<XoUIElement>();
    auto label = std::make_shared<XoUILabelTTF>();
    label->setWrapWidth(320);
    label->setLeftAlignment();
    label->setFontColor({0, 0, 0});
    label->setFontSize(24);
    label->setText(text);
    // Measured only after wrap width, font size and text are set, because the bubble is built
    // around the result: a text of 200 by 50 gives a bubble of 232 by 78.
    const XoSize t = label->getLabelContentSize();
    const XoSize size{32 + t.width, 28 + t.height};
    outer->setUseAbsSize(true);
    outer->setAbsContentSize(size.width, size.height);
    inner->setUseAbsSize(true);
    inner->setAbsContentSize(size.width, size.height);
    // A left bubble grows out of the corner at (0, 1) and a right one out of (1, 1), as the anchor
    // stays fixed during scaling.
    inner->setAnchorPoint(isLeft ? 0 : 1, 1);
    inner->setRelativePosition(isLeft ? 0 : 1, 1);
    label->setAnchorPoint(0.5, 0.5);
    label->setRelativePosition(0.5, 0.5);
    label->setUseAbsSize(true);
    label->setAbsContentSize(t.width, t.height);
    auto bg = std::make_shared<XoUI9Image>();
    bg->setFile(isLeft ? "ui/chat/dialog_box_other.png" : "ui/chat/dialog_box_me.png");
    bg->setCapInsets({20, 40, 56, 5});
    bg->setRelativeSize(1, 1);
    bg->setAnchorPoint(0.5, 0.5);
    bg->setRelativePosition(0.5, 0.5);
    inner->addChild(bg, 0);
    inner->addChild(label, 1);
    outer->addChild(inner);
    outer->setRelativePosition(x, y);
    // Only the inner element is scaled up from 0; the outer one keeps the position and the name by
    // which removeTip finds the tip.
    inner->setScale(0);
    outer->setTouchEnable(false);
    outer->setVisible(true);
    m_Root->addChild(outer, 10);
    ShowText = outer.get();
    auto grow = XoUIActionScaleTo::create(1, 1);
    grow->setRateType(XoUIEase::ElasticOut);
    if (finish) grow->setFinishFunction(this, &TUITeachPanel::doNextActive);
    inner->runUIAction(grow);
}

void TUITeachPanel::removeTip() {
    if (XoUIElement* tip = child(kTipName)) tip->removeFromParentAndCleanup(true);
    // Cleared because the pointer does not keep the tip alive once it is off the overlay.
    ShowText = nullptr;
}

void TUITeachPanel::changeHitMode(int mode) {
    m_iHitMode = mode;
    if (!TouchPng) return;
    // In mode 1 a tap on the picture advances. In mode 2 the picture is hidden and takes no
    // touches, and in other modes it takes them without a handler.
    TouchPng->setVisible(mode != 2);
    TouchPng->setTouchEnable(mode != 2);
    TouchPng->setTouchEndedFunction(mode == 1 ? "doNextActive" : "");
}

std::optional<XoPoint> TUITeachPanel::getRPosotion(const std::string& name) const {
    // The name is searched in the whole running frame, so a script can point at the screen's own
    // controls as well.
    XoUIFrame* frame = getRunningFrame();
    XoUIElement* e = frame ? frame->getChildElement(name) : nullptr;
    if (!e || !m_Root) {
        xolog("tutorial: no element %s to point at", name.c_str());
        return std::nullopt;
    }
    auto p = TToolFunction::translateNodeSpaceToOtherNodeSpace(e, m_Root);
    const XoSize size = m_Root->getContentSize();
    // An overlay without a size has no relative positions, and dividing by it below would give no
    // usable point. With a width of 960, x 240 becomes 0.25.
    if (!p || size.width <= 0 || size.height <= 0) return std::nullopt;
    return XoPoint{p->x / size.width, p->y / size.height};
}
