#pragma once
// The command line of quizclient.
#include <optional>
#include <string>
#include <vector>

struct XoHostOptions {
    std::string configFile;     // --config FILE
    bool headless = false;      // --headless
    bool traceScenes = false;   // --trace-scenes
    std::string screenShotDir;  // --screenshot-dir DIR
    std::string keys;           // --keys SCRIPT (or @FILE: the script in a file)
    double quitAfter = 0;       // --quit-after SECONDS (0: run until the client ends)
    std::string layout;         // --layout NAME
    std::string platform;       // --platform stb|desktop|ios
    std::string deviceId;       // --device-id ID
    bool help = false;          // --help

    // Reads the arguments (argv[0] excluded); false with the reason in `error`.
    // "--name value" and "--name=value" are both taken.
    static bool parse(const std::vector<std::string>& args, XoHostOptions& out, std::string& error);
    static std::string usage();
    // The --keys value as a script: the text itself, or the file's text for "@FILE".
    static std::optional<std::string> keysText(const std::string& value, std::string& error);
};
