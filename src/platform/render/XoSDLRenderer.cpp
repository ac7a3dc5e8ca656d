#include "platform/render/XoSDLRenderer.h"

#include "platform/services/XoFileUtil.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr XoColor kRingColor{255, 204, 0};
constexpr XoColor kPlaceHolderText{200, 200, 200};
constexpr double kMaxScreenShotScale = 8;

Uint8 alphaOf(double opacity) { return (Uint8)std::lround(std::clamp(opacity, 0.0, 1.0) * 255); }

// A muted colour of its own for each picture name, so neighbouring
// placeholders can be told apart.
XoColor placeholderColor(const std::string& file) {
    size_t h = std::hash<std::string>{}(file);
    return {(uint8_t)(48 + h % 40), (uint8_t)(56 + (h >> 8) % 40), (uint8_t)(72 + (h >> 16) % 48)};
}

// Whether a picture has no transparent pixel, or only fully transparent ones.
void pixelCoverage(SDL_Surface* s, bool& opaque, bool& clear) {
    opaque = clear = false;
    Uint32 key = 0;
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette && SDL_GetColorKey(s, &key) != 0) {
        opaque = true;
        return;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    bool anyClear = false, anyShown = false, anyPart = false;
    for (int y = 0; y < argb->h && !(anyClear && anyShown); ++y) {
        auto* row = (const Uint32*)((const Uint8*)argb->pixels + (size_t)y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            Uint32 a = row[x] >> 24;
            if (a == 0) anyClear = true;
            if (a != 0) anyShown = true;
            if (a != 255) anyPart = true;
        }
    }
    SDL_FreeSurface(argb);
    opaque = !anyPart;
    clear = !anyShown;
}

