#pragma once
// The grey backdrop some pop-ups put behind themselves: a darkened, touch-taking
// layer over the running frame. One at a time.
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class GrayFuzzyPanel : public XoSingleton<GrayFuzzyPanel> {
public:
    static constexpr const char* kName = "GrayFuzzyPanel";
    // Puts the backdrop on the parent (none: the running frame) at the z-order;
    // an earlier one is removed first. Gives the backdrop, or none without a parent.
    XoUIElementPtr addGrayPanel(XoUIElement* parent = nullptr, int zOrder = 0);
    // Removes the backdrop; nothing when none is shown.
    void removeGrayPanel();
    XoUIElement* getGrayPanel() const { return m_panel.lock().get(); }

private:
    std::weak_ptr<XoUIElement> m_panel;
};
