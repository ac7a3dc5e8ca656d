#pragma once
// Every layout file (res/layouts/NAME.xml) by its name.
#include <map>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

class XoLayoutStore : public XoSingleton<XoLayoutStore> {
public:
    // Loads every *.xml of the folder; gives how many were loaded.
    int loadDirectory(const std::string& dir);
    void addLayout(const std::string& name, const std::string& xml) { m_layouts[name] = xml; }
    bool hasLayout(const std::string& name) const { return m_layouts.count(name) > 0; }
    const std::string* getLayout(const std::string& name) const;
    std::vector<std::string> names() const;
    void clear() { m_layouts.clear(); }

private:
    std::map<std::string, std::string> m_layouts;
};