SDL_Texture* textureFrom(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

namespace {
// Whether the machine seems to have a GPU for OpenGL: without a render node,
// Linux runs OpenGL in software (Mesa's llvmpipe).
bool machineHasGpu() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// Whether an OpenGL renderer draws on the processor (its context is current).
bool openGlInSoftware(const std::string& driver) {
    if (driver.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = (GetString)SDL_GL_GetProcAddress("glGetString");
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string n = (const char*)name;
    for (const char* soft : {"llvmpipe", "softpipe", "Software", "swrast", "SWR"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

std::string rendererName(SDL_Renderer* r, Uint32* flags = nullptr) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return "";
    if (flags) *flags = info.flags;
    return info.name;
}
}  // namespace

XoSDLRenderer::WindowDrawing XoSDLRenderer::windowDrawingFromName(const std::string& name, bool& known) {
    known = true;
    if (name == "software") return WindowDrawing::Software;
    if (name == "accelerated") return WindowDrawing::Accelerated;
    known = name == "auto";
    return WindowDrawing::Auto;
}

XoSDLRenderer::XoSDLRenderer(Options options) : m_opt(std::move(options)), m_text(m_opt.fontFile) {
    m_opt.width = std::max(1, m_opt.width);
    m_opt.height = std::max(1, m_opt.height);
    m_maxLabelW = std::min(kMaxLabelSide, 2 * m_opt.width);
    m_maxLabelH = std::min(kMaxLabelSide, 2 * m_opt.height);
    m_text.setLimits(m_maxLabelW, m_maxLabelH);
    m_window = m_opt.window;
    if (m_window && openAccelerated()) {
        makeWhite();
        return;
    }
    // Software drawing on a surface of the window's size in points; a window
    // is given the rectangles that changed.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_opt.width, m_opt.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        xoerror("render: no surface of %dx%d: %s", m_opt.width, m_opt.height, SDL_GetError());
        return;
    }
    SDL_SetSurfaceBlendMode(m_surface, SDL_BLENDMODE_NONE);
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        xoerror("render: no software renderer: %s", SDL_GetError());
        return;
    }
    m_driver = rendererName(m_renderer);
    if (m_window) {
        // The window's own pixels, without an OpenGL texture behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(m_window)) xoerror("render: the window has no surface: %s", SDL_GetError());
        xolog("render: drawing in software, the window given only what changed");
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    makeWhite();
}

bool XoSDLRenderer::openAccelerated() {
    WindowDrawing how = m_opt.windowDrawing;
    if (how == WindowDrawing::Software || (how == WindowDrawing::Auto && !machineHasGpu())) return false;
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer && how == WindowDrawing::Accelerated) {
        xolog("render: no accelerated renderer for the window (%s): SDL's software one", SDL_GetError());
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) return false;
    Uint32 flags = 0;
    m_driver = rendererName(m_renderer, &flags);
    if (how == WindowDrawing::Auto && openGlInSoftware(m_driver)) {
        // OpenGL on the processor costs more than drawing only what changed in software.
        xolog("render: OpenGL runs in software here: drawing in software instead");
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
        return false;
    }
    // Only a GPU draws a clipped copy as the same pixels as the whole one.
    m_clipExact = !(flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    makeScreen();
    xolog("render: drawing with SDL's %s renderer%s%s", m_driver.c_str(),
          flags & SDL_RENDERER_PRESENTVSYNC ? " (vsync)" : "",
          m_screen ? ", only what changed into a picture of the screen" : ", whole frames");
    return true;
}

void XoSDLRenderer::makeScreen() {
    if (m_screen) SDL_DestroyTexture(m_screen);
    m_screen = nullptr;
    if (!m_window || m_surface || !SDL_RenderTargetSupported(m_renderer)) return;
    // The picture of the screen keeps what was drawn between presents (a back buffer does not).
    m_screen =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_opt.width, m_opt.height);
    if (m_screen && SDL_SetRenderTarget(m_renderer, m_screen) != 0) {
        SDL_DestroyTexture(m_screen);
        m_screen = nullptr;
    }
    if (!m_screen) updateWindowScale();
    m_whole = true;
}

void XoSDLRenderer::makeWhite() {
    if (m_white) SDL_DestroyTexture(m_white);
    m_white = nullptr;
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (white) {
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        m_white = textureFrom(m_renderer, white);
        SDL_FreeSurface(white);
    }
}

XoSDLRenderer::~XoSDLRenderer() {
    if (m_measureInstalled) XoUILabelTTF::setMeasure(nullptr);
    dropTextures();
    if (m_white) SDL_DestroyTexture(m_white);
    if (m_screen) SDL_DestroyTexture(m_screen);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void XoSDLRenderer::installMeasure() {
    if (!m_text.available()) return;
    XoUILabelTTF::setMeasure(
        [this](const std::string& text, int size, double wrap) { return m_text.measure(text, size, wrap); });
    m_measureInstalled = true;
    // Label sizes come from the font from now on.
    XoUIElement::noteChange();
}

void XoSDLRenderer::clearCaches() {
    dropTextures();
    if (m_renderer) {
        makeWhite();
        makeScreen();
    }
    m_whole = true;
}

void XoSDLRenderer::dropTextures() {
    m_opaque.clear();
    for (auto& [k, c] : m_scaled) SDL_DestroyTexture(c.texture);
    m_scaled.clear();
    m_scaledBytes = 0;
    for (auto& [k, p] : m_pictures)
        if (p.texture) SDL_DestroyTexture(p.texture);
    m_pictures.clear();
    for (auto& [k, l] : m_labels) dropLabel(l);
    m_labels.clear();
    for (auto& [k, c] : m_captions)
        if (c.texture) SDL_DestroyTexture(c.texture);
    m_captions.clear();
}

void XoSDLRenderer::updateWindowScale() {
    int ow = 0, oh = 0;
    if (!m_window || SDL_GetRendererOutputSize(m_renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    // Element points stretched over the window, as the pointer is mapped back.
    SDL_RenderSetScale(m_renderer, (float)ow / (float)m_opt.width, (float)oh / (float)m_opt.height);
}

bool XoSDLRenderer::Look::sameFields(const Look& o) const {
    return kind == o.kind && element == o.element && transform == o.transform && size == o.size &&
           opacity == o.opacity && clip == o.clip && ring == o.ring && file == o.file && text == o.text &&
           text2 == o.text2 && color == o.color && revision == o.revision && value == o.value;
}

bool XoSDLRenderer::Look::sameLook(const Look& o) const {
    return sameFields(o) && x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
}

void XoSDLRenderer::lookOf(const XoDrawItem& item, Look& k, const Look* before) {
    const XoUIElement* e = item.element;
    k.text.clear();
    k.text2.clear();
    k.revision = 0;
    k.value = 0;
    k.kind = item.kind;
    k.element = e;
    k.transform = item.transform;
    k.size = item.size;
    k.opacity = item.opacity;
    k.clip = item.clip;
    k.ring = item.inFocusRing;
    k.file = e->getFile();
    k.color = e->getColor();
    switch (item.kind) {
        case XoDrawKind::Picture: break;
        case XoDrawKind::Particles: k.revision = static_cast<const XoParticleSystemQuad*>(e)->getRevision(); break;
        case XoDrawKind::Label: {
            auto* l = static_cast<const XoUILabelTTF*>(e);
            k.revision = l->getRevision();
            if (auto* st = dynamic_cast<const XoUIStrokeTTF*>(l)) k.value = st->getStrokeSize();
            break;
        }
        case XoDrawKind::Atlas: {
            auto* a = static_cast<const XoUILabelAtlasFont*>(e);
            k.text = atlasText(*a);
            k.value = a->getItemWidth() * 4096.0 + a->getItemHeight() + a->getStartChar() / 256.0;
            break;
        }
        case XoDrawKind::Progress: k.value = static_cast<const XoUIProgress*>(e)->getPercentage(); break;
        case XoDrawKind::EditBox: {
            auto* b = static_cast<const XoUIEditBox*>(e);
            k.text = b->getShownText();
            k.text2 = b->getPlaceHolder();
            k.value = b->getFontSize();
            break;
        }
    }
    if (before && before->sameFields(k)) {
        // Shown as it was: it covers what it covered.
        k.exact = before->exact;
        k.x0 = before->x0, k.y0 = before->y0, k.x1 = before->x1, k.y1 = before->y1;
        k.scaled = before->scaled;
        if (k.scaled.texture)
            if (auto it = m_scaled.find(k.scaled); it != m_scaled.end()) it->second.lastFrame = m_frame;
        // Its label picture is still shown.
        if (item.kind != XoDrawKind::Picture && item.kind != XoDrawKind::Particles)
            if (auto it = m_labels.find(e); it != m_labels.end()) it->second.lastFrame = m_frame;
        return;
    }
    // A dry run of its drawing: the screen rectangle of all it draws, and
    // whether every copy is pixel for pixel (no stretching, no turning).
    Probe probe;
    m_probe = &probe;
    m_probeScaled = ScaledKey{};
    drawItem(item);
    m_probe = nullptr;
    k.scaled = m_probeScaled;
    k.exact = probe.exact;
    if (item.clip) {
        const XoRect& c = *item.clip;
        probe.x0 = std::max(probe.x0, (int)std::floor(c.x));
        probe.x1 = std::min(probe.x1, (int)std::ceil(c.x + c.w));
        probe.y0 = std::max(probe.y0, (int)std::floor(m_opt.height - (c.y + c.h)));
        probe.y1 = std::min(probe.y1, (int)std::ceil(m_opt.height - c.y));
    }
    k.x0 = std::max(0, probe.x0), k.x1 = std::min(m_opt.width, probe.x1);
    k.y0 = std::max(0, probe.y0), k.y1 = std::min(m_opt.height, probe.y1);
    if (k.x1 <= k.x0 || k.y1 <= k.y0) k.x0 = k.x1 = k.y0 = k.y1 = 0;
}

void XoSDLRenderer::Probe::add(const XoRect& r, int margin, int screenH) {
    if (r.empty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return;
    auto px = [](double v) { return (int)std::clamp(v, -1e6, 1e6); };
    double top = screenH - (r.y + r.h);
    // The renderer cuts a copy's corners to whole pixels (towards zero):
    // below zero a corner can move one pixel more.
    int mx0 = margin, my0 = margin, mx1 = margin + (r.x < 0 ? 1 : 0), my1 = margin + (top < 0 ? 1 : 0);
    x0 = std::min(x0, px(std::floor(r.x)) - mx0);
    x1 = std::max(x1, px(std::ceil(r.x + r.w)) + mx1);
    y0 = std::min(y0, px(std::floor(top)) - my0);
    y1 = std::max(y1, px(std::ceil(top + r.h)) + my1);
}

namespace {
bool touches(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
// Adds a rectangle to a set of disjoint ones, merging it with those it overlaps.
void addRect(std::vector<SDL_Rect>& set, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < set.size(); ++i)
            if (touches(set[i], r)) {
                r = unite(set[i], r);
                set.erase(set.begin() + (long)i);
                merged = true;
                break;
            }
    }
    set.push_back(r);
}
constexpr size_t kMaxRegions = 32;
// A redraw of more than this share of the screen is done whole.
constexpr double kWholeShare = 0.6;
}  // namespace

std::vector<SDL_Rect> XoSDLRenderer::damage(const std::vector<Look>& before, const std::vector<Look>& now) const {
    std::vector<SDL_Rect> out;
    auto add = [&](const Look& k) { addRect(out, {k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0}); };
    // An element gives at most one item: match them by element.
    std::unordered_map<const XoUIElement*, size_t> index;
    bool sameOrder = before.size() == now.size();
    for (size_t i = 0; sameOrder && i < now.size(); ++i) sameOrder = before[i].element == now[i].element;
    if (sameOrder) {
        for (size_t i = 0; i < now.size(); ++i)
            if (!now[i].sameLook(before[i])) add(before[i]), add(now[i]);
    } else {
        index.reserve(before.size());
        for (size_t i = 0; i < before.size(); ++i) index[before[i].element] = i;
        std::vector<bool> matched(before.size(), false);
        // Old places of the items still there, in the new painting order.
        std::vector<std::pair<size_t, size_t>> kept;  // (new index, old index)
        for (size_t i = 0; i < now.size(); ++i) {
            auto it = index.find(now[i].element);
            if (it == index.end()) {
                add(now[i]);
                continue;
            }
            matched[it->second] = true;
            kept.push_back({i, it->second});
            if (!now[i].sameLook(before[it->second])) add(before[it->second]), add(now[i]);
        }
        for (size_t i = 0; i < before.size(); ++i)
            if (!matched[i]) add(before[i]);
        // Items that changed places in the painting order: all but a longest
        // run kept in order (any two items painted the other way round have
        // one of them outside that run).
        std::vector<size_t> tails, tailAt, prev(kept.size(), SIZE_MAX);
        for (size_t k = 0; k < kept.size(); ++k) {
            size_t v = kept[k].second;
            size_t pos = std::lower_bound(tails.begin(), tails.end(), v) - tails.begin();
            if (pos > 0) prev[k] = tailAt[pos - 1];
            if (pos == tails.size()) {
                tails.push_back(v);
                tailAt.push_back(k);
            } else {
                tails[pos] = v;
                tailAt[pos] = k;
            }
        }
        std::vector<bool> inOrder(kept.size(), false);
        for (size_t k = tailAt.empty() ? SIZE_MAX : tailAt.back(); k != SIZE_MAX; k = prev[k]) inOrder[k] = true;
        for (size_t k = 0; k < kept.size(); ++k)
            if (!inOrder[k]) add(before[kept[k].second]), add(now[kept[k].first]);
    }
    // Too many rectangles: the two whose union adds the least area are merged
    // (all of them into one when there are far too many).
    if (out.size() > 4 * kMaxRegions) {
        SDL_Rect all = out.front();
        for (auto& r : out) all = unite(all, r);
        out = {all};
    }
    auto area = [](const SDL_Rect& r) { return (long long)r.w * r.h; };
    while (out.size() > kMaxRegions) {
        size_t bi = 0, bj = 1;
        long long best = LLONG_MAX;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                long long grow = area(unite(out[i], out[j])) - area(out[i]) - area(out[j]);
                if (grow < best) best = grow, bi = i, bj = j;
            }
        SDL_Rect r = unite(out[bi], out[bj]);
        out.erase(out.begin() + (long)bj);
        out.erase(out.begin() + (long)bi);
        addRect(out, r);
    }
    // A stretched or turned item that meets a region is drawn in it whole: a
    // stretch cut by the region would not sample its picture as the whole one does.
    for (bool grown = !out.empty(); grown;) {
        grown = false;
        for (const auto& k : now) {
            if (k.exact || k.x1 <= k.x0) continue;
            SDL_Rect box{k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0};
            for (size_t i = 0; i < out.size(); ++i) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&out[i], &box, &both) || (both.w == box.w && both.h == box.h)) continue;
                SDL_Rect r = unite(out[i], box);
                out.erase(out.begin() + (long)i);
                addRect(out, r);
                grown = true;
                break;
            }
        }
    }
    double covered = 0;
    for (auto& r : out) covered += (double)r.w * r.h;
    if (covered > kWholeShare * m_opt.width * m_opt.height) out = {{0, 0, m_opt.width, m_opt.height}};
    return out;
}

void XoSDLRenderer::drawScene(const XoScene* scene) {
    if (!m_renderer) return;
    ++m_frame;
    ++m_stats.frames;
    uint64_t change = XoUIElement::changeCount();
    if (!m_whole && change == m_lastChange && scene == m_lastScene) {
        // Nothing changed: the picture stands as it is.
        evictLabels();
        return;
    }
    m_lastChange = change;
    bool newScene = scene != m_lastScene;
    m_lastScene = scene;
    m_builtFrame = m_frame;
    XoDrawList::build(scene, m_items);
    // Filled in place: the texts of the looks keep their room from frame to frame.
    m_looks.resize(m_items.size());
    bool sameItems = !m_whole && m_lastLooks.size() == m_items.size();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Look* before = sameItems && m_lastLooks[i].element == m_items[i].element ? &m_lastLooks[i] : nullptr;
        lookOf(m_items[i], m_looks[i], before);
    }
    bool whole = m_whole;
    std::vector<SDL_Rect> regions;
    if (!whole) {
        regions = damage(m_lastLooks, m_looks);
        // A window's back buffer keeps nothing between presents: it redraws whole.
        whole =
            !regions.empty() &&
            (backBufferOnly() || (regions.size() == 1 && regions[0].w == m_opt.width && regions[0].h == m_opt.height));
    }
    m_whole = false;
    std::swap(m_looks, m_lastLooks);
    // Another screen: the pictures of the one before that it does not show go.
    if (newScene) releaseUnusedPictures();
    if (whole) {
        drawWhole();
        present({{0, 0, m_opt.width, m_opt.height}});
    } else if (!regions.empty()) {
        ++m_stats.draws;
        for (const auto& r : regions) drawRegion(r);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        present(regions);
    }
    evictLabels();
    evictScaled();
}

