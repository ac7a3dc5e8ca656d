#pragma once
// Build settings of the client. Defaults are the shipped values; a settings
// file (--config, JSON) can change each of them. README.md lists the keys.
#include <string>
#include <vector>

#include "platform/base/XoTypes.h"

// One server-directory endpoint: the label of the debug list, the address
// (release addresses carry the scheme prefix) and the port, as texts.
struct XoDirectoryEndpoint {
    std::string serverName;
    std::string serverIP;
    std::string serverPort;
    bool operator==(const XoDirectoryEndpoint&) const = default;
};

struct XoSettings {
    // Host.
    int platform = PLATFORM_ANDROID;  // set-top box by default
    std::string resourceDir = QUIZ_DEFAULT_RES_DIR;
    std::string writableDir = defaultWritableDir();
    int windowWidth = 1280;
    int windowHeight = 720;
    // The labels' font (Debian's fonts-wqy-microhei, which has the CJK characters).
    std::string fontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // How the window is drawn: "auto", "software" or "accelerated" (README.md).
    std::string windowRenderer = "auto";

    // Network.
    double connectTimeoutSeconds = 30;        // game-server connect and HTTP connect
    double httpTimeoutSeconds = 60;           // whole HTTP request (info task)
    double downloadTimeoutSeconds = 600;      // whole HTTP download (file task)
    long long httpMaxBodyBytes = 4LL << 20;   // body of an info task
    long long downloadMaxBytes = 64LL << 20;  // file of a file task

    // Server directory (channel 8001 and its siblings share one table).
    XoDirectoryEndpoint directoryMainServer{"release-main", "http://127.0.0.1", "8081"};
    XoDirectoryEndpoint directorySecondServer{"release-second", "http://127.0.0.1", "8081"};
    std::vector<XoDirectoryEndpoint> directoryDebugList = defaultDebugList();

    // Game server: its public key for sealed text fields (64 hex digits, empty: none).
    std::string gameServerPublicKey;
    // Game server address used when a connect names none (the chosen server's is given).
    std::string gameServerAddress = "127.0.0.1";

    // Resource update: the manifest address used when the server record gives none.
    std::string updateManifestUrl = "http://127.0.0.1:8080/zup/update.xml";

    // Analytics: application id (32 upper-case hex digits) and the log file.
    std::string analyticsAppId;
    std::string analyticsLogFile = "analytics.log";  // in the writable folder

    // Weibo applications (empty key: that service is off).
    std::string sinaWeiboAppKey;
    std::string sinaWeiboAppSecret;
    std::string sinaWeiboRedirectUri;
    std::string tencentWeiboAppKey;
    std::string tencentWeiboAppSecret;
    std::string tencentWeiboRedirectUri;
    // Web hosts of the players' public Weibo pages (the profile card's link).
    std::string sinaWeiboWebHost = "https://weibo.com";
    std::string tencentWeiboWebHost = "https://t.qq.com";

    // Device identity used when the machine reports none.
    std::string fallbackDeviceId = "ff:ff:ff:ff:ff:ff";
    // Device identity for this run in place of the machine's (empty: the machine's own),
    // e.g. for two clients on one machine as two players.
    std::string deviceId;

    // Outside addresses: handed to the system's opener only when true (else logged).
    bool openUrlInSystemBrowser = false;
    std::string systemBrowserCommand = "xdg-open";

    static XoSettings& current();
    static void reset();  // back to the defaults

    // Reads a settings file over the current values. A missing or unreadable file,
    // or text that is not a JSON object, changes nothing and gives false. A key of
    // the wrong type keeps its default; every problem is logged and added to
    // `problems` when given.
    static bool loadFile(const std::string& path, std::vector<std::string>* problems = nullptr);
    static bool loadText(const std::string& json, std::vector<std::string>* problems = nullptr);

    // $XDG_DATA_HOME/quizclient, else ~/.local/share/quizclient, else ./quizclient-data.
    static std::string defaultWritableDir();
    static std::vector<XoDirectoryEndpoint> defaultDebugList();
    // "stb", "desktop", "ios" to the platform id; PLATFORM_UNKNOW for another text.
    static int platformFromName(const std::string& name);
};
