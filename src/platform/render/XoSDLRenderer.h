#pragma once
// The SDL2 drawing back end: SDL's software renderer on a surface of the
// window's size in points, so that it draws the same with a window, with SDL's
// dummy video driver or with no video at all. Pictures come from the resource
// folder (SDL2_image); a missing one is drawn as a flat placeholder of its size
// showing its file's name. Labels are drawn with SDL2_ttf; their textures are
// kept until the label's text, colour or size changes.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/XoRenderer.h"
#include "platform/render/XoTextEngine.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
class XoUIElement;

class XoSDLRenderer : public XoRenderer {
public:
    struct Options {
        int width = 1280, height = 720;
        std::string fontFile;  // empty: the font of the settings
        XoColor background{0, 0, 0};
        // Frames a label's texture is kept after it was last drawn.
        int keepUnusedFrames = 120;
    };
    explicit XoSDLRenderer(Options options);
    ~XoSDLRenderer() override;
    XoSDLRenderer(const XoSDLRenderer&) = delete;
    XoSDLRenderer& operator=(const XoSDLRenderer&) = delete;

    // False when SDL could not make the surface or its renderer (logged).
    bool isReady() const { return m_renderer != nullptr; }
    void drawScene(const XoScene* scene) override;
    bool screenShot(const std::string& path, double scale) override;

    // The pixels of the last frame drawn (ARGB8888, width x height).
    SDL_Surface* surface() const { return m_surface; }
    int width() const { return m_opt.width; }
    int height() const { return m_opt.height; }
    XoTextEngine& text() { return m_text; }
    // Makes label sizes come from the font (XoUILabelTTF::setMeasure); the
    // measure goes away with this back end.
    void installMeasure();

    struct Stats {
        long long labelRenders = 0;     // label textures made
        long long labelHits = 0;        // label textures reused
        long long pictureLoads = 0;     // picture files loaded
        long long missingPictures = 0;  // distinct picture files not found
        long long placeholders = 0;     // placeholders drawn
    };
    const Stats& stats() const { return m_stats; }
    size_t labelCacheSize() const { return m_labels.size(); }
    // Drops every cached texture (pictures and labels).
    void clearCaches();

private:
    struct Picture {
        SDL_Texture* texture = nullptr;  // none: the file is missing
        int w = 0, h = 0;
    };
    struct LabelKey {
        int revision = -1;
        std::string text;
        int fontSize = 0;
        double wrap = 0;
        int align = 0;
        XoColor color, strokeColor;
        int strokeSize = 0;
        bool operator==(const LabelKey&) const = default;
    };
    struct LabelEntry {
        std::weak_ptr<const XoUIElement> owner;
        LabelKey key;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long lastFrame = 0;
    };

    void drawItem(const XoDrawItem& item);
    void drawPicture(const XoDrawItem& item);
    void drawLabel(const XoDrawItem& item);
    void drawAtlas(const XoDrawItem& item);
    void drawProgress(const XoDrawItem& item);
    void drawEditBox(const XoDrawItem& item);
    void drawPlaceholder(const XoDrawItem& item, const std::string& file);
    void drawRing(const XoDrawItem& item);
    // Draws (part of) a texture into a rectangle of element points.
    void drawTexture(SDL_Texture* t, const SDL_Rect* src, const XoRect& local, const XoAffine& m, double opacity,
                     XoColor tint);
    void fillRect(const XoRect& local, const XoAffine& m, double opacity, XoColor color);
    // The label texture of an element, made when its key changed.
    LabelEntry* label(const XoUIElement* e, const LabelKey& key);
    // A text texture cached by its text (placeholder names).
    const Picture* caption(const std::string& text, int fontSize);
    const Picture& picture(const std::string& file);
    void setClip(const XoDrawItem& item);
    void evictLabels();

    Options m_opt;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_white = nullptr;
    XoTextEngine m_text;
    bool m_measureInstalled = false;
    std::unordered_map<std::string, Picture> m_pictures;
    std::unordered_map<const XoUIElement*, LabelEntry> m_labels;
    std::unordered_map<std::string, Picture> m_captions;
    std::vector<XoDrawItem> m_items;
    long long m_frame = 0;
    Stats m_stats;
};
