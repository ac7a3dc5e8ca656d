// Every picture and sound that a layout or the code names exists in res/, as
// the build's generator (tools/art) draws them, and every layout draws without
// a placeholder. A failure names the file and who names it. The build draws a
// new name of a layout or a literal of the code by itself (`quiz-art catalogue`
// then writes it into the catalogue to be labelled by hand); a name the code
// makes at run time belongs in res/art/families.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <SDL.h>
#include <SDL_mixer.h>
#include <pugixml.hpp>

#include "Catalogue.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoSettings.h"
#include "platform/render/XoSDLRenderer.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "testkit/ClientHarness.h"

namespace fs = std::filesystem;

namespace {
const std::string kSource = QUIZ_SOURCE_DIR;
const fs::path kRes = fs::path(QUIZ_SOURCE_DIR) / "res";

// An empty file counts as missing. The error_code overloads do not throw, so a path that does not
// exist simply gives false.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0;
}

std::string join(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

// Looks in the folder itself and not in its subfolders; ext includes the dot. The order of a
// directory_iterator is unspecified, so the paths are sorted to keep failure lists in the same
// order from run to run. A folder that does not exist throws.
std::vector<fs::path> filesIn(const fs::path& dir, const char* ext) {
    std::vector<fs::path> out;
    for (auto& f : fs::directory_iterator(dir))
        if (f.path().extension() == ext) out.push_back(f.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Walks the tree depth first and adds a (picture, layout) pair for each element with a File
// attribute. A missing attribute reads as an empty string and is skipped, as are comments and text
// nodes. A picture used twice is listed twice, which only repeats its line in a failure.
void layoutFiles(const pugi::xml_node& n, const std::string& layout,
                 std::vector<std::pair<std::string, std::string>>& out) {
    std::string file = n.attribute("File").as_string();
    if (!file.empty()) out.push_back({file, layout});
    for (auto c : n.children())
        if (c.type() == pugi::node_element) layoutFiles(c, layout, out);
}

// Catalogue::families returns the names of a list and hands its fragments out through the second
// argument. Only the fragments are kept here; callers that want the names pass nullptr instead.
std::set<std::string> fragments(const char* list) {
    std::vector<std::string> f;
    Catalogue::families(kSource + "/res/art/" + list, &f);
    return {f.begin(), f.end()};
}
}  // namespace

TEST(ArtNames, EveryPictureALayoutNamesExists) {
    std::vector<std::pair<std::string, std::string>> named;
    for (auto& f : filesIn(kRes / "layouts", ".xml")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(f.c_str())) << f;
        layoutFiles(doc.document_element(), f.filename().string(), named);
    }
    // Without a floor the test would pass on an empty list, for instance if the attribute were
    // renamed and nothing was collected. The floors in the tests below serve the same purpose.
    ASSERT_GT(named.size(), 500u);
    std::vector<std::string> problems;
    // Problems are gathered rather than asserted one by one, so a single run reports every missing
    // picture with the layout that names it.
    for (auto& [file, layout] : named)
        if (!isFile(kRes / file)) problems.push_back(layout + ": " + file + " does not exist");
    EXPECT_TRUE(problems.empty()) << join(problems);
}

TEST(ArtNames, EveryPictureTheCodeNamesExists) {
    auto frag = fragments("families.txt");
    auto named = Catalogue::codeNames(kSource, {"src", "tools/local-server"});
    ASSERT_GT(named.size(), 100u);
    std::vector<std::string> problems;
    for (auto& [file, where] : named)
        if (!frag.count(file) && !isFile(kRes / file)) problems.push_back(where + ": " + file + " does not exist");
    EXPECT_TRUE(problems.empty()) << join(problems)
                                  << "(a piece of a name the code completes is a fragment of res/art/families.txt)";
}

TEST(ArtNames, EveryPictureTheCodeMakesAtRunTimeExists) {
    auto names = Catalogue::families(kSource + "/res/art/families.txt", nullptr);
    ASSERT_GT(names.size(), 200u);
    std::vector<std::string> missing;
    for (auto& n : names)
        if (!isFile(kRes / n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << join(missing);
    // The heads the match, the chat and the head cards pick by id.
    for (int id : {-1, 0, 1, 11, 21, 35, 36, 72}) {
        // An id needs two pictures: for -1 these are headIcon/headIcon-1.png and
        // headIcon/head-1.png.
        EXPECT_TRUE(isFile(kRes / ("headIcon/headIcon" + std::to_string(id) + ".png"))) << id;
        EXPECT_TRUE(isFile(kRes / ("headIcon/head" + std::to_string(id) + ".png"))) << id;
    }
}

TEST(ArtNames, EveryCataloguedPictureIsDrawn) {
    auto entries = Catalogue::read(kSource + "/res/art/catalogue.txt");
    ASSERT_GT(entries.size(), 700u);
    std::vector<std::string> missing;
    for (auto& e : entries)
        if (!isFile(kRes / e.name)) missing.push_back(e.name);
    EXPECT_TRUE(missing.empty()) << join(missing);
}

TEST(ArtNames, EverySoundTheClientPlaysExists) {
    std::vector<std::string> missing;
    // Asks the audio engine for the paths it would try and accepts the first that exists, so the
    // test follows the engine's own lookup rule. Only when none of them exists is the sound
    // reported, once, with who asked for it.
    auto lookFor = [&](const std::string& path, const std::string& who) {
        for (auto& candidate : XoAudioEngine::lookupPaths(path))
            if (isFile(kRes / candidate)) return;
        missing.push_back(who + ": " + path);
    };
    lookFor(TAudioManager::kClickSound, "the click");
    for (auto& [key, file] : TAudioResource::all()) {
        std::string k = key;
        // The key decides the folder, not the file name: a key that starts with bg_ is music under
        // bg/, and the rest are effects under newsound/. rfind with position 0 is a test for a
        // prefix.
        lookFor((k.rfind("bg_", 0) == 0 ? "bg/" : "newsound/") + std::string(file), "TAudioResource " + k);
    }
    for (auto& n : Catalogue::families(kSource + "/res/art/sounds.txt", nullptr)) lookFor(n, "sounds.txt");
    // Names the code writes whole: a path, or a file name under the effects' folder.
    auto frag = fragments("sounds.txt");
    // Matches a whole quoted literal, so one with a space or a percent sign in it is passed over.
    // A bare ending such as ".mp3" does match, which is why fragments are skipped below.
    std::regex lit("\"([A-Za-z0-9_/.+-]*\\.mp3)\"");
    for (const char* dir : {"src", "tools/local-server"})
        for (auto& f : fs::recursive_directory_iterator(kRes.parent_path() / dir)) {
            if (!f.is_regular_file() || (f.path().extension() != ".cpp" && f.path().extension() != ".h")) continue;
            // The platform layer plays what it is given; its comments' examples are no sounds.
            if (f.path().string().find("/src/platform/") != std::string::npos) continue;
            std::ifstream in(f.path());
            std::stringstream ss;
            ss << in.rdbuf();
            // The match iterators point into this string, so it has to be a named variable that
            // outlives the loop; a temporary from ss.str() would be gone too early.
            std::string text = ss.str();
            for (std::sregex_iterator it(text.begin(), text.end(), lit), end; it != end; ++it) {
                std::string name = (*it)[1];
                if (frag.count(name)) continue;
                // A name with a slash is taken as a path and a bare one is put under newsound/.
                // The next line then overrides that for music: bg_room.mp3 becomes bg/bg_room.mp3.
                std::string path = name.find('/') != std::string::npos ? name : "newsound/" + name;
                if (name.rfind("bg_", 0) == 0) path = "bg/" + name;
                lookFor(path, fs::relative(f.path(), kRes.parent_path()).string());
            }
        }
    EXPECT_TRUE(missing.empty()) << join(missing);
}

TEST(ArtNames, EveryAnimationHasItsFramePictures) {
    std::vector<std::string> problems;
    // Frames are numbered from 0, so Pictures="3" needs stem_0.png, stem_1.png and stem_2.png. A
    // missing or unreadable count reads as 0; it is reported by itself, since the loop then has no
    // frame to check.
    auto check = [&](const std::string& stem, const pugi::xml_node& a, const std::string& who) {
        int n = a.attribute("Pictures").as_int();
        if (n <= 0) problems.push_back(who + ": no Pictures, so it shows nothing");
        for (int k = 0; k < n; ++k) {
            std::string p = stem + "_" + std::to_string(k) + ".png";
            if (!isFile(kRes / p)) problems.push_back(who + ": " + p + " does not exist");
        }
    };
    for (auto& f : filesIn(kRes / "armatures", ".xml")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(f.c_str())) << f;
        std::string name = doc.document_element().attribute("Name").as_string();
        for (auto a : doc.document_element().children("Animation"))
            check("armatures/" + name + "/" + a.attribute("Name").as_string(), a, f.filename().string());
    }
    for (auto& f : filesIn(kRes / "animations", ".xml")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(f.c_str())) << f;
        std::string package = doc.document_element().attribute("Name").as_string();
        for (auto a : doc.document_element().children("Animation"))
            check(std::string("image/sng_animation/") + a.attribute("Group").as_string(package.c_str()) + "/" +
                      a.attribute("Name").as_string(),
                  a, f.filename().string());
    }
    EXPECT_TRUE(problems.empty()) << join(problems);
}

TEST(ArtScreens, EveryLayoutDrawsWithoutAPlaceholder) {
    ClientHarness h;
    // Points the lookup at the shipped resources, so that layouts and pictures come from res/
    // rather than from the harness's folder.
    XoSettings::current().resourceDir = kRes.string();
    XoSDLRenderer::Options o;
    o.width = 1280, o.height = 720;
    XoSDLRenderer renderer(o);
    std::vector<std::string> problems;
    for (const auto& name : XoLayoutStore::getInstance().names()) {
        auto root = XoUIXmlBuilder::build(*XoLayoutStore::getInstance().getLayout(name), name, nullptr);
        if (!root) continue;
        auto scene = std::make_shared<XoScene>(1280, 720);
        scene->addChild(root);
        // One renderer draws all the layouts and its counter runs on, so a layout is listed only
        // if the count changed during its own draw.
        int before = renderer.stats().placeholders;
        renderer.drawScene(scene.get());
        if (renderer.stats().placeholders != before) problems.push_back(name);
    }
    EXPECT_EQ(0, renderer.stats().missingPictures) << "layouts with placeholders:\n" << join(problems);
}

TEST(ArtSounds, EverySoundDecodesAndIsHeard) {
    // SDL chooses the driver when the audio subsystem starts, so the hint has to be set before
    // that. The dummy driver needs no sound card.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Must come before the loading: SDL_mixer converts a chunk to the opened format as it loads
    // it. Asking for signed 16-bit samples here is what lets the loop below read the buffer as
    // int16_t.
    ASSERT_EQ(0, Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024)) << Mix_GetError();
    std::vector<std::string> problems;
    for (auto& n : Catalogue::families(kSource + "/res/art/sounds.txt", nullptr)) {
        std::string path = (kRes / n).string();
        // Music is only checked for loading, because Mix_Music exposes no sample buffer to look
        // through for silence.
        if (n.rfind("bg/", 0) == 0) {
            Mix_Music* m = Mix_LoadMUS(path.c_str());
            if (!m) problems.push_back(n + ": " + Mix_GetError());
            if (m) Mix_FreeMusic(m);
            continue;
        }
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            problems.push_back(n + ": " + Mix_GetError());
            continue;
        }
        // Something is heard: a sample well away from silence.
        int loudest = 0;
        auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        // alen counts bytes and a sample takes two, so the loop runs to alen / 2 and covers both
        // channels. Widening to int before abs matters for -32768, whose positive value does not
        // fit in 16 bits.
        for (Uint32 i = 0; i < c->alen / 2; ++i) loudest = std::max(loudest, std::abs((int)s[i]));
        // 3000 is about 9 percent of the full scale of 32767.
        if (loudest < 3000) problems.push_back(n + ": silent");
        Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EXPECT_TRUE(problems.empty()) << join(problems);
}
