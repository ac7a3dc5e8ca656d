#include "platform/services/KEngine.h"

#include <filesystem>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/services/XoFileUtil.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIImage.h"

int KEngine::loadUIAndScriptFiles() {
    auto& store = XoLayoutStore::getInstance();
    int n = store.loadDirectory(XoSettings::current().resourceDir + "/layouts");
    std::string updated = XoFileUtil::getInstance().getUpdateResourcePath();
    std::error_code ec;
    if (!updated.empty() && std::filesystem::is_directory(updated + "layouts", ec))
        n += store.loadDirectory(updated + "layouts");
    xolog("loaded %d layout files", n);
    return n;
}

int KEngine::reloadAll() {
    ++m_reloads;
    XoLayoutStore::getInstance().clear();
    XoImageInfo::clearCache();
    auto listeners = m_listeners;
    for (auto& fn : listeners) fn();
    return loadUIAndScriptFiles();
}
