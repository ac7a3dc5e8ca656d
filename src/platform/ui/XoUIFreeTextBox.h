#pragma once
#include <string>
#include <vector>

#include "platform/ui/XoUILabelTTF.h"

// A rich-text box: text in a small markup of runs,
//     <T C="r,g,b" S="size" P="1">text</T>
// where C is the colour, S the font size and P kept as given; a picture in
// the line, <I F="file" P="1" Z="zoom"/>, and a line break, <BR/>. Text outside a
// run takes the box's own colour and size. Inside text, the five characters
// & < > " ' are written as &amp; &lt; &gt; &quot; &apos;; escape() writes
// any text so. The box wraps at its wrapping width and takes the size of the
// text it shows: its width and height are known as soon as the text is set.
// It draws as a label of its runs' plain text, in the first run's colour and
// size (a picture run draws nothing yet; a line break is a new line).
class XoUIFreeTextBox : public XoUILabelTTF {
public:
    struct Run {
        std::string text;  // unescaped
        XoColor color{255, 255, 255};
        int size = 24;
        std::string p;
        std::string picture;  // a picture run's file; its text is empty
        double zoom = 1;
        bool operator==(const Run&) const = default;
    };

    XoUIFreeTextBox() { m_iAlign = 0; }
    const char* getTypeName() const override { return "XoUIFreeTextBox"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;

    // Sets the marked-up text; a malformed tag or entity is shown as written.
    void setFreeText(const std::string& markup);
    const std::string& getFreeText() const { return m_sMarkup; }
    const std::vector<Run>& getRuns() const { return m_runs; }
    double getTextWidth() const { return m_textSize.width; }
    double getTextHeight() const { return m_textSize.height; }

    // The text with every markup character written as its entity.
    static std::string escape(const std::string& text);
    // One run of that colour, size and P around the escaped text.
    static std::string run(const std::string& text, XoColor color, int size, const std::string& p = "1");
    // A picture run of that file and zoom, and a line break.
    static std::string picture(const std::string& file, double zoom, const std::string& p = "1");
    static std::string lineBreak() { return "<BR/>"; }
    // Reads the markup into runs.
    static std::vector<Run> parse(const std::string& markup, XoColor color, int size);

private:
    std::string m_sMarkup;
    std::vector<Run> m_runs;
    XoSize m_textSize{0, 0};
};
