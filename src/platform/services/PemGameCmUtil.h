#pragma once
// The device utility and outside addresses.
//
// Device identity: the UDID (iOS) or the MAC address of the machine's first
// hardware network interface; empty when the machine gives none (the client
// then uses the fallback identity of the settings). The identity serves as the
// login secret: log it only through XoLog::mask.
//
// openURL: only http and https addresses with a host are accepted. They are
// handed to the system's opener (the settings' command, run without a shell)
// when the setting openUrlInSystemBrowser is true, else only logged. Tests
// replace the opener with a recorder.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

class XoSystemBrowser : public XoSingleton<XoSystemBrowser> {
public:
    using Opener = std::function<bool(const std::string& url)>;
    // Replaces the system's opener (none: the settings' command).
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    // True when the address was accepted and handed on (or logged, when handing on is off).
    bool open(const std::string& url);
    static bool isAllowed(const std::string& url);
    // Addresses handed on, in order (what reached the opener).
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    bool runCommand(const std::string& url);
    Opener m_opener;
    std::vector<std::string> m_opened;
};

class PemGameCmUtil {
public:
    static std::string GetUDID();
    static std::string getMacAddr();
    // A short description of the device ("Linux 6.1.0 x86_64"); no identity in it.
    static std::string getDeviceInfo();
    static bool openURL(const std::string& url);

    // Where the network interfaces and the machine id are read (tests point these at a fake tree;
    // a fresh client reads the machine's own again).
    static void setNetClassDir(const std::string& dir);
    static void setMachineIdFiles(std::vector<std::string> files);
};

// Push and outside addresses.
class XoPush {
public:
    static bool openURL(const std::string& url) { return PemGameCmUtil::openURL(url); }
};
