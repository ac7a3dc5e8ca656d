/*
 * Reads the command line into an options record and fetches the keys script, from the argument
 * itself or from a file. parse walks the arguments once, with two small helpers for options that
 * take a value and those that do not, and stops at the first mistake with a message. Values with a
 * fixed form are checked as they are read, while file and layout names are passed on as written.
 */
#include "platform/host/XoHostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr size_t kMaxDeviceId = 64;

// Printable ASCII without spaces: the identity goes to the server as it stands.
bool isDeviceId(const std::string& id) {
    // Bytes of non-ASCII characters compare above '~' as unsigned char, so they are refused along
    // with spaces and control characters.
    if (id.empty() || id.size() > kMaxDeviceId) return false;
    for (unsigned char c : id)
        if (c <= ' ' || c > '~') return false;
    return true;
}
}  // namespace

std::string XoHostOptions::usage() {
    return "usage: quizclient [options]\n"
           "  --config FILE          settings file (JSON); see README.md for the keys\n"
           "  --headless             no window: SDL's dummy video and audio drivers, software drawing\n"
           "  --trace-scenes         print \"scene <layout name>\" on every screen entry\n"
           "  --screenshot-dir DIR   write DIR/<layout name>.png one second after each screen entry\n"
           "  --keys SCRIPT          keys and waits to play, e.g. \"wait 3; down; ok\" (@FILE reads a file)\n"
           "  --quit-after SECONDS   end the run after that many seconds\n"
           "  --layout NAME          show that layout instead of starting the client\n"
           "  --platform NAME        stb (remote control), desktop (keyboard) or ios, over the settings\n"
           "  --device-id ID         this run's device identity (the account) in place of the machine's\n"
           "  --help                 this text\n";
}

bool XoHostOptions::parse(const std::vector<std::string>& args, XoHostOptions& out, std::string& error) {
    // Starts from the defaults, so nothing of an earlier parse remains. On failure `out` holds the
    // options read up to the mistake, so it is meaningful only when true is returned. An option
    // given twice keeps its last value.
    out = XoHostOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--keys=a=b" gives the value "a=b". Arguments that do not
        // start with two dashes are left whole, so "-h=1" is an unknown option.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto flag = [&](bool& field) {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            field = true;
            return true;
        };
        auto value = [&](std::string& field) {
            if (inlineValue) {
                field = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moves the loop's own index, so the value is not read again as an option. The
                // next argument is taken whatever it looks like: "--config --headless" names a
                // file "--headless".
                field = args[++i];
            } else {
                error = name + " needs a value";
                return false;
            }
            // Refuses both "--config=" and an empty next argument, so an empty field afterwards
            // means that the option was not given.
            if (field.empty()) {
                error = name + " needs a value";
                return false;
            }
            return true;
        };
        bool ok;
        if (name == "--help" || name == "-h")
            ok = flag(out.help);
        else if (name == "--headless")
            ok = flag(out.headless);
        else if (name == "--trace-scenes")
            ok = flag(out.traceScenes);
        else if (name == "--config")
            ok = value(out.configFile);
        else if (name == "--screenshot-dir")
            ok = value(out.screenShotDir);
        else if (name == "--keys")
            ok = value(out.keys);
        else if (name == "--layout")
            ok = value(out.layout);
        else if (name == "--platform") {
            ok = value(out.platform);
            if (ok && out.platform != "stb" && out.platform != "desktop" && out.platform != "ios") {
                error = "--platform takes stb, desktop or ios";
                ok = false;
            }
        } else if (name == "--device-id") {
            ok = value(out.deviceId);
            if (ok && !isDeviceId(out.deviceId)) {
                error = "--device-id takes 1 to 64 printable characters without spaces";
                ok = false;
            }
        } else if (name == "--quit-after") {
            std::string v;
            ok = value(v);
            if (ok) {
                // strtod reports a range error only through errno and does not clear it, so a
                // value left by an earlier call would spoil the test.
                errno = 0;
                char* end = nullptr;
                double d = std::strtod(v.c_str(), &end);
                // "5s" fails because the parse stops before the end, "1e999" by errno, "inf" and
                // "nan" by isfinite, and "0" or "-1" by the last test.
                if (errno != 0 || end != v.c_str() + v.size() || !std::isfinite(d) || d <= 0) {
                    error = "--quit-after takes a number of seconds above 0";
                    ok = false;
                } else {
                    out.quitAfter = d;
                }
            }
        } else {
            error = "unknown option " + name;
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

// Text without a leading '@' is the script itself, and an empty value comes back empty. No value
// is returned only when a named file cannot be opened or is too long, and `error` then says which.
std::optional<std::string> XoHostOptions::keysText(const std::string& value, std::string& error) {
    if (value.empty() || value[0] != '@') return value;
    std::string path = value.substr(1);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the keys script " + path;
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    // The last read usually comes up short and fails, but gcount still tells how much arrived: a
    // file of 5000 bytes gives 4096 and then 904. The read after that gets 0 and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, (size_t)in.gcount());
        // Checked after every piece, so a huge or endless file is given up early. A script of
        // exactly 1048576 bytes still passes.
        if (text.size() > kMaxScriptBytes) {
            error = "the keys script " + path + " is over 1 MiB";
            return std::nullopt;
        }
    }
    return text;
}