void XoSDLRenderer::drawWhole() {
    ++m_stats.draws;
    ++m_stats.wholeDraws;
    m_stats.redrawnPixels += (long long)m_opt.width * m_opt.height;
    if (backBufferOnly()) updateWindowScale();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, m_opt.background.r, m_opt.background.g, m_opt.background.b, 255);
    SDL_RenderClear(m_renderer);
    for (const auto& item : m_items) {
        setClip(item, nullptr);
        drawItem(item);
        ++m_stats.itemsDrawn;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void XoSDLRenderer::present(const std::vector<SDL_Rect>& rects) {
    SDL_RenderFlush(m_renderer);
    if (!m_window) return;
    ++m_stats.presents;
    if (m_surface) {
        SDL_Surface* to = SDL_GetWindowSurface(m_window);
        if (!to) return;
        if (to->w == m_opt.width && to->h == m_opt.height) {
            for (SDL_Rect r : rects) SDL_BlitSurface(m_surface, &r, to, &r);
            SDL_UpdateWindowSurfaceRects(m_window, rects.data(), (int)rects.size());
        } else {
            // A window of another size: the picture stretched over it.
            SDL_BlitScaled(m_surface, nullptr, to, nullptr);
            SDL_UpdateWindowSurface(m_window);
        }
        return;
    }
    if (m_screen) {
        // The back buffer gets the whole picture of the screen, stretched to the window.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_screen, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
        SDL_SetRenderTarget(m_renderer, m_screen);
        return;
    }
    SDL_RenderPresent(m_renderer);
}

bool XoSDLRenderer::coversRegion(const XoDrawItem& item, const Look& k, const SDL_Rect& r) {
    // The box of what it may cover holds the pixels it does cover: without it, no.
    if (k.x0 > r.x || k.y0 > r.y || k.x1 < r.x + r.w || k.y1 < r.y + r.h) return false;
    // An opaque picture copied upright, pixel for pixel (or from its scaled copy), in
    // the software renderer; nothing cuts it.
    if (m_clipExact || !k.exact || item.kind != XoDrawKind::Picture || item.inFocusRing || item.clip) return false;
    const XoAffine& m = item.transform;
    if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0) || alphaOf(item.opacity) != 255) return false;
    auto it = m_pictures.find(item.element->getFile());
    if (it == m_pictures.end() || !it->second.texture || it->second.clear || !m_opaque.count(it->second.texture))
        return false;
    // Its place as drawTexture cuts it to whole pixels.
    double w = item.size.width * m.a, h = item.size.height * m.d;
    XoPoint c = m.apply({item.size.width / 2, item.size.height / 2});
    SDL_FRect dst{(float)(c.x - w / 2), (float)(m_opt.height - c.y - h / 2), (float)w, (float)h};
    SDL_Rect at{(int)dst.x, (int)dst.y, (int)dst.w, (int)dst.h};
    return at.x <= r.x && at.y <= r.y && at.x + at.w >= r.x + r.w && at.y + at.h >= r.y + r.h;
}

