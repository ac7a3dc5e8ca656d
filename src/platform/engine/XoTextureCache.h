#pragma once
// The engine's caches of sprite frames and textures. A drawing back end that
// keeps pictures installs what releasing the unused ones means for it; the
// client asks for the release at screen switches, on a memory warning and
// before screenshots. Every release asked for is counted.
#include <functional>

#include "platform/base/XoSingleton.h"

class XoUnusedReleaser {
public:
    void setReleaseUnused(std::function<void()> fn) { m_release = std::move(fn); }
    int releaseCount() const { return m_count; }

protected:
    void releaseUnused() {
        ++m_count;
        if (m_release) m_release();
    }

private:
    std::function<void()> m_release;
    int m_count = 0;
};

class XoSpriteFrameCache : public XoSingleton<XoSpriteFrameCache>, public XoUnusedReleaser {
public:
    // Lets go of the sprite frames no element uses.
    void removeUnusedSpriteFrames() { releaseUnused(); }
};

class XoTextureCache : public XoSingleton<XoTextureCache>, public XoUnusedReleaser {
public:
    // Lets go of the textures no element or sprite frame uses.
    void removeUnusedTextures() { releaseUnused(); }
};
