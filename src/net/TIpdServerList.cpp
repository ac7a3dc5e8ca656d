/*
 * Gives the directory endpoints of a channel: find checks the number against the fixed list of
 * channels and copies the current settings into a new table, so the caller owns its result.
 */
#include "net/TIpdServerList.h"

#include <algorithm>

const std::vector<int>& TIpdServerList::channels() {
    static const std::vector<int> list = {1000, 1016, 1001, 1078, 1067, 8001};
    return list;
}

std::optional<TAllIpdServerTable> TIpdServerList::find(int channel) {
    const auto& list = channels();
    if (std::find(list.begin(), list.end(), channel) == list.end()) return std::nullopt;
    const XoSettings& s = XoSettings::current();
    TAllIpdServerTable table;
    table.releaseList.mainServer = s.directoryMainServer;
    table.releaseList.secondServer = s.directorySecondServer;
    table.debugList = s.directoryDebugList;
    return table;
}
