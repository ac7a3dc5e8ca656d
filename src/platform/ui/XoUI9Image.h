#pragma once
#include "platform/ui/XoUIImage.h"

// A picture stretched to any size by nine slices: the corners keep their
// size, the edges stretch one way and the middle both. The cap insets are the
// widths of the fixed left, top, right and bottom bands, in the picture's points.
class XoUI9Image : public XoUIImage {
public:
    struct Insets {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    const char* getTypeName() const override { return "XoUI9Image"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;

    void setCapInsets(Insets insets) { change(m_insets, insets); }
    Insets getCapInsets() const { return m_insets; }
    // The size the picture is stretched to, in points (an absolute size).
    void setPreferredSize(double width, double height) {
        setAbsContentSize(width, height);
        setUseAbsSize(true);
    }

private:
    Insets m_insets;
};
