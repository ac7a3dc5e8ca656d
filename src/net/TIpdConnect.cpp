/*
 * Fetches the list of game servers over HTTP and decides whether a newer version exists.
 * connectToIpd picks an endpoint, request queues the HTTP task, and its result enters ipdCallback,
 * which decodes the body, stores the list and hands a code to the stored callback through report.
 * In the release build m_releaseConnectTryStep links the calls: a failure of the main endpoint
 * makes ipdCallback call connectToIpd again for the second. The getters and updateIpdData read the
 * list the last reply left, so they find nothing before one. The version methods do not use the
 * list: they compare the chosen record in TIpdData with the client's own version.
 */
#include "net/TIpdConnect.h"

#include <algorithm>
#include <cctype>

#include "core/ClientConstants.h"
#include "core/TConfig.h"
#include "core/TDefaultServerData.h"
#include "core/TToolFunction.h"
#include "net/TIpdServerList.h"
#include "platform/base/XoLog.h"
#include "platform/services/XoHTTPTask.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/ui/XoUISystem.h"

namespace {
bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower((unsigned char)s[i]) != prefix[i]) return false;
    return true;
}

// all_of is true for an empty range, so the empty text is refused first; an empty version part is
// then compared as text.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}
}  // namespace

std::string TIpdConnect::requestUrl(const std::string& address, const std::string& port) {
    const TDefaultServerData& id = TDefaultServerData::getInstance();
    std::string url;
    if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://")) url = "http://";
    url += address + ":" + port;
    url += "?appId=zup2";
    url += "&version=" + id.version;
    url += "&device=" + id.device;
    url += "&channel=" + std::to_string(id.channel);
    url += "&language=" + id.language;
    url += "&area=" + id.area;
    return url;
}

void TIpdConnect::connectToIpd(const std::optional<std::string>& address, const std::optional<std::string>& port,
                               TCallback::Fn callback, XoObject* sender) {
    // The debug path leaves the step as it is, so its failure is reported at once and no second
    // endpoint is tried.
    if (TConfig::getInstance().m_bAppDebug) {
        if (!address || !port) return;
        m_pfnCallback = std::move(callback);
        m_pSender = sender;
        request(*address, *port);
        return;
    }
    auto table = TIpdServerList::find(TDefaultServerData::getInstance().channel);
    if (m_releaseConnectTryStep == 2) {
        m_releaseConnectTryStep = -1;
        return;
    }
    if (!table) {
        xologx("no directory endpoints for channel %d", TDefaultServerData::getInstance().channel);
        return;
    }
    if (m_releaseConnectTryStep == -1) {
        // The step is set before the request, because a failure is retried only when ipdCallback
        // finds step 1.
        m_releaseConnectTryStep = 1;
        m_pfnCallback = std::move(callback);
        m_pSender = sender;
        request(table->releaseList.mainServer.serverIP, table->releaseList.mainServer.serverPort);
    } else {
        // The callback and sender stored with the main request stay in force, so the caller hears
        // one result for both attempts.
        m_releaseConnectTryStep = 2;
        request(table->releaseList.secondServer.serverIP, table->releaseList.secondServer.serverPort);
    }
}

void TIpdConnect::request(const std::string& address, const std::string& port) {
    // Kept so that a failure can name its endpoint in the log.
    m_serverIP = address;
    m_serverPort = port;
    std::string url = requestUrl(address, port);
    xolog("server directory: %s", XoHTTPTask::loggable(url).c_str());
    // The task calls back through the captured this, so this object must outlive the task.
    auto task = XoHTTPInfoTask::create(0, url, [this](int taskId, const std::string& body, bool finished, bool failed) {
        ipdCallback(taskId, body, finished, failed);
    });
    XoUISystem::getInstance().getMultiThreadSystem()->addTask(task);
}

void TIpdConnect::report(int code) {
    // The callback may start the next request, which stores its own callback.
    TCallback::Fn fn = m_pfnCallback;
    if (fn) fn(m_pSender, code);
}

void TIpdConnect::ipdCallback(int, const std::string& body, bool, bool failed) {
    const bool debug = TConfig::getInstance().m_bAppDebug;
    if (failed) {
        // None, not an empty list: after a failure the getters give none and the old servers can
        // no longer be chosen.
        m_gameServerList.reset();
        xologx("server directory %s:%s failed", m_serverIP.c_str(), m_serverPort.c_str());
        // The second endpoint is tried before anything is reported. Main fails at step 1,
        // connectToIpd moves to step 2 and asks the second; if that fails too, this test is false
        // and RET_FAILED goes out.
        if (!debug && m_releaseConnectTryStep == 1) {
            connectToIpd(std::nullopt, std::nullopt, m_pfnCallback, m_pSender);
            return;
        }
        if (!debug) m_releaseConnectTryStep = -1;
        report(RET_FAILED);
        return;
    }
    // Idle again before report, because a callback that asks for the directory anew must start at
    // the main endpoint.
    m_releaseConnectTryStep = -1;
    int skipped = 0;
    m_gameServerList = TIpdServer::decodeList(body, &skipped);
    if (skipped > 0) xologx("server directory: %d unusable records left out", skipped);
    // A body that is no JSON array and an array without a usable record both count as failure. The
    // second endpoint is not asked in this case, since the request itself succeeded.
    if (!m_gameServerList || m_gameServerList->empty()) {
        xologx("server directory: no server in the reply");
        report(RET_FAILED);
        return;
    }
    xolog("server directory: %d servers", (int)m_gameServerList->size());
    report(RET_SUCCESS);
}

