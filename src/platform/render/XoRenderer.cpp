/*
 * Routes the engine's drawing, screenshot and texture release callbacks to one back end, with path
 * helpers and a recording back end that needs no graphics device.
 */
#include "platform/render/XoRenderer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/engine/XoTextureCache.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUISystem.h"

namespace XoRender {
void install(XoRenderer* renderer) {
    auto& director = XoDirector::getInstance();
    auto& ui = XoUISystem::getInstance();
    if (!renderer) {
        director.setDrawFunction(nullptr);
        ui.setScreenShotFunction(nullptr);
        XoTextureCache::getInstance().setReleaseUnused(nullptr);
        return;
    }
    // The callbacks hold the bare pointer and take no ownership.
    XoTextureCache::getInstance().setReleaseUnused([renderer] { renderer->releaseUnused(); });
    director.setDrawFunction([renderer](XoScene* scene) { renderer->drawScene(scene); });
    ui.setScreenShotFunction([renderer](const std::string& file, double scale) {
        // Resolved at each call, so a writable folder set after installation still counts.
        return renderer->screenShot(resolveScreenShotPath(file), scale);
    });
}

std::string resolveScreenShotPath(const std::string& file) {
    std::filesystem::path p(file);
    // With no writable folder set, a relative path stays relative to the process's working
    // directory.
    if (p.is_absolute() || XoSettings::current().writableDir.empty()) return file;
    return (std::filesystem::path(XoSettings::current().writableDir) / p).string();
}

bool isJpegPath(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Taking unsigned char matters: std::tolower is undefined for negative values, which non-ASCII
    // bytes can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return ext == ".jpg" || ext == ".jpeg";
}
}  // namespace XoRender

void XoNullRenderer::drawScene(const XoScene* scene) {
    ++m_frames;
    XoDrawList::build(scene, m_items);
}

bool XoNullRenderer::screenShot(const std::string& path, double scale) {
    // Recorded before the preset result is returned, so shots() also lists requests answered with
    // false.
    m_shots.push_back({path, scale});
    return m_shotResult;
}
