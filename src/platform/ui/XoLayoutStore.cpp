/*
 * Keeps the raw text of layout files in a map, unparsed; a load adds to what is already held.
 */
#include "platform/ui/XoLayoutStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/XoLog.h"

int XoLayoutStore::loadDirectory(const std::string& dir) {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const auto& p = it->path();
        if (p.extension() != ".xml" || !it->is_regular_file()) continue;
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        if (!in && !in.eof()) {
            xoerror("layout %s: cannot read", p.string().c_str());
            continue;
        }
        // The key drops only the last extension: main.xml becomes main. A name already held is
        // overwritten and still counted.
        m_layouts[p.stem().string()] = ss.str();
        ++n;
    }
    if (ec) xoerror("layouts folder %s: %s", dir.c_str(), ec.message().c_str());
    return n;
}

const std::string* XoLayoutStore::getLayout(const std::string& name) const {
    // The pointer leads into the map: it holds until clear(), and loading the same name again
    // changes the text behind it.
    auto it = m_layouts.find(name);
    return it == m_layouts.end() ? nullptr : &it->second;
}

std::vector<std::string> XoLayoutStore::names() const {
    std::vector<std::string> v;
    for (auto& [k, _] : m_layouts) v.push_back(k);
    return v;
}
