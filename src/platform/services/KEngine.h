#pragma once
// Loading and reloading of the client's layouts and resources. Layouts come
// from the resource folder, then from the folder where resource updates are
// installed (a layout there replaces the shipped one of its name). This client
// loads no code from files: what an update brings is data only.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

class KEngine : public XoSingleton<KEngine> {
public:
    // Loads every layout; gives how many files were read.
    int loadUIAndScriptFiles();
    // Forgets every layout and cached picture, tells the reload listeners (the
    // drawing back end drops its textures), then loads everything again.
    int reloadAll();
    int getReloadCount() const { return m_reloads; }
    void addReloadListener(std::function<void()> fn) { m_listeners.push_back(std::move(fn)); }

private:
    int m_reloads = 0;
    std::vector<std::function<void()>> m_listeners;
};
