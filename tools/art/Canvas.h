#pragma once
// A small software canvas for the picture generator: premultiplied-free RGBA
// in floats, shapes with soft (anti-aliased) edges, text and emoji through
// SDL2_ttf, saved as PNG through SDL2_image. Everything it draws depends only
// on its inputs, so the same catalogue and theme give the same pictures.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    static Rgba hex(const std::string& text);  // "#rrggbb" or "#rrggbbaa"
    Rgba mix(const Rgba& o, float t) const;
    Rgba lighter(float t) const { return mix({1, 1, 1, a}, t); }
    Rgba darker(float t) const { return mix({0, 0, 0, a}, t); }
    Rgba withAlpha(float al) const { return {r, g, b, al}; }
    Rgba grey() const;
};

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return m_w; }
    int height() const { return m_h; }

    // Source-over of one colour at a pixel with the coverage `c` (0..1).
    void blend(int x, int y, const Rgba& col, float c);
    // Every pixel whose centre has a coverage; `cover` gives it and the colour.
    template <class F>
    void shade(int x0, int y0, int x1, int y1, F f);

    // Rounded rectangle (x, y from the top-left), filled with a vertical gradient.
    void roundRect(float x, float y, float w, float h, float radius, const Rgba& top, const Rgba& bottom);
    // Its outline, `t` wide, inside the rectangle.
    void roundRectStroke(float x, float y, float w, float h, float radius, float t, const Rgba& col);
    // A soft shadow under a rounded rectangle.
    void shadow(float x, float y, float w, float h, float radius, float blur, const Rgba& col);
    void circle(float cx, float cy, float r, const Rgba& inner, const Rgba& outer);
    void ring(float cx, float cy, float r, float t, const Rgba& col);
    // A radial glow fading from `col` at the centre to nothing at `r`.
    void glow(float cx, float cy, float r, const Rgba& col);
    void triangle(float ax, float ay, float bx, float by, float cx, float cy, const Rgba& col);
    void line(float ax, float ay, float bx, float by, float t, const Rgba& col);
    void star(float cx, float cy, float r, const Rgba& col);
    void verticalGradient(const Rgba& top, const Rgba& bottom);

    // Draws a surface (ARGB8888) scaled into the box, with an opacity.
    void blit(SDL_Surface* s, float x, float y, float w, float h, float opacity = 1);
    bool savePng(const std::string& path) const;

private:
    int m_w, m_h;
    std::vector<Rgba> m_px;
};

template <class F>
void Canvas::shade(int x0, int y0, int x1, int y1, F f) {
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > m_w) x1 = m_w;
    if (y1 > m_h) y1 = m_h;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba col;
            float c = f((float)x + 0.5f, (float)y + 0.5f, col);
            if (c > 0) blend(x, y, col, c > 1 ? 1 : c);
        }
}

// Text and emoji pictures, rendered by SDL2_ttf.
class Type {
public:
    Type(const std::string& textFont, const std::string& emojiFont);
    ~Type();
    bool ok() const { return m_ok; }
    // The text in one line, `px` high, filled with `fill` and an outline of
    // `outline` pixels in `edge` (0: none). Caller frees the surface.
    SDL_Surface* text(const std::string& utf8, int px, const Rgba& fill, int outline, const Rgba& edge);
    // One emoji (its colour picture), or none when the font lacks it.
    SDL_Surface* emoji(const std::string& utf8);
    // Draws the text centred in the box, shrunk to fit its width.
    void drawText(Canvas& c, const std::string& utf8, float x, float y, float w, float h, int px, const Rgba& fill,
                  int outline, const Rgba& edge);
    void drawEmoji(Canvas& c, const std::string& utf8, float cx, float cy, float size, float opacity = 1);

private:
    TTF_Font* font(int px, int outline);
    std::string m_textFont, m_emojiFont;
    std::vector<std::pair<int, TTF_Font*>> m_fonts;
    TTF_Font* m_emoji = nullptr;
    bool m_ok = false;
};
