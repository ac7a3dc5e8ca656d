#pragma once
// The catalogue of every picture the client names: one line a picture with its
// kind, state, size and the text or emoji drawn on it. `quiz-art catalogue`
// makes it from the layouts, the code and the families file; lines already in
// it keep what was written in them (a hand-chosen label stays).
#include <functional>
#include <map>
#include <string>
#include <vector>

struct Entry {
    std::string name;              // the path under res/
    std::string kind;              // background, panel, button, tab, icon, head, figure, text, digits, ...
    std::string state = "normal";  // normal, selected, pressed, disabled
    int w = 0, h = 0;              // pixels
    std::string label;             // text drawn on it (digits: the characters of the strip)
    std::string glyph;             // emoji drawn on it
};

struct Words {
    // token -> (label, emoji)
    std::map<std::string, std::pair<std::string, std::string>> byToken;
    bool load(const std::string& path);
};

namespace Catalogue {
// Calls fn with each line of the file that is neither empty nor a comment (#);
// false when the file cannot be read.
bool eachLine(const std::string& path, const std::function<void(const std::string&)>& fn);
std::vector<Entry> read(const std::string& path);
bool write(const std::string& path, const std::vector<Entry>& entries);
// Every picture name with what the layouts and code tell of it, merged with
// the existing catalogue `old`.
std::vector<Entry> collect(const std::string& sourceDir, const Words& words, const std::vector<Entry>& old);
// The picture names written as text in the code (string literals ending in
// .png or .jpg) of these folders, with the file each was found in.
std::vector<std::pair<std::string, std::string>> codeNames(const std::string& sourceDir,
                                                           const std::vector<std::string>& folders);
// Names listed in a families file, expanded ("headIcon/head{0..72}.png").
std::vector<std::string> families(const std::string& path, std::vector<std::string>* fragments);
}  // namespace Catalogue
