#pragma once
// The server-directory endpoints of each channel. The channels 1000, 1016,
// 1001, 1078, 1067 and 8001 share one table, built from the settings (the
// release endpoints directoryMainServer and directorySecondServer, the debug
// list directoryDebugList).
#include <optional>
#include <vector>

#include "platform/base/XoSettings.h"

struct TAllIpdServerTable {
    struct ReleaseList {
        XoDirectoryEndpoint mainServer;
        XoDirectoryEndpoint secondServer;
    };
    ReleaseList releaseList;
    std::vector<XoDirectoryEndpoint> debugList;
};

class TIpdServerList {
public:
    // The endpoint table of a channel; none for a channel without one.
    static std::optional<TAllIpdServerTable> find(int channel);
    // The channels that have a table.
    static const std::vector<int>& channels();
};
