#pragma once
// Game analytics. No analytics service is reachable from here, so the service
// writes what it is told as lines of a log file in the writable folder (the
// settings' analyticsLogFile); tests install a recorder in its place. Nothing is
// recorded before the service is started. The application id is written masked.
//
// A line: the director's time in seconds, a tab, the kind, then tab-separated
// fields ("start", "pause", "resume", "event NAME k=v ...", "account ID",
// "accountName ...", "level N", "gameServer NAME", "gender G").
#include <functional>
#include <memory>
#include <string>

#include "platform/base/XoSingleton.h"
#include "platform/services/XoMapStringString.h"

class XoAnalyticsAccount;

// The analytics service: its start call and its account call.
class XoGameAnalytics : public XoSingleton<XoGameAnalytics> {
public:
    using Recorder = std::function<void(const std::string& line)>;

    // Starts the service once (later calls are ignored).
    static void onStart(const std::string& appId, const std::string& channel);
    // The account of the player, or none before the service has started.
    static XoAnalyticsAccount* setAccount(const std::string& accountId);

    bool isStarted() const { return m_started; }
    const std::string& getChannel() const { return m_channel; }
    // Replaces the log file with a recorder (none: the log file again).
    void setRecorder(Recorder recorder) { m_recorder = std::move(recorder); }
    // Writes one line (when started).
    void record(const std::string& kind, const std::string& fields = "");

    ~XoGameAnalytics();

private:
    friend class XoAnalyticsGA;
    void start(const std::string& appId, const std::string& channel);
    bool m_started = false;
    std::string m_channel;
    Recorder m_recorder;
    std::unique_ptr<XoAnalyticsAccount> m_account;
};

// The account record: gender 1 male, 2 female, 0 other.
class XoAnalyticsAccount {
public:
    explicit XoAnalyticsAccount(std::string id) : m_id(std::move(id)) {}
    const std::string& getAccountId() const { return m_id; }
    void setAccountName(const std::string& name);
    void setLevel(int level);
    void setGameServer(const std::string& server);
    void setGender(int gender);

private:
    std::string m_id;
};

// The maker's wrapper.
class XoAnalyticsGA : public XoSingleton<XoAnalyticsGA> {
public:
    static void setConfig(const std::string& appId, const std::string& channel);
    void onPause();
    void onResume();
    void onEvent(const std::string& name, const XoMapStringString& params);
};
