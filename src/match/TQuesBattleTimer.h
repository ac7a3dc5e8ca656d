#pragma once
// The stage timer of a single-mode match: the whole stage's countdown on one
// digit label, whole seconds, a colon and two-digit hundredths ("120:00").
#include <memory>

#include "match/TQuesTimerBase.h"
#include "platform/ui/XoUIElement.h"

class TQuesBattleTimer : public TQuesTimerBase {
public:
    static std::unique_ptr<TQuesBattleTimer> create() { return std::make_unique<TQuesBattleTimer>(); }
    void setLabel(const XoUIElementPtr& label) { m_labelTime = label; }
    XoUIElement* labelTime() const { return m_labelTime.lock().get(); }
    void setTime(double t) override;

private:
    std::weak_ptr<XoUIElement> m_labelTime;
};
