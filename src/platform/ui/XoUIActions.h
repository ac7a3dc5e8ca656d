#pragma once
// The kinds of actions. Positions are fractions of the parent's size (as the
// element's relative position); heights of jumps are points; angles are
// degrees clockwise; opacities 0..255; percentages 0..100.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/XoTypes.h"
#include "platform/ui/XoUIAction.h"

// An action that takes a fixed time: eases its progress and applies it.
class XoUIActionInterval : public XoUIAction {
public:
    double getDuration() const override { return m_duration; }
    // Negative or not finite durations count as 0 (the action ends at once).
    void setDuration(double seconds);
    // Time spent in the running pass.
    double getElapsed() const { return m_elapsed; }

protected:
    explicit XoUIActionInterval(double seconds) { setDuration(seconds); }
    void beginPass() override;
    double advancePass(double dt) override;
    // Start of a pass: read the element's starting values.
    virtual void onStart() {}
    // Applies the eased progress: 0 at the start, exactly 1 at the end.
    virtual void update(double progress) {}

    double m_duration = 0;
    double m_elapsed = 0;
};

// Actions made of child actions.
class XoUIActionGroup : public XoUIAction {
public:
    void addChild(const XoUIActionPtr& child);
    const std::vector<XoUIActionPtr>& getChildren() const { return m_children; }
    void stop() override;  // the children too

protected:
    std::vector<XoUIActionPtr> m_children;
};

// Children one after another; the time one leaves over goes to the next.
class XoUIActionSequence : public XoUIActionGroup {
public:
    static std::shared_ptr<XoUIActionSequence> create(std::vector<XoUIActionPtr> children = {});
    const char* getTypeName() const override { return "XoUIActionSequence"; }
    double getDuration() const override;  // sum of the children's

protected:
    void beginPass() override;
    double advancePass(double dt) override;
    size_t m_index = 0;
};

// Its one child, again and again without end.
class XoUIActionRepeatForever : public XoUIActionSequence {
public:
    static std::shared_ptr<XoUIActionRepeatForever> create(const XoUIActionPtr& child);
    const char* getTypeName() const override { return "XoUIActionRepeatForever"; }
};

// Children at the same time; done when the longest is.
class XoUIActionSpawn : public XoUIActionGroup {
public:
    static std::shared_ptr<XoUIActionSpawn> create(std::vector<XoUIActionPtr> children = {});
    const char* getTypeName() const override { return "XoUIActionSpawn"; }
    double getDuration() const override;  // the longest child's

protected:
    void beginPass() override;
    double advancePass(double dt) override;
};

class XoUIActionDelayTime : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionDelayTime> create(double seconds);
    const char* getTypeName() const override { return "XoUIActionDelayTime"; }

protected:
    using XoUIActionInterval::XoUIActionInterval;
};

// To a relative position. With a start position the element is put there
// first; with "start with current position" the target is an offset from where
// the element stands.
class XoUIActionMoveTo : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionMoveTo> create(double seconds, XoPoint position);
    const char* getTypeName() const override { return "XoUIActionMoveTo"; }
    void setStartPosition(XoPoint p) { m_start = p, m_bHasStart = true; }
    void setStartWithCurrentPosition(bool b) { m_bRelative = b; }

protected:
    XoUIActionMoveTo(double seconds, XoPoint position) : XoUIActionInterval(seconds), m_target(position) {}
    void onStart() override;
    void update(double p) override;
    XoPoint m_target, m_start, m_from, m_to;
    bool m_bHasStart = false, m_bRelative = false;
};

// By an offset in fractions of the parent's size.
class XoUIActionMoveBy : public XoUIActionMoveTo {
public:
    static std::shared_ptr<XoUIActionMoveBy> create(double seconds, XoPoint offset);
    const char* getTypeName() const override { return "XoUIActionMoveBy"; }

protected:
    using XoUIActionMoveTo::XoUIActionMoveTo;
};

class XoUIActionFadeTo : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionFadeTo> create(double seconds, int opacity);
    const char* getTypeName() const override { return m_name; }

protected:
    XoUIActionFadeTo(double seconds, int opacity, const char* name);
    void onStart() override;
    void update(double p) override;
    int m_from = 255, m_to = 255;
    const char* m_name;
};
class XoUIActionFadeIn : public XoUIActionFadeTo {
public:
    static std::shared_ptr<XoUIActionFadeIn> create(double seconds);

protected:
    using XoUIActionFadeTo::XoUIActionFadeTo;
};
class XoUIActionFadeOut : public XoUIActionFadeTo {
public:
    static std::shared_ptr<XoUIActionFadeOut> create(double seconds);

protected:
    using XoUIActionFadeTo::XoUIActionFadeTo;
};

// The element and every element under it take the same opacity, from `from` to `to`.
class XoUIActionContainerFadeFromTo : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionContainerFadeFromTo> create(double seconds, int from, int to);
    const char* getTypeName() const override { return "XoUIActionContainerFadeFromTo"; }
    static void setSubtreeOpacity(XoUIElement* e, int opacity);

protected:
    XoUIActionContainerFadeFromTo(double seconds, int from, int to);
    void onStart() override;
    void update(double p) override;
    int m_from, m_to;
};

class XoUIActionScaleTo : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionScaleTo> create(double seconds, double scale = 1);
    static std::shared_ptr<XoUIActionScaleTo> create(double seconds, double scaleX, double scaleY);
    const char* getTypeName() const override { return "XoUIActionScaleTo"; }