void XoSDLRenderer::drawRegion(const SDL_Rect& r) {
    m_stats.redrawnPixels += (long long)r.w * r.h;
    // m_lastLooks holds this frame's looks now, one for each item. The topmost
    // opaque picture over the whole region hides the background and all below it.
    size_t first = m_items.size();
    while (first > 0 && !coversRegion(m_items[first - 1], m_lastLooks[first - 1], r)) --first;
    SDL_RenderSetClipRect(m_renderer, &r);
    if (first == 0) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, m_opt.background.r, m_opt.background.g, m_opt.background.b, 255);
        SDL_RenderFillRect(m_renderer, &r);
    } else {
        --first;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < m_items.size(); ++i) {
        const Look& k = m_lastLooks[i];
        if (k.x1 <= r.x || r.x + r.w <= k.x0 || k.y1 <= r.y || r.y + r.h <= k.y0) continue;
        if (!setClip(m_items[i], &r)) continue;
        drawItem(m_items[i]);
        ++m_stats.itemsDrawn;
    }
}

bool XoSDLRenderer::setClip(const XoDrawItem& item, const SDL_Rect* region) {
    if (!item.clip) {
        SDL_RenderSetClipRect(m_renderer, region);
        return true;
    }
    const XoRect& c = *item.clip;
    int x0 = (int)std::floor(c.x), x1 = (int)std::ceil(c.x + c.w);
    int y0 = (int)std::floor(m_opt.height - (c.y + c.h)), y1 = (int)std::ceil(m_opt.height - c.y);
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_Rect both;
    if (region) {
        if (!SDL_IntersectRect(&r, region, &both)) return false;
        r = both;
    }
    SDL_RenderSetClipRect(m_renderer, &r);
    return true;
}

void XoSDLRenderer::drawItem(const XoDrawItem& item) {
    switch (item.kind) {
        case XoDrawKind::Picture: drawPicture(item); break;
        case XoDrawKind::Label: drawLabel(item); break;
        case XoDrawKind::Atlas: drawAtlas(item); break;
        case XoDrawKind::Progress: drawProgress(item); break;
        case XoDrawKind::EditBox: drawEditBox(item); break;
        case XoDrawKind::Particles: drawParticles(item); break;
    }
}

size_t XoSDLRenderer::ScaledHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>{}(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ (size_t)v;
    return h;
}

bool XoSDLRenderer::scalesOnce(int w, int h) const {
    // Larger than twice the screen: stretched as it is drawn (and drawn whole).
    return w > 0 && h > 0 && w <= 2 * m_opt.width + 64 && h <= 2 * m_opt.height + 64;
}

