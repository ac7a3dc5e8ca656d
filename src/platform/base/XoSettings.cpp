#include "platform/base/XoSettings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/XoLog.h"

namespace {
XoSettings g_settings;

using json = nlohmann::json;

class Reader {
public:
    explicit Reader(std::vector<std::string>* problems) : m_problems(problems) {}

    void problem(const std::string& text) {
        xoerror("settings: %s", text.c_str());
        if (m_problems) m_problems->push_back(text);
    }
    void wrongType(const std::string& key, const char* expected) {
        problem(key + " must be " + expected + "; the default is kept");
    }

    void text(const json& v, const std::string& key, std::string& out) {
        if (v.is_string())
            out = v.get<std::string>();
        else
            wrongType(key, "a text");
    }
    void flag(const json& v, const std::string& key, bool& out) {
        if (v.is_boolean())
            out = v.get<bool>();
        else
            wrongType(key, "true or false");
    }
    void positiveInt(const json& v, const std::string& key, int& out) {
        if (v.is_number_integer() && v.get<long long>() > 0 && v.get<long long>() <= 100000)
            out = v.get<int>();
        else
            wrongType(key, "a whole number from 1 to 100000");
    }
    void positiveBytes(const json& v, const std::string& key, long long& out) {
        if (v.is_number_integer() && v.get<long long>() > 0)
            out = v.get<long long>();
        else
            wrongType(key, "a whole number above 0");
    }
    void seconds(const json& v, const std::string& key, double& out) {
        if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0)
            out = v.get<double>();
        else
            wrongType(key, "a number of seconds above 0");
    }
    void platform(const json& v, const std::string& key, int& out) {
        int p = v.is_string() ? XoSettings::platformFromName(v.get<std::string>()) : PLATFORM_UNKNOW;
        if (p != PLATFORM_UNKNOW)
            out = p;
        else
            wrongType(key, "\"stb\", \"desktop\" or \"ios\"");
    }
    // An endpoint object; the port may be a text or a whole number. Nothing of a
    // bad endpoint is taken.
    bool endpoint(const json& v, const std::string& key, XoDirectoryEndpoint& out) {
        if (!v.is_object()) {
            wrongType(key, "an object with serverName, serverIP and serverPort");
            return false;
        }
        XoDirectoryEndpoint e;
        auto name = v.find("serverName");
        auto ip = v.find("serverIP");
        auto port = v.find("serverPort");
        bool ok = name != v.end() && name->is_string() && ip != v.end() && ip->is_string() && port != v.end();
        if (ok && port->is_string())
            e.serverPort = port->get<std::string>();
        else if (ok && port->is_number_unsigned() && port->get<unsigned long long>() <= 65535)
            e.serverPort = std::to_string(port->get<unsigned long long>());
        else
            ok = false;
        if (!ok) {
            wrongType(key, "an object with serverName and serverIP texts and a serverPort");
            return false;
        }
        e.serverName = name->get<std::string>();
        e.serverIP = ip->get<std::string>();
        out = e;
        return true;
    }
    void endpointList(const json& v, const std::string& key, std::vector<XoDirectoryEndpoint>& out) {
        if (!v.is_array()) return wrongType(key, "a list of endpoints");
        std::vector<XoDirectoryEndpoint> list;
        for (size_t i = 0; i < v.size(); ++i) {
            XoDirectoryEndpoint e;
            if (!endpoint(v[i], key + "[" + std::to_string(i) + "]", e)) return;  // the whole default list stays
            list.push_back(e);
        }
        out = list;
    }

private:
    std::vector<std::string>* m_problems;
};

using Apply = std::function<void(Reader&, const json&, const std::string& key, XoSettings&)>;

// One entry of the key table: a member of XoSettings and the reader of its kind.
template <class T>
Apply member(T XoSettings::*field, void (Reader::*read)(const json&, const std::string&, T&)) {
    return
        [field, read](Reader& r, const json& v, const std::string& key, XoSettings& s) { (r.*read)(v, key, s.*field); };
}
Apply endpointKey(XoDirectoryEndpoint XoSettings::*field) {
    return [field](Reader& r, const json& v, const std::string& key, XoSettings& s) { r.endpoint(v, key, s.*field); };
}

