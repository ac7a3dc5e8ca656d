/*
 * Plays a pool animation by turning elapsed time into a frame number and setting that frame's
 * picture as the element's file. Selecting or playing resets the clock and the count of plays
 * done; stepAnimation then advances both until the wanted plays are over. Methods that change this
 * state call showFrame afterwards, since it reads the state to choose the picture.
 */
#include "platform/ui/cwSngSprite.h"

#include <cmath>

#include "platform/base/XoLog.h"
#include "platform/ui/XoAnimationFiles.h"

std::shared_ptr<cwSngSprite> cwSngSprite::create() { return std::make_shared<cwSngSprite>(); }

cwSngSprite::cwSngSprite() { m_bUseOriginSize = true; }

bool cwSngSprite::addAnimation(int index, const std::string& group, const std::string& name, double secondsPerFrame) {
    const cwSngAnimation* a = cwSngAnimationPool::getInstance().getAnimation(group, name);
    if (!a) return false;
    // Written as a negated test so that NaN fails too. The animation is still added, with a
    // duration of 0, so play counts it as done at once.
    if (!(secondsPerFrame > 0) || !std::isfinite(secondsPerFrame)) {
        xoerror("frame animation %s/%s: bad seconds per frame %g", group.c_str(), name.c_str(), secondsPerFrame);
        secondsPerFrame = 0;
    }
    // The entry points into the pool's map, whose nodes stay in place when more packages load.
    m_animations[index] = Entry{a, secondsPerFrame};
    if (index == m_iCurrent) noteChange(), showFrame();
    return true;
}

int64_t cwSngSprite::getFrameCount(int index) const {
    auto it = m_animations.find(index);
    return it == m_animations.end() ? 0 : it->second.animation->frames;
}

double cwSngSprite::getSecondsPerFrame(int index) const {
    auto it = m_animations.find(index);
    return it == m_animations.end() ? 0 : it->second.secondsPerFrame;
}

double cwSngSprite::getAnimationDuration(int index) const {
    return (double)getFrameCount(index) * getSecondsPerFrame(index);
}

const cwSngSprite::Entry* cwSngSprite::current() const {
    auto it = m_animations.find(m_iCurrent);
    return it == m_animations.end() ? nullptr : &it->second;
}

const cwSngAnimation* cwSngSprite::getCurrentAnimation() const {
    auto* e = current();
    return e ? e->animation : nullptr;
}

void cwSngSprite::setCurrentAnimation(int index) {
    if (index != m_iCurrent) noteChange();  // its size is the animation's
    m_iCurrent = index;
    m_bPlaying = false;
    m_elapsed = 0;
    // Without this reset a newly selected animation would show its last frame, as a finished one
    // does.
    m_iPlaysDone = 0;
    showFrame();
}

void cwSngSprite::playAnimation(int index, int64_t times) {
    setCurrentAnimation(index);
    play(times);
}

void cwSngSprite::play(int64_t times) {
    m_elapsed = 0;
    m_iPlaysDone = 0;
    m_iTimes = times > 0 ? times : 0;
    // An animation without frames (or missing) is done at once.
    m_bPlaying = getAnimationDuration(m_iCurrent) > 0;
    showFrame();
    // Only a sprite held by a shared_ptr joins the action manager; another one moves only when its
    // owner calls stepAnimation.
    if (m_bPlaying && weak_from_this().lock()) XoUIActionManager::getInstance().addAnimated(this);
}

void cwSngSprite::stop() {
    // m_iPlaysDone is kept, so a sprite stopped in its first play shows the first frame, and a
    // loop stopped later shows the last.
    m_bPlaying = false;
    showFrame();
}

void cwSngSprite::showFrame() {
    auto* a = getCurrentAnimation();
    setFile(a ? XoAnimationFiles::framePicture(a->folder + a->group + "/" + a->name, getCurrentFrameIndex(), a->frames,
                                               a->pictures)
              : "");
}

int64_t cwSngSprite::getCurrentFrameIndex() const {
    auto* e = current();
    if (!e || e->animation->frames <= 0) return 0;
    int64_t frames = e->animation->frames;
    if (!m_bPlaying) return m_iPlaysDone > 0 ? frames - 1 : 0;
    // With 0.1 seconds per frame, 0.25 elapsed gives frame 2. The epsilon lifts a quotient that
    // rounding left just below a whole number, such as 0.3 / 0.1, and the cap below keeps the
    // play's very end on the last frame.
    auto f = (int64_t)std::floor(m_elapsed / e->secondsPerFrame + XoUIAction::kTimeEpsilon);
    return std::min(f, frames - 1);
}

std::optional<XoSize> cwSngSprite::getOriginSize() const {
    auto* a = getCurrentAnimation();
    return a ? a->size : XoSize{0, 0};
}

void cwSngSprite::stepAnimation(double dt) {
    if (!m_bPlaying) return;
    double d = getAnimationDuration(m_iCurrent);
    if (!(d > 0)) {
        m_bPlaying = false;
        return;
    }
    m_elapsed += dt;
    if (m_elapsed < d - XoUIAction::kTimeEpsilon) {
        showFrame();
        return;
    }
    // Whole plays done in this step; the time within the next play stays small.
    auto plays = (int64_t)std::floor(m_elapsed / d + XoUIAction::kTimeEpsilon);
    // A time within the epsilon of the end can still floor to 0 when d is below one second, yet
    // the play has ended.
    if (plays < 1) plays = 1;
    // Eight frames of 0.1 last 0.8, so 1.7 elapsed makes two plays and leaves 0.1, which is frame
    // 1. The max catches a play that ended slightly early.
    m_elapsed = std::max(0.0, m_elapsed - (double)plays * d);
    m_iPlaysDone += plays;
    if (m_iTimes > 0 && m_iPlaysDone >= m_iTimes) {
        m_iPlaysDone = m_iTimes;
        m_bPlaying = false;
        m_elapsed = 0;
    }
    showFrame();
}
