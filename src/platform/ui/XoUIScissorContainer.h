#pragma once
#include "platform/ui/XoUIContainer.h"

// A container whose children are drawn only inside its own area.
class XoUIScissorContainer : public XoUIContainer {
public:
    XoUIScissorContainer() { m_bClip = true; }
    const char* getTypeName() const override { return "XoUIScissorContainer"; }
};
