/*
 * Checks how settings are read from JSON text and files: defaults, accepted keys, bad values,
 * unusable files and what reaches the log. XoSettings::current() is shared and changed in place by
 * loading, while a locally built XoSettings supplies the defaults to compare with. The loaders
 * return whether the document as a whole was usable, so one bad key still gives true and adds an
 * entry to the optional problem list. Loops over several texts reset the settings and clear that
 * list first, or one case would leak into the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/base/XoSettings.h"
#include "testkit/ClientHarness.h"

namespace {
class SettingsFileTest : public ::testing::Test {
protected:
    ClientHarness h;
    std::vector<std::string> problems;
    XoSettings& s() { return XoSettings::current(); }
};
}  // namespace

TEST_F(SettingsFileTest, DefaultsAreTheShippedValues) {
    // A separate object, so nothing written to the shared settings can influence these values.
    XoSettings d;
    EXPECT_EQ(PLATFORM_ANDROID, d.platform);
    EXPECT_EQ(1280, d.windowWidth);
    EXPECT_EQ(720, d.windowHeight);
    EXPECT_EQ(30, d.connectTimeoutSeconds);
    EXPECT_EQ("ff:ff:ff:ff:ff:ff", d.fallbackDeviceId);
    EXPECT_EQ("", d.deviceId) << "the machine's own identity";
    EXPECT_FALSE(d.openUrlInSystemBrowser);
    EXPECT_EQ("8081", d.directoryMainServer.serverPort);
    EXPECT_EQ("8081", d.directorySecondServer.serverPort);
    // With start position 0, rfind can match only at index 0, so a result of 0 means "starts
    // with".
    EXPECT_EQ(0u, d.directoryMainServer.serverIP.rfind("http://", 0)) << "release addresses carry the scheme";
    ASSERT_EQ(6u, d.directoryDebugList.size());
    std::vector<std::string> ports;
    for (auto& e : d.directoryDebugList) ports.push_back(e.serverPort);
    // Comparing whole vectors also fixes the order of the entries and allows the repeated ports.
    EXPECT_EQ((std::vector<std::string>{"6887", "6887", "7887", "80", "6887", "80"}), ports);
    EXPECT_TRUE(d.sinaWeiboAppKey.empty() && d.tencentWeiboAppKey.empty()) << "no key is built in";
}

TEST_F(SettingsFileTest, WritableFolderDefaultsUnderXdgDataHome) {
    // The environment belongs to the whole process, so the variable is put back at the end. The
    // text is copied into saved because setenv may invalidate the pointer from getenv; afterwards
    // old is used only for its null test, which keeps "unset" apart from "set but empty".
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ("/data/home/quizclient", XoSettings::defaultWritableDir());
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/root", 1);
    // A relative XDG_DATA_HOME is ignored and the path is built from HOME instead; with HOME set
    // to /root it is /root/.local/share/quizclient.
    EXPECT_EQ(std::string(::getenv("HOME")) + "/.local/share/quizclient", XoSettings::defaultWritableDir());
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(SettingsFileTest, EveryKeyIsRead) {
    ASSERT_TRUE(XoSettings::loadText(R"({
        "platform": "ios", "resourceDir": "/res", "writableDir": "/w",
        "windowWidth": 1920, "windowHeight": 1080, "connectTimeoutSeconds": 2.5,
        "httpTimeoutSeconds": 30, "downloadTimeoutSeconds": 90, "httpMaxBodyBytes": 1000, "downloadMaxBytes": 5000,
        "directoryMainServer": {"serverName": "m", "serverIP": "http://dir.example", "serverPort": "8081"},
        "directorySecondServer": {"serverName": "s", "serverIP": "http://dir2.example", "serverPort": 8081},
        "directoryDebugList": [{"serverName": "d", "serverIP": "10.0.0.1", "serverPort": "6887"}],
        "gameServerPublicKey": "ab", "updateManifestUrl": "http://u.example:8080/zup/update.xml",
        "analyticsAppId": "0123456789ABCDEF0123456789ABCDEF", "analyticsLogFile": "a.log",
        "sinaWeiboAppKey": "1234567890", "sinaWeiboAppSecret": "sec", "sinaWeiboRedirectUri": "http://r",
        "tencentWeiboAppKey": "123456789", "tencentWeiboAppSecret": "tsec", "tencentWeiboRedirectUri": "http://t",
        "fallbackDeviceId": "00:00:00:00:00:01", "deviceId": "02:00:00:00:00:0a",
        "openUrlInSystemBrowser": true, "systemBrowserCommand": "open"
    })",
                                     &problems));
    // The message is evaluated only when the check fails, which means the list has an entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(PLATFORM_IOS, s().platform);
    EXPECT_EQ("/res", s().resourceDir);
    EXPECT_EQ("/w", s().writableDir);
    EXPECT_EQ(1920, s().windowWidth);
    EXPECT_EQ(1080, s().windowHeight);
    // 2.5 has an exact binary form, so an exact comparison works here.
    EXPECT_EQ(2.5, s().connectTimeoutSeconds);
    EXPECT_EQ(30, s().httpTimeoutSeconds);
    EXPECT_EQ(90, s().downloadTimeoutSeconds);
    EXPECT_EQ(1000, s().httpMaxBodyBytes);
    EXPECT_EQ(5000, s().downloadMaxBytes);
    EXPECT_EQ((XoDirectoryEndpoint{"m", "http://dir.example", "8081"}), s().directoryMainServer);
    // This port was given as the number 8081 and the main server's as the string "8081"; both are
    // stored as the string.
    EXPECT_EQ((XoDirectoryEndpoint{"s", "http://dir2.example", "8081"}), s().directorySecondServer);
    ASSERT_EQ(1u, s().directoryDebugList.size());
    EXPECT_EQ("10.0.0.1", s().directoryDebugList[0].serverIP);
    EXPECT_EQ("ab", s().gameServerPublicKey);
    EXPECT_EQ("http://u.example:8080/zup/update.xml", s().updateManifestUrl);
    EXPECT_EQ("0123456789ABCDEF0123456789ABCDEF", s().analyticsAppId);
    EXPECT_EQ("a.log", s().analyticsLogFile);
    EXPECT_EQ("1234567890", s().sinaWeiboAppKey);
    EXPECT_EQ("sec", s().sinaWeiboAppSecret);
    EXPECT_EQ("http://r", s().sinaWeiboRedirectUri);
    EXPECT_EQ("123456789", s().tencentWeiboAppKey);
    EXPECT_EQ("tsec", s().tencentWeiboAppSecret);
    EXPECT_EQ("http://t", s().tencentWeiboRedirectUri);
    EXPECT_EQ("00:00:00:00:00:01", s().fallbackDeviceId);
    EXPECT_EQ("02:00:00:00:00:0a", s().deviceId);
    EXPECT_TRUE(s().openUrlInSystemBrowser);
    EXPECT_EQ("open", s().systemBrowserCommand);
}

TEST_F(SettingsFileTest, AValueOfTheWrongTypeKeepsItsDefaultAndIsReported) {
    struct Case {
        const char* json;
        const char* key;
    };
    // Each text holds one bad key, and the second field is the name the report must mention.
    // Besides wrong types there are values out of range, such as width 0, height 7.5, a timeout of
    // -1 and port 70000, which is above 65535. One bad part rejects a whole compound value: the
    // stray 3 makes the debug list keep its default although the entry before it is well formed.
    const Case cases[] = {
        {R"({"windowWidth": "1920"})", "windowWidth"},
        {R"({"windowWidth": 0})", "windowWidth"},
        {R"({"windowHeight": 7.5})", "windowHeight"},
        {R"({"connectTimeoutSeconds": -1})", "connectTimeoutSeconds"},
        {R"({"connectTimeoutSeconds": null})", "connectTimeoutSeconds"},
        {R"({"platform": "android"})", "platform"},
        {R"({"platform": 2})", "platform"},
        {R"({"fallbackDeviceId": 12})", "fallbackDeviceId"},
        {R"({"openUrlInSystemBrowser": "yes"})", "openUrlInSystemBrowser"},
        {R"({"directoryMainServer": {"serverName": "m", "serverIP": 5, "serverPort": "1"}})", "directoryMainServer"},
        {R"({"directorySecondServer": {"serverName": "m", "serverIP": "x", "serverPort": 70000}})",
         "directorySecondServer"},
        {R"({"directoryDebugList": [{"serverName": "a", "serverIP": "b", "serverPort": "1"}, 3]})",
         "directoryDebugList"},
        {R"({"httpMaxBodyBytes": -5})", "httpMaxBodyBytes"},
    };
    for (const Case& c : cases) {
        XoSettings::reset();
        problems.clear();
        // Without this, a key name logged by an earlier case could satisfy the log check below.
        h.clearLog();
        EXPECT_TRUE(XoSettings::loadText(c.json, &problems)) << c.json;
        // Stops the test on a wrong count, because problems[0] is read next.
        ASSERT_EQ(1u, problems.size()) << c.json;
        EXPECT_NE(std::string::npos, problems[0].find(c.key)) << problems[0];
        EXPECT_TRUE(h.logContains(c.key)) << "reported in the log: " << c.json;
        // Compares neighbouring settings as well as the bad one, so a rejected value that spilled
        // into another field would show.
        XoSettings d;
        EXPECT_EQ(d.windowWidth, s().windowWidth);
        EXPECT_EQ(d.windowHeight, s().windowHeight);
        EXPECT_EQ(d.connectTimeoutSeconds, s().connectTimeoutSeconds);
        EXPECT_EQ(d.platform, s().platform);
        EXPECT_EQ(d.fallbackDeviceId, s().fallbackDeviceId);
        EXPECT_EQ(d.openUrlInSystemBrowser, s().openUrlInSystemBrowser);
        EXPECT_EQ(d.directoryMainServer, s().directoryMainServer);
        EXPECT_EQ(d.directorySecondServer, s().directorySecondServer);
        EXPECT_EQ(d.directoryDebugList, s().directoryDebugList);
        EXPECT_EQ(d.httpMaxBodyBytes, s().httpMaxBodyBytes);
    }
}

TEST_F(SettingsFileTest, GoodKeysBesideABadOneAreStillTaken) {
    EXPECT_TRUE(XoSettings::loadText(R"({"windowWidth": "wide", "windowHeight": 600, "colour": "red"})", &problems));
    EXPECT_EQ(1280, s().windowWidth);
    EXPECT_EQ(600, s().windowHeight);
    // One entry is for the wrong type of windowWidth and one for the unknown name. The loop adds 1
    // for each entry naming "colour", so the order of the two does not matter.
    ASSERT_EQ(2u, problems.size());
    int unknown = 0;
    for (auto& p : problems) unknown += p.find("colour") != std::string::npos;
    EXPECT_EQ(1, unknown) << "unknown keys are reported too";
}

TEST_F(SettingsFileTest, UnreadableOrMalformedFilesChangeNothing) {
    auto path = h.writableDir() / "settings.json";
    // Nothing in the file, an object cut short, an array, a bare string, and an object with a
    // brace too many. The second and the last contain a width of 800, so a reader that applied
    // values while still parsing would leave 800 instead of 1280.
    for (const char* text : {"", "{\"windowWidth\": 800", "[1, 2]", "\"text\"", "{\"windowWidth\": 800}}"}) {
        XoSettings::reset();
        problems.clear();
        // Opening the stream truncates the previous text, and the temporary closes at the end of
        // the statement, so loadFile sees exactly this case.
        std::ofstream(path) << text;
        EXPECT_FALSE(XoSettings::loadFile(path.string(), &problems)) << text;
        EXPECT_EQ(1u, problems.size()) << text;
        EXPECT_EQ(1280, s().windowWidth) << text;
    }
    problems.clear();
    EXPECT_FALSE(XoSettings::loadFile((h.writableDir() / "none.json").string(), &problems));
    EXPECT_EQ(1u, problems.size());
    // A good file at the same path now loads, which shows that the failures above came from the
    // contents and not from the location.
    std::ofstream(path) << R"({"windowWidth": 800})";
    EXPECT_TRUE(XoSettings::loadFile(path.string()));
    EXPECT_EQ(800, s().windowWidth);
}

TEST_F(SettingsFileTest, SecretsNeverReachTheLog) {
    // Both values have the wrong type on purpose: that makes them be reported, and a report is
    // where a value could be quoted along with its key.
    XoSettings::loadText(R"({"sinaWeiboAppSecret": ["s3cr3t-value"], "tencentWeiboAppKey": {"k": "9876543210"}})");
    // Proves that a report did reach the log; with an empty log the loop below would pass without
    // checking anything.
    EXPECT_TRUE(h.logContains("sinaWeiboAppSecret"));
    for (auto& line : h.logLines()) {
        EXPECT_EQ(std::string::npos, line.find("s3cr3t")) << line;
        EXPECT_EQ(std::string::npos, line.find("9876543210")) << line;
    }
}
