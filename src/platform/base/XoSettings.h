#pragma once
// Build settings of the client. Defaults are the shipped values; a settings
// file (--config) can change each of them.
#include <string>

#include "platform/base/XoTypes.h"

struct XoSettings {
    int platform = PLATFORM_ANDROID;  // set-top box by default
    std::string resourceDir = QUIZ_DEFAULT_RES_DIR;
    std::string writableDir;          // empty: chosen at start-up
    int windowWidth = 1280;
    int windowHeight = 720;
    double connectTimeoutSeconds = 10;

    static XoSettings& current();
    static void reset();  // back to the defaults
};
