#pragma once
// The SDL2 drawing back end. Without a window (headless runs, tests) it draws
// with SDL's software renderer on a surface of the window's size in points;
// given a window it draws as WindowDrawing says: on such a surface, handing
// the window the rectangles that changed, or through the window's own SDL
// renderer. Pictures come from the resource folder (SDL2_image); a missing one
// is drawn as a flat placeholder of its size showing its file's name. Labels
// are drawn with SDL2_ttf; their textures are kept until the label's text,
// colour or size changes, each no larger than a bound and all of them
// together within a budget.
//
// A frame costs only what changed: when no element changed since the last
// frame drawn, a frame draws and presents nothing. Otherwise the frame's
// drawing items are compared with the last frame's, and only the union of the
// changed items' old and new rectangles is redrawn (a window without a
// picture of the screen to draw into redraws whole: its back buffer keeps
// nothing between presents).
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/XoRenderer.h"
#include "platform/render/XoTextEngine.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Rect;
class XoUIElement;
class XoUILabelAtlasFont;

class XoSDLRenderer : public XoRenderer {
public:
    // How a window is drawn. Software: on a surface, the window given the
    // rectangles that changed. Accelerated: SDL's accelerated renderer
    // (SDL's software one for the window when there is none) drawing what
    // changed into a picture of the screen, which is presented whole. Auto:
    // accelerated where the machine has a GPU and OpenGL does not run on the
    // processor, else software.
    enum class WindowDrawing { Auto, Software, Accelerated };
    struct Options {
        int width = 1280, height = 720;
        std::string fontFile;  // empty: the font of the settings
        XoColor background{0, 0, 0};
        // Frames a label's texture is kept after it was last drawn.
        int keepUnusedFrames = 120;
        // Draw into this window (it outlives the renderer); none: on a surface.
        SDL_Window* window = nullptr;
        // Bytes all label textures together may hold (4 bytes a pixel).
        size_t labelBudgetBytes = 64u << 20;
        // How a window is drawn (see WindowDrawing).
        WindowDrawing windowDrawing = WindowDrawing::Auto;
    };
    // The setting's names "auto", "software", "accelerated"; `known` false for any other (auto).
    static WindowDrawing windowDrawingFromName(const std::string& name, bool& known);
    // A label's picture is at most this many pixels wide or tall, and no more
    // than twice the window's width or height.
    static constexpr int kMaxLabelSide = 4096;
    explicit XoSDLRenderer(Options options);
    ~XoSDLRenderer() override;
    XoSDLRenderer(const XoSDLRenderer&) = delete;
    XoSDLRenderer& operator=(const XoSDLRenderer&) = delete;

    // False when SDL could not make the surface or its renderer (logged).
    bool isReady() const { return m_renderer != nullptr; }
    void drawScene(const XoScene* scene) override;
    void releaseUnused() override { releaseUnusedPictures(); }
    bool screenShot(const std::string& path, double scale) override;
    // The next frame draws whole (a window exposed or resized, a lost device).
    void invalidate() { m_whole = true; }
    // True when drawing through a window's renderer.
    bool drawsToWindow() const { return m_window != nullptr; }
    // The name of SDL's render driver in use ("software", "opengl", ...).
    const std::string& driverName() const { return m_driver; }

    // The pixels of the last frame drawn (ARGB8888, width x height); none
    // when drawing through a window's renderer.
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
        long long frames = 0;           // drawScene calls
        long long draws = 0;            // frames that drew anything
        long long wholeDraws = 0;       // of them, frames drawn whole
        long long presents = 0;         // frames given to the window
        long long redrawnPixels = 0;    // pixels drawn over, in all
        long long itemsDrawn = 0;       // drawing items drawn, in all
        long long scaledCopies = 0;     // stretched copies made
        size_t labelBytes = 0;          // label texture bytes held now
        size_t labelBytesPeak = 0;      // the most they ever held
    };
    const Stats& stats() const { return m_stats; }
    size_t labelCacheSize() const { return m_labels.size(); }
    // The largest label picture this renderer makes.
    int maxLabelWidth() const { return m_maxLabelW; }
    int maxLabelHeight() const { return m_maxLabelH; }
    // Drops every cached texture (pictures and labels), as when the drawing
    // device was lost; the next frame draws whole.
    void clearCaches();

