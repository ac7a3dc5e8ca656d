/*
 * Runs the actions that change an element over time. A timed action reads its starting values when
 * a pass begins, then turns elapsed time into a progress from 0 to 1 and sets the element from it.
 * Groups pass time on to their children, one by one or side by side. They all share one
 * convention: advancing gives -1 while there is more to do or after a stop, and otherwise the time
 * left over, which a sequence hands to its next child. Since a step can stop the very action that
 * runs it, the stopped state is checked again after calls that may do so.
 */
#include "platform/ui/XoUIActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/XoLog.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIEasing.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIElement.h"

namespace {
// At p = 1 rounding can leave this slightly off b, which is why the updates of positions, scales,
// angles and percentages use the target itself there.
double lerp(double a, double b, double p) { return a + (b - a) * p; }
// Rounds to the nearest whole number, halves away from zero: 0 to 255 at p = 0.5 is 127.5 and
// gives 128. The clamp holds the result in range even if easing takes p outside 0..1.
int lerpInt(int a, int b, double p, int lo, int hi) {
    long v = std::lround(lerp(a, b, p));
    return (int)std::clamp<long>(v, lo, hi);
}
}  // namespace

// Timed actions.

void XoUIActionInterval::setDuration(double seconds) {
    // NaN fails the test as well and becomes 0.
    m_duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// onStart comes before the first advancePass, so it may still set the duration, as
// XoUIArmatureAnimationById does.
void XoUIActionInterval::beginPass() {
    m_elapsed = 0;
    onStart();
}

// With a duration of 0.5 and 0.4 elapsed, a dt of 0.2 ends the pass and returns 0.1.
double XoUIActionInterval::advancePass(double dt) {
    m_elapsed += dt;
    // The tolerance lets a sum of frame times that falls just short through rounding count as
    // finished; max() below then keeps the leftover from going negative. A duration of 0 ends here
    // on the first advance, before the division further down.
    if (m_elapsed >= m_duration - kTimeEpsilon) {
        // The end skips the easing, so the final value is exact whatever the curve.
        update(1);
        // update() may have stopped this action, for instance by removing the element; -1 then
        // keeps the caller from treating it as a normal finish.
        return isStopped() ? -1 : std::max(0.0, m_elapsed - m_duration);
    }
    update(XoUIEasing::apply(m_ease, m_easeRate, m_elapsed / m_duration));
    return -1;
}

// Sequence and spawn.

void XoUIActionGroup::addChild(const XoUIActionPtr& child) {
    // Null is ignored, which lets a repeat-forever action be created empty. An action inside
    // itself would make stop() and getDuration() recurse without end.
    if (child && child.get() != this) m_children.push_back(child);
}

// Stops the children before the group itself, passing over those already stopped.
void XoUIActionGroup::stop() {
    for (auto& c : m_children)
        if (!c->isStopped()) c->stop();
    XoUIAction::stop();
}

std::shared_ptr<XoUIActionSequence> XoUIActionSequence::create(std::vector<XoUIActionPtr> children) {
    auto a = std::shared_ptr<XoUIActionSequence>(new XoUIActionSequence());
    for (auto& c : children) a->addChild(c);
    return a;
}

namespace {
// Time for all runs of a child: 0.5 seconds with 3 run times is 1.5. A looping child counts as
// infinite, which makes the group around it infinite too.
double totalTime(const XoUIAction& a) {
    return a.isLoop() ? std::numeric_limits<double>::infinity() : a.getDuration() * (double)a.getRunTimes();
}
}  // namespace

// Length of one pass, worked out afresh on each call, so later changes to the children count. The
// group's own run times are not included.
double XoUIActionSequence::getDuration() const {
    double d = 0;
    for (auto& c : m_children) d += totalTime(*c);
    return d;
}

// Only the first child starts here. The others start when their turn comes, so they read the
// values their predecessors left on the element.
void XoUIActionSequence::beginPass() {
    m_index = 0;
    if (!m_children.empty()) m_children[0]->startWithTarget(m_pTarget);
}

// One call can run through several children. With lengths 0.2 and 0.3 and a dt of 0.25, the first
// ends with 0.05 left, the second starts, uses that up and returns -1. An empty sequence returns
// dt untouched.
double XoUIActionSequence::advancePass(double dt) {
    while (m_index < m_children.size()) {
        double left = m_children[m_index]->advance(dt);
        // The stop check comes first: if the child's step stopped this sequence, the next child
        // must not be started.
        if (isStopped() || left < 0) return -1;
        dt = left;
        if (++m_index < m_children.size()) {
            m_children[m_index]->startWithTarget(m_pTarget);
            if (isStopped()) return -1;
        }
    }
    return dt;
}

std::shared_ptr<XoUIActionRepeatForever> XoUIActionRepeatForever::create(const XoUIActionPtr& child) {
    auto a = std::shared_ptr<XoUIActionRepeatForever>(new XoUIActionRepeatForever());
    a->addChild(child);
    // One pass is one run of the child; the loop flag is what makes it repeat.
    a->setLoop(true);
    return a;
}

std::shared_ptr<XoUIActionSpawn> XoUIActionSpawn::create(std::vector<XoUIActionPtr> children) {
    auto a = std::shared_ptr<XoUIActionSpawn>(new XoUIActionSpawn());
    for (auto& c : children) a->addChild(c);
    return a;
}

double XoUIActionSpawn::getDuration() const {
    double d = 0;
    for (auto& c : m_children) d = std::max(d, totalTime(*c));
    return d;
}

// The children start in list order before the first of them is advanced, so one child's start can
// see what an earlier start changed.
void XoUIActionSpawn::beginPass() {
    for (auto& c : m_children) {
        c->startWithTarget(m_pTarget);
        if (isStopped()) return;
    }
}

double XoUIActionSpawn::advancePass(double dt) {
    bool running = false;
    double left = dt;
    for (auto& c : m_children) {
        // A child that finished in an earlier call is passed over; its old leftover time has no
        // bearing on this call.
        if (c->isDone()) continue;
        double l = c->advance(dt);
        if (isStopped()) return -1;
        if (l < 0)
            running = true;
        else
            left = std::min(left, l);
    }
    // The smallest leftover belongs to the child that ran longest: lengths 0.2 and 0.3 with a dt
    // of 0.5 leave 0.3 and 0.2, so 0.2 is returned. An empty spawn returns dt.
    return running ? -1 : left;
}

// The kinds.

std::shared_ptr<XoUIActionDelayTime> XoUIActionDelayTime::create(double seconds) {
    // The constructor is protected, so make_shared could not reach it; the factories wrap `new`
    // instead. A delay has no update() of its own and only lets time pass.
    return std::shared_ptr<XoUIActionDelayTime>(new XoUIActionDelayTime(seconds));
}

std::shared_ptr<XoUIActionMoveTo> XoUIActionMoveTo::create(double seconds, XoPoint position) {
    return std::shared_ptr<XoUIActionMoveTo>(new XoUIActionMoveTo(seconds, position));
}

std::shared_ptr<XoUIActionMoveBy> XoUIActionMoveBy::create(double seconds, XoPoint offset) {
    auto a = std::shared_ptr<XoUIActionMoveBy>(new XoUIActionMoveBy(seconds, offset));
    // Takes the same path as a MoveTo that starts with the current position; the target is then
    // read as an offset.
    a->m_bRelative = true;
    return a;
}

void XoUIActionMoveTo::onStart() {
    // The start position must be applied before m_from is read, as a relative target is added to
    // it: start (0.5, 0.2) with offset (0.1, 0) ends at (0.6, 0.2).
    if (m_bHasStart) m_pTarget->setRelativePosition(m_start);
    m_from = m_pTarget->getRelativePosition();
    m_to = m_bRelative ? XoPoint{m_from.x + m_target.x, m_from.y + m_target.y} : m_target;
}

void XoUIActionMoveTo::update(double p) {
    m_pTarget->setRelativePosition(p == 1 ? m_to : XoPoint{lerp(m_from.x, m_to.x, p), lerp(m_from.y, m_to.y, p)});
}

// The name pointer is kept, not the text, so pass a string literal or something else that outlives
// the action. It lets the fade-in and fade-out share getTypeName().
XoUIActionFadeTo::XoUIActionFadeTo(double seconds, int opacity, const char* name)
    : XoUIActionInterval(seconds), m_to(std::clamp(opacity, 0, 255)), m_name(name) {}

std::shared_ptr<XoUIActionFadeTo> XoUIActionFadeTo::create(double seconds, int opacity) {
    return std::shared_ptr<XoUIActionFadeTo>(new XoUIActionFadeTo(seconds, opacity, "XoUIActionFadeTo"));
}
std::shared_ptr<XoUIActionFadeIn> XoUIActionFadeIn::create(double seconds) {
    return std::shared_ptr<XoUIActionFadeIn>(new XoUIActionFadeIn(seconds, 255, "XoUIActionFadeIn"));
}
std::shared_ptr<XoUIActionFadeOut> XoUIActionFadeOut::create(double seconds) {
    return std::shared_ptr<XoUIActionFadeOut>(new XoUIActionFadeOut(seconds, 0, "XoUIActionFadeOut"));
}

// Fades start from the present opacity. A fade-in on an element already at 255 therefore shows no
// change; it does not drop to 0 first.
void XoUIActionFadeTo::onStart() { m_from = m_pTarget->getOpacity(); }
void XoUIActionFadeTo::update(double p) { m_pTarget->setOpacity(lerpInt(m_from, m_to, p, 0, 255)); }

XoUIActionContainerFadeFromTo::XoUIActionContainerFadeFromTo(double seconds, int from, int to)
    : XoUIActionInterval(seconds), m_from(std::clamp(from, 0, 255)), m_to(std::clamp(to, 0, 255)) {}

std::shared_ptr<XoUIActionContainerFadeFromTo> XoUIActionContainerFadeFromTo::create(double seconds, int from, int to) {
    return std::shared_ptr<XoUIActionContainerFadeFromTo>(new XoUIActionContainerFadeFromTo(seconds, from, to));
}

// Overwrites the opacity of every descendant, so differences between them are lost. The tree is
// walked anew on each update, and elements added during the fade join in.
void XoUIActionContainerFadeFromTo::setSubtreeOpacity(XoUIElement* e, int opacity) {
    e->setOpacity(opacity);
    for (auto& c : e->getChildren()) setSubtreeOpacity(c.get(), opacity);
}

// Unlike the other fade, this one sets its starting opacity at once, before time has passed.
void XoUIActionContainerFadeFromTo::onStart() { setSubtreeOpacity(m_pTarget, m_from); }
void XoUIActionContainerFadeFromTo::update(double p) { setSubtreeOpacity(m_pTarget, lerpInt(m_from, m_to, p, 0, 255)); }

std::shared_ptr<XoUIActionScaleTo> XoUIActionScaleTo::create(double seconds, double scale) {
    return create(seconds, scale, scale);
}
std::shared_ptr<XoUIActionScaleTo> XoUIActionScaleTo::create(double seconds, double sx, double sy) {
    return std::shared_ptr<XoUIActionScaleTo>(new XoUIActionScaleTo(seconds, sx, sy));
}
std::shared_ptr<XoUIActionScaleBy> XoUIActionScaleBy::create(double seconds, double factor) {
    return create(seconds, factor, factor);
}
std::shared_ptr<XoUIActionScaleBy> XoUIActionScaleBy::create(double seconds, double fx, double fy) {
    return std::shared_ptr<XoUIActionScaleBy>(new XoUIActionScaleBy(seconds, fx, fy));
}

void XoUIActionScaleTo::onStart() {
    m_from = {m_pTarget->getScaleX(), m_pTarget->getScaleY()};
    m_to = {m_sx, m_sy};
}
// Replaces the base version and shares its update(). The goal is taken from the present scale: 2
// with a factor of 1.5 goes to 3, and another pass from there to 4.5.
void XoUIActionScaleBy::onStart() {
    m_from = {m_pTarget->getScaleX(), m_pTarget->getScaleY()};
    m_to = {m_from.x * m_sx, m_from.y * m_sy};
}
void XoUIActionScaleTo::update(double p) {
    m_pTarget->setScaleX(p == 1 ? m_to.x : lerp(m_from.x, m_to.x, p));
    m_pTarget->setScaleY(p == 1 ? m_to.y : lerp(m_from.y, m_to.y, p));
}

std::shared_ptr<XoUIActionRotateTo> XoUIActionRotateTo::create(double seconds, double degrees) {
    return std::shared_ptr<XoUIActionRotateTo>(new XoUIActionRotateTo(seconds, degrees));
}
std::shared_ptr<XoUIActionRotateBy> XoUIActionRotateBy::create(double seconds, double degrees) {
    return std::shared_ptr<XoUIActionRotateBy>(new XoUIActionRotateBy(seconds, degrees));
}
void XoUIActionRotateTo::onStart() {
    m_from = m_pTarget->getRotation();
    m_to = m_angle;
}
// The sum is not wrapped: 350 plus 20 turns on to 370.
void XoUIActionRotateBy::onStart() {
    m_from = m_pTarget->getRotation();
    m_to = m_from + m_angle;
}
void XoUIActionRotateTo::update(double p) { m_pTarget->setRotation(p == 1 ? m_to : lerp(m_from, m_to, p)); }

std::shared_ptr<XoUIActionJumpTo> XoUIActionJumpTo::create(double seconds, XoPoint position, double height,
                                                           int64_t jumps) {
    return std::shared_ptr<XoUIActionJumpTo>(new XoUIActionJumpTo(seconds, position, height, jumps));
}
std::shared_ptr<XoUIActionJumpBy> XoUIActionJumpBy::create(double seconds, XoPoint offset, double height,
                                                           int64_t jumps) {
    return std::shared_ptr<XoUIActionJumpBy>(new XoUIActionJumpBy(seconds, offset, height, jumps));
}

void XoUIActionJumpTo::onStart() {
    m_from = m_pTarget->getRelativePosition();
    m_delta = {m_target.x - m_from.x, m_target.y - m_from.y};
    // The height is in points; positions are fractions of the parent's height.
    double h = m_pTarget->getParent() ? m_pTarget->getParent()->getContentSize().height : 0;
    // A jump of 50 points in a parent 200 high is a lift of 0.25. Without a parent, or with one of
    // no height, there is no lift but the element still moves.
    m_heightFraction = h > 0 ? m_height / h : 0;
}
// The base call supplies m_from and the height fraction. It also works out a delta towards an
// absolute target, which the offset must replace afterwards.
void XoUIActionJumpBy::onStart() {
    XoUIActionJumpTo::onStart();
    m_delta = m_target;
}

void XoUIActionJumpTo::update(double p) {
    if (p == 1) {
        m_pTarget->setRelativePosition(m_from.x + m_delta.x, m_from.y + m_delta.y);
        return;
    }
    // The hop under way: its phase is the fraction of the hop done.
    double hops = p * (double)m_jumps;
    // With 3 jumps at p = 0.5, hops is 1.5 and the phase 0.5, the middle of the second hop. The
    // parabola 4 * phase * (1 - phase) is 0 at both ends of a hop and 1 in its middle, so this is
    // full height. With 0 jumps the phase stays 0 and the path is straight.
    double phase = hops - std::floor(hops);
    double lift = m_heightFraction * 4 * phase * (1 - phase);
    m_pTarget->setRelativePosition(m_from.x + m_delta.x * p, m_from.y + m_delta.y * p + lift);
}

std::shared_ptr<XoUIActionProgressFromTo> XoUIActionProgressFromTo::create(double seconds, double from, double to) {
    return std::shared_ptr<XoUIActionProgressFromTo>(new XoUIActionProgressFromTo(seconds, from, to));
}
// On an element that is not a progress bar the error is logged here, once per pass; update() then
// does nothing silently, and the action still takes its full time.
void XoUIActionProgressFromTo::onStart() {
    if (auto* bar = XoUIElement::castTo<XoUIProgress>(m_pTarget))
        bar->setPercentage(m_from);
    else
        xoerror("%s on %s: not a progress bar", getTypeName(), m_pTarget->getName().c_str());
}
void XoUIActionProgressFromTo::update(double p) {
    if (auto* bar = XoUIElement::castTo<XoUIProgress>(m_pTarget))
        bar->setPercentage(p == 1 ? m_to : lerp(m_from, m_to, p));
}

std::shared_ptr<XoUIActionTintTo> XoUIActionTintTo::create(double seconds, XoColor color) {
    return std::shared_ptr<XoUIActionTintTo>(new XoUIActionTintTo(seconds, color));
}
void XoUIActionTintTo::onStart() { m_from = m_pTarget->getColor(); }
void XoUIActionTintTo::update(double p) {
    // lerpInt keeps each channel within 0..255, so the casts cannot wrap round.
    m_pTarget->setColor({(uint8_t)lerpInt(m_from.r, m_to.r, p, 0, 255), (uint8_t)lerpInt(m_from.g, m_to.g, p, 0, 255),
                         (uint8_t)lerpInt(m_from.b, m_to.b, p, 0, 255)});
}

std::shared_ptr<XoUIActionShow> XoUIActionShow::create() {
    return std::shared_ptr<XoUIActionShow>(new XoUIActionShow(true));
}
std::shared_ptr<XoUIActionHide> XoUIActionHide::create() {
    return std::shared_ptr<XoUIActionHide>(new XoUIActionHide(false));
}
// With a duration of 0 this runs on the first advance, not at the start of the pass.
void XoUIActionShow::update(double) { m_pTarget->setVisible(m_bVisible); }

std::shared_ptr<XoUIActionRemoveSelf> XoUIActionRemoveSelf::create() {
    return std::shared_ptr<XoUIActionRemoveSelf>(new XoUIActionRemoveSelf());
}
void XoUIActionRemoveSelf::update(double) {
    // Holds the element until this function ends, since its parent may own the last other
    // reference and removal would destroy it in the middle of its own call.
    auto keep = m_pTarget->weak_from_this().lock();
    m_pTarget->removeFromParentAndCleanup(true);
}

std::shared_ptr<XoUIArmatureAnimationById> XoUIArmatureAnimationById::create(int animationId) {
    return std::shared_ptr<XoUIArmatureAnimationById>(new XoUIArmatureAnimationById(animationId));
}
void XoUIArmatureAnimationById::onStart() {
    // Clears the length of an earlier run, so on an element that is not an armature the step ends
    // at the first advance.
    m_duration = 0;
    auto* armature = XoUIElement::castTo<XoArmature>(m_pTarget);
    if (!armature) {
        xoerror("%s on %s: not an armature", getTypeName(), m_pTarget->getName().c_str());
        return;
    }
    // The length is known only from here on; before the first start getDuration() gives 0, also in
    // the sum of a sequence around it.
    setDuration(armature->getAnimationDuration(m_id));
    armature->playAnimationById(m_id);
}
