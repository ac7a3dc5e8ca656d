#pragma once
// Base of the actions run on elements by the director's clock.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

class XoUIElement;
class XoObject;

class XoUIAction : public std::enable_shared_from_this<XoUIAction> {
public:
    virtual ~XoUIAction() = default;
    virtual const char* getTypeName() const { return "XoUIAction"; }

    // Called once when the action starts on its element.
    virtual void startWithTarget(XoUIElement* target) { m_pTarget = target; }
    // Advances by dt seconds.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is taken off its element before it is done.
    virtual void stop() { m_pTarget = nullptr; }

    XoUIElement* getTarget() const { return m_pTarget; }
    bool isStarted() const { return m_bStarted; }
    int getTag() const { return m_iTag; }
    void setTag(int t) { m_iTag = t; }

protected:
    XoUIElement* m_pTarget = nullptr;
    int m_iTag = -1;

private:
    bool m_bStarted = false;
    friend class XoUIActionManager;
};
using XoUIActionPtr = std::shared_ptr<XoUIAction>;

// Steps the actions of every running element once a frame.
class XoUIActionManager : public XoSingleton<XoUIActionManager> {
public:
    void add(XoUIElement* element);
    void update(double dt);

private:
    std::vector<std::weak_ptr<XoUIElement>> m_elements;
};
