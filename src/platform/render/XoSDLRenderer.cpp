#include "platform/render/XoSDLRenderer.h"

#include "platform/services/XoFileUtil.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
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

SDL_Texture* textureFrom(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

XoSDLRenderer::XoSDLRenderer(Options options) : m_opt(std::move(options)), m_text(m_opt.fontFile) {
    m_opt.width = std::max(1, m_opt.width);
    m_opt.height = std::max(1, m_opt.height);
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_opt.width, m_opt.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        xoerror("render: no surface of %dx%d: %s", m_opt.width, m_opt.height, SDL_GetError());
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        xoerror("render: no software renderer: %s", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (white) {
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        m_white = textureFrom(m_renderer, white);
        SDL_FreeSurface(white);
    }
}

XoSDLRenderer::~XoSDLRenderer() {
    if (m_measureInstalled) XoUILabelTTF::setMeasure(nullptr);
    clearCaches();
    if (m_white) SDL_DestroyTexture(m_white);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void XoSDLRenderer::installMeasure() {
    if (!m_text.available()) return;
    XoUILabelTTF::setMeasure(
        [this](const std::string& text, int size, double wrap) { return m_text.measure(text, size, wrap); });
    m_measureInstalled = true;
}

void XoSDLRenderer::clearCaches() {
    for (auto& [k, p] : m_pictures)
        if (p.texture) SDL_DestroyTexture(p.texture);
    m_pictures.clear();
    for (auto& [k, l] : m_labels)
        if (l.texture) SDL_DestroyTexture(l.texture);
    m_labels.clear();
    for (auto& [k, c] : m_captions)
        if (c.texture) SDL_DestroyTexture(c.texture);
    m_captions.clear();
}

void XoSDLRenderer::drawScene(const XoScene* scene) {
    if (!m_renderer) return;
    ++m_frame;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, m_opt.background.r, m_opt.background.g, m_opt.background.b, 255);
    SDL_RenderClear(m_renderer);
    XoDrawList::build(scene, m_items);
    for (const auto& item : m_items) {
        setClip(item);
        drawItem(item);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderFlush(m_renderer);
    evictLabels();
}

void XoSDLRenderer::setClip(const XoDrawItem& item) {
    if (!item.clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const XoRect& c = *item.clip;
    int x0 = (int)std::floor(c.x), x1 = (int)std::ceil(c.x + c.w);
    int y0 = (int)std::floor(m_opt.height - (c.y + c.h)), y1 = (int)std::ceil(m_opt.height - c.y);
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void XoSDLRenderer::drawItem(const XoDrawItem& item) {
    switch (item.kind) {
        case XoDrawKind::Picture: drawPicture(item); break;
        case XoDrawKind::Label: drawLabel(item); break;
        case XoDrawKind::Atlas: drawAtlas(item); break;
        case XoDrawKind::Progress: drawProgress(item); break;
        case XoDrawKind::EditBox: drawEditBox(item); break;
    }
}

void XoSDLRenderer::drawTexture(SDL_Texture* t, const SDL_Rect* src, const XoRect& local, const XoAffine& m,
                                double opacity, XoColor tint) {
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
    SDL_FRect dst{(float)(c.x - w / 2), (float)(m_opt.height - c.y - h / 2), (float)w, (float)h};
    SDL_SetTextureAlphaMod(t, alphaOf(opacity));
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-6)
        SDL_RenderCopyF(m_renderer, t, src, &dst);
    else
        SDL_RenderCopyExF(m_renderer, t, src, &dst, angle, nullptr, flip);
}

void XoSDLRenderer::fillRect(const XoRect& local, const XoAffine& m, double opacity, XoColor color) {
    drawTexture(m_white, nullptr, local, m, opacity, color);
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
    ++m_stats.placeholders;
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
    drawTexture(p.texture, nullptr, {0, 0, item.size.width, item.size.height}, item.transform, item.opacity,
                item.element->getColor());
}

XoSDLRenderer::LabelEntry* XoSDLRenderer::label(const XoUIElement* e, const LabelKey& key) {
    auto& entry = m_labels[e];
    auto owner = entry.owner.lock();
    if (owner.get() == e && entry.key == key) {
        ++m_stats.labelHits;
        entry.lastFrame = m_frame;
        return entry.texture ? &entry : nullptr;
    }
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = LabelEntry{};
    entry.owner = e->weak_from_this();
    entry.key = key;
    entry.lastFrame = m_frame;
    XoTextEngine::Style st;
    st.color = key.color;
    st.align = key.align;
    st.strokeSize = key.strokeSize;
    st.strokeColor = key.strokeColor;
    if (SDL_Surface* s = m_text.render(key.text, key.fontSize, key.wrap, st)) {
        entry.texture = textureFrom(m_renderer, s);
        entry.w = s->w, entry.h = s->h;
        SDL_FreeSurface(s);
    }
    ++m_stats.labelRenders;
    return entry.texture ? &entry : nullptr;
}

namespace {
// The block of text placed in the element's box by the label's alignment, centred upright.
XoRect placeText(const XoSize& box, int w, int h, int align) {
    double x = align == 0 ? 0 : align == 2 ? box.width - w : (box.width - w) / 2;
    return {x, (box.height - h) / 2, (double)w, (double)h};
}
}  // namespace

void XoSDLRenderer::drawLabel(const XoDrawItem& item) {
    auto* l = dynamic_cast<const XoUILabelTTF*>(item.element);
    if (!l || l->getText().empty()) return;
    LabelKey key;
    key.revision = l->getRevision();
    key.text = l->getText();
    key.fontSize = l->getFontSize();
    key.wrap = l->getWrapWidth();
    key.align = l->getAlignment();
    key.color = l->getFontColor();
    if (auto* s = dynamic_cast<const XoUIStrokeTTF*>(l)) {
        key.strokeSize = s->getStrokeSize();
        key.strokeColor = s->getStrokeColor();
    }
    if (LabelEntry* e = label(l, key))
        drawTexture(e->texture, nullptr, placeText(item.size, e->w, e->h, key.align), item.transform, item.opacity,
                    {255, 255, 255});
}

void XoSDLRenderer::drawAtlas(const XoDrawItem& item) {
    auto* a = dynamic_cast<const XoUILabelAtlasFont*>(item.element);
    if (!a) return;
    const std::string& text = a->getText();
    const Picture* map = a->getFile().empty() ? nullptr : &picture(a->getFile());
    int iw = a->getItemWidth(), ih = a->getItemHeight();
    if (!map || !map->texture || iw <= 0 || ih <= 0 || map->w < iw || map->h < ih) {
        // No character map: the digits in the label font instead.
        LabelKey key;
        key.text = text;
        key.fontSize = ih > 0 ? ih : 24;
        key.align = 1;
        key.color = a->getColor();
        if (LabelEntry* e = label(a, key))
            drawTexture(e->texture, nullptr, placeText(item.size, e->w, e->h, 1), item.transform, item.opacity,
                        {255, 255, 255});
        return;
    }
    const Picture& p = *map;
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
    auto* box = dynamic_cast<const XoUIEditBox*>(item.element);
    if (!box) return;
    if (!box->getFile().empty()) drawPicture(item);
    bool placeHolder = box->getText().empty();
    LabelKey key;
    key.text = placeHolder ? box->getPlaceHolder() : box->getText();
    if (key.text.empty()) return;
    key.fontSize = box->getFontSize();
    key.align = 0;
    key.color = placeHolder ? XoColor{150, 150, 150} : box->getColor();
    if (LabelEntry* e = label(box, key)) {
        XoRect r = placeText(item.size, e->w, e->h, 0);
        r.x += 4;
        drawTexture(e->texture, nullptr, r, item.transform, item.opacity, {255, 255, 255});
    }
}

void XoSDLRenderer::evictLabels() {
    for (auto it = m_labels.begin(); it != m_labels.end();) {
        auto& e = it->second;
        if (e.owner.expired() || m_frame - e.lastFrame > m_opt.keepUnusedFrames) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            it = m_labels.erase(it);
        } else {
            ++it;
        }
    }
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
    SDL_SetSurfaceBlendMode(m_surface, SDL_BLENDMODE_NONE);
    int rc = (w == m_opt.width && h == m_opt.height) ? SDL_BlitSurface(m_surface, nullptr, out, nullptr)
                                                     : SDL_BlitScaled(m_surface, nullptr, out, nullptr);
    bool ok = rc == 0;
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
