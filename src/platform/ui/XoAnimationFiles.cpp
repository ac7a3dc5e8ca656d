/*
 * Turns a description file into checked values in steps: the name becomes text, the text a root
 * element, and its attributes sizes and counts. A step that fails returns an empty result and puts
 * the reason in `error`; success leaves `error` as it was, so callers test the result and not the
 * string. Nothing is kept between calls.
 */
#include "platform/ui/XoAnimationFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/XoSettings.h"
#include "platform/ui/XoUIAttributes.h"

namespace XoAnimationFiles {
namespace {
// With no path separator and no leading dot, the name stays one file directly inside the folder.
// The cast is needed because std::isalnum is undefined for a negative char.
bool plainName(const std::string& n) {
    if (n.empty() || n.size() > 128 || n[0] == '.') return false;
    for (char c : n)
        if (!(std::isalnum((unsigned char)c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}
}  // namespace

std::optional<std::string> readDescription(const std::string& folder, const std::string& name, std::string& error) {
    if (!plainName(name)) {
        error = "not a description name";
        return std::nullopt;
    }
    std::string path = XoSettings::current().resourceDir + "/" + folder + "/" + name + ".xml";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no description " + folder + "/" + name + ".xml";
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The returned node is a handle into `doc`, so the caller must keep `doc` alive while using it.
// load_buffer copies the text, so `xml` need not outlive the call.
pugi::xml_node loadRoot(pugi::xml_document& doc, const std::string& xml, const char* rootName, std::string& error) {
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        error = "XML not well formed at offset " + std::to_string(res.offset) + ": " + res.description();
        return {};
    }
    auto root = doc.document_element();
    if (std::string(root.name()) != rootName) {
        error = "root is <" + std::string(root.name()) + ">, not <" + rootName + ">";
        return {};
    }
    return root;
}

std::optional<XoSize> readSize(const pugi::xml_node& node, std::string& error) {
    auto a = node.attribute("Size");
    if (!a) return XoSize{0, 0};
    auto p = XoUIAttributes::parsePair(a.as_string());
    if (!p || p->x < 0 || p->y < 0) {
        error = "bad Size \"" + std::string(a.as_string()) + "\"";
        return std::nullopt;
    }
    return XoSize{p->x, p->y};
}

// A missing Frames reads as empty text, which parseInt64 refuses, so the attribute is required; 0
// is accepted.
std::optional<int64_t> readFrames(const pugi::xml_node& node, std::string& error) {
    auto n = parseInt64(node.attribute("Frames").as_string());
    if (!n || *n < 0) {
        error = "animation " + std::string(node.attribute("Name").as_string()) + ": bad Frames";
        return std::nullopt;
    }
    return n;
}

std::optional<int64_t> readPictures(const pugi::xml_node& node, std::string& error) {
    if (!node.attribute("Pictures")) return 0;
    auto n = parseInt64(node.attribute("Pictures").as_string());
    if (!n || *n < 0 || *n > kMostPictures) {
        error = "animation " + std::string(node.attribute("Name").as_string()) + ": bad Pictures";
        return std::nullopt;
    }
    return n;
}

std::string framePicture(const std::string& stem, int64_t frame, int64_t frames, int64_t pictures) {
    if (pictures <= 0 || frames <= 0) return "";
    // A frame out of range shows the first or last picture. With 30 frames and 6 pictures, frame 7
    // gives 7 * 6 / 30 = 1 and frame 29 gives 5.
    frame = std::clamp<int64_t>(frame, 0, frames - 1);
    // frame < frames and pictures <= kMostPictures: the product stays small.
    int64_t k = std::min(pictures - 1, frame * pictures / frames);
    return stem + "_" + std::to_string(k) + ".png";
}

std::optional<int64_t> parseInt64(const std::string& raw) {
    size_t b = raw.find_first_not_of(" \t\r\n"), e = raw.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    std::string s = raw.substr(b, e - b + 1);
    char* end = nullptr;
    // strtoll does not clear errno on success, so an older error would look like an overflow here.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // Stray characters leave `end` short of the text's end: "12x" stops after the 2 and gives
    // none.
    if (errno != 0 || end != s.c_str() + s.size()) return std::nullopt;
    return (int64_t)v;
}
}  // namespace XoAnimationFiles
