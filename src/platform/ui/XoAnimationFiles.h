#pragma once
// Reading the animation descriptions of the resource folder (armatures and
// frame-animation packages): small XML files named after what they describe.
#include <cstdint>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/base/XoTypes.h"

namespace XoAnimationFiles {
// The text of <resource folder>/<folder>/<name>.xml; none with `error` set when
// the name is not a plain file name or there is no such file.
std::optional<std::string> readDescription(const std::string& folder, const std::string& name, std::string& error);
// Parses the text and gives its root when it is the element `rootName`.
pugi::xml_node loadRoot(pugi::xml_document& doc, const std::string& xml, const char* rootName, std::string& error);
// Size="w,h" (points, not negative); 0,0 when absent.
std::optional<XoSize> readSize(const pugi::xml_node& node, std::string& error);
// Frames="n" (a whole number, not negative).
std::optional<int64_t> readFrames(const pugi::xml_node& node, std::string& error);
// Pictures="n": how many pictures an animation's frames are drawn from (0
// when absent: the animation shows nothing), at most kMostPictures.
constexpr int64_t kMostPictures = 1000;
std::optional<int64_t> readPictures(const pugi::xml_node& node, std::string& error);
// The picture of a frame: "<stem>_<k>.png", the k-th of `pictures` spread
// evenly over the frames; empty when there are none.
std::string framePicture(const std::string& stem, int64_t frame, int64_t frames, int64_t pictures);
// A whole number of 64 bits ("3000000000"); none for anything else.
std::optional<int64_t> parseInt64(const std::string& text);
}  // namespace XoAnimationFiles
