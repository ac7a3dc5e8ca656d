#include "platform/services/PemGameCmUtil.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/services/XoHTTPTask.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// Where the device identity is read; tests point these at a fake tree.
struct XoDeviceSources : XoSingleton<XoDeviceSources> {
    std::string netClassDir = "/sys/class/net";
    std::vector<std::string> machineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
};

std::string firstLine(const fs::path& p) {
    std::ifstream in(p);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace((unsigned char)line.back())) line.pop_back();
    return line;
}

bool isMac(const std::string& s) {
    if (s.size() != 17) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % 3 == 2 ? s[i] != ':' : !std::isxdigit((unsigned char)s[i])) return false;
    }
    return s != "00:00:00:00:00:00";
}
}  // namespace

bool XoSystemBrowser::isAllowed(const std::string& url) { return XoHTTPTask::isAllowedURL(url); }

bool XoSystemBrowser::open(const std::string& url) {
    if (!isAllowed(url)) {
        xoerror("openURL refused (only http and https): %s", XoHTTPTask::loggable(url).c_str());
        return false;
    }
    if (!XoSettings::current().openUrlInSystemBrowser) {
        xologx("openURL (not opened, the setting is off): %s", XoHTTPTask::loggable(url).c_str());
        return true;
    }
    bool ok = m_opener ? m_opener(url) : runCommand(url);
    if (ok)
        m_opened.push_back(url);
    else
        xoerror("openURL: the system opener failed for %s", XoHTTPTask::loggable(url).c_str());
    return ok;
}

bool XoSystemBrowser::runCommand(const std::string& url) {
    const std::string& cmd = XoSettings::current().systemBrowserCommand;
    if (cmd.empty()) return false;
    // The address is one argument of the command; no shell reads it.
    std::vector<char*> argv = {const_cast<char*>(cmd.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, cmd.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener may stay open with the browser; its exit is collected aside.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

std::string PemGameCmUtil::GetUDID() {
    for (const auto& f : XoDeviceSources::getInstance().machineIdFiles) {
        std::string id = firstLine(f);
        if (id.size() >= 16 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); })) {
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return (char)std::toupper(c); });
            return id;
        }
    }
    return "";
}

std::string PemGameCmUtil::getMacAddr() {
    std::error_code ec;
    std::vector<fs::path> interfaces;
    for (auto it = fs::directory_iterator(XoDeviceSources::getInstance().netClassDir, ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        interfaces.push_back(it->path());
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& p : interfaces) {
        // A hardware interface has a device behind it; loopback, bridges and tunnels have none.
        if (!fs::exists(p / "device", ec)) continue;
        std::string mac = firstLine(p / "address");
        std::transform(mac.begin(), mac.end(), mac.begin(), [](unsigned char c) { return (char)std::tolower(c); });
        if (isMac(mac)) return mac;
    }
    return "";
}

std::string PemGameCmUtil::getDeviceInfo() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    std::string release = u.release;
    size_t dash = release.find('-');
    if (dash != std::string::npos) release.resize(dash);
    return std::string(u.sysname) + " " + release + " " + u.machine;
}

bool PemGameCmUtil::openURL(const std::string& url) { return XoSystemBrowser::getInstance().open(url); }

void PemGameCmUtil::setNetClassDir(const std::string& dir) { XoDeviceSources::getInstance().netClassDir = dir; }
void PemGameCmUtil::setMachineIdFiles(std::vector<std::string> files) {
    XoDeviceSources::getInstance().machineIdFiles = std::move(files);
}