protected:
    XoUIActionScaleTo(double seconds, double sx, double sy) : XoUIActionInterval(seconds), m_sx(sx), m_sy(sy) {}
    void onStart() override;
    void update(double p) override;
    double m_sx, m_sy;
    XoPoint m_from, m_to;
};

// Multiplies the scale by the factors.
class XoUIActionScaleBy : public XoUIActionScaleTo {
public:
    static std::shared_ptr<XoUIActionScaleBy> create(double seconds, double factor);
    static std::shared_ptr<XoUIActionScaleBy> create(double seconds, double factorX, double factorY);
    const char* getTypeName() const override { return "XoUIActionScaleBy"; }

protected:
    using XoUIActionScaleTo::XoUIActionScaleTo;
    void onStart() override;
};

// To an absolute angle, through every degree between (no shortest way round).
class XoUIActionRotateTo : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionRotateTo> create(double seconds, double degrees);
    const char* getTypeName() const override { return "XoUIActionRotateTo"; }

protected:
    XoUIActionRotateTo(double seconds, double degrees) : XoUIActionInterval(seconds), m_angle(degrees) {}
    void onStart() override;
    void update(double p) override;
    double m_angle, m_from = 0, m_to = 0;
};
class XoUIActionRotateBy : public XoUIActionRotateTo {
public:
    static std::shared_ptr<XoUIActionRotateBy> create(double seconds, double degrees);
    const char* getTypeName() const override { return "XoUIActionRotateBy"; }

protected:
    using XoUIActionRotateTo::XoUIActionRotateTo;
    void onStart() override;
};

// Hops `jumps` times, each `height` points high, while moving to a relative
// position. The hop is worked out from the elapsed time, so billions of hops
// over a long time stay exact.
class XoUIActionJumpTo : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionJumpTo> create(double seconds, XoPoint position, double height, int64_t jumps);
    const char* getTypeName() const override { return "XoUIActionJumpTo"; }
    int64_t getJumps() const { return m_jumps; }

protected:
    XoUIActionJumpTo(double seconds, XoPoint position, double height, int64_t jumps)
        : XoUIActionInterval(seconds), m_target(position), m_height(height), m_jumps(jumps < 0 ? 0 : jumps) {}
    void onStart() override;
    void update(double p) override;
    XoPoint m_target, m_from, m_delta;
    double m_height, m_heightFraction = 0;
    int64_t m_jumps;
};
class XoUIActionJumpBy : public XoUIActionJumpTo {
public:
    static std::shared_ptr<XoUIActionJumpBy> create(double seconds, XoPoint offset, double height, int64_t jumps);
    const char* getTypeName() const override { return "XoUIActionJumpBy"; }

protected:
    using XoUIActionJumpTo::XoUIActionJumpTo;
    void onStart() override;
};

// A progress bar (XoUIProgress) from one percentage to another.
class XoUIActionProgressFromTo : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionProgressFromTo> create(double seconds, double fromPercent, double toPercent);
    const char* getTypeName() const override { return "XoUIActionProgressFromTo"; }

protected:
    XoUIActionProgressFromTo(double seconds, double from, double to)
        : XoUIActionInterval(seconds), m_from(from), m_to(to) {}
    void onStart() override;
    void update(double p) override;
    double m_from, m_to;
};

// The element's colour, from the present one to the given one.
class XoUIActionTintTo : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionTintTo> create(double seconds, XoColor color);
    const char* getTypeName() const override { return "XoUIActionTintTo"; }

protected:
    XoUIActionTintTo(double seconds, XoColor c) : XoUIActionInterval(seconds), m_to(c) {}
    void onStart() override;
    void update(double p) override;
    XoColor m_from, m_to;
};

// Instant steps: show or hide the element.
class XoUIActionShow : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionShow> create();
    const char* getTypeName() const override { return m_bVisible ? "XoUIActionShow" : "XoUIActionHide"; }

protected:
    explicit XoUIActionShow(bool visible) : XoUIActionInterval(0), m_bVisible(visible) {}
    void update(double p) override;
    bool m_bVisible;
};
class XoUIActionHide : public XoUIActionShow {
public:
    static std::shared_ptr<XoUIActionHide> create();

protected:
    using XoUIActionShow::XoUIActionShow;
};
// Removes the element from its parent with clean-up (which stops this action:
// a finish function set on it, or on a sequence it ends, is not called).
class XoUIActionRemoveSelf : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIActionRemoveSelf> create();
    const char* getTypeName() const override { return "XoUIActionRemoveSelf"; }

protected:
    XoUIActionRemoveSelf() : XoUIActionInterval(0) {}
    void update(double p) override;
};

// Plays an animation of the armature it runs on (XoArmature), looped or not as
// the armature's description says; the step lasts one play of it. On anything
// else, or for an unknown armature or animation, it takes no time.
class XoUIArmatureAnimationById : public XoUIActionInterval {
public:
    static std::shared_ptr<XoUIArmatureAnimationById> create(int animationId);
    const char* getTypeName() const override { return "XoUIArmatureAnimationById"; }
    int getAnimationId() const { return m_id; }

protected:
    explicit XoUIArmatureAnimationById(int id) : XoUIActionInterval(0), m_id(id) {}
    void onStart() override;
    int m_id;
};
