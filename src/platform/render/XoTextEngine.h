#pragma once
// Text with SDL2_ttf: fonts by size (and outline), line breaking, measuring
// and rendering to a surface. CJK text may break between any two characters,
// other text at spaces; a line never starts with closing punctuation when it
// can be helped. Text that is not valid UTF-8 is drawn with U+FFFD in place of
// the bad bytes.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/XoTypes.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

class XoTextEngine {
public:
    static constexpr int kMaxFontSize = 512;

    // Empty: the font of the settings (fontFile).
    explicit XoTextEngine(std::string fontFile = "");
    ~XoTextEngine();
    XoTextEngine(const XoTextEngine&) = delete;
    XoTextEngine& operator=(const XoTextEngine&) = delete;

    // True when the font file opens (a failure is logged once).
    bool available();
    const std::string& fontFile() const { return m_fontFile; }

    struct Line {
        std::string text;  // valid UTF-8
        int width = 0;     // pixels
    };
    // The text broken into lines at `wrapWidth` pixels (0: only at line feeds).
    std::vector<Line> layout(const std::string& text, int fontSize, double wrapWidth);
    // The size that render() gives, without rendering.
    XoSize measure(const std::string& text, int fontSize, double wrapWidth);

    struct Style {
        XoColor color{255, 255, 255};
        int align = 1;  // 0 left, 1 centre, 2 right (lines inside the block)
        int strokeSize = 0;
        XoColor strokeColor{0, 0, 0};
    };
    // A new ARGB surface (the caller frees it), or none for empty text or no font.
    SDL_Surface* render(const std::string& text, int fontSize, double wrapWidth, const Style& style);

    int lineSkip(int fontSize);

    // The largest picture render() makes (and measure() gives): lines are cut
    // at the width, and lines beyond the height are left out. The default
    // bound is kMaxSide both ways.
    static constexpr int kMaxSide = 4096;
    void setLimits(int maxWidth, int maxHeight);
    int maxWidth() const { return m_maxWidth; }
    int maxHeight() const { return m_maxHeight; }

private:
    TTF_Font* font(int size, int outline);
    int advance(TTF_Font* f, int size, uint32_t cp);
    static int clampSize(int size);

    std::string m_fontFile;
    bool m_ttfInit = false;
    bool m_failed = false;
    int m_maxWidth = kMaxSide, m_maxHeight = kMaxSide;
    std::map<std::pair<int, int>, TTF_Font*> m_fonts;
    std::unordered_map<uint64_t, int> m_advances;
};
