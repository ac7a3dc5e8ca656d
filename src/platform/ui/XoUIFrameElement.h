#pragma once
#include "platform/ui/XoUIContainer.h"

// A holder of pages ("frames"): its children, numbered from 0 in child order,
// of which one shows at a time.
class XoUIFrameElement : public XoUIContainer {
public:
    const char* getTypeName() const override { return "XoUIFrameElement"; }

    // Shows page `index` and hides the others; an index outside the pages hides all.
    void showFrame(int index);
    // The page shown by the last showFrame, or -1.
    int getCurrentFrame() const { return m_iCurrent; }
    int getFrameCount() const { return (int)m_children.size(); }
    XoUIElement* getFrame(int index) const;

private:
    int m_iCurrent = -1;
};