std::optional<TIpdServer> TIpdConnect::getServerByIndex(int i) const {
    // Positions count from 1, so i = 1 gives element 0, and 0 or size + 1 gives none. The result
    // is a copy, which stays valid when a later request replaces the list.
    if (!m_gameServerList || i < 1 || i > (int)m_gameServerList->size()) return std::nullopt;
    return (*m_gameServerList)[i - 1];
}

std::optional<TIpdServer> TIpdConnect::getServerByFlag() const {
    if (!m_gameServerList) return std::nullopt;
    for (const auto& s : *m_gameServerList)
        if (s.status == 1 && s.enter == 1) return s;
    return std::nullopt;
}

TIpdData& TIpdConnect::setIpadData(const TIpdServer& record) {
    TIpdData& data = TIpdData::getInstance();
    data.assign(record);
    return data;
}

TIpdData& TIpdConnect::setIpadData(const TSavedValue& record) {
    TIpdData& data = TIpdData::getInstance();
    data.assign(record);
    return data;
}

void TIpdConnect::updateIpdData() {
    TIpdData& data = TIpdData::getInstance();
    // Without a chosen service id there is nothing to look for, and the record keeps its values.
    if (!m_gameServerList || !data.m_serviceId) return;
    for (const auto& s : *m_gameServerList) {
        if (s.serviceId == data.m_serviceId) {
            setIpadData(s);
            return;
        }
    }
}

// Digit parts are compared by length after leading zeros are dropped, then digit by digit, so a
// long part cannot overflow. "010" against "9" becomes "10" against "9" and gives 1; "0" and "00"
// both become empty and are equal. Callers may use only the sign of the result.
int TIpdConnect::compareVersionPart(const std::string& newest, const std::string& own) {
    if (allDigits(newest) && allDigits(own)) {
        auto strip = [](const std::string& s) {
            size_t i = s.find_first_not_of('0');
            return i == std::string::npos ? std::string() : s.substr(i);
        };
        std::string a = strip(newest), b = strip(own);
        if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
        return a.compare(b);
    }
    // With any non-digit in either part the order is that of text: "10b" is below "9", because '1'
    // is below '9'.
    return newest.compare(own);
}

namespace {
// 0, or the first part (1 to 3) in which `newestText` is newer than `ownText`.
int newerPart(const std::string& newestText, const std::string& ownText) {
    auto own = TToolFunction::decodeVersion(ownText);
    auto newest = TToolFunction::decodeVersion(newestText);
    for (int i = 0; i < 3; ++i) {
        // The first part that differs decides. 1.3.0 against 1.2.9 gives 2; 1.9.0 against 2.0.0
        // gives 0, since the older first part ends the search.
        int c = TIpdConnect::compareVersionPart(newest[i], own[i]);
        if (c > 0) return i + 1;
        if (c < 0) return 0;
    }
    return 0;
}
}  // namespace

// With client 1.2.3 and installed resources 1.2.5 the result is 1.2.5; with client 1.3.0 it is
// 1.3.0. Nothing saved also gives the client's version.
std::string TIpdConnect::ownVersion() {
    const std::string& client = TDefaultServerData::getInstance().version;
    TSavedValue saved = TToolFunction::readFileToTable(TConfig::getInstance().m_sSaveFileResourceVersion);
    const std::string installed = saved.get("version").toText();
    // A client newer than the resources an update installed counts as itself.
    return !installed.empty() && newerPart(installed, client) > 0 ? installed : client;
}

bool TIpdConnect::saveResourceVersion(const std::string& version) {
    TSavedValue record = TSavedValue::newTable();
    // The key must stay the one ownVersion reads.
    record.set("version", version);
    return TToolFunction::writeTableToFile(record, TConfig::getInstance().m_sSaveFileResourceVersion);
}

int TIpdConnect::checkHasUpdateVersion() const {
    // Measured against ownVersion rather than the build's version, so an update that is already
    // installed is not offered again.
    return newerPart(TIpdData::getInstance().m_version.value_or(""), ownVersion());
}

std::optional<std::vector<XoDirectoryEndpoint>> TIpdConnect::getIpdServerList() const {
    auto table = TIpdServerList::find(TDefaultServerData::getInstance().channel);
    if (!table) return std::nullopt;
    std::vector<XoDirectoryEndpoint> list = table->debugList;
    list.push_back(table->releaseList.mainServer);
    list.push_back(table->releaseList.secondServer);
    return list;
}

XO_REGISTER_GLOBAL(TIpdConnect);
