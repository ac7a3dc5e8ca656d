#pragma once
// Small pieces the match mechanics share: an action step that runs a C++
// function when it is reached, and the text of a digit label of any kind.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIElement.h"

// A step of no length that calls its function when the action reaches it. The
// function belongs to whatever runs the action: it must not outlive its owner
// (capture a weak pointer where the owner can go first).
class TMatchCallAction : public XoUIActionInterval {
public:
    static std::shared_ptr<TMatchCallAction> create(std::function<void()> fn);
    const char* getTypeName() const override { return "TMatchCallAction"; }

protected:
    explicit TMatchCallAction(std::function<void()> fn) : XoUIActionInterval(0), m_fn(std::move(fn)) {}
    void update(double progress) override;
    std::function<void()> m_fn;
    bool m_bCalled = false;
};

// A delay of that many seconds, then the function.
std::shared_ptr<XoUIAction> matchDelayThen(double seconds, std::function<void()> fn);

// Writes the text of a label (a TTF label or a digit atlas label); nothing for
// any other element or none.
void setMatchLabelText(XoUIElement* label, const std::string& text);
std::string getMatchLabelText(const XoUIElement* label);
