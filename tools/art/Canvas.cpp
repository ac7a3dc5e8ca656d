/*
 * Draws shapes, text and scaled surfaces into a grid of float pixels and saves the grid as a PNG.
 * Most shapes give shade a bounding box and a function that turns a pixel centre into a colour and
 * a coverage, usually from the distance to the shape's edge. Covered pixels go through blend,
 * which lays the new colour over what is already there, so the order of drawing calls decides what
 * ends up on top. Type renders strings to SDL surfaces through fonts it keeps open, and hands them
 * to blit, which resamples them into the same grid.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace {
float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Signed distance from a point to a rounded rectangle (negative inside).
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    // Folds the point into one quadrant around the centre and measures it against the rectangle
    // shrunk by r, then takes r off again to round the corners. For a 100x40 box at 0,0 with r 10,
    // the point 50,20 gives qx -40 and qy -10, so the result is -10 - 10 = -20: 20 pixels inside.
    // r must not exceed half of either side, which is why the callers clamp their radius first.
    float cx = x + w / 2, cy = y + h / 2;
    float qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A character that is no hex digit counts as 0, so a mistyped colour still gives a colour and no
// error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}
}  // namespace

Rgba Rgba::hex(const std::string& t) {
    Rgba c;
    // Text that is too short or lacks the '#' gives the default colour, opaque black. "#ff8000"
    // gives r 1, g 128/255 = 0.5 and b 0; alpha is read only when both of its digits are there.
    if (t.size() < 7 || t[0] != '#') return c;
    auto byte = [&](size_t i) { return (float)(hexDigit(t[i]) * 16 + hexDigit(t[i + 1])) / 255.0f; };
    c.r = byte(1), c.g = byte(3), c.b = byte(5);
    c.a = t.size() >= 9 ? byte(7) : 1.0f;
    return c;
}

Rgba Rgba::mix(const Rgba& o, float t) const {
    // t is not clamped here: a value outside 0..1 runs past the two colours, so the gradients
    // clamp it or derive it within range. Alpha is mixed like the other channels.
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba Rgba::grey() const {
    // The weights add up to 1, so white stays white and a colour that is already grey keeps its
    // value.
    float l = 0.3f * r + 0.59f * g + 0.11f * b;
    return {l, l, l, a};
}

// A size below 1 becomes 1, so there is always a pixel. The zero alpha is spelled out because a
// default Rgba is opaque. m_px is sized from m_w and m_h, so those two must stay declared before
// it.
Canvas::Canvas(int w, int h) : m_w(std::max(1, w)), m_h(std::max(1, h)), m_px((size_t)m_w * m_h, Rgba{0, 0, 0, 0}) {}

void Canvas::blend(int x, int y, const Rgba& col, float c) {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    Rgba& d = m_px[(size_t)y * m_w + x];
    // Colours are stored without alpha multiplied in, so each side is weighted by its alpha and
    // the sum divided by the new alpha. Red at coverage 0.5 on an empty pixel gives alpha 0.5 and
    // r = 0.5 / 0.5 = 1, still full red; on opaque white it gives alpha 1 and g = 0.5.
    float sa = col.a * c;
    float oa = sa + d.a * (1 - sa);
    // Nothing visible on either side: this avoids dividing by zero below.
    if (oa <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    d.r = (col.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (col.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (col.b * sa + d.b * d.a * (1 - sa)) / oa;
    // Alpha is written last because the three channel lines above still need the old value.
    d.a = oa;
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, const Rgba& top, const Rgba& bottom) {
    radius = std::min({radius, w / 2, h / 2});
    // The box reaches past the shape by at least a pixel so that the soft edge is not cut off;
    // shade clips it to the canvas.
    shade((int)x - 1, (int)y - 1, (int)(x + w) + 2, (int)(y + h) + 2, [&](float px, float py, Rgba& col) {
        col = top.mix(bottom, clamp01((py - y) / std::max(1.0f, h)));
        // Coverage falls from 1 to 0 over one pixel across the edge: distance -0.5 gives 1, 0
        // gives 0.5 and 0.5 gives 0.
        return clamp01(0.5f - roundRectDistance(px, py, x, y, w, h, radius));
    });
}

void Canvas::roundRectStroke(float x, float y, float w, float h, float radius, float t, const Rgba& c) {
    radius = std::min({radius, w / 2, h / 2});
    shade((int)x - 1, (int)y - 1, (int)(x + w) + 2, (int)(y + h) + 2, [&](float px, float py, Rgba& col) {
        col = c;
        float d = roundRectDistance(px, py, x, y, w, h, radius);
        // The first factor fades at the outer edge, the second at the inner one. With t 4, d -2
        // gives 1, d -4 gives 0.5 and d -5 gives 0.
        return clamp01(0.5f - d) * clamp01(0.5f + d + t);
    });
}

void Canvas::shadow(float x, float y, float w, float h, float radius, float blur, const Rgba& c) {
    radius = std::min({radius, w / 2, h / 2});
    shade((int)(x - blur) - 1, (int)(y - blur) - 1, (int)(x + w + blur) + 2, (int)(y + h + blur) + 2,
          [&](float px, float py, Rgba& col) {
              col = c;
              float d = roundRectDistance(px, py, x, y, w, h, radius);
              float t = clamp01(1 - d / std::max(1.0f, blur));
              // Full strength under the rectangle, then a squared fall-off: with blur 10, a pixel
              // 5 outside has t 0.5 and coverage 0.25. The position is used as given, so a caller
              // wanting an offset shadow shifts x and y itself.
              return d <= 0 ? 1.0f : t * t;
          });
}

void Canvas::circle(float cx, float cy, float r, const Rgba& inner, const Rgba& outer) {
    shade((int)(cx - r) - 1, (int)(cy - r) - 1, (int)(cx + r) + 2, (int)(cy + r) + 2,
          [&](float px, float py, Rgba& col) {
              float d = std::hypot(px - cx, py - cy);
              col = inner.mix(outer, clamp01(d / std::max(1.0f, r)));
              return clamp01(r - d + 0.5f);
          });
}

void Canvas::ring(float cx, float cy, float r, float t, const Rgba& c) {
    shade((int)(cx - r) - 1, (int)(cy - r) - 1, (int)(cx + r) + 2, (int)(cy + r) + 2,
          [&](float px, float py, Rgba& col) {
              col = c;
              float d = std::hypot(px - cx, py - cy);
              // Outer edge times inner edge, so the band lies between r - t and r. With r 20 and t
              // 4, d 18 is fully covered while d 16 and d 20 get half.
              return clamp01(r - d + 0.5f) * clamp01(d - (r - t) + 0.5f);
          });
}

void Canvas::glow(float cx, float cy, float r, const Rgba& c) {
    // The box needs no wider margin here, as the coverage has already reached 0 at r.
    shade((int)(cx - r), (int)(cy - r), (int)(cx + r) + 1, (int)(cy + r) + 1, [&](float px, float py, Rgba& col) {
        col = c;
        float t = clamp01(1 - std::hypot(px - cx, py - cy) / std::max(1.0f, r));
        return t * t;
    });
}

void Canvas::triangle(float ax, float ay, float bx, float by, float cx, float cy, const Rgba& c) {
    float x0 = std::min({ax, bx, cx}), x1 = std::max({ax, bx, cx});
    float y0 = std::min({ay, by, cy}), y1 = std::max({ay, by, cy});
    // Signed distance from a point to the infinite line through two corners; the sign tells the
    // side. The floor on len keeps two equal corners from dividing by zero.
    auto edge = [](float px, float py, float x0, float y0, float x1, float y1) {
        float ex = x1 - x0, ey = y1 - y0, len = std::max(1e-3f, std::hypot(ex, ey));
        return ((px - x0) * ey - (py - y0) * ex) / len;
    };
    // The side on which the third corner lies counts as inside, so corners may come in either
    // winding order.
    float sign = edge(cx, cy, ax, ay, bx, by) > 0 ? 1.0f : -1.0f;
    shade((int)x0 - 1, (int)y0 - 1, (int)x1 + 2, (int)y1 + 2, [&](float px, float py, Rgba& col) {
        col = c;
        // The nearest edge decides. For corners 0,0, 10,0 and 0,10 the point 2,2 is 2, 4.2 and 2
        // from the edges, so d is 2 and the pixel is fully covered.
        float d = std::min({sign * edge(px, py, ax, ay, bx, by), sign * edge(px, py, bx, by, cx, cy),
                            sign * edge(px, py, cx, cy, ax, ay)});
        return clamp01(d + 0.5f);
    });
}

void Canvas::line(float ax, float ay, float bx, float by, float t, const Rgba& c) {
    float x0 = std::min(ax, bx) - t, x1 = std::max(ax, bx) + t;
    float y0 = std::min(ay, by) - t, y1 = std::max(ay, by) + t;
    float ex = bx - ax, ey = by - ay, len2 = std::max(1e-3f, ex * ex + ey * ey);
    shade((int)x0 - 1, (int)y0 - 1, (int)x1 + 2, (int)y1 + 2, [&](float px, float py, Rgba& col) {
        col = c;
        // Position of the closest point along the segment, 0 at a and 1 at b. Clamping it makes
        // the distance run to the end points beyond the ends, which gives round caps; equal end
        // points give a dot t wide.
        float u = clamp01(((px - ax) * ex + (py - ay) * ey) / len2);
        float d = std::hypot(px - (ax + u * ex), py - (ay + u * ey));
        return clamp01(t / 2 - d + 0.5f);
    });
}

void Canvas::star(float cx, float cy, float r, const Rgba& c) {
    const float kPi = 3.14159265f;
    for (int i = 0; i < 5; ++i) {
        // a0 is the tip of one arm, starting straight up because y grows downwards. a1 and am are
        // the notches 36 degrees to either side, so neighbouring arms meet at the same notch.
        float a0 = -kPi / 2 + i * 2 * kPi / 5, a1 = a0 + kPi / 5, am = a0 - kPi / 5;
        float ri = r * 0.42f;
        triangle(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + ri * std::cos(a1), cy + ri * std::sin(a1),
                 cx + ri * std::cos(am), cy + ri * std::sin(am), c);
        // Fills the part between the centre and the two notches, which the arm's own triangle
        // leaves open.
        triangle(cx, cy, cx + ri * std::cos(a1), cy + ri * std::sin(a1), cx + ri * std::cos(am), cy + ri * std::sin(am),
                 c);
    }
}

void Canvas::verticalGradient(const Rgba& top, const Rgba& bottom) {
    for (int y = 0; y < m_h; ++y) {
        // Dividing by the height less one makes the last row exactly `bottom`; the max covers a
        // canvas one row high.
        Rgba c = top.mix(bottom, (float)y / std::max(1, m_h - 1));
        for (int x = 0; x < m_w; ++x) blend(x, y, c, 1);
    }
}

void Canvas::blit(SDL_Surface* s, float x, float y, float w, float h, float opacity) {
    if (!s || w <= 0 || h <= 0) return;
    // Works on a converted copy so that the shifts below hold for other pixel formats too; the
    // caller still owns s.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    SDL_LockSurface(src);
    auto* px = (const uint8_t*)src->pixels;
    // Box filter of the source pixels under each target pixel (good for shrinking).
    for (int ty = std::max(0, (int)y); ty < std::min(m_h, (int)std::ceil(y + h)); ++ty)
        for (int tx = std::max(0, (int)x); tx < std::min(m_w, (int)std::ceil(x + w)); ++tx) {
            // The span of source pixels under this target pixel. Shrinking 100 columns to 25 gives
            // target column 0 the source columns 0 to 3; when enlarging, the span is widened to at
            // least one pixel, so source pixels repeat.
            float sx0 = (tx - x) / w * src->w, sx1 = (tx + 1 - x) / w * src->w;
            float sy0 = (ty - y) / h * src->h, sy1 = (ty + 1 - y) / h * src->h;
            int ix0 = std::max(0, (int)sx0), ix1 = std::min(src->w, std::max(ix0 + 1, (int)std::ceil(sx1)));
            int iy0 = std::max(0, (int)sy0), iy1 = std::min(src->h, std::max(iy0 + 1, (int)std::ceil(sy1)));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = iy0; sy < iy1; ++sy)
                for (int sx = ix0; sx < ix1; ++sx) {
                    // Rows are found through pitch, as SDL may pad them beyond four bytes a pixel.
                    uint32_t v = *(const uint32_t*)(px + (size_t)sy * src->pitch + (size_t)sx * 4);
                    float al = (float)((v >> 24) & 255) / 255.0f;
                    // Colours are weighted by alpha so that the hidden colour of transparent
                    // pixels does not bleed into the edges.
                    r += al * (float)((v >> 16) & 255) / 255.0f;
                    g += al * (float)((v >> 8) & 255) / 255.0f;
                    b += al * (float)(v & 255) / 255.0f;
                    a += al;
                    ++n;
                }
            if (n == 0 || a <= 0) continue;
            // The average colour goes in as opaque and the average alpha as its coverage: one red
            // and one transparent pixel give pure red at 0.5, not a darker red.
            blend(tx, ty, {r / a, g / a, b / a, 1}, a / (float)n * opacity);
        }
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
}

bool Canvas::savePng(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_w, m_h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < m_h; ++y) {
        auto* row = (uint8_t*)s->pixels + (size_t)y * s->pitch;
        for (int x = 0; x < m_w; ++x) {
            const Rgba& p = m_px[(size_t)y * m_w + x];
            // A fully transparent pixel is stored as zeros, which packs better.
            bool clear = p.a < 0.5f / 255.0f;
            // Six bits a channel: no banding to see on these shapes, and the files pack far smaller.
            auto q = [](float v) { return (uint8_t)(std::lround(clamp01(v) * 63) * 255 / 63); };
            // The rounding step keeps both ends exact: 0 stays 0 and 1 becomes 63 * 255 / 63 =
            // 255. In between, 0.5 becomes step 32 and the byte 129.
            row[x * 4 + 0] = clear ? 0 : q(p.r);
            row[x * 4 + 1] = clear ? 0 : q(p.g);
            row[x * 4 + 2] = clear ? 0 : q(p.b);
            row[x * 4 + 3] = clear ? 0 : q(p.a);
        }
    }
    SDL_UnlockSurface(s);
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// ---- text ----

Type::Type(const std::string& textFont, const std::string& emojiFont) : m_textFont(textFont), m_emojiFont(emojiFont) {
    if (TTF_Init() != 0) return;
    m_emoji = TTF_OpenFont(emojiFont.c_str(), 109);  // the colour font's one bitmap size
    // Opened only to see that the text font loads; font() opens the sizes really used. ok() needs
    // both fonts.
    TTF_Font* probe = TTF_OpenFont(textFont.c_str(), 20);
    m_ok = m_emoji && probe;
    if (probe) TTF_CloseFont(probe);
}

Type::~Type() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [k, f] : m_fonts) TTF_CloseFont(f);
    if (m_emoji) TTF_CloseFont(m_emoji);
    TTF_Quit();
}

TTF_Font* Type::font(int px, int outline) {
    // One number for size and outline: 20 pixels with outline 2 is 1282. Outlines must stay below
    // 64, or they would share a key with a larger size.
    int key = px * 64 + outline;
    for (auto& [k, f] : m_fonts)
        if (k == key) return f;
    TTF_Font* f = TTF_OpenFont(m_textFont.c_str(), px);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The outline is a setting of the open font, so each outline width gets its own handle, set
    // once. The handles stay owned by this object.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    m_fonts.push_back({key, f});
    return f;
}

SDL_Surface* Type::text(const std::string& utf8, int px, const Rgba& fill, int outline, const Rgba& edge) {
    auto sdl = [](const Rgba& c) {
        // Channels must lie in 0..1, as nothing clamps them here; the alpha of fill and edge is
        // not used.
        return SDL_Color{(uint8_t)std::lround(c.r * 255), (uint8_t)std::lround(c.g * 255),
                         (uint8_t)std::lround(c.b * 255), 255};
    };
    TTF_Font* f = font(px, 0);
    if (!f || utf8.empty()) return nullptr;
    SDL_Surface* inner = TTF_RenderUTF8_Blended(f, utf8.c_str(), sdl(fill));
    if (!inner || outline <= 0) return inner;
    TTF_Font* fo = font(px, outline);
    SDL_Surface* outer = fo ? TTF_RenderUTF8_Blended(fo, utf8.c_str(), sdl(edge)) : nullptr;
    // Without an outlined picture, the plain text is still returned.
    if (!outer) return inner;
    SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
    // The outlined text is larger by the outline on each side, so the fill is shifted by that much
    // to sit in its middle. The result is outer, and inner is freed here.
    SDL_Rect at{outline, outline, inner->w, inner->h};
    SDL_BlitSurface(inner, nullptr, outer, &at);
    SDL_FreeSurface(inner);
    return outer;
}

SDL_Surface* Type::emoji(const std::string& utf8) {
    if (!m_emoji || utf8.empty()) return nullptr;
    return TTF_RenderUTF8_Blended(m_emoji, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

void Type::drawText(Canvas& c, const std::string& utf8, float x, float y, float w, float h, int px, const Rgba& fill,
                    int outline, const Rgba& edge) {
    SDL_Surface* s = text(utf8, std::max(6, px), fill, outline, edge);
    if (!s) return;
    // Only ever shrinks: a 300x40 text in a 150x60 box gets fit 0.5 and is drawn 150x20, 20 pixels
    // below the box's top.
    float fit = std::min({1.0f, w / (float)s->w, h / (float)s->h});
    float tw = (float)s->w * fit, th = (float)s->h * fit;
    c.blit(s, x + (w - tw) / 2, y + (h - th) / 2, tw, th);
    SDL_FreeSurface(s);
}

void Type::drawEmoji(Canvas& c, const std::string& utf8, float cx, float cy, float size, float opacity) {
    SDL_Surface* s = emoji(utf8);
    if (!s) return;
    // The longer side becomes `size`, up or down: the emoji font is opened at a single size, so
    // blit does the scaling.
    float sc = size / (float)std::max(s->w, s->h);
    float w = (float)s->w * sc, h = (float)s->h * sc;
    c.blit(s, cx - w / 2, cy - h / 2, w, h, opacity);
    SDL_FreeSurface(s);
}
