#include "platform/render/XoTextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"

namespace {
// Decodes the UTF-8 character at i into cp and gives its length in bytes; a
// bad or truncated sequence gives U+FFFD for its first byte.
size_t decodeOne(const std::string& s, size_t i, uint32_t& cp) {
    unsigned char c = s[i];
    size_t len;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c >> 5) == 6) {
        cp = c & 0x1f, len = 2;
    } else if ((c >> 4) == 14) {
        cp = c & 0x0f, len = 3;
    } else if ((c >> 3) == 30) {
        cp = c & 0x07, len = 4;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    bool ok = i + len <= s.size();
    for (size_t k = 1; ok && k < len; ++k) {
        unsigned char cc = s[i + k];
        if ((cc >> 6) != 2)
            ok = false;
        else
            cp = cp << 6 | (cc & 0x3f);
    }
    static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
        return 1;
    }
    return len;
}

void encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | cp >> 6);
        out += (char)(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | cp >> 12);
        out += (char)(0x80 | (cp >> 6 & 0x3f));
        out += (char)(0x80 | (cp & 0x3f));
    } else {
        out += (char)(0xF0 | cp >> 18);
        out += (char)(0x80 | (cp >> 12 & 0x3f));
        out += (char)(0x80 | (cp >> 6 & 0x3f));
        out += (char)(0x80 | (cp & 0x3f));
    }
}

// Characters a line may break before or after (CJK ideographs, kana, hangul,
// full-width forms).
bool isWide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that should not begin a line.
bool isClosing(uint32_t cp) {
    static const uint32_t closing[] = {0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0x3001, 0xFF1B, 0xFF1A, 0xFF09, 0x300D, 0x300F,
                                       0x3011, 0x300B, 0x3009, ',',    '.',    '!',    '?',    ';',    ':',    ')'};
    return std::find(std::begin(closing), std::end(closing), cp) != std::end(closing);
}

bool canBreakBefore(const std::vector<uint32_t>& line, size_t i) {
    if (i == 0 || i >= line.size()) return false;
    if (isClosing(line[i])) return false;
    return line[i - 1] == ' ' || isWide(line[i]) || isWide(line[i - 1]);
}

std::string encodeLine(const std::vector<uint32_t>& cps, size_t from, size_t to) {
    // Trailing spaces do not count in a broken line.
    while (to > from && cps[to - 1] == ' ') --to;
    std::string s;
    for (size_t i = from; i < to; ++i) encode(cps[i], s);
    return s;
}
}  // namespace

XoTextEngine::XoTextEngine(std::string fontFile)
    : m_fontFile(fontFile.empty() ? XoSettings::current().fontFile : std::move(fontFile)) {
    if (TTF_Init() == 0) {
        m_ttfInit = true;
    } else {
        xoerror("text: SDL_ttf does not start: %s", TTF_GetError());
        m_failed = true;
    }
}

XoTextEngine::~XoTextEngine() {
    for (auto& [k, f] : m_fonts) TTF_CloseFont(f);
    m_fonts.clear();
    if (m_ttfInit) TTF_Quit();
}

int XoTextEngine::clampSize(int size) { return std::clamp(size, 1, kMaxFontSize); }

