#pragma once
// Base of the actions run on elements by the director's clock.
//
// An action runs in passes: one pass, or RunTimes passes, or passes for ever
// (IsLoop). Time comes in through step(dt) from the action manager; a pass that
// ends inside a frame hands the rest of the frame's time to the next pass (and,
// in a sequence, to the next child), so positions at a given time do not depend
// on the frame rate. When the last pass ends the finish function is called.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

// Ease curves (RateType); the rate (EaseRate) is the power of the Ease* curves
// and the period of the Elastic* curves.
enum class XoUIEase {
    None,
    EaseIn,
    EaseOut,
    EaseInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BounceIn,
    BounceOut,
};

class XoUIAction : public std::enable_shared_from_this<XoUIAction> {
public:
    // Time below this counts as none: frame times summed in double stay this close.
    static constexpr double kTimeEpsilon = 1e-9;
    // At most this many passes of one action run within one step.
    static constexpr int kMaxPassesPerStep = 1000;

    virtual ~XoUIAction() = default;
    virtual const char* getTypeName() const { return "XoUIAction"; }

    // Called once when the action starts on its element (the manager, or the
    // sequence or spawn it belongs to); starts the first pass.
    virtual void startWithTarget(XoUIElement* target);
    // Advances by dt seconds.
    virtual void step(double dt) { advance(dt); }
    virtual bool isDone() const { return m_bDone; }
    // Called when the action is taken off its element before it is done: no
    // finish call of it (or of its children) runs any more.
    virtual void stop();

    // Advances by dt seconds; gives the part of dt left over when the action
    // ended, or a negative value while it still runs (or was stopped).
    double advance(double dt);

    // Length of one pass in seconds (a sequence or spawn counts its children's
    // passes; one that loops makes it endless).
    virtual double getDuration() const = 0;

    XoUIElement* getTarget() const { return m_pTarget; }
    bool isStarted() const { return m_bStarted; }
    bool isStopped() const { return m_bStopped; }
    int getTag() const { return m_iTag; }
    void setTag(int t) { m_iTag = t; }

    // Passes: IsLoop runs for ever; RunTimes (at least 1) otherwise.
    void setLoop(bool loop) { m_bLoop = loop; }
    bool isLoop() const { return m_bLoop; }
    void setRunTimes(int64_t times) { m_iRunTimes = times < 1 ? 1 : times; }
    int64_t getRunTimes() const { return m_iRunTimes; }
    int64_t getPassesDone() const { return m_iPassesDone; }

    // Ease of each pass (timed actions; a sequence or spawn passes time on unchanged).
    void setRateType(XoUIEase ease) { m_ease = ease; }
    XoUIEase getRateType() const { return m_ease; }
    void setEaseRate(double rate) { m_easeRate = rate; }
    double getEaseRate() const { return m_easeRate; }

    // Finish call when the last pass ends, with the element that ran the action
    // (and the finish data). The function goes to the finish object when one is
    // given, else to the element's nearest bound object, else to the global
    // function of that name; "object:method" names both.
    void setFinishFunction(const std::string& name) { m_sFinishFunction = name, m_finishCall = nullptr; }
    // C++ code finishes with a member function of an object, or with a call of its own.
    template <class C, class F>
    void setFinishFunction(C* object, F C::*fn) {
        setFinishCall(object->methodCall(fn));
    }
    void setFinishCall(XoObject::Method call) { m_finishCall = std::move(call), m_sFinishFunction.clear(); }
    bool hasFinishCall() const { return m_finishCall != nullptr; }
    const std::string& getFinishFunction() const { return m_sFinishFunction; }
    void setFinishObject(XoObject* object) { m_pFinishObject = object, m_sFinishObject.clear(); }
    void setFinishObject(const std::string& objectName) { m_sFinishObject = objectName, m_pFinishObject = nullptr; }
    void setFinishFunctionData(void* data) { m_pFinishData = data; }
    void* getFinishFunctionData() const { return m_pFinishData; }

protected:
    // Start of a pass: read the element's starting values.
    virtual void beginPass() {}
    // Advances the running pass by dt; gives the time left over when the pass
    // ended, or a negative value while it runs.
    virtual double advancePass(double dt) = 0;
    // The finish call of this action (the element may be removed by it).
    void callFinish();

    XoUIElement* m_pTarget = nullptr;
    int m_iTag = -1;
    XoUIEase m_ease = XoUIEase::None;
    double m_easeRate = 0;

private:
    bool m_bStarted = false;  // run on an element by the manager
    bool m_bDone = false;
    bool m_bStopped = false;
    bool m_bPassPending = false;  // the next pass starts at the next step
    bool m_bLoop = false;
    int64_t m_iRunTimes = 1;
    int64_t m_iPassesDone = 0;
    double m_passTime = 0;           // time spent in the running pass
    uint64_t m_iQueuedInUpdate = 0;  // the manager's update that ran it (not stepped in that one)
    std::string m_sFinishFunction, m_sFinishObject;
    XoObject* m_pFinishObject = nullptr;
    XoObject::Method m_finishCall;
    void* m_pFinishData = nullptr;
    friend class XoUIActionManager;
    friend class XoUIElement;
};
using XoUIActionPtr = std::shared_ptr<XoUIAction>;

// An element that animates by itself (frame animations, armatures): stepped
// once a frame after the actions, while it is in the running scene.
class XoUIAnimated {
public:
    virtual ~XoUIAnimated() = default;
    virtual void stepAnimation(double dt) = 0;
    // False when nothing is left to animate: the element leaves the manager's
    // list until it plays again.
    virtual bool isAnimating() const = 0;
};

// Steps the actions of every running element once a frame, then the elements
// that animate by themselves.
class XoUIActionManager : public XoSingleton<XoUIActionManager> {
public:
    void add(XoUIElement* element);
    void addAnimated(XoUIElement* element);
    void update(double dt);
    bool isUpdating() const { return m_bUpdating; }
    uint64_t getUpdateSerial() const { return m_iSerial; }

private:
    std::vector<std::weak_ptr<XoUIElement>> m_elements;
    std::vector<std::weak_ptr<XoUIElement>> m_animated;
    bool m_bUpdating = false;
    uint64_t m_iSerial = 0;
};
