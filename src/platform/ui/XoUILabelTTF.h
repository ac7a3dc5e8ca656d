#pragma once
#include <functional>

#include "platform/ui/XoUIElement.h"

// A text label.
class XoUILabelTTF : public XoUIElement {
public:
    const char* getTypeName() const override { return "XoUILabelTTF"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;

    virtual void setText(const std::string& t) {
        if (t == m_sText) return;
        m_sText = t;
        touch();
    }
    const std::string& getText() const { return m_sText; }
    int getFontSize() const { return m_iFontSize; }
    void setFontSize(int s) {
        if (s == m_iFontSize) return;
        m_iFontSize = s;
        touch();
    }
    // 0: left, 1: centre, 2: right.
    int getAlignment() const { return m_iAlign; }
    void setAlignment(int a) {
        if (a == m_iAlign) return;
        m_iAlign = a;
        touch();
    }
    void setLeftAlignment() { setAlignment(0); }
    // Wrapping width in points, 0 for none.
    double getWrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(double w) {
        if (w == m_wrapWidth) return;
        m_wrapWidth = w;
        touch();
    }
    void setFontColor(XoColor c) {
        if (c == m_color) return;
        m_color = c;
        touch();
    }
    XoColor getFontColor() const { return m_color; }
    // The size of the rendered text in points.
    XoSize getLabelContentSize() const;
    // Changes whenever the text, colour, size or alignment changes (render
    // caches key on it); no two labels share a revision.
    uint64_t getRevision() const { return m_iRevision; }

    // Text measuring: the drawing back end installs a real one; the default estimates.
    using Measure = std::function<XoSize(const std::string& text, int fontSize, double wrapWidth)>;
    static void setMeasure(Measure m);

protected:
    std::string m_sText;
    int m_iFontSize = 24;
    int m_iAlign = 1;
    double m_wrapWidth = 0;
    uint64_t m_iRevision = nextRevision();

    // A new revision, and a change of what the frame shows.
    void touch() {
        m_iRevision = nextRevision();
        noteChange();
    }

private:
    static uint64_t nextRevision() {
        static uint64_t s_revision = 0;
        return ++s_revision;
    }
};

// A label drawn with an outline.
class XoUIStrokeTTF : public XoUILabelTTF {
public:
    const char* getTypeName() const override { return "XoUIStrokeTTF"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    XoColor getStrokeColor() const { return m_strokeColor; }
    void setStrokeColor(XoColor c) {
        if (c == m_strokeColor) return;
        m_strokeColor = c;
        touch();
    }
    int getStrokeSize() const { return m_iStrokeSize; }
    void setStrokeSize(int s) {
        if (s == m_iStrokeSize) return;
        m_iStrokeSize = s;
        touch();
    }
    // Number of times the text was set (re-rendering sets it again).
    int getRenderCount() const { return m_iRenderCount; }
    void setText(const std::string& t) override {
        XoUILabelTTF::setText(t);
        ++m_iRenderCount;
    }

private:
    XoColor m_strokeColor{0, 0, 0};
    int m_iStrokeSize = 2;
    int m_iRenderCount = 0;
};

// Digits drawn from a character-map picture: File is the map, cells of
// ItemWidth x ItemHeight starting at the character StartChar.
class XoUILabelAtlasFont : public XoUIElement {
public:
    const char* getTypeName() const override { return "XoUILabelAtlasFont"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    void setText(const std::string& t) { change(m_sText, t); }
    const std::string& getText() const { return m_sText; }
    int getItemWidth() const { return m_iItemWidth; }
    int getItemHeight() const { return m_iItemHeight; }
    char getStartChar() const { return m_cStart; }

private:
    std::string m_sText;
    int m_iItemWidth = 16, m_iItemHeight = 24;
    char m_cStart = '0';
};
