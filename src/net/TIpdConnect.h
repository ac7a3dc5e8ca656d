#pragma once
// The server directory: asks the directory service over HTTP for the game
// servers (the main release endpoint, then the second one), keeps the decoded
// list and fills the chosen record TIpdData.
#include <optional>
#include <string>
#include <vector>

#include "core/TCallback.h"
#include "core/saved/TSavedValue.h"
#include "net/TIpdData.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSettings.h"
#include "platform/base/XoSingleton.h"

class TIpdConnect : public XoSingleton<TIpdConnect>, public XoObject {
public:
    TIpdConnect() : XoObject("TIpdConnect") {}

    // Result callback of the current request: RET_SUCCESS or RET_FAILED, once per request.
    TCallback::Fn m_pfnCallback;
    XoObject* m_pSender = nullptr;
    // The endpoint asked last.
    std::string m_serverIP, m_serverPort;
    // The records of the last successful reply; none after a failed request.
    std::optional<std::vector<TIpdServer>> m_gameServerList = std::vector<TIpdServer>{};
    // -1 idle, 1 the main endpoint was asked, 2 the second endpoint was asked.
    int m_releaseConnectTryStep = -1;

    // Starts one directory request. Release build: the address and port are not
    // used; the main endpoint, then (called again) the second one. Debug build
    // (m_bAppDebug of TConfig): the given endpoint; nothing without both.
    void connectToIpd(const std::optional<std::string>& address, const std::optional<std::string>& port,
                      TCallback::Fn callback, XoObject* sender);
    // Result of the HTTP request.
    void ipdCallback(int taskId, const std::string& body, bool finished, bool failed);

    const std::optional<std::vector<TIpdServer>>& getGameServerList() const { return m_gameServerList; }
    // The i-th record (from 1) in list order, or none.
    std::optional<TIpdServer> getServerByIndex(int i) const;
    // The first record with status 1 and enter 1, or none.
    std::optional<TIpdServer> getServerByFlag() const;
    // Fills TIpdData from a directory record, or from a table (saved record or
    // directory record: "m_" keys first, then plain keys), and gives it.
    TIpdData& setIpadData(const TIpdServer& record);
    TIpdData& setIpadData(const TSavedValue& record);
    // Refreshes TIpdData from the first listed record with its service id; without one it keeps its values.
    void updateIpdData();
    // 0 no update, 1, 2 or 3: that field of the record's newest version is newer
    // than the client's own. Fields of digits only are compared as numbers, other
    // fields as texts, byte by byte.
    int checkHasUpdateVersion() const;
    // The client's own version: its build's, or the version of the resources a
    // finished update installed when that is newer.
    static std::string ownVersion();
    // Keeps the version of the resources an update installed.
    static bool saveResourceVersion(const std::string& version);
    // The debug selector's endpoints: the channel's debug list, then the main
    // and the second release endpoint; none when the channel has no table.
    std::optional<std::vector<XoDirectoryEndpoint>> getIpdServerList() const;

    // The request address for an endpoint: "http://" unless the address has a
    // scheme, the address, ":", the port and the client identity's query.
    static std::string requestUrl(const std::string& address, const std::string& port);
    // Compares one version part: above 0 when `newest` is newer than `own`.
    static int compareVersionPart(const std::string& newest, const std::string& own);

private:
    void request(const std::string& address, const std::string& port);
    void report(int code);
};
