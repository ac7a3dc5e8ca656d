/*
 * Checks how the device's identity is read and how web addresses are opened, using files and an
 * opener the test controls. SetUp points the network lookup at a folder under the harness's
 * writable directory and replaces the browser with a function that notes each address in opened.
 * Tests then lay out interfaces or a machine id file and compare what PemGameCmUtil returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/XoSettings.h"
#include "platform/services/PemGameCmUtil.h"
#include "testkit/ClientHarness.h"

namespace fs = std::filesystem;

namespace {
class ServicesDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        net = h.writableDir() / "net";
        fs::create_directories(net);
        PemGameCmUtil::setNetClassDir(net.string());
        XoSystemBrowser::getInstance().setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Lays out one interface as Linux does under its network class directory: an address file
    // ending in a newline, and a device entry only for real hardware.
    void iface(const std::string& name, const std::string& mac, bool hardware) {
        fs::create_directories(net / name);
        std::ofstream(net / name / "address") << mac << "\n";
        if (hardware) fs::create_directories(net / name / "device");
    }
    ClientHarness h;
    fs::path net;
    std::vector<std::string> opened;
};
}  // namespace

TEST_F(ServicesDeviceTest, MacAddressIsTheFirstHardwareInterfaces) {
    iface("lo", "00:00:00:00:00:00", false);
    iface("docker0", "02:42:ac:11:00:02", false);
    iface("wlan0", "AA:BB:CC:DD:EE:02", true);
    // Made after wlan0 yet chosen over it, so the order of creation doesn't decide which is first.
    iface("enp3s0", "aa:bb:cc:dd:ee:01", true);
    EXPECT_EQ("aa:bb:cc:dd:ee:01", PemGameCmUtil::getMacAddr());
    fs::remove_all(net / "enp3s0");
    EXPECT_EQ("aa:bb:cc:dd:ee:02", PemGameCmUtil::getMacAddr()) << "written in lower case";
}

TEST_F(ServicesDeviceTest, NoHardwareInterfaceGivesNoIdentity) {
    iface("lo", "00:00:00:00:00:00", false);
    // Being hardware is not enough: an all-zero address and text that isn't an address are both
    // passed over.
    iface("eth0", "00:00:00:00:00:00", true);
    iface("eth1", "garbage", true);
    EXPECT_EQ("", PemGameCmUtil::getMacAddr());
    PemGameCmUtil::setNetClassDir((net / "none").string());
    EXPECT_EQ("", PemGameCmUtil::getMacAddr());
}

TEST_F(ServicesDeviceTest, UdidComesFromTheMachineId) {
    auto id = h.writableDir() / "machine-id";
    std::ofstream(id) << "0123456789abcdef0123456789abcdef\n";
    // The files are tried in order, and the missing first one is skipped.
    PemGameCmUtil::setMachineIdFiles({(h.writableDir() / "missing").string(), id.string()});
    EXPECT_EQ("0123456789ABCDEF0123456789ABCDEF", PemGameCmUtil::GetUDID());
    // Opening the stream again empties the file, and the next call must see the new text, so the
    // id can't be kept from the first read.
    std::ofstream(id) << "not hex\n";
    EXPECT_EQ("", PemGameCmUtil::GetUDID());
}

TEST_F(ServicesDeviceTest, DeviceInfoDescribesTheSystemWithoutAnIdentity) {
    iface("eth0", "aa:bb:cc:dd:ee:01", true);
    std::string info = PemGameCmUtil::getDeviceInfo();
    EXPECT_FALSE(info.empty());
    // Looks for the first two bytes only, so part of the address would be caught too.
    EXPECT_EQ(std::string::npos, info.find("aa:bb"));
}

TEST_F(ServicesDeviceTest, OpenUrlHandsOnlyHttpAddressesToTheOpenerWhenAllowed) {
    // Off by default, in which case accepted addresses are only logged and the opener is not
    // called.
    XoSettings::current().openUrlInSystemBrowser = true;
    struct Case {
        std::string url;
        bool accepted;
    };
    // The scheme is matched in any case, but the address is passed on exactly as written. "--help"
    // stands for text that a command could take as an option.
    const Case cases[] = {
        {"http://example.com/download", true},
        {"HTTPS://example.com/rate?id=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/x", false},
        {"http://", false},
        {"", false},
        {"--help", false},
        {"http://example.com/a b", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        h.clearLog();
        EXPECT_EQ(c.accepted, PemGameCmUtil::openURL(c.url)) << c.url;
        EXPECT_EQ(c.accepted ? std::vector<std::string>{c.url} : std::vector<std::string>{}, opened) << c.url;
        if (!c.accepted) {
            EXPECT_TRUE(h.logContains("refused")) << c.url;
        }
    }
    // The last case was refused and left opened empty, so the one entry expected below comes from
    // this call.
    EXPECT_TRUE(XoPush::openURL("https://example.com/ad"));
    EXPECT_EQ(std::vector<std::string>{"https://example.com/ad"}, opened);
}

TEST_F(ServicesDeviceTest, OpenUrlOnlyLogsByDefault) {
    // True means the address was accepted, not that a browser was opened.
    EXPECT_TRUE(PemGameCmUtil::openURL("http://example.com/download?token=abc"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(h.logContains("not opened"));
    EXPECT_FALSE(h.logContains("token=abc")) << "the query stays out of the log";
    // The address is checked even when nothing would be opened.
    EXPECT_FALSE(PemGameCmUtil::openURL("file:///etc/passwd"));
    EXPECT_TRUE(opened.empty());
}
