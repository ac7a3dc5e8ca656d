#pragma once
#include "platform/ui/XoUIElement.h"

// A plain container of elements.
class XoUIContainer : public XoUIElement {
public:
    const char* getTypeName() const override { return "XoUIContainer"; }
};

// The root of a screen or pop-up layout; takes keys after setEnableKeypad(true).
class XoUIFrame : public XoUIContainer {
public:
    const char* getTypeName() const override { return "XoUIFrame"; }
};

// An engine scene: the size of the window, holding one frame.
class XoScene : public XoUIElement {
public:
    XoScene(double width, double height) {
        m_relPos = {0, 0};
        m_anchor = {0, 0};
        m_absSize = {width, height};
        m_bUseAbsSize = true;
    }
    const char* getTypeName() const override { return "XoScene"; }
    XoPoint getPositionInWindow() const { return {0, 0}; }
};
