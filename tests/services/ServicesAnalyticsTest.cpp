/*
 * Checks the lines the analytics service writes, either through a recorder that collects them in a
 * list or by reading the log file. A line is a time, a kind and its fields, parted by tabs.
 * Nothing is recorded until onStart or setConfig has started the service, and calls through
 * XoGameAnalytics, XoAnalyticsGA and the account object all end up in the same sequence of lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/XoSettings.h"
#include "platform/services/XoAnalyticsGA.h"
#include "testkit/ClientHarness.h"

namespace {
// Its two ends differ, so the masked form, which keeps only "01" and "EF", shows that both are
// taken from the right places.
const char* kAppId = "0123456789ABCDEF0123456789ABCDEF";

class ServicesAnalyticsTest : public ::testing::Test {
protected:
    void record() {
        XoGameAnalytics::getInstance().setRecorder([this](const std::string& l) { lines.push_back(l); });
    }
    // The kind and fields of each line, without the time.
    std::vector<std::string> bodies() const {
        std::vector<std::string> v;
        // "1.500\tpause" becomes "pause"; a line without a tab is kept whole, because npos + 1 is
        // 0.
        for (auto& l : lines) v.push_back(l.substr(l.find('\t') + 1));
        return v;
    }
    ClientHarness h;
    std::vector<std::string> lines;
};
}  // namespace

TEST_F(ServicesAnalyticsTest, NothingIsRecordedBeforeTheServiceStarts) {
    record();
    XoAnalyticsGA::getInstance().onPause();
    XoAnalyticsGA::getInstance().onEvent("adDialog", XoMapStringString::new_local());
    // Before the start there is no account object, so callers must be ready for null.
    EXPECT_EQ(nullptr, XoGameAnalytics::setAccount("1001"));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(XoGameAnalytics::getInstance().isStarted());
}

TEST_F(ServicesAnalyticsTest, StartEventsPauseResumeAndAccountAreRecordedInOrder) {
    record();
    XoGameAnalytics::onStart(kAppId, "8001");
    // The service is already running with the same id and channel, so this adds no second start
    // line to the list expected below.
    XoAnalyticsGA::setConfig(kAppId, "8001");
    h.advance(1.5);
    auto params = XoMapStringString::new_local();
    params.set("wallType", "Gold");
    XoAnalyticsGA::getInstance().onEvent("clickAdWall", params);
    XoAnalyticsGA::getInstance().onEvent("adDialog", XoMapStringString::new_local());
    XoAnalyticsGA::getInstance().onPause();
    XoAnalyticsGA::getInstance().onResume();
    XoAnalyticsAccount* account = XoGameAnalytics::setAccount("1001");
    ASSERT_NE(nullptr, account);
    // A tab would split the name into two fields, so it is recorded as a space.
    account->setAccountName("玩家\t一");
    account->setLevel(12);
    account->setGameServer("一区");
    account->setGender(2);
    EXPECT_EQ((std::vector<std::string>{"start\tapp=01****************************EF\tchannel=8001",
                                        "event\tclickAdWall\twallType=Gold", "event\tadDialog", "pause", "resume",
                                        "account\t1001", "accountName\t玩家 一", "level\t12", "gameServer\t一区",
                                        "gender\t2"}),
              bodies());
    EXPECT_EQ("1.500", lines[1].substr(0, lines[1].find('\t'))) << "times are the director's clock";
    EXPECT_EQ("8001", XoGameAnalytics::getInstance().getChannel());
}

TEST_F(ServicesAnalyticsTest, LinesGoToTheLogFileInTheWritableFolder) {
    XoAnalyticsGA::setConfig(kAppId, "AppStore");
    XoAnalyticsGA::getInstance().onEvent("adDialog", XoMapStringString::new_local());
    // Read while the service is still running, so lines must reach the file as they are recorded,
    // not at shutdown.
    std::ifstream in(h.writableDir() / "writable" / XoSettings::current().analyticsLogFile);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    EXPECT_NE(std::string::npos, text.find("\tevent\tadDialog\n"));
    EXPECT_NE(std::string::npos, text.find("channel=AppStore"));
    EXPECT_EQ(std::string::npos, text.find(kAppId)) << "the application id is masked";
    for (auto& line : h.logLines()) EXPECT_EQ(std::string::npos, line.find(kAppId)) << line;
}
