#pragma once
// Drawing one catalogue entry, and the frames of the animations, from the theme.
#include <map>
#include <string>

#include "Canvas.h"
#include "Catalogue.h"

struct Theme {
    std::map<std::string, std::string> values;
    bool load(const std::string& path);
    Rgba color(const std::string& key) const;
    float number(const std::string& key, float fallback) const;
    std::string text(const std::string& key) const;

private:
    const std::string* value(const std::string& key) const;
};

namespace Pictures {
// The picture of an entry; false when it cannot be drawn or saved.
bool draw(const Entry& e, const Theme& theme, Type& type, const std::string& path);
// One frame (k of n) of an animation of an armature or a frame-animation package.
bool drawFrame(const std::string& owner, const std::string& animation, int k, int n, int w, int h, const Theme& theme,
               Type& type, const std::string& path);
}  // namespace Pictures