private:
    struct Picture {
        SDL_Texture* texture = nullptr;  // none: the file is missing
        int w = 0, h = 0;
        bool clear = false;  // every pixel fully transparent: drawn as nothing
    };
    struct LabelKey {
        uint64_t revision = 0;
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

    // A stretched copy of (part of) a texture at the size it is drawn.
    struct ScaledKey {
        SDL_Texture* texture = nullptr;
        int sx = 0, sy = 0, sw = 0, sh = 0;  // the source part; sw 0: all of it
        int w = 0, h = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    // What one drawing item shows, to tell the items that changed since the last frame.
    struct Look {
        XoDrawKind kind = XoDrawKind::Picture;
        const XoUIElement* element = nullptr;
        XoAffine transform;
        XoSize size;
        double opacity = 1;
        std::optional<XoRect> clip;
        bool ring = false;
        std::string file, text, text2;
        XoColor color;
        uint64_t revision = 0;
        double value = 0;
        bool exact = true;                     // drawn pixel for pixel: a clipped drawing is part of the whole one
        bool sameFields(const Look& o) const;  // all but the pixels it covers
        bool sameLook(const Look& o) const;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the pixels it may cover (top-left origin, end exclusive)
        ScaledKey scaled;                    // the stretched copy it draws (texture none: none)
    };
    // The look of an item; one unchanged since `before` (the same element's
    // last look) covers the same pixels without a dry run.
    void lookOf(const XoDrawItem& item, Look& look, const Look* before);
    // What a dry run of an item's drawing finds.
    struct Probe {
        int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;  // pixels (top-left origin)
        bool exact = true;
        // Adds the pixels of a rectangle of window points (y up), with a margin.
        void add(const XoRect& r, int margin, int screenH);
    };
    Probe* m_probe = nullptr;  // set: drawing only measures
    ScaledKey m_probeScaled;   // the stretched copy the dry run met last
    // The pixel rectangles to draw again; none when nothing changed, one of the whole screen for a whole redraw.
    std::vector<SDL_Rect> damage(const std::vector<Look>& before, const std::vector<Look>& now) const;
    void drawWhole();
    // Hands the rectangles drawn to the window (a flush without one).
    void present(const std::vector<SDL_Rect>& rects);
    // A window drawn straight into its back buffer, which keeps nothing between presents.
    bool backBufferOnly() const { return m_window && !m_surface && !m_screen; }
    bool openAccelerated();
    void makeScreen();
    void dropTextures();
    SDL_Surface* readScreenPixels();
    void drawRegion(const SDL_Rect& r);
    // Whether the item, drawn, puts opaque pixels over every pixel of the region.
    bool coversRegion(const XoDrawItem& item, const Look& k, const SDL_Rect& r);
    void drawItem(const XoDrawItem& item);
    void drawPicture(const XoDrawItem& item);
    void drawParticles(const XoDrawItem& item);
    void drawLabel(const XoDrawItem& item);
    void drawAtlas(const XoDrawItem& item);
    void drawProgress(const XoDrawItem& item);
    void drawEditBox(const XoDrawItem& item);
    void drawPlaceholder(const XoDrawItem& item, const std::string& file);
    void drawRing(const XoDrawItem& item);
    // Draws (part of) a texture into a rectangle of element points. A
    // stretched upright copy goes through a copy scaled once to its size
    // (software drawing), so that a region of it is the same pixels as the
    // whole; `scaleOnce` false draws it stretched each time (particles).
    void drawTexture(SDL_Texture* t, const SDL_Rect* src, const XoRect& local, const XoAffine& m, double opacity,
                     XoColor tint, bool scaleOnce = true);
    // Stretched copies of textures at the size they are drawn, kept while
    // they are drawn (within a budget).
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        long long lastFrame = 0;
        size_t bytes = 0;
    };
    // What the scaled copies hold at most, beyond those drawn in the current
    // frame, and of them those the last frame built does not show.
    static constexpr size_t kScaledBudgetBytes = 32u << 20, kUnusedScaledBytes = 6u << 20;
    size_t m_scaledBytes = 0;
    // Whether a copy of w x h pixels is scaled once (a bound on its size).
    bool scalesOnce(int w, int h) const;
    // The copy of a texture (part) scaled to w x h, made when missing; none when it cannot be made.
    SDL_Texture* scaledCopy(const ScaledKey& key);
    // Destroys a texture with the scaled copies made of it.
    void destroyTexture(SDL_Texture* t);
    void evictScaled();
    // Lets go of the pictures no item of the last frame built shows.
    void releaseUnusedPictures();
    void fillRect(const XoRect& local, const XoAffine& m, double opacity, XoColor color);
    // The label texture of an element, made when its key changed.
    LabelEntry* label(const XoUIElement* e, const LabelKey& key, const std::string& text);
    // The label texture of an item (labels, digits without a map, edit boxes)
    // and where it goes in the element's points; false when it has none.
    bool labelOf(const XoDrawItem& item, LabelEntry*& entry, XoRect& where);
    void dropLabel(LabelEntry& e);
    // The part of a digit label's text that is drawn.
    std::string atlasText(const XoUILabelAtlasFont& a) const;
    void keepLabelBudget(const XoUIElement* keep);
    // A text texture cached by its text (placeholder names).
    const Picture* caption(const std::string& text, int fontSize);
    const Picture& picture(const std::string& file);
    // The item's clipping inside the region (none: the whole screen); false when they do not meet.
    bool setClip(const XoDrawItem& item, const SDL_Rect* region);
    void evictLabels();
    void updateWindowScale();
    void makeWhite();
    SDL_Surface* readWindowPixels();

    Options m_opt;
    SDL_Window* m_window = nullptr;
    std::string m_driver;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_white = nullptr;
    SDL_Texture* m_screen = nullptr;  // the picture of the screen an accelerated window draws into
    XoTextEngine m_text;
    bool m_measureInstalled = false;
    std::unordered_map<std::string, Picture> m_pictures;
    std::unordered_map<const XoUIElement*, LabelEntry> m_labels;
    // Labels by the frame they were last drawn in, oldest on top (keepLabelBudget).
    using LabelAge = std::pair<long long, const XoUIElement*>;
    std::vector<LabelAge> m_labelAges;
    std::unordered_map<std::string, Picture> m_captions;
    std::unordered_map<ScaledKey, Scaled, ScaledHash> m_scaled;
    // Pictures without a transparent pixel: copied without blending when drawn opaque.
    std::unordered_set<SDL_Texture*> m_opaque;
    // Every copy is the same pixels clipped or not (true of GPU drawing; SDL's
    // software renderer samples a stretched copy differently once clipped).
    bool m_clipExact = false;
    std::vector<XoDrawItem> m_items;
    std::vector<Look> m_looks, m_lastLooks;
    uint64_t m_lastChange = 0;
    const XoScene* m_lastScene = nullptr;
    bool m_whole = true;
    int m_maxLabelW = kMaxLabelSide, m_maxLabelH = kMaxLabelSide;
    long long m_frame = 0;
    long long m_builtFrame = 0;  // the frame whose items were built last
    Stats m_stats;
};
