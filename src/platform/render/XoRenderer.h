#pragma once
// Drawing back ends. The host installs one: it draws the running scene at the
// end of every frame and serves XoUISystem::screenShot.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/XoDrawList.h"

class XoScene;

class XoRenderer {
public:
    virtual ~XoRenderer() = default;
    // Draws one frame of the scene (none: an empty frame).
    virtual void drawScene(const XoScene* scene) = 0;
    // Writes a picture of the running scene to `path` (.jpg/.jpeg: JPEG,
    // anything else PNG), `scale` times the window size; false on failure.
    virtual bool screenShot(const std::string& path, double scale) = 0;
    // Lets go of the pictures the running scene does not show (the engine's
    // texture cache asks at screen switches and on memory warnings).
    virtual void releaseUnused() {}
};

namespace XoRender {
// Makes the back end the director's drawing, the UI system's screenshot
// function and the texture cache's release; none takes them away. The back end must outlive the installation.
void install(XoRenderer* renderer);
// A screenshot's file: absolute as given, relative to the writable folder otherwise.
std::string resolveScreenShotPath(const std::string& file);
// Picture file extension check: true for .jpg and .jpeg (any case).
bool isJpegPath(const std::string& path);
}  // namespace XoRender

// Draws nothing: keeps the last frame's drawing items and the screenshots asked for.
class XoNullRenderer : public XoRenderer {
public:
    void drawScene(const XoScene* scene) override;
    bool screenShot(const std::string& path, double scale) override;

    const std::vector<XoDrawItem>& lastFrame() const { return m_items; }
    long long frames() const { return m_frames; }
    struct Shot {
        std::string path;
        double scale;
    };
    const std::vector<Shot>& shots() const { return m_shots; }
    void setScreenShotResult(bool ok) { m_shotResult = ok; }

private:
    std::vector<XoDrawItem> m_items;
    std::vector<Shot> m_shots;
    long long m_frames = 0;
    bool m_shotResult = true;
};
