#pragma once
// An element that shows frame animations of the pool (cwSngAnimationPool),
// each added under an index with its seconds per frame, one of them current.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/XoUIAction.h"
#include "platform/ui/XoUIElement.h"
#include "platform/ui/cwSngAnimationPool.h"

class cwSngSprite : public XoUIElement, public XoUIAnimated {
public:
    static std::shared_ptr<cwSngSprite> create();
    cwSngSprite();
    const char* getTypeName() const override { return "cwSngSprite"; }

    // Adds the pool's animation of that group and name under the index; false
    // (nothing added) when the pool lacks it.
    bool addAnimation(int index, const std::string& group, const std::string& name, double secondsPerFrame);
    bool hasAnimation(int index) const { return m_animations.count(index) > 0; }
    int64_t getFrameCount(int index) const;
    double getSecondsPerFrame(int index) const;
    // One play of the animation, in seconds (0 for an index with no animation).
    double getAnimationDuration(int index) const;

    // Makes the animation of the index current, shown at its first frame, not playing.
    void setCurrentAnimation(int index);
    // Plays the animation of the index from its start `times` times; 0 or less loops.
    void playAnimation(int index, int64_t times);
    // Plays the current animation.
    void play(int64_t times);
    void stop();
    int getCurrentAnimationIndex() const { return m_iCurrent; }
    int64_t getCurrentFrameIndex() const;
    // True when the current animation is not playing: its plays have ended, it
    // was only selected, or it has no frames (an animation that is missing).
    bool isCurrentAnimationDone() const { return !m_bPlaying; }
    std::optional<XoSize> getOriginSize() const override;
    const cwSngAnimation* getCurrentAnimation() const;

    void stepAnimation(double dt) override;
    bool isAnimating() const override { return m_bPlaying; }

private:
    struct Entry {
        const cwSngAnimation* animation = nullptr;
        double secondsPerFrame = 0;
    };
    const Entry* current() const;
    void showFrame();  // the current frame's picture as the element's file
    std::map<int, Entry> m_animations;
    int m_iCurrent = -1;
    bool m_bPlaying = false;
    int64_t m_iTimes = 0;  // 0: loops
    int64_t m_iPlaysDone = 0;
    double m_elapsed = 0;  // within the running play
};