TTF_Font* XoTextEngine::font(int size, int outline) {
    if (m_failed) return nullptr;
    size = clampSize(size);
    outline = std::clamp(outline, 0, 64);
    auto key = std::make_pair(size, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(m_fontFile.c_str(), size, 0);
    if (!f) {
        xoerror("text: font %s does not open (%s): labels are not drawn", m_fontFile.c_str(), TTF_GetError());
        m_failed = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    m_fonts[key] = f;
    return f;
}

bool XoTextEngine::available() { return font(24, 0) != nullptr; }

int XoTextEngine::lineSkip(int fontSize) {
    TTF_Font* f = font(fontSize, 0);
    return f ? TTF_FontLineSkip(f) : 0;
}

int XoTextEngine::advance(TTF_Font* f, int size, uint32_t cp) {
    uint64_t key = (uint64_t)clampSize(size) << 32 | cp;
    auto it = m_advances.find(key);
    if (it != m_advances.end()) return it->second;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = clampSize(size) / 2;
    m_advances[key] = adv;
    return adv;
}

std::vector<XoTextEngine::Line> XoTextEngine::layout(const std::string& text, int fontSize, double wrapWidth) {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    TTF_Font* f = font(fontSize, 0);
    if (!f) return lines;
    // Within the picture's bound: a wrap width no wider, a line cut at it,
    // and no more lines than its height holds; the rest of the text is left out.
    if (!(wrapWidth > 0) || wrapWidth > m_maxWidth) wrapWidth = wrapWidth > 0 ? m_maxWidth : 0;
    int skip = std::max(1, TTF_FontLineSkip(f));
    size_t maxLines = (size_t)std::max(1, (m_maxHeight - TTF_FontHeight(f)) / skip + 1);
    std::vector<uint32_t> cur;
    std::vector<int> adv;
    double width = 0;
    bool cut = false;  // the line is full: characters up to its end are left out
    auto flush = [&](size_t upTo) {
        Line l;
        l.text = encodeLine(cur, 0, upTo);
        if (!l.text.empty()) TTF_SizeUTF8(f, l.text.c_str(), &l.width, nullptr);
        l.width = std::min(l.width, m_maxWidth);
        lines.push_back(std::move(l));
        // What is left starts the next line, without its leading spaces.
        size_t from = upTo;
        while (from < cur.size() && cur[from] == ' ') ++from;
        cur.erase(cur.begin(), cur.begin() + (long)from);
        adv.erase(adv.begin(), adv.begin() + (long)from);
        width = 0;
        for (int a : adv) width += a;
    };
    size_t i = 0;
    while (i < text.size() && lines.size() < maxLines) {
        if (cut) {
            size_t nl = text.find('\n', i);
            if (nl == std::string::npos) break;
            i = nl;
            cut = false;
        }
        uint32_t cp;
        i += decodeOne(text, i, cp);
        if (cp == '\r') continue;
        if (cp == '\n') {
            flush(cur.size());
            continue;
        }
        if (cp == '\t') cp = ' ';
        int a = advance(f, fontSize, cp);
        if (wrapWidth > 0 && !cur.empty() && width + a > wrapWidth && cp != ' ') {
            cur.push_back(cp);
            adv.push_back(a);
            // Break at the last place the line allows, else just before this character.
            size_t at = cur.size() - 1;
            for (size_t k = cur.size() - 1; k > 0; --k)
                if (canBreakBefore(cur, k)) {
                    at = k;
                    break;
                }
            flush(at);
            continue;
        }
        if (wrapWidth <= 0 && width + a > m_maxWidth) {
            cut = true;
            continue;
        }
        cur.push_back(cp);
        adv.push_back(a);
        width += a;
    }
    if (lines.size() < maxLines) flush(cur.size());
    return lines;
}

XoSize XoTextEngine::measure(const std::string& text, int fontSize, double wrapWidth) {
    auto lines = layout(text, fontSize, wrapWidth);
    if (lines.empty()) return {0, 0};
    TTF_Font* f = font(fontSize, 0);
    int w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    int h = std::min((int)(lines.size() - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f), m_maxHeight);
    return {(double)w, (double)h};
}

void XoTextEngine::setLimits(int maxWidth, int maxHeight) {
    m_maxWidth = std::clamp(maxWidth, 16, kMaxSide);
    m_maxHeight = std::clamp(maxHeight, 16, kMaxSide);
}

SDL_Surface* XoTextEngine::render(const std::string& text, int fontSize, double wrapWidth, const Style& style) {
    auto lines = layout(text, fontSize, wrapWidth);
    TTF_Font* f = font(fontSize, 0);
    if (!f) return nullptr;
    int maxWidth = 0;
    for (auto& l : lines) maxWidth = std::max(maxWidth, l.width);
    if (maxWidth == 0) return nullptr;
    int stroke = std::clamp(style.strokeSize, 0, 64);
    TTF_Font* outlined = stroke > 0 ? font(fontSize, stroke) : nullptr;
    if (stroke > 0 && !outlined) return nullptr;
    int skip = TTF_FontLineSkip(f);
    int w = std::min(maxWidth + 2 * stroke, m_maxWidth);
    int h = std::min((int)(lines.size() - 1) * skip + TTF_FontHeight(f) + 2 * stroke, m_maxHeight);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent pixels of the colour that blends in first, so that the soft
    // edges of the glyphs keep their colour.
    XoColor under = stroke > 0 ? style.strokeColor : style.color;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, under.r, under.g, under.b, 0));
    SDL_Color fill{style.color.r, style.color.g, style.color.b, 255};
    SDL_Color edge{style.strokeColor.r, style.strokeColor.g, style.strokeColor.b, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.text.empty()) continue;
        int x = style.align == 0 ? 0 : style.align == 2 ? maxWidth - l.width : (maxWidth - l.width) / 2;
        int y = (int)i * skip;
        if (outlined) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlined, l.text.c_str(), edge)) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                SDL_Rect d{x, y, s->w, s->h};
                SDL_BlitSurface(s, nullptr, out, &d);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, l.text.c_str(), fill)) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect d{x + stroke, y + stroke, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &d);
            SDL_FreeSurface(s);
        }
    }
    return out;
}
