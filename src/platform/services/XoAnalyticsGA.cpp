#include "platform/services/XoAnalyticsGA.h"

#include <cstdio>
#include <fstream>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/services/XoFileUtil.h"

namespace {
// Tabs and line breaks inside a value would break the line form.
std::string clean(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}
}  // namespace

XoGameAnalytics::~XoGameAnalytics() = default;

void XoGameAnalytics::onStart(const std::string& appId, const std::string& channel) {
    getInstance().start(appId, channel);
}

void XoGameAnalytics::start(const std::string& appId, const std::string& channel) {
    if (m_started) return;
    m_started = true;
    m_channel = channel;
    record("start", "app=" + XoLog::mask(appId) + "\tchannel=" + clean(channel));
}

XoAnalyticsAccount* XoGameAnalytics::setAccount(const std::string& accountId) {
    XoGameAnalytics& a = getInstance();
    if (!a.m_started) return nullptr;
    a.m_account = std::make_unique<XoAnalyticsAccount>(accountId);
    a.record("account", clean(accountId));
    return a.m_account.get();
}

void XoGameAnalytics::record(const std::string& kind, const std::string& fields) {
    if (!m_started) return;
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", XoDirector::getInstance().now());
    std::string line = std::string(t) + "\t" + kind + (fields.empty() ? "" : "\t" + fields);
    if (m_recorder) return m_recorder(line);
    std::string dir = XoFileUtil::getInstance().getWritablePath();
    const std::string& name = XoSettings::current().analyticsLogFile;
    if (dir.empty() || !XoFileUtil::isSafeRelativePath(name)) return;
    std::ofstream out(dir + name, std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) xoerror("analytics: cannot write %s", name.c_str());
}

void XoAnalyticsAccount::setAccountName(const std::string& name) {
    XoGameAnalytics::getInstance().record("accountName", clean(name));
}
void XoAnalyticsAccount::setLevel(int level) { XoGameAnalytics::getInstance().record("level", std::to_string(level)); }
void XoAnalyticsAccount::setGameServer(const std::string& server) {
    XoGameAnalytics::getInstance().record("gameServer", clean(server));
}
void XoAnalyticsAccount::setGender(int gender) {
    XoGameAnalytics::getInstance().record("gender", std::to_string(gender));
}

void XoAnalyticsGA::setConfig(const std::string& appId, const std::string& channel) {
    XoGameAnalytics::getInstance().start(appId, channel);
}

void XoAnalyticsGA::onPause() { XoGameAnalytics::getInstance().record("pause"); }
void XoAnalyticsGA::onResume() { XoGameAnalytics::getInstance().record("resume"); }

void XoAnalyticsGA::onEvent(const std::string& name, const XoMapStringString& params) {
    std::string fields = clean(name);
    for (auto& [k, v] : params.entries()) fields += "\t" + clean(k) + "=" + clean(v);
    XoGameAnalytics::getInstance().record("event", fields);
}