SDL_Texture* XoSDLRenderer::scaledCopy(const ScaledKey& key) {
    auto it = m_scaled.find(key);
    if (it != m_scaled.end()) {
        it->second.lastFrame = m_frame;
        return it->second.texture;
    }
    SDL_Texture* s = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!s) return nullptr;
    SDL_Texture* t = key.texture;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
    SDL_GetTextureBlendMode(t, &blend);
    SDL_GetTextureAlphaMod(t, &alpha);
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    // Drawing into the copy keeps the screen's clipping aside and gives it back after.
    SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, s);
    SDL_Rect part{key.sx, key.sy, key.sw, key.sh};
    SDL_RenderCopy(m_renderer, t, key.sw > 0 ? &part : nullptr, nullptr);
    SDL_SetRenderTarget(m_renderer, screen);
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureBlendMode(s, blend);
    ++m_stats.scaledCopies;
    size_t bytes = (size_t)key.w * key.h * 4;
    m_scaledBytes += bytes;
    m_scaled.emplace(key, Scaled{s, m_frame, bytes});
    return s;
}

void XoSDLRenderer::destroyTexture(SDL_Texture* t) {
    if (!t) return;
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (it->first.texture == t) {
            m_scaledBytes -= std::min(m_scaledBytes, it->second.bytes);
            SDL_DestroyTexture(it->second.texture);
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
    m_opaque.erase(t);
    SDL_DestroyTexture(t);
}

void XoSDLRenderer::releaseUnusedPictures() {
    std::unordered_set<std::string_view> shown;
    for (const Look& k : m_lastLooks) shown.insert(k.file);
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        // A missing picture's entry holds nothing and keeps its absence from being logged again.
        if (it->second.texture && !shown.count(it->first)) {
            destroyTexture(it->second.texture);
            it = m_pictures.erase(it);
        } else {
            ++it;
        }
    }
}

void XoSDLRenderer::evictScaled() {
    // Those the last frame built does not show stay a while, within a small budget (the frames of
    // a looping animation come round again), and all of them within a larger one.
    auto drop = [&](auto it) {
        m_scaledBytes -= std::min(m_scaledBytes, it->second.bytes);
        SDL_DestroyTexture(it->second.texture);
        return m_scaled.erase(it);
    };
    size_t unused = 0;
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (m_builtFrame - it->second.lastFrame > m_opt.keepUnusedFrames) {
            it = drop(it);
            continue;
        }
        if (it->second.lastFrame < m_builtFrame) unused += it->second.bytes;
        ++it;
    }
    while (unused > kUnusedScaledBytes || m_scaledBytes > kScaledBudgetBytes) {
        auto oldest = m_scaled.end();
        for (auto it = m_scaled.begin(); it != m_scaled.end(); ++it)
            if (it->second.lastFrame < m_frame &&
                (oldest == m_scaled.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == m_scaled.end()) break;
        if (oldest->second.lastFrame < m_builtFrame) unused -= std::min(unused, oldest->second.bytes);
        drop(oldest);
    }
}

