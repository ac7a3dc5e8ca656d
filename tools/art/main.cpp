// quiz-art: the client's own pictures and sounds.
//   quiz-art catalogue SOURCE_DIR        rewrites res/art/catalogue.txt from the layouts,
//                                        the code and res/art/families.txt
//   quiz-art draw SOURCE_DIR OUT_DIR     draws every picture of the catalogue (and those the
//                                        layouts and the code name that it lacks yet), the frames
//                                        of every animation and synthesises every sound
//                                        of res/art/sounds.txt into OUT_DIR (res/ itself
//                                        to update the tree)
// Everything is made from res/art/ (theme, words, catalogue, sounds) and the two fonts
// the theme names; the same inputs give the same files.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "Canvas.h"
#include "Catalogue.h"
#include "Pictures.h"
#include "Sounds.h"

namespace fs = std::filesystem;

namespace {
// Where the client's frame-animation packages keep their pictures.
constexpr const char* kFrameAnimationFolder = "image/sng_animation/";

bool ensureParent(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return !ec;
}

int catalogue(const std::string& src) {
    Words words;
    if (!words.load(src + "/res/art/words.txt")) {
        std::fprintf(stderr, "quiz-art: no res/art/words.txt\n");
        return 1;
    }
    std::string path = src + "/res/art/catalogue.txt";
    auto entries = Catalogue::collect(src, words, Catalogue::read(path));
    if (!Catalogue::write(path, entries)) return 1;
    std::printf("quiz-art: %zu pictures in %s\n", entries.size(), path.c_str());
    return 0;
}

// The frame pictures of the animation descriptions: each animation with
// Pictures="n" gets n pictures spread over its frames.
int frames(const std::string& src, const fs::path& out, const Theme& theme, Type& type) {
    int made = 0, failed = 0;
    auto each = [&](const std::string& folder, auto fn) {
        std::vector<fs::path> files;
        for (auto& f : fs::directory_iterator(fs::path(src) / "res" / folder))
            if (f.path().extension() == ".xml") files.push_back(f.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            pugi::xml_document doc;
            if (doc.load_file(f.c_str())) fn(doc.document_element());
        }
    };
    auto size = [](const pugi::xml_node& n, int& w, int& h) {
        w = h = 0;
        std::sscanf(n.attribute("Size").as_string(), "%d,%d", &w, &h);
    };
    each("armatures", [&](const pugi::xml_node& root) {
        std::string name = root.attribute("Name").as_string();
        int w, h;
        size(root, w, h);
        for (auto a : root.children("Animation")) {
            int n = a.attribute("Pictures").as_int();
            std::string anim = a.attribute("Name").as_string();
            for (int k = 0; k < n; ++k) {
                fs::path p = out / "armatures" / name / (anim + "_" + std::to_string(k) + ".png");
                ensureParent(p);
                (Pictures::drawFrame(name, anim, k, n, w, h, theme, type, p.string()) ? made : failed)++;
            }
        }
    });
    each("animations", [&](const pugi::xml_node& root) {
        std::string package = root.attribute("Name").as_string();
        for (auto a : root.children("Animation")) {
            std::string group = a.attribute("Group").as_string(package.c_str());
            std::string anim = a.attribute("Name").as_string();
            int n = a.attribute("Pictures").as_int(), w, h;
            size(a, w, h);
            for (int k = 0; k < n; ++k) {
                fs::path p = out / kFrameAnimationFolder / group / (anim + "_" + std::to_string(k) + ".png");
                ensureParent(p);
                (Pictures::drawFrame(group, anim, k, n, w, h, theme, type, p.string()) ? made : failed)++;
            }
        }
    });
    std::printf("quiz-art: %d animation frames\n", made);
    return failed;
}

int draw(const std::string& src, const fs::path& out) {
    Theme theme;
    if (!theme.load(src + "/res/art/theme.txt")) {
        std::fprintf(stderr, "quiz-art: no res/art/theme.txt\n");
        return 1;
    }
    Type type(theme.text("font.text"), theme.text("font.emoji"));
    if (!type.ok()) {
        std::fprintf(stderr, "quiz-art: the fonts %s and %s are needed (scripts/deps.sh installs them)\n",
                     theme.text("font.text").c_str(), theme.text("font.emoji").c_str());
        return 1;
    }
    Words words;
    words.load(src + "/res/art/words.txt");
    // The catalogue, and what the layouts and the code name that it lacks yet
    // (drawn by the same rules that `catalogue` would write them with).
    auto listed = Catalogue::read(src + "/res/art/catalogue.txt");
    auto entries = Catalogue::collect(src, words, listed);
    if (entries.size() > listed.size())
        std::printf("quiz-art: %zu pictures not in the catalogue yet (quiz-art catalogue adds them)\n",
                    entries.size() - listed.size());
    int failed = 0, pictures = 0, sounds = 0;
    for (auto& e : entries) {
        fs::path p = out / e.name;
        if (!ensureParent(p) || !Pictures::draw(e, theme, type, p.string())) {
            std::fprintf(stderr, "quiz-art: %s not drawn\n", e.name.c_str());
            ++failed;
            continue;
        }
        ++pictures;
    }
    failed += frames(src, out, theme, type);
    for (auto& name : Catalogue::families(src + "/res/art/sounds.txt", nullptr)) {
        fs::path p = out / name;
        if (!ensureParent(p) || !Sounds::make(p.string(), name)) {
            std::fprintf(stderr, "quiz-art: %s not made\n", name.c_str());
            ++failed;
            continue;
        }
        ++sounds;
    }
    std::printf("quiz-art: %d pictures, %d sounds in %s\n", pictures, sounds, out.string().c_str());
    return failed ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "catalogue" && argc == 3) return catalogue(argv[2]);
    if (cmd == "draw" && argc == 4) {
        SDL_SetMainReady();
        return draw(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: quiz-art catalogue SOURCE_DIR | quiz-art draw SOURCE_DIR OUT_DIR\n");
    return 2;
}