const std::map<std::string, Apply>& keyTable() {
    using S = XoSettings;
    using R = Reader;
    static const std::map<std::string, Apply> table = {
        {"platform", member(&S::platform, &R::platform)},
        {"resourceDir", member(&S::resourceDir, &R::text)},
        {"writableDir", member(&S::writableDir, &R::text)},
        {"windowWidth", member(&S::windowWidth, &R::positiveInt)},
        {"windowHeight", member(&S::windowHeight, &R::positiveInt)},
        {"fontFile", member(&S::fontFile, &R::text)},
        {"windowRenderer", member(&S::windowRenderer, &R::text)},
        {"connectTimeoutSeconds", member(&S::connectTimeoutSeconds, &R::seconds)},
        {"httpTimeoutSeconds", member(&S::httpTimeoutSeconds, &R::seconds)},
        {"downloadTimeoutSeconds", member(&S::downloadTimeoutSeconds, &R::seconds)},
        {"httpMaxBodyBytes", member(&S::httpMaxBodyBytes, &R::positiveBytes)},
        {"downloadMaxBytes", member(&S::downloadMaxBytes, &R::positiveBytes)},
        {"directoryMainServer", endpointKey(&S::directoryMainServer)},
        {"directorySecondServer", endpointKey(&S::directorySecondServer)},
        {"directoryDebugList", member(&S::directoryDebugList, &R::endpointList)},
        {"gameServerPublicKey", member(&S::gameServerPublicKey, &R::text)},
        {"gameServerAddress", member(&S::gameServerAddress, &R::text)},
        {"updateManifestUrl", member(&S::updateManifestUrl, &R::text)},
        {"analyticsAppId", member(&S::analyticsAppId, &R::text)},
        {"analyticsLogFile", member(&S::analyticsLogFile, &R::text)},
        {"sinaWeiboAppKey", member(&S::sinaWeiboAppKey, &R::text)},
        {"sinaWeiboAppSecret", member(&S::sinaWeiboAppSecret, &R::text)},
        {"sinaWeiboRedirectUri", member(&S::sinaWeiboRedirectUri, &R::text)},
        {"tencentWeiboAppKey", member(&S::tencentWeiboAppKey, &R::text)},
        {"tencentWeiboAppSecret", member(&S::tencentWeiboAppSecret, &R::text)},
        {"tencentWeiboRedirectUri", member(&S::tencentWeiboRedirectUri, &R::text)},
        {"sinaWeiboWebHost", member(&S::sinaWeiboWebHost, &R::text)},
        {"tencentWeiboWebHost", member(&S::tencentWeiboWebHost, &R::text)},
        {"fallbackDeviceId", member(&S::fallbackDeviceId, &R::text)},
        {"deviceId", member(&S::deviceId, &R::text)},
        {"openUrlInSystemBrowser", member(&S::openUrlInSystemBrowser, &R::flag)},
        {"systemBrowserCommand", member(&S::systemBrowserCommand, &R::text)},
    };
    return table;
}
}  // namespace

XoSettings& XoSettings::current() { return g_settings; }
void XoSettings::reset() { g_settings = XoSettings{}; }

std::string XoSettings::defaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quizclient";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/quizclient";
    return "quizclient-data";
}

std::vector<XoDirectoryEndpoint> XoSettings::defaultDebugList() {
    // Placeholder hosts (private and documentation addresses); the ports and the order are the client's.
    return {
        {"debug-lan-1", "192.168.1.10", "6887"},    {"debug-lan-2", "192.168.1.11", "6887"},
        {"debug-maker", "dev.example.com", "7887"}, {"debug-product", "test.example.net", "80"},
        {"debug-lan-3", "192.168.1.12", "6887"},    {"debug-public", "203.0.113.10", "80"},
    };
}

int XoSettings::platformFromName(const std::string& name) {
    if (name == "stb") return PLATFORM_ANDROID;
    if (name == "desktop") return PLATFORM_WIN32;
    if (name == "ios") return PLATFORM_IOS;
    return PLATFORM_UNKNOW;
}

bool XoSettings::loadText(const std::string& text, std::vector<std::string>* problems) {
    Reader reader(problems);
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        reader.problem("the settings file is not a JSON object; every default is kept");
        return false;
    }
    XoSettings& s = current();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto entry = keyTable().find(it.key());
        if (entry == keyTable().end()) {
            reader.problem("unknown key " + it.key() + " is ignored");
            continue;
        }
        entry->second(reader, it.value(), it.key(), s);
    }
    return true;
}

bool XoSettings::loadFile(const std::string& path, std::vector<std::string>* problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string text = "cannot open the settings file " + path;
        xoerror("settings: %s", text.c_str());
        if (problems) problems->push_back(text);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), problems);
}