void XoSDLRenderer::drawTexture(SDL_Texture* t, const SDL_Rect* src, const XoRect& local, const XoAffine& m,
                                double opacity, XoColor tint, bool scaleOnce) {
    if (!t || local.empty()) return;
    XoPoint c = m.apply({local.x + local.w / 2, local.y + local.h / 2});
    double w = local.w * std::hypot(m.a, m.c), h = local.h * std::hypot(m.b, m.d);
    if (!(w > 0 && h > 0) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
    // The screen direction of the element's x axis (screen y grows downwards).
    double dx = m.a, dy = -m.c;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (m.determinant() < 0) {
        flip = SDL_FLIP_HORIZONTAL;
        dx = -dx, dy = -dy;
    }
    double angle = std::atan2(dy, dx) * 180 / kPi;
    bool upright = flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-6;
    SDL_FRect dst{(float)(c.x - w / 2), (float)(m_opt.height - c.y - h / 2), (float)w, (float)h};
    int tw = 0, th = 0;
    if (src)
        tw = src->w, th = src->h;
    else
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    bool stretched = std::fabs(w - tw) > 1e-6 || std::fabs(h - th) > 1e-6;
    // The renderer cuts a copy's place to whole pixels towards zero, as SDL does.
    SDL_Rect at{(int)dst.x, (int)dst.y, (int)dst.w, (int)dst.h};
    ScaledKey key{t, src ? src->x : 0, src ? src->y : 0, src ? src->w : 0, src ? src->h : 0, at.w, at.h};
    bool once = !m_clipExact && scaleOnce && upright && stretched && scalesOnce(at.w, at.h);
    if (m_probe) {
        // A turned copy's corners are rounded by the turn: a margin for them.
        m_probe->add(XoDrawList::bounds(m, local), upright ? 0 : 2, m_opt.height);
        if (!m_clipExact && !once && (!upright || stretched)) m_probe->exact = false;
        // The scaled copy an item still shows stays.
        if (once) {
            m_probeScaled = key;
            if (auto it = m_scaled.find(key); it != m_scaled.end()) it->second.lastFrame = m_frame;
        }
        return;
    }
    // An opaque picture drawn upright and opaque is the same pixels copied without blending.
    bool solid = scaleOnce && upright && alphaOf(opacity) == 255 && m_opaque.count(t) > 0;
    SDL_Texture* drawn = t;
    if (once) {
        if (at.w <= 0 || at.h <= 0) return;
        drawn = scaledCopy(key);
        if (!drawn) drawn = t, once = false;
    }
    SDL_SetTextureAlphaMod(drawn, alphaOf(opacity));
    SDL_SetTextureColorMod(drawn, tint.r, tint.g, tint.b);
    if (solid) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
    if (once)
        SDL_RenderCopy(m_renderer, drawn, nullptr, &at);
    else if (upright)
        SDL_RenderCopyF(m_renderer, t, src, &dst);
    else
        SDL_RenderCopyExF(m_renderer, t, src, &dst, angle, nullptr, flip);
    if (solid) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
}

void XoSDLRenderer::fillRect(const XoRect& local, const XoAffine& m, double opacity, XoColor color) {
    if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) {
        // Turned or mirrored: a stretched white pixel.
        drawTexture(m_white, nullptr, local, m, opacity, color, false);
        return;
    }
    // Upright: filled as it is, so that a clipped fill is the same pixels as a whole one.
    XoRect r = XoDrawList::bounds(m, local);
    if (r.empty() || !std::isfinite(r.x) || !std::isfinite(r.y)) return;
    if (m_probe) {
        m_probe->add(r, 0, m_opt.height);
        return;
    }
    SDL_FRect dst{(float)r.x, (float)(m_opt.height - r.y - r.h), (float)r.w, (float)r.h};
    Uint8 alpha = alphaOf(opacity);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, alpha);
    // An opaque fill is the same pixels without blending, which costs more in software.
    if (alpha == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(m_renderer, &dst);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

const XoSDLRenderer::Picture& XoSDLRenderer::picture(const std::string& file) {
    auto it = m_pictures.find(file);
    if (it != m_pictures.end()) return it->second;
    Picture p;
    // Installed resource updates come before the shipped resources.
    std::filesystem::path full = XoFileUtil::getInstance().fullPathForFilename(file);
    std::error_code ec;
    SDL_Surface* s =
        !full.empty() && std::filesystem::is_regular_file(full, ec) ? IMG_Load(full.string().c_str()) : nullptr;
    if (s) {
        p.texture = textureFrom(m_renderer, s);
        p.w = s->w, p.h = s->h;
        bool opaque = false;
        pixelCoverage(s, opaque, p.clear);
        if (p.texture && opaque) m_opaque.insert(p.texture);
        SDL_FreeSurface(s);
        ++m_stats.pictureLoads;
    }
    if (!p.texture) {
        ++m_stats.missingPictures;
        xolog("render: picture %s not found, drawn as a placeholder", file.c_str());
    }
    return m_pictures.emplace(file, p).first->second;
}

const XoSDLRenderer::Picture* XoSDLRenderer::caption(const std::string& text, int fontSize) {
    std::string key = std::to_string(fontSize) + ":" + text;
    auto it = m_captions.find(key);
    if (it == m_captions.end()) {
        Picture p;
        XoTextEngine::Style st;
        st.color = kPlaceHolderText;
        if (SDL_Surface* s = m_text.render(text, fontSize, 0, st)) {
            p.texture = textureFrom(m_renderer, s);
            p.w = s->w, p.h = s->h;
            SDL_FreeSurface(s);
        }
        it = m_captions.emplace(key, p).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

void XoSDLRenderer::drawPlaceholder(const XoDrawItem& item, const std::string& file) {
    if (item.inFocusRing) {
        drawRing(item);
        return;
    }
    if (!m_probe) ++m_stats.placeholders;
    double W = item.size.width, H = item.size.height;
    XoColor fill = placeholderColor(file);
    XoColor edge{(uint8_t)std::min(255, fill.r + 60), (uint8_t)std::min(255, fill.g + 60),
                 (uint8_t)std::min(255, fill.b + 60)};
    fillRect({0, 0, W, H}, item.transform, item.opacity, fill);
    double t = std::min({1.0, W / 2, H / 2});
    fillRect({0, 0, W, t}, item.transform, item.opacity, edge);
    fillRect({0, H - t, W, t}, item.transform, item.opacity, edge);
    fillRect({0, 0, t, H}, item.transform, item.opacity, edge);
    fillRect({W - t, 0, t, H}, item.transform, item.opacity, edge);
    std::string name = std::filesystem::path(file).filename().string();
    if (name.empty()) return;
    const Picture* cap = caption(name, W >= 240 && H >= 120 ? 20 : 14);
    if (!cap) return;
    // Shrunk to fit inside the placeholder; left out when it would be unreadable.
    double fit = std::min({1.0, (W - 4) / cap->w, (H - 2) / cap->h});
    if (fit < 0.35) return;
    double cw = cap->w * fit, ch = cap->h * fit;
    drawTexture(cap->texture, nullptr, {(W - cw) / 2, (H - ch) / 2, cw, ch}, item.transform, item.opacity,
                {255, 255, 255});
}

void XoSDLRenderer::drawRing(const XoDrawItem& item) {
    double W = item.size.width, H = item.size.height;
    double t = std::min({3.0, W / 2, H / 2});
    fillRect({0, 0, W, t}, item.transform, item.opacity, kRingColor);
    fillRect({0, H - t, W, t}, item.transform, item.opacity, kRingColor);
    fillRect({0, 0, t, H}, item.transform, item.opacity, kRingColor);
    fillRect({W - t, 0, t, H}, item.transform, item.opacity, kRingColor);
}

void XoSDLRenderer::drawPicture(const XoDrawItem& item) {
    const std::string& file = item.element->getFile();
    const Picture& p = picture(file);
    if (!p.texture) {
        drawPlaceholder(item, file);
        return;
    }
    if (p.clear) return;
    drawTexture(p.texture, nullptr, {0, 0, item.size.width, item.size.height}, item.transform, item.opacity,
                item.element->getColor());
}

void XoSDLRenderer::drawParticles(const XoDrawItem& item) {
    auto* system = static_cast<const XoParticleSystemQuad*>(item.element);
    const Picture& p = picture(system->getFile());
    const bool additive = system->config().blend == XoParticleBlend::Additive;
    if (p.texture && !m_probe) SDL_SetTextureBlendMode(p.texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // Each particle: a square of its size about its place from the middle,
    // turned by its spin, tinted and faded by its colour.
    const XoPoint middle{item.size.width / 2, item.size.height / 2};
    for (const XoParticle& q : system->getParticles()) {
        if (q.size <= 0 || q.color.a <= 0) continue;
        double r = -q.rotation * kPi / 180.0, cs = std::cos(r), sn = std::sin(r);
        XoAffine at{cs, -sn, sn, cs, middle.x + q.position.x, middle.y + q.position.y};
        XoRect local{-q.size / 2, -q.size / 2, q.size, q.size};
        XoColor tint{(uint8_t)std::lround(q.color.r), (uint8_t)std::lround(q.color.g), (uint8_t)std::lround(q.color.b)};
        double opacity = item.opacity * q.color.a / 255.0;
        if (p.texture)
            drawTexture(p.texture, nullptr, local, item.transform * at, opacity, tint, false);
        else
            fillRect(local, item.transform * at, opacity, tint);
    }
    if (p.texture && additive && !m_probe) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
}

XoSDLRenderer::LabelEntry* XoSDLRenderer::label(const XoUIElement* e, const LabelKey& key, const std::string& text) {
    auto& entry = m_labels[e];
    auto owner = entry.owner.lock();
    if (owner.get() == e && entry.key == key) {
        if (entry.lastFrame != m_frame) ++m_stats.labelHits;
        entry.lastFrame = m_frame;
        return entry.texture ? &entry : nullptr;
    }
    dropLabel(entry);
    entry = LabelEntry{};
    entry.owner = e->weak_from_this();
    entry.key = key;
    entry.lastFrame = m_frame;
    XoTextEngine::Style st;
    st.color = key.color;
    st.align = key.align;
    st.strokeSize = key.strokeSize;
    st.strokeColor = key.strokeColor;
    // Within the budget of all label pictures, the others first making room.
    keepLabelBudget(e);
    if (SDL_Surface* s = m_text.render(text, key.fontSize, key.wrap, st)) {
        entry.texture = textureFrom(m_renderer, s);
        entry.w = s->w, entry.h = s->h;
        SDL_FreeSurface(s);
        if (entry.texture) {
            m_stats.labelBytes += (size_t)entry.w * entry.h * 4;
            m_stats.labelBytesPeak = std::max(m_stats.labelBytesPeak, m_stats.labelBytes);
        }
    }
    ++m_stats.labelRenders;
    return entry.texture ? &entry : nullptr;
}

void XoSDLRenderer::dropLabel(LabelEntry& e) {
    if (!e.texture) return;
    destroyTexture(e.texture);
    e.texture = nullptr;
    m_stats.labelBytes -= std::min(m_stats.labelBytes, (size_t)e.w * e.h * 4);
}

void XoSDLRenderer::keepLabelBudget(const XoUIElement* keep) {
    // Room for one more picture of the largest size: the least recently drawn go first.
    size_t room = (size_t)m_maxLabelW * m_maxLabelH * 4;
    size_t budget = std::max(m_opt.labelBudgetBytes, room);
    if (m_stats.labelBytes + room <= budget) return;
    // The oldest come from a heap of (frame last drawn, label), kept between
    // calls: one drawn since it went in goes back at its new frame, one gone or
    // without a picture is passed over. The heap is filled from every label
    // only when it runs dry, so an eviction costs logarithmic time.
    const auto newer = std::greater<LabelAge>();
    std::vector<LabelAge> aside;  // the label being made stays
    bool filled = false;
    while (m_stats.labelBytes + room > budget) {
        if (m_labelAges.empty()) {
            if (filled) break;
            filled = true;
            for (const auto& [el, entry] : m_labels)
                if (entry.texture) m_labelAges.emplace_back(entry.lastFrame, el);
            std::make_heap(m_labelAges.begin(), m_labelAges.end(), newer);
            continue;
        }
        std::pop_heap(m_labelAges.begin(), m_labelAges.end(), newer);
        const LabelAge age = m_labelAges.back();
        m_labelAges.pop_back();
        auto it = m_labels.find(age.second);
        if (it == m_labels.end() || !it->second.texture) continue;
        LabelEntry& entry = it->second;
        if (age.second == keep || entry.lastFrame != age.first) {
            (age.second == keep ? aside : m_labelAges).emplace_back(entry.lastFrame, age.second);
            if (age.second != keep) std::push_heap(m_labelAges.begin(), m_labelAges.end(), newer);
            continue;
        }
        // One drawn in this frame is made again when it is next drawn.
        dropLabel(entry);
        entry.key = LabelKey{};
    }
    for (const LabelAge& a : aside) {
        m_labelAges.push_back(a);
        std::push_heap(m_labelAges.begin(), m_labelAges.end(), newer);
    }
}

namespace {
// The block of text placed in the element's box by the label's alignment, centred upright.
XoRect placeText(const XoSize& box, int w, int h, int align) {
    double x = align == 0 ? 0 : align == 2 ? box.width - w : (box.width - w) / 2;
    return {x, (box.height - h) / 2, (double)w, (double)h};
}
}  // namespace

bool XoSDLRenderer::labelOf(const XoDrawItem& item, LabelEntry*& entry, XoRect& where) {
    LabelKey key;
    const std::string* text = &key.text;
    if (auto* l = dynamic_cast<const XoUILabelTTF*>(item.element)) {
        if (l->getText().empty()) return false;
        // The revision stands for the text: a long text is not copied each frame.
        key.revision = l->getRevision();
        text = &l->getText();
        key.fontSize = l->getFontSize();
        key.wrap = l->getWrapWidth();
        key.align = l->getAlignment();
        key.color = l->getFontColor();
        if (auto* s = dynamic_cast<const XoUIStrokeTTF*>(l)) {
            key.strokeSize = s->getStrokeSize();
            key.strokeColor = s->getStrokeColor();
        }
    } else if (auto* a = dynamic_cast<const XoUILabelAtlasFont*>(item.element)) {
        const Picture* map = a->getFile().empty() ? nullptr : &picture(a->getFile());
        int iw = a->getItemWidth(), ih = a->getItemHeight();
        if (map && map->texture && iw > 0 && ih > 0 && map->w >= iw && map->h >= ih) return false;
        // No character map: the digits in the label font instead.
        key.text = atlasText(*a);
        key.fontSize = ih > 0 ? ih : 24;
        key.align = 1;
        key.color = a->getColor();
    } else if (auto* box = dynamic_cast<const XoUIEditBox*>(item.element)) {
        // While edited, the typed text with the input method's composition and the cursor.
        bool placeHolder = box->getText().empty() && !box->isEditing();
        key.text = placeHolder ? box->getPlaceHolder() : box->getShownText();
        if (key.text.empty()) return false;
        key.fontSize = box->getFontSize();
        key.align = 0;
        key.color = placeHolder ? XoColor{150, 150, 150} : box->getColor();
    } else {
        return false;
    }
    entry = label(item.element, key, *text);
    if (!entry) return false;
    where = placeText(item.size, entry->w, entry->h, key.align);
    if (dynamic_cast<const XoUIEditBox*>(item.element)) where.x += 4;
    return true;
}

void XoSDLRenderer::drawLabel(const XoDrawItem& item) {
    LabelEntry* e = nullptr;
    XoRect where;
    if (labelOf(item, e, where)) drawTexture(e->texture, nullptr, where, item.transform, item.opacity, {255, 255, 255});
}

std::string XoSDLRenderer::atlasText(const XoUILabelAtlasFont& a) const {
    // No more digits than a label picture's width holds: the rest is cut.
    size_t most = (size_t)(m_maxLabelW / std::max(1, a.getItemWidth()));
    return a.getText().substr(0, std::max<size_t>(1, most));
}

void XoSDLRenderer::drawAtlas(const XoDrawItem& item) {
    auto* a = dynamic_cast<const XoUILabelAtlasFont*>(item.element);
    if (!a) return;
    LabelEntry* e = nullptr;
    XoRect where;
    if (labelOf(item, e, where)) {
        drawTexture(e->texture, nullptr, where, item.transform, item.opacity, {255, 255, 255});
        return;
    }
    std::string text = atlasText(*a);
    if (a->getFile().empty()) return;
    const Picture& p = picture(a->getFile());
    int iw = a->getItemWidth(), ih = a->getItemHeight();
    if (!p.texture || iw <= 0 || ih <= 0 || p.w < iw || p.h < ih) return;
    int cols = p.w / iw, rows = p.h / ih;
    double total = (double)text.size() * iw;
    XoRect block = placeText(item.size, (int)total, ih, 1);
    for (size_t i = 0; i < text.size(); ++i) {
        int index = (unsigned char)text[i] - (unsigned char)a->getStartChar();
        if (index < 0 || index >= cols * rows) continue;  // not in the map: a gap
        SDL_Rect src{index % cols * iw, index / cols * ih, iw, ih};
        drawTexture(p.texture, &src, {block.x + (double)i * iw, block.y, (double)iw, (double)ih}, item.transform,
                    item.opacity, a->getColor());
    }
}

void XoSDLRenderer::drawProgress(const XoDrawItem& item) {
    auto* bar = dynamic_cast<const XoUIProgress*>(item.element);
    if (!bar) return;
    double part = bar->getPercentage() / 100.0;
    const Picture& p = picture(bar->getFile());
    double W = item.size.width, H = item.size.height;
    if (!p.texture) {
        drawPlaceholder(item, bar->getFile());
        fillRect({0, 0, W * part, H}, item.transform, item.opacity * 0.6, {96, 200, 120});
        return;
    }
    int sw = (int)std::lround(p.w * part);
    if (sw <= 0) return;
    SDL_Rect src{0, 0, sw, p.h};
    drawTexture(p.texture, &src, {0, 0, W * sw / p.w, H}, item.transform, item.opacity, bar->getColor());
}

void XoSDLRenderer::drawEditBox(const XoDrawItem& item) {
    if (!item.element->getFile().empty()) drawPicture(item);
    drawLabel(item);
}

void XoSDLRenderer::evictLabels() {
    for (auto it = m_labels.begin(); it != m_labels.end();) {
        auto& e = it->second;
        // Labels of the last frame built are still shown, however long ago that was.
        bool shown = e.lastFrame == m_builtFrame;
        if (e.owner.expired() || (!shown && m_frame - e.lastFrame > m_opt.keepUnusedFrames)) {
            dropLabel(e);
            it = m_labels.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Surface* XoSDLRenderer::readScreenPixels() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_opt.width, m_opt.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

SDL_Surface* XoSDLRenderer::readWindowPixels() {
    // A back buffer keeps nothing after a present: the current picture (the
    // items of the last frame built) is drawn again, read, and presented.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, m_opt.background.r, m_opt.background.g, m_opt.background.b, 255);
    SDL_RenderClear(m_renderer);
    for (const auto& item : m_items) {
        setClip(item, nullptr);
        drawItem(item);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Read in output pixels: the scale does not apply to the rectangle read.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    SDL_RenderSetScale(m_renderer, 1, 1);
    int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_RenderSetScale(m_renderer, sx, sy);
    SDL_RenderPresent(m_renderer);
    if (rc != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool XoSDLRenderer::screenShot(const std::string& path, double scale) {
    if (!m_renderer) {
        xoerror("screenShot %s: nothing to draw with", path.c_str());
        return false;
    }
    if (!(scale > 0) || scale > kMaxScreenShotScale) {
        xoerror("screenShot %s: scale %g is not in (0, %g]", path.c_str(), scale, kMaxScreenShotScale);
        return false;
    }
    drawScene(XoDirector::exists() ? XoDirector::getInstance().getRunningScene() : nullptr);
    int w = std::max(1, (int)std::lround(m_opt.width * scale)), h = std::max(1, (int)std::lround(m_opt.height * scale));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        xoerror("screenShot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // The window's picture is read back from its renderer; the surface holds it otherwise.
    SDL_Surface* from = m_surface ? m_surface : m_screen ? readScreenPixels() : readWindowPixels();
    bool ok = from != nullptr;
    if (ok) {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        int rc = (w == from->w && h == from->h) ? SDL_BlitSurface(from, nullptr, out, nullptr)
                                                : SDL_BlitScaled(from, nullptr, out, nullptr);
        ok = rc == 0;
    }
    if (from && from != m_surface) SDL_FreeSurface(from);
    std::filesystem::path target(path);
    std::error_code ec;
    if (ok && target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Written whole under another name, then renamed over the old picture.
    std::string tmp = path + ".part";
    if (ok) ok = (XoRender::isJpegPath(path) ? IMG_SaveJPG(out, tmp.c_str(), 90) : IMG_SavePNG(out, tmp.c_str())) == 0;
    SDL_FreeSurface(out);
    if (ok) {
        std::filesystem::rename(tmp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        xoerror("screenShot %s: not written (%s)", path.c_str(), ec ? ec.message().c_str() : SDL_GetError());
        std::filesystem::remove(tmp, ec);
    }
    return ok;
}
