/*
 * Builds the list of pictures the program needs and reads and writes it as tab-separated lines.
 * collect gathers names from three sources, the XML layouts, string literals in the code and the
 * families file, into one map sorted by name. Only the layouts tell how large a picture is shown
 * and whether it sits in a button. classify then turns a name and those facts into a kind, state,
 * size, label and emoji, with the words file supplying the text. An entry already in the old list
 * is taken over unchanged instead.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {
// Empty fields are kept, so field positions hold: a line ending in a separator yields a last empty
// field, and an empty string yields one empty field.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::pair<double, double> pairOf(const char* text, double dx, double dy) {
    if (!text || !*text) return {dx, dy};
    double a = dx, b = dy;
    // Both numbers must be there; a lone "50" gives both defaults instead of a half-read pair.
    if (std::sscanf(text, "%lf,%lf", &a, &b) != 2) return {dx, dy};
    return {a, b};
}

// Lower-case tokens of a picture's base name ("btn_shop_sel" -> btn, shop, sel).
std::vector<std::string> tokens(const std::string& name) {
    // The stem drops the folders and the extension, so "ui/common/bg-gray.png" gives bg and gray.
    // Doubled separators make no empty tokens.
    std::string base = fs::path(name).stem().string();
    std::vector<std::string> out;
    std::string cur;
    for (char c : base) {
        if (c == '_' || c == '-' || c == '.') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += (char)std::tolower((unsigned char)c);
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Compares whole tokens, so "tab" does not match "table"; callers that want a prefix use
// startsWith on the base name.
bool has(const std::vector<std::string>& t, std::initializer_list<const char*> any) {
    for (auto& x : t)
        for (const char* a : any)
            if (x == a) return true;
    return false;
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool contains(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

// What the layouts tell about one picture. A picture named only by the code or the families file
// keeps these defaults, and width 0 is how classify knows that no size was found.
struct Seen {
    int w = 0, h = 0;
    bool button = false, atlas = false;
    std::string atlasStart;
    int itemW = 0, itemH = 0;
    std::string buttonText;  // a label the layout puts on the button, if any
};

// Walks a layout with the sizes its elements take in a 1280x720 window.
void walk(const pugi::xml_node& n, double pw, double ph, bool inButton, std::map<std::string, Seen>& seen) {
    // An element without a size of its own takes its parent's; AbsSize wins over RelativeSize. In
    // the 1280x720 window, a child with RelativeSize "0.5,0.1" is 640x72, and so is its own child
    // if that states no size.
    double w = pw, h = ph;
    if (auto abs = n.attribute("AbsSize")) {
        auto [a, b] = pairOf(abs.as_string(), pw, ph);
        w = a, h = b;
    } else if (auto rel = n.attribute("RelativeSize")) {
        auto [a, b] = pairOf(rel.as_string(), 1, 1);
        w = a * pw, h = b * ph;
    }
    std::string type = n.attribute("Type").as_string();
    bool button = type == "XoUIButton" || type == "XoUICheckBox";
    std::string file = n.attribute("File").as_string();
    if (!file.empty()) {
        Seen& s = seen[file];
        // A picture used in several places keeps the size of its largest use by area, so the
        // smaller uses shrink it.
        if (w * h > (double)s.w * s.h) s.w = (int)std::lround(w), s.h = (int)std::lround(h);
        // Only the two state elements of a button mark their picture as a button's face; other
        // pictures inside it, such as an icon, do not count.
        if (inButton && (std::string(n.name()) == "NormalElement" || std::string(n.name()) == "SelectElement"))
            s.button = true;
        if (type == "XoUILabelAtlasFont") {
            s.atlas = true;
            s.itemW = n.attribute("ItemWidth").as_int();
            s.itemH = n.attribute("ItemHeight").as_int();
            s.atlasStart = n.attribute("StartChar").as_string("0");
        }
    }
    for (auto c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        // Elements without a Type pass the button mark on to their children; a typed element that
        // is no button ends it.
        walk(c, w, h, button || (inButton && type.empty()), seen);
    }
}

void scanFile(const fs::path& p, const std::string& rel, std::vector<std::pair<std::string, std::string>>& out) {
    // A file that cannot be read gives empty text and so adds no names.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Takes a literal only if the whole of it looks like a picture path. A bare ".png" that code
    // appends to a name matches too; collect drops such pieces when the families file lists them
    // as fragments.
    static const std::regex lit("\"([A-Za-z0-9_/.+-]*\\.(png|jpg))\"");
    std::string text = ss.str();
    for (std::sregex_iterator it(text.begin(), text.end(), lit), end; it != end; ++it) out.push_back({(*it)[1], rel});
    // Pictures of layouts written in the code as text.
    static const std::regex attr("File=\\\\\"([A-Za-z0-9_/.+-]+\\.(png|jpg))\\\\\"");
    // The quotes here are escaped in the source, so a backslash follows the name and the first
    // pattern misses it.
    for (std::sregex_iterator it(text.begin(), text.end(), attr), end; it != end; ++it) out.push_back({(*it)[1], rel});
}

// The label of a picture: its tokens without the kind and state words, as the
// words file says them.
void labelFor(Entry& e, const std::vector<std::string>& t, const Words& words) {
    if (has(t, {"slot", "empty"})) return;  // an empty place: what fills it brings its own picture
    static const std::set<std::string> noise = {"btn", "butt", "button", "tab",   "text",  "ico",      "icon",
                                                "sel", "not",  "off",    "over",  "press", "selected", "unsel",
                                                "bg",  "png",  "img",    "image", "nor",   "normal",   "on"};
    // Numbers of one or two digits are dropped along with the noise words: "btn_shop_2_sel" leaves
    // just "shop".
    std::vector<std::string> rest;
    for (auto& x : t)
        if (!noise.count(x) && !(x.size() <= 2 && std::all_of(x.begin(), x.end(), ::isdigit))) rest.push_back(x);
    std::string whole;
    for (auto& x : rest) whole += (whole.empty() ? "" : "_") + x;
    // The remaining words joined by '_' are looked up first, so an entry for a whole phrase beats
    // the entries for its single words.
    auto w = words.byToken.find(whole);
    if (w != words.byToken.end()) {
        e.label = w->second.first, e.glyph = w->second.second;
        return;
    }
    for (auto& x : rest) {
        auto f = words.byToken.find(x);
        if (f == words.byToken.end()) {
            // Digits stuck to a word ("tab1", "bg06") are read as the word.
            std::string letters;
            for (char c : x)
                if (!std::isdigit((unsigned char)c)) letters += c;
            f = words.byToken.find(letters);
        }
        if (f != words.byToken.end()) {
            // Only the first label that is not empty gets used, and likewise the first emoji; the
            // two may come from different words.
            if (e.label.empty() || f->second.first.empty()) e.label += f->second.first;
            if (e.glyph.empty()) e.glyph = f->second.second;
        }
    }
}

Entry classify(const std::string& name, const Seen& s, const Words& words) {
    Entry e;
    e.name = name;
    auto t = tokens(name);
    std::string base = fs::path(name).stem().string();
    // Later lines override earlier ones: a name with both "sel" and "off" ends up disabled, and
    // "press" counts only while the state is still normal.
    if (has(t, {"sel", "selected", "over", "light", "on"})) e.state = "selected";
    if (has(t, {"not", "off", "gray", "grey", "unsel", "cant", "dark", "disable"})) e.state = "disabled";
    if (has(t, {"press", "pressed"}) && e.state == "normal" && !has(t, {"arrow"})) e.state = "pressed";
    // Measured against the 1280x720 window that the layouts are walked with.
    bool big = s.w >= 900 && s.h >= 500;
    bool fullScreen = s.w >= 1200 && s.h >= 680;
    // The match's own pictures: weather over the screen, the answers' plain
    // buttons (the question's text goes on them), right and wrong, the cards.
    if (startsWith(base, "weather_")) {
        // The label is what follows "weather_": "weather_rain" gives "rain".
        e.kind = "weather", e.label = base.substr(8), e.w = 640, e.h = 360;
        return e;
    }
    if (base == "on" || base == "off") {  // a switch's two looks
        e.kind = "button", e.label = base == "on" ? "开" : "关", e.w = s.w ? s.w : 80, e.h = s.h ? s.h : 48;
        return e;
    }
    if (startsWith(base, "answer_effect_") || base == "answer_right" || base == "answer_wrong") {
        bool right = contains(base, "right");
        e.kind = startsWith(base, "answer_effect_") ? "text" : "icon";
        e.label = e.kind == "text" ? (right ? "答对了" : "答错了") : "";
        e.glyph = right ? "✅" : "❌";
        e.w = s.w ? s.w : 96, e.h = s.h ? s.h : 96;
        return e;
    }
    if (startsWith(name, "ui/question/answer_")) {
        e.kind = "button", e.w = s.w, e.h = s.h;
        return e;
    }
    static const std::regex tool("ui/question/tool_([0-9])(_sel)?\\.png");
    std::smatch m;
    if (std::regex_match(name, m, tool)) {
        static const char* kCards[] = {"", "🍀", "💣", "🔄", "✅", "😡"};
        // The digit picks the card's emoji. The first place of the table is blank so that 1 to 5
        // index it directly; other digits give a button without an emoji.
        int kind = m[1].str()[0] - '0';
        e.kind = "button", e.glyph = kind >= 1 && kind <= 5 ? kCards[kind] : "", e.w = s.w, e.h = s.h;
        return e;
    }
    // The focus ring's pictures and the plain fills behind pop-ups.
    static const std::regex ring("ui/common/sel[0-9]+\\.png");
    if (std::regex_match(name, ring)) {
        e.kind = "ring", e.state = "selected", e.w = s.w ? s.w : 160, e.h = s.h ? s.h : 80;
        return e;
    }
    static const std::map<std::string, std::string> kFills = {
        {"ui/common/bg_black.png", "#000000"},  {"ui/common/bg_transparent.png", "#00000000"},
        {"ui/common/bg-gray.png", "#000000a0"}, {"ui/common/dark_bg.png", "#000000b0"},
        {"ui/common/shield.png", "#00000080"},  {"image/old/ui/common/shield.png", "#00000080"},
        {"ui/teach/touch.png", "#00000060"},    {"ui/loading/loading_white.png", "#ffffff30"}};
    // Matched by full name, ahead of the word rules that would otherwise read "bg" or "loading" as
    // a panel. The label carries the fill colour, and four pixels square are enough for a flat
    // colour.
    if (auto f = kFills.find(name); f != kFills.end()) {
        e.kind = "fill", e.state = "normal", e.label = f->second, e.w = e.h = 4;
        return e;
    }
    if (s.atlas || has(t, {"atlas", "lvnumber", "numtimenormal", "numtool", "numbuff"}) || startsWith(base, "num_") ||
        base == "count_down_number") {
        e.kind = "digits";
        std::string start = s.atlasStart.empty() ? "0" : s.atlasStart;
        // Sixteen consecutive characters from the start character, one cell each. With '0' that is
        // the ten digits and then ':' to '?'; at the default cell of 24x36 the picture is 384x36.
        for (int i = 0; i < 16; ++i) e.label += (char)(start[0] + i);
        int iw = s.itemW ? s.itemW : 24, ih = s.itemH ? s.itemH : 36;
        e.w = iw * 16, e.h = ih;
        return e;
    }
    if (startsWith(name, "headIcon/")) {
        e.kind = startsWith(base, "headIcon") ? "head" : "figure";
        // Cuts the prefix off: "headIcon12" becomes "12", and other names in this folder lose
        // their first four characters.
        e.label = base.substr(startsWith(base, "headIcon") ? 8 : 4);
        e.w = e.kind == "head" ? 128 : 256, e.h = e.kind == "head" ? 128 : 320;
        return e;
    }
    // The first match wins, so the narrow kinds stand before the broad ones: "btn_close" is a
    // close button and "btn_arrow" an arrow, though both also hold "btn". Moving a branch changes
    // the kind of names that fit several.
    if (startsWith(name, "ui/face/") || startsWith(base, "face")) {
        e.kind = "face";
        e.label = base;
    } else if (startsWith(base, "text_")) {
        e.kind = "text";
    } else if (has(t, {"tab", "tab0", "tab1", "tab2", "tab3"}) || startsWith(base, "tab")) {
        e.kind = "tab";
    } else if (has(t, {"arrow"}) || (has(t, {"prev", "next"}) && !has(t, {"btn", "butt"}))) {
        e.kind = "arrow";
    } else if (has(t, {"checkbox", "radiocheck", "check"})) {
        e.kind = "check";
    } else if (has(t, {"close", "x"}) && (has(t, {"btn", "butt"}) || s.button)) {
        e.kind = "close";
    } else if (has(t, {"btn", "butt", "button"}) || s.button || has(t, {"menu"})) {
        e.kind = "button";
    } else if (has(t, {"progress", "bar", "exp", "slot"}) && !has(t, {"topbar"})) {
        e.kind = "bar";
    } else if (has(t, {"page", "dot", "point"}) && s.w <= 64) {
        e.kind = "dot";
    } else if (has(t, {"line", "splitline"})) {
        e.kind = "line";
    } else if (has(t, {"light", "glow", "shining", "star", "halo", "shine"})) {
        e.kind = "glow";
    } else if (has(t, {"label", "badge", "mark", "new", "hot"})) {
        e.kind = "badge";
    } else if (has(t, {"card"}) && !big) {
        e.kind = "card";
    } else if (has(t, {"bg",    "background", "board", "panel", "frame",       "box",    "dialog",  "window",
                       "cover", "overlay",    "floor", "list",  "cell",        "item",   "msgbox",  "shadow",
                       "area",  "row",        "gray",  "black", "transparent", "splash", "loading", "forest"}) ||
               big) {
        // A large picture lands here even without one of the words. "room_bg" at 1280x720 is a
        // background, at 400x300 a panel; an otherwise unmatched picture of 1000x600 is big but
        // not full screen, so a panel too.
        e.kind = fullScreen || has(t, {"splash", "forest"}) || startsWith(base, "question_bg") ? "background" : "panel";
    } else {
        e.kind = "icon";
    }
    labelFor(e, t, words);
    // An icon with neither emoji nor label has nothing to show. This has to follow labelFor, and
    // come before the default size, so that such a picture gets 400x240 and not 96x96.
    if (e.kind == "icon" && e.glyph.empty() && e.label.empty()) e.kind = "panel";
    e.w = s.w, e.h = s.h;
    if (e.w <= 0 || e.h <= 0) {
        // Named by the code only: the usual size of its kind.
        static const std::map<std::string, std::pair<int, int>> kDefault = {
            {"background", {1280, 720}}, {"panel", {400, 240}}, {"button", {200, 72}}, {"tab", {160, 56}},
            {"icon", {96, 96}},          {"text", {240, 64}},   {"bar", {300, 24}},    {"arrow", {56, 56}},
            {"check", {48, 48}},         {"close", {64, 64}},   {"dot", {20, 20}},     {"line", {400, 4}},
            {"glow", {128, 128}},        {"badge", {80, 40}},   {"card", {180, 240}},  {"face", {80, 80}}};
        // If either side is missing, both are replaced; a kind not in the table gets 96x96.
        auto d = kDefault.find(e.kind);
        e.w = d != kDefault.end() ? d->second.first : 96;
        e.h = d != kDefault.end() ? d->second.second : 96;
    }
    return e;
}

void expand(const std::string& pattern, std::vector<std::string>& out) {
    // Replaces the first group and recurses for those after it: "a{1..2}_{x,y}.png" gives a1_x,
    // a1_y, a2_x and a2_y. A pattern with no complete group is taken literally, which also ends
    // the recursion.
    auto open = pattern.find('{');
    auto close = open == std::string::npos ? std::string::npos : pattern.find('}', open);
    if (close == std::string::npos) {
        out.push_back(pattern);
        return;
    }
    std::string head = pattern.substr(0, open), body = pattern.substr(open + 1, close - open - 1),
                tail = pattern.substr(close + 1);
    auto dots = body.find("..");
    if (dots != std::string::npos) {
        // Both ends must be numbers, as std::stoi throws otherwise. Leading zeros are lost:
        // {08..10} gives 8, 9 and 10. A range that runs downwards gives nothing.
        int a = std::stoi(body.substr(0, dots)), b = std::stoi(body.substr(dots + 2));
        for (int i = a; i <= b; ++i) expand(head + std::to_string(i) + tail, out);
    } else {
        for (auto& part : split(body, ',')) expand(head + part + tail, out);
    }
}
}  // namespace

bool Words::load(const std::string& path) {
    return Catalogue::eachLine(path, [&](const std::string& line) {
        auto f = split(line, '\t');
        // A line is token, label and an optional emoji. A repeated token takes the later line, and
        // loading a second file adds to the first.
        if (f.size() >= 2) byToken[f[0]] = {f[1], f.size() > 2 ? f[2] : ""};
    });
}

namespace Catalogue {
bool eachLine(const std::string& path, const std::function<void(const std::string&)>& fn) {
    // Fails only when the file cannot be opened; an empty file succeeds without a call to fn.
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') fn(line);
    return true;
}

std::vector<Entry> read(const std::string& path) {
    std::vector<Entry> out;
    eachLine(path, [&](const std::string& line) {
        auto f = split(line, '\t');
        // A line with fewer than five fields is skipped, while the emoji may be missing. A file
        // that cannot be opened gives an empty list, just like an empty one.
        if (f.size() < 5) return;
        Entry e;
        e.name = f[0], e.kind = f[1], e.state = f[2];
        std::sscanf(f[3].c_str(), "%dx%d", &e.w, &e.h);
        e.label = f[4];
        e.glyph = f.size() > 5 ? f[5] : "";
        out.push_back(e);
    });
    return out;
}

bool write(const std::string& path, const std::vector<Entry>& entries) {
    // Binary mode keeps the line ends as '\n' on every platform. Fields are written as they are,
    // so a tab or line break inside one would shift the fields when read back.
    std::ofstream out(path, std::ios::binary);
    out << "# Every picture the client names, made by `quiz-art catalogue` from the layouts, the code\n"
           "# and families.txt; drawn by `quiz-art draw` with theme.txt. One line a picture:\n"
           "# name, kind, state, size (pixels), label, emoji. A line's label and emoji may be\n"
           "# changed by hand: the next `quiz-art catalogue` keeps them.\n";
    for (auto& e : entries)
        out << e.name << '\t' << e.kind << '\t' << e.state << '\t' << e.w << 'x' << e.h << '\t' << e.label << '\t'
            << e.glyph << '\n';
    return (bool)out;
}

std::vector<std::pair<std::string, std::string>> codeNames(const std::string& sourceDir,
                                                           const std::vector<std::string>& folders) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& folder : folders) {
        fs::path root = fs::path(sourceDir) / folder;
        std::error_code ec;
        // A missing folder is skipped, not an error.
        if (!fs::exists(root, ec)) continue;
        std::vector<fs::path> files;
        for (auto& f : fs::recursive_directory_iterator(root, ec)) {
            auto ext = f.path().extension().string();
            if (f.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(f.path());
        }
        // Directory order is unspecified, so sorting keeps the result the same from run to run. A
        // name used several times appears once for each use, with its file.
        std::sort(files.begin(), files.end());
        for (auto& f : files) scanFile(f, fs::relative(f, sourceDir).string(), out);
    }
    return out;
}

std::vector<std::string> families(const std::string& path, std::vector<std::string>* fragments) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Here '#' starts a comment anywhere in the line. eachLine checks only the first
        // character, because a fill's label in the catalogue is itself a colour such as "#000000".
        auto hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        while (!line.empty() && std::isspace((unsigned char)line.back())) line.pop_back();
        if (line.empty()) continue;
        // A fragment is a piece of a name, not a picture: it goes to the caller's list, if one is
        // given, and is not expanded.
        if (startsWith(line, "fragment ")) {
            if (fragments) fragments->push_back(line.substr(9));
            continue;
        }
        expand(line, out);
    }
    return out;
}

std::vector<Entry> collect(const std::string& sourceDir, const Words& words, const std::vector<Entry>& old) {
    std::map<std::string, Seen> seen;
    std::vector<fs::path> layouts;
    // Looks only at the folder itself, not below it. The folder must exist, as this iterator
    // throws when it cannot be opened.
    for (auto& f : fs::directory_iterator(fs::path(sourceDir) / "res/layouts"))
        if (f.path().extension() == ".xml") layouts.push_back(f.path());
    std::sort(layouts.begin(), layouts.end());
    for (auto& f : layouts) {
        pugi::xml_document doc;
        // A layout that does not parse is passed over, and its pictures are then known only if
        // another source names them.
        if (!doc.load_file(f.c_str())) continue;
        for (auto root : doc.children()) walk(root, 1280, 720, false, seen);
    }
    std::vector<std::string> fragments;
    auto fam = families(sourceDir + "/res/art/families.txt", &fragments);
    std::set<std::string> frag(fragments.begin(), fragments.end());
    // Indexing the map is what adds the name, with an empty Seen. The fragment list has to be read
    // before this; it filters only names found in code, not those from layouts or families.
    for (auto& [n, file] : codeNames(sourceDir, {"src", "tools/local-server"}))
        if (!frag.count(n) && !seen.count(n)) seen[n];
    for (auto& n : fam)
        if (!seen.count(n)) seen[n];
    std::map<std::string, Entry> kept;
    // If the old list holds a name twice, the later entry counts.
    for (auto& e : old) kept[e.name] = e;
    std::vector<Entry> out;
    for (auto& [name, s] : seen) {
        if (name.empty()) continue;
        auto k = kept.find(name);
        // An old entry wins as a whole, which is what keeps edits made by hand. A new layout size
        // or word therefore reaches a picture only once its old line is gone. Old entries that no
        // source names any more are left out.
        out.push_back(k != kept.end() ? k->second : classify(name, s, words));
    }
    return out;
}
}  // namespace Catalogue
